/*
 * Lends out render targets by name and keeps released ones for reuse, as creating them is costly.
 * An entry with an empty name is free, and a request takes a free one of exactly the same layout
 * before it makes a new one. Each request resets the entry's idle count and each end of frame
 * raises it, which decides when the entry is freed.
 */
#include "engine/render/gl/target_pool.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/render/gl/extensions.h"
#include "engine/render/rendering.h"

namespace engine::gl {
namespace {

constexpr int kIdleFramesKept = 60;

/// Drawing into signed channels is an extension; devices without it nearly all draw into half floats.
GLenum SignedPairFormat() {
  const bool exact = HasExtension("GL_EXT_render_snorm") && HasExtension("GL_EXT_texture_norm16");
  return exact ? GL_RG16_SNORM_EXT : GL_RG16F;
}

}  // namespace

TargetPool::TargetPool() : signedPairFormat_(SignedPairFormat()) {}

GLenum TargetPool::FormatOf(TargetFormat format) const {
  if (format == TargetFormat::Rg16Signed) return signedPairFormat_;
  return format == TargetFormat::R8 ? GL_R8 : GL_RGBA8;
}

void TargetPool::Request(const std::string& name, const TargetDescription& description) {
  // Names must be unique, since Find returns the first match.
  if (name == kCameraImage || Find(name) != nullptr) throw RenderError(fmt::format("the target \"{}\" exists", name));
  const Target::Layout layout = {.width = description.width,
                                 .height = description.height,
                                 .format = FormatOf(description.format),
                                 .samples = description.samples,
                                 .smooth = description.smooth};
  // A reused target still holds its old pixels.
  auto entry = std::find_if(entries_.begin(), entries_.end(),
                            [&](const Entry& other) { return other.name.empty() && other.target.layout() == layout; });
  if (entry == entries_.end()) {
    FreeOtherSizesOf(layout);
    entry = entries_.insert(entries_.end(), {Target(layout)});
  }
  entry->name = name;
  entry->idleFrames = 0;
}

void TargetPool::FreeOtherSizesOf(const Target::Layout& layout) {
  // They belong to an earlier window size. While the window is being dragged, each frame would otherwise add a set
  // of full-screen targets to those kept for a while.
  entries_.remove_if([&](const Entry& entry) {
    const Target::Layout& other = entry.target.layout();
    // An idle count above zero means that the entry was not requested in this frame. Targets
    // already used in it are spared, so passes working at several sizes do not evict one another.
    return entry.name.empty() && entry.idleFrames > 0 && other.format == layout.format &&
           other.samples == layout.samples && other.depthAndStencil == layout.depthAndStencil &&
           other.smooth == layout.smooth;
  });
}

void TargetPool::Release(std::string_view name) {
  for (Entry& entry : entries_) {
    if (entry.name == name) entry.name.clear();
  }
}

void TargetPool::ReleaseAll() {
  for (Entry& entry : entries_) entry.name.clear();
}

const Target* TargetPool::Find(std::string_view name) const {
  for (const Entry& entry : entries_) {
    // The check for an empty name keeps free entries from being found.
    if (!name.empty() && entry.name == name) return &entry.target;
  }
  return nullptr;
}

void TargetPool::EndFrame() {
  // A target requested once has a count of 1 at the end of that frame and 60 after 59 more; the
  // next end of frame makes it 61 and frees it.
  entries_.remove_if([](Entry& entry) { return ++entry.idleFrames > kIdleFramesKept; });
}

}  // namespace engine::gl

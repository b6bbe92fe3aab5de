#pragma once

#include <list>
#include <string>

#include "engine/render/command_list.h"
#include "engine/render/gl/target.h"

namespace engine::gl {

/// The temporary targets of command lists. A released one waits for the next request of its kind.
class TargetPool {
 public:
  TargetPool();

  /// A layout that no free target has frees those of its kind at other sizes, unless they were asked for in this frame.
  /// Throws RenderError for a name that is taken.
  void Request(const std::string& name, const TargetDescription& description);
  void Release(std::string_view name);
  void ReleaseAll();
  /// Null unless it is requested.
  const Target* Find(std::string_view name) const;
  /// How many targets it holds, requested or free.
  std::size_t size() const { return entries_.size(); }
  /// Frees the targets that have not been asked for in a while, such as those of an earlier window size.
  void EndFrame();

 private:
  struct Entry {
    Target target;
    std::string name;  // empty while it is free
    int idleFrames = 0;
  };

  GLenum FormatOf(TargetFormat format) const;
  /// Frees the free targets with this layout's format, samples and filtering that have not been asked for in this
  /// frame.
  void FreeOtherSizesOf(const Target::Layout& layout);

  std::list<Entry> entries_;
  GLenum signedPairFormat_;
};

}  // namespace engine::gl

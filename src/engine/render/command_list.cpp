/*
 * Records drawing commands as values in one vector, in the order of the calls; nothing is drawn
 * here. Names are copied into strings of the command's own, so a caller's string need not outlast
 * the call. Renderers and materials are held through handles.
 */
#include "engine/render/command_list.h"

#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

/// Handles know no const; a list only ever reads what it refers to.
template <class T>
Handle<T> HandleTo(const T& object) {
  return const_cast<T*>(&object);
}

}  // namespace

void CommandList::RequestTarget(std::string_view target, const TargetDescription& description) {
  commands_.emplace_back(Request{std::string(target), description});
}

void CommandList::ReleaseTarget(std::string_view target) { commands_.emplace_back(Release{std::string(target)}); }

void CommandList::SetTarget(std::string_view target) { commands_.emplace_back(Select{std::string(target)}); }

// An absent rectangle is recorded too, since it is what lifts an earlier clip.
void CommandList::ClipTo(std::optional<Rect> pixels) { commands_.emplace_back(Clip{pixels}); }

void CommandList::ClearColor(Color color) { commands_.emplace_back(Fill{color}); }

void CommandList::DrawRenderer(const Renderer& renderer, const Material& material, int subMesh, int pass) {
  // Sub-mesh and pass are stored as given; they are not checked against the renderer or material
  // at this point.
  commands_.emplace_back(Draw{HandleTo(renderer), HandleTo(material), subMesh, pass});
}

void CommandList::Copy(std::string_view source, std::string_view target, const Material& material, int pass) {
  commands_.emplace_back(Transfer{std::string(source), std::string(target), HandleTo(material), pass});
}

void CommandList::SetGlobalFloat(std::string_view property, float value) {
  commands_.emplace_back(Assign{std::string(property), value});
}

void CommandList::SetGlobalVector(std::string_view property, Vector4 value) {
  commands_.emplace_back(Assign{std::string(property), value});
}

void CommandList::SetGlobalColor(std::string_view property, Color linear) {
  // Recorded as a Vector4 rather than a Color, so it is indistinguishable from any other vector
  // and its components stay as given.
  SetGlobalVector(property, {linear.r, linear.g, linear.b, linear.a});
}

}  // namespace engine

#pragma once

#include <string_view>

#include "engine/scene/scene_object.h"

namespace engine {

/// The part of `object`'s hierarchy that a name or path leads to when it starts with `object` itself.
inline SceneObject* FollowPath(SceneObject& object, std::string_view nameOrPath) {
  if (!nameOrPath.starts_with(object.name())) return nullptr;
  const std::string_view rest = nameOrPath.substr(object.name().size());
  if (rest.empty()) return &object;
  return rest.front() == '/' ? object.FindChild(rest.substr(1)).Get() : nullptr;
}

/// The first descendant, depth first and active or not, that a name or path leads to and that `accepts` takes.
/// A path may start at any depth. The hierarchy of `searched` is passed over.
template <class Accepts>
SceneObject* FindBelow(const SceneObject& object, std::string_view nameOrPath, const Accepts& accepts,
                       const SceneObject* searched = nullptr) {
  for (SceneObject* child : object.children()) {
    SceneObject* found = FollowPath(*child, nameOrPath);
    if (found != nullptr && accepts(*found)) return found;
    found = child != searched ? FindBelow(*child, nameOrPath, accepts) : nullptr;
    if (found != nullptr) return found;
  }
  return nullptr;
}

}  // namespace engine

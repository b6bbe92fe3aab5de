#pragma once

#include <string>
#include <string_view>

#include "engine/core/text.h"
#include "engine/scene/scene_object.h"

namespace tarq {

/// What the name of an ability object starts with.
inline constexpr std::string_view kAbilityObjectMarker = "Tarq*_";
/// What the name of an entity ends with while an ability object carries it.
inline constexpr std::string_view kCarriedMarker = "*_TarqSurroundingObject";

inline bool IsNamedAsAbilityObject(const engine::SceneObject& obj) {
  return engine::Contains(obj.name(), kAbilityObjectMarker);
}
inline bool IsNamedAsCarried(const engine::SceneObject& obj) { return engine::Contains(obj.name(), kCarriedMarker); }

/// The object's name without the mark of being carried.
inline std::string NameWhenFree(const engine::SceneObject& obj) {
  const std::string& name = obj.name();
  return name.ends_with(kCarriedMarker) ? name.substr(0, name.size() - kCarriedMarker.size()) : name;
}

}  // namespace tarq

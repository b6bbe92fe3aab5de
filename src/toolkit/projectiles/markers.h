#pragma once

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

}  // namespace tarq

/*
 * Adds the mark to a graphic unless it has one already, and finds out by an upward search whether
 * an object belongs to a marked graphic.
 */
#include "toolkit/effects/graphic_mark.h"

#include "engine/scene/component_type.h"
#include "engine/scene/scene_object.h"

namespace tarq {

void EffectGraphicMark::Mark(SceneObject& graphic) {
  if (!graphic.GetComponent<EffectGraphicMark>()) graphic.AddComponent<EffectGraphicMark>();
}

bool EffectGraphicMark::IsWithinOne(const SceneObject& object) {
  return object.GetComponentAbove<EffectGraphicMark>() != nullptr;
}

REGISTER_COMPONENT(EffectGraphicMark);

}  // namespace tarq

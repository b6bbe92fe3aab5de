#pragma once

#include "engine/scene/component.h"
#include "toolkit/fwd.h"

namespace tarq {

/// Marks each copy of an effect's graphic. Nothing inside one is part of the entity that it is shown on: an ability
/// object that touches it does not strike that entity, for each hit would show another graphic to be struck in turn.
class EffectGraphicMark final : public Script {
 public:
  SETTINGS_OF(EffectGraphicMark);

  static void Mark(SceneObject& graphic);
  static bool IsWithinOne(const SceneObject& object);

  ObjectHandle shownOn;  // the entity whose hit it shows, while it is out
};

}  // namespace tarq

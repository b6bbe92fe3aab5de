#pragma once

#include "toolkit/entity/references.h"
#include "toolkit/fwd.h"

namespace tarq {

/// The graphic that an effect shows.
struct EffectGraphicSettings {
  SETTINGS_OF(EffectGraphicSettings);

  SETTING(Tarq_GameObjectReference, effectGraphic);  // the graphic object shown when the effect activates
  /// A second object placed on the main graphic and carried as its child.
  SETTING(Tarq_GameObjectReference, effectChildGraphic);
  SETTING(bool, scaleEffectGraphic, false);  // the graphic's local scale is set to effectGraphicScale on all three axes
  SETTING(float, effectGraphicScale, 1.0F);
  SETTING(Vector3, effectGraphicOffset);
  SETTING(float, effectGraphicForwardOffset, 0.0F);
  SETTING(float, effectGraphicRightOffset, 0.0F);
  SETTING(float, effectGraphicDelay, 0.0F);     // seconds
  SETTING(float, effectGraphicDuration, 2.0F);  // seconds; also sizes the pool
  /// The graphic is carried by the entity (child of its transform); else it stays where it was placed.
  SETTING(bool, effectFollowTarget, false);
  /// The graphic is placed at the entity's bone nearest the hit point; else at the entity's position.
  SETTING(bool, effectOnHitPosition, true);
  SETTING(ObjectList, effectPool);  // the pooled graphic objects of this effect
};

}  // namespace tarq

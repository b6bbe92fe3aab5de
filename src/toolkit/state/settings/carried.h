#pragma once

#include "toolkit/fwd.h"

namespace tarq {

/// What is remembered about an entity while an ability object carries it.
struct StateCarriedSettings {
  SETTINGS_OF(StateCarriedSettings);

  /// The projectile object that carries this entity; contacts of the carried entity are handed to it.
  SETTING(ObjectHandle, surroundingObjectLinkedProjectile);
  /// The entity's physics-body kinematic flag before the conversion, restored on revert.
  SETTING(bool, surroundingObjectLinkIsKinematic, false);
  SETTING(bool, surroundingObjectLinkIsTrigger, false);  // the entity's collider trigger flag before the conversion
  /// The physics body's interpolation mode before the conversion.
  SETTING(BodyInterpolation, surroundingObjectLinkInterpolateState);
  /// True while the entity is converted, so that it is not converted a second time.
  SETTING(bool, blockSurroundingObjectStatus, false);
};

}  // namespace tarq

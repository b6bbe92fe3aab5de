#pragma once

#include "toolkit/fwd.h"

namespace tarq {

/// Which objects of the scene an ability object picks up and carries.
struct AbilitySurroundingObjectSettings {
  SETTINGS_OF(AbilitySurroundingObjectSettings);

  /// Use surrounding objects (other objects picked up in the scene) as part of the ability object.
  SETTING(bool, includeSurroundingObject, false);
  SETTING(bool, surroundingObjectTarget, false);
  SETTING(bool, surroundingObjectTargetRequired, false);  // CanActivate refuses when no surrounding target is available
  /// Only objects with the tags in surroundingObjectTargetAffectTag can be the surrounding target.
  SETTING(bool, surroundingObjectTargetRestrict, false);
  SETTING(TextList, surroundingObjectTargetAffectTag);
  /// Without a selected target, the soft target is used as the surrounding target.
  SETTING(bool, surroundingObjectAuxiliarySoftTarget, false);
  SETTING(float, surroundingObjectTargetRange, 50.0F);  // range within which the surrounding target must lie

  /// Pick up objects with the tags in surroundingObjectTagAffectTag around the starting position as surrounding
  /// objects.
  SETTING(bool, surroundingObjectTags, false);
  SETTING(bool, surroundingObjectTagRequired, false);  // CanActivate refuses when no tagged surrounding object is found
  SETTING(TextList, surroundingObjectTagAffectTag);
  SETTING(int, surroundingObjectTagLimit, 2);  // most tagged surrounding objects picked up at once
  SETTING(float, surroundingObjectTagsRange, 15.0F);

  SETTING(bool, destroySurroundingObject, false);
  /// On collision, the surrounding object also receives the ability's effects.
  SETTING(bool, projectileAffectSurroundingObject, false);
  /// A locked surrounding object cannot be taken over by another ability that uses surrounding objects.
  SETTING(bool, lockSurroundingObject, true);
  SETTING(float, minimumScatterRange, 0.0F);  // smallest random scatter distance of surrounding objects
  SETTING(float, maximumScatterRange, 0.0F);  // largest random scatter distance of surrounding objects
  /// Surrounding objects detect collisions as part of the ability object.
  SETTING(bool, applyColliderToSurroundingObjects, true);
  /// The surrounding object's collider is switched on when the object has reached the ability object.
  SETTING(bool, applyColliderWhenProjectileReached, true);
  /// Surrounding objects travel to the ability object instead of appearing at its start.
  SETTING(bool, sendObjectToProjectile, false);
  SETTING(float, objectToProjectileDuration, 2.0F);  // seconds
};

}  // namespace tarq

#pragma once

#include "toolkit/abilities/ability_enums.h"
#include "toolkit/fwd.h"

namespace tarq {

/// Whether an ability is a projectile, a ray or a strike, with its physics body or ray.
struct AbilityKindSettings {
  SETTINGS_OF(AbilityKindSettings);

  SETTING(bool, neverSleep, false);
  SETTING(bool, isKinematic, false);
  SETTING(float, mass, 1.0F);
  SETTING(float, travelDelay, 0.0F);  // seconds before the ability object starts travelling

  /// CanActivate refuses unless the originator's crosshair override is active.
  SETTING(bool, requireCrossHairOverride, false);
  SETTING(AbilityType, abilityType, AbilityType::Projectile);

  SETTING(float, rayCastLength, 100.0F);
  SETTING(bool, rayCastSingleHit, true);  // the ray hits one entity; otherwise it is a sphere cast that can hit several
  SETTING(float, rayCastRadius, 1.0F);
  SETTING(int, raycastHitAmount, 1);      // how many hits are affected; 0 or less for all
  SETTING(bool, raycastBlockable, true);  // objects without a state component block the ray
  SETTING(bool, raycastIgnoreTerrain, false);
};

}  // namespace tarq

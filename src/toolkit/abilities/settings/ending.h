#pragma once

#include "toolkit/abilities/ability_enums.h"
#include "toolkit/fwd.h"

namespace tarq {

/// Which contacts end an ability object, and the splash that follows.
struct AbilityEndingSettings {
  SETTINGS_OF(AbilityEndingSettings);

  /// How the object treats contacts with other abilities' objects.
  SETTING(AbilityCollisionIgnores, abilityCollisionIgnores, AbilityCollisionIgnores::IgnoreAll);
  SETTING(ImpactDestroy, impactDestroy, ImpactDestroy::DestroyOnAll);  // which contacts end the object
  SETTING(TextList, destroyIgnoreTag);  // contacts with objects carrying one of these tags do not end the object
  SETTING(float, destroyDelay, 0.0F);   // seconds after the ending contact until the object ends

  /// When the object ends, its effects are also applied to the entities within destroySplashRadius of where it ended.
  SETTING(bool, useDestroySplashEffect, false);
  SETTING(float, destroySplashRadius, 0.0F);
  /// The splash also pushes nearby physics bodies away with an explosion force.
  SETTING(bool, destroySplashExplosion, false);
  SETTING(float, destroySplashExplosionRadius, 5.0F);
  SETTING(float, destroySplashExplosionPower, 5.0F);
  SETTING(float, destroySplashExplosionUplift, 3.0F);  // upward lift of the explosion force
  /// Only objects with a tag in destroySplashExplosionAffectTag are pushed.
  SETTING(bool, destroySplashExplosionTagLimit, false);
  SETTING(TextList, destroySplashExplosionAffectTag);  // tags of the objects the explosion may push
};

}  // namespace tarq

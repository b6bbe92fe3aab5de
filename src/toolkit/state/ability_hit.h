#pragma once

#include "toolkit/abilities/ability_enums.h"
#include "toolkit/fwd.h"

namespace tarq {

/// Everything that an ability's hit brings to the entity it strikes.
struct AbilityHit {
  std::string abilityName;
  EffectList effects;  // definitions: the entity copies them and never changes them
  EntityPtr originator;
  AbilityType abilityType = AbilityType::Projectile;
  bool isEffectLink = false;  // linked effects never wear a block down
  ObjectHandle projectile;    // absent for a ray
  ObjectHandle objectHit;     // the entity or a piece of it
  Vector3 hitPoint;           // zero when there is none

  bool activateAnimationFromHit = false;
  float activateAnimationFromHitDelay = 0.0F;          // seconds
  Handle<AnimationClip> activateAnimationFromHitClip;  // played in place of the entity's own hit animations
  std::string specificAnimationToActivate;             // empty for a random one

  bool overrideWeaponBlocking = false;
  bool reduceWeaponBlockDurability = false;
  bool overrideWeaponParrying = false;

  float pushAmount = 0.0F;  // metres
  float liftAmount = 0.0F;  // metres
  float pushDelay = 0.0F;   // seconds

  AbilityPtr ability;  // never null
};

}  // namespace tarq

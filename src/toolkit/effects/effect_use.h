#pragma once

#include <optional>
#include <stdexcept>

#include "toolkit/abilities/ability_enums.h"
#include "toolkit/fwd.h"

namespace tarq {

/// Thrown for a property text that an action cannot read, before the action has done anything.
struct PropertyError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// One of an effect's two property texts, which each action reads in its own way.
struct PropertyText {
  const std::string& text;

  bool Bool() const;
  int Int() const;
  float Float() const;
};

/// What an action is given: one effect acting on one entity, or being reversed on it.
struct EffectUse {
  Tarq_IEntity& entity;
  EntityPtr target;      // the entity that was hit
  EntityPtr originator;  // null once its object is gone
  float potency;         // negated for a reversal
  PropertyText property;
  PropertyText altProperty;
  bool reversing = false;

  // A reversal has none of these.
  AbilityType abilityType = AbilityType::Projectile;
  Vector3 hitPoint{};
  ObjectHandle projectile{};
  std::optional<Vector3> placeOfShot;  // where the projectile hit, once the pool has fired its object again
  bool overtakenByDeath = false;       // the entity stood when the effect began and has fallen since

  /// The flag, or its opposite for a reversal.
  bool Switched(bool flag) const;
  int wholePotency() const;
};

}  // namespace tarq

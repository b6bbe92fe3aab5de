#pragma once

#include "toolkit/entity/references.h"
#include "toolkit/fwd.h"

namespace tarq {

/// What an ability object is made of.
struct AbilityObjectSettings {
  SETTINGS_OF(AbilityObjectSettings);

  SETTING(Tarq_GameObjectReference, mainGraphic);  // without one, the default melee or projectile template is used
  SETTING(Tarq_GameObjectReference, subGraphic);   // a second graphic made a child of the main graphic
  /// The ability object's graphic is scaled at run time by abilityGraphicScale.
  SETTING(bool, scaleAbilityGraphic, false);
  SETTING(float, abilityGraphicScale, 1.0F);
  SETTING(bool, chooseLayer, false);  // put the ability object on the layer named abLayer
  SETTING(std::string, abLayer);
  SETTING(bool, useColliderTrigger, true);  // the ability object's collider is a trigger (no collision physics)
  SETTING(bool, applyGravity, false);       // gravity acts on the ability object (after applyGravityDelay)
  SETTING(float, applyGravityDelay, 0.0F);  // seconds
};

}  // namespace tarq

#pragma once

#include "toolkit/entity/references.h"
#include "toolkit/fwd.h"

namespace tarq {

/// The graphic shown where an ability object ends.
struct AbilityEndAestheticSettings {
  SETTINGS_OF(AbilityEndAestheticSettings);

  SETTING(bool, useAbilityEndAesthetics, false);  // show a graphic where the ability object ends
  /// Use an effect's graphic, for preference that of one that adjusts health.
  SETTING(bool, abilityEndUseEffectGraphic, false);
  /// No end graphic is shown when the object ends on an entity with a state component.
  SETTING(bool, abilityEndActivateOnEnvironmentOnly, false);
  SETTING(Tarq_GameObjectReference, abilityEndGraphic);  // graphic shown where the ability object ends
  SETTING(Tarq_GameObjectReference, abilityEndSubGraphic);
  SETTING(bool, scaleAbilityEndGraphic, false);
  SETTING(float, abilityEndGraphicScale, 1.0F);
  SETTING(float, abEndAestheticDuration, 2.0F);  // seconds
};

}  // namespace tarq

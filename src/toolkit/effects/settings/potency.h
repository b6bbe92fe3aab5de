#pragma once

#include "toolkit/effects/potency_stat_modifications.h"
#include "toolkit/entity/references.h"
#include "toolkit/fwd.h"

namespace tarq {

/// Which action an effect takes, and how strongly.
struct EffectPotencySettings {
  SETTINGS_OF(EffectPotencySettings);

  SETTING(int, effectID, 0);                          // with effectAbilityID, tells duplicates apart
  SETTING(int, effectAbilityID, 0);                   // the ability that owns the effect
  SETTING(std::string, effectName);                   // selects the action: one of enumEffects, spelt exactly
  SETTING(Handle<Tarq_GlobalElement>, globalEffect);  // when set, that element's effects stand in for this one
  SETTING(bool, foldOut, false);                      // editor only

  SETTING(float, potency, 10.0F);  // negative for damage
  /// Every entry of potencyStatModifications changes the potency, in list order.
  SETTING(bool, modifyPotencyUsingStats, false);
  SETTING(std::vector<PotencyStatModifications>, potencyStatModifications);
  /// When on and the hit was critical, the potency is raised by a percentage after the stat changes.
  SETTING(bool, enhancePotencyFromCriticalHit, false);
  SETTING(float, potencyCriticalHitBasePercentageEnhancement, 100.0F);  // the base percentage of that raise
  /// A stat of the originator adds to that percentage.
  SETTING(bool, potencyCriticalHitEnablePercentageEnhancementStatModification, false);
  /// Its operator and source are not used.
  SETTING(PotencyStatModifications, potencyCriticalHitPercentageEnhancementStatModification);
  SETTING(Tarq_AudioClipReference, potencyCriticalHitAudio);
  /// Colour of the floating text on a critical hit.
  SETTING(Color, potencyCriticalHitColor, 1.0F, 0.92156863F, 0.015686275F, 1.0F);

  SETTING(std::string, miscellaneousProperty);     // the action's first argument; each action parses it in its own way
  SETTING(std::string, miscellaneousAltProperty);  // the action's second argument
};

}  // namespace tarq

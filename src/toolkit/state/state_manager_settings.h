/*
 * Joins six groups of settings into one struct through multiple inheritance, so that code holding
 * it reads each group's fields as its own members.
 */
#pragma once

#include "toolkit/state/settings/carried.h"
#include "toolkit/state/settings/general.h"
#include "toolkit/state/settings/health.h"
#include "toolkit/state/settings/hit_reactions.h"
#include "toolkit/state/settings/stats_and_texts.h"
#include "toolkit/state/settings/zero_health.h"

namespace tarq {

/// All the settings of a state component, in the order of their JSON form.
struct StateManagerSettings : StateGeneralSettings,
                              StateHitReactionSettings,
                              StateHealthSettings,
                              StateZeroHealthSettings,
                              StateStatAndTextSettings,
                              StateCarriedSettings {
  // The macro can't see the inheritance list, so the bases are named again here; a new group
  // belongs in both places.
  SETTINGS_OF(StateManagerSettings, StateGeneralSettings, StateHitReactionSettings, StateHealthSettings,
              StateZeroHealthSettings, StateStatAndTextSettings, StateCarriedSettings);
};

}  // namespace tarq

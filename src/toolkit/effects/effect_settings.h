/*
 * Joins seven separately defined groups of effect settings into one struct by inheritance, so that
 * a single object carries the fields of them all.
 */
#pragma once

#include "toolkit/effects/settings/conditions.h"
#include "toolkit/effects/settings/feedback.h"
#include "toolkit/effects/settings/graphic.h"
#include "toolkit/effects/settings/hit_reactions.h"
#include "toolkit/effects/settings/potency.h"
#include "toolkit/effects/settings/progress.h"
#include "toolkit/effects/settings/timing.h"

namespace tarq {

/// All the settings of an effect, in the order of their JSON form.
struct EffectSettings : EffectPotencySettings,
                        EffectTimingSettings,
                        EffectConditionSettings,
                        EffectHitReactionSettings,
                        EffectFeedbackSettings,
                        EffectGraphicSettings,
                        EffectProgressSettings {
  // Repeats the seven bases of the inheritance list in the same order; a group added or moved
  // there has to be changed here too.
  SETTINGS_OF(EffectSettings, EffectPotencySettings, EffectTimingSettings, EffectConditionSettings,
              EffectHitReactionSettings, EffectFeedbackSettings, EffectGraphicSettings, EffectProgressSettings);
};

}  // namespace tarq

/*
 * Defines the settings table that AnimatorClipRunnerOverride declares through SETTINGS_OF.
 */
#include "toolkit/animation/animator_clip_runner_override.h"

#include "engine/core/settings_table.h"

namespace tarq {

DEFINE_SETTINGS(AnimatorClipRunnerOverride);

}  // namespace tarq

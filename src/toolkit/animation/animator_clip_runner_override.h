#pragma once

#include "toolkit/entity/references.h"
#include "toolkit/fwd.h"

namespace tarq {

/// While its weapon is equipped, a clip that runners play in place of some of the animator's own.
struct AnimatorClipRunnerOverride {
  SETTINGS_OF(AnimatorClipRunnerOverride);

  SETTING(TextList, animatorClipNamesToOverride);
  SETTING(bool, exactNameRequired, false);  // otherwise a clip matches when its name contains a listed one
  SETTING(Tarq_AnimationClipReference, animationRunnerClip);
  SETTING(float, animationRunnerClipSpeed, 1.0F);
  SETTING(float, animationRunnerClipDelay, 0.0F);
  SETTING(Tarq_AvatarMaskReference, animationRunnerMask);
  SETTING(bool, animationRunnerOnEntity, true);
  SETTING(bool, animationRunnerOnScrollGraphic, false);
  SETTING(bool, animationRunnerOnWeapon, false);
};

}  // namespace tarq

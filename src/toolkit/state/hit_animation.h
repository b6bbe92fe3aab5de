#pragma once

#include "toolkit/entity/references.h"
#include "toolkit/fwd.h"

namespace tarq {

/// One way in which an entity flinches when it is hit.
struct HitAnimation : std::enable_shared_from_this<HitAnimation> {
  SETTINGS_OF(HitAnimation);

  SETTING(bool, foldOut, false);           // editor only
  SETTING(std::string, hitAnimationName);  // name of the hit animation (compared after trimming both sides)
  SETTING(bool, hitAnimationEnabled, true);
  SETTING(bool, hitAnimationActivateFromEffectOnly, false);  // played only when asked for by name
  SETTING(float, hitAnimationProbabilityMinValue, 0.0F);     // plays when a roll of 0 to 100 falls between the two
  SETTING(float, hitAnimationProbabilityMaxValue, 100.0F);

  SETTING(std::vector<Tarq_AnimationClipReference>, hitAnimationRunnerClips);  // one is picked at random
  SETTING(std::vector<Tarq_AnimationClipReference>, hitAnimationAirRunnerClips);
  SETTING(Tarq_AvatarMaskReference, hitAnimationRunnerMask);
  SETTING(float, hitAnimationRunnerClipSpeed, 1.0F);
  SETTING(float, hitAnimationRunnerClipDelay, 0.0F);
  SETTING(float, hitAnimationRunnerClipDuration, 1.0F);
  SETTING(std::string, hitAnimationAnimatorParameter);
  SETTING(AnimatorParameterType, hitAnimationAnimatorParameterType, AnimatorParameterType::Float);
  SETTING(std::string, hitAnimationAnimatorOnValue);
  SETTING(std::string, hitAnimationAnimatorOffValue);
  SETTING(float, hitAnimationAnimatorDuration, 3.0F);

  bool CanActivate() const;
  void ActivateAnimation(const EntityPtr& entity, bool prioritiseAirAnimations);
  Routine StartAndStopAnimation(EntityPtr entity);
  Routine StartAndStopAnimationRunner(EntityPtr entity, bool prioritiseAirAnimations);
};

}  // namespace tarq

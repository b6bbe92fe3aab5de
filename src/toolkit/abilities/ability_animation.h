#pragma once

#include <algorithm>

#include "toolkit/abilities/ability_enums.h"
#include "toolkit/fwd.h"

namespace tarq {

/// The seconds that the two halves of an animation have left: the runners' clip and the animators' parameter.
struct AnimationTimes {
  float clip = 0.0F;
  float parameter = 0.0F;

  float longest() const { return std::max(clip, parameter); }
  /// At most `step`, and less when a half ends sooner.
  float NextWait(float step) const;
};

/// One of an ability's animation states on all the runners and animators that it is set to play on, as they are when
/// this is made. It must not outlive the ability.
class PlayingAnimation {
 public:
  PlayingAnimation(Tarq_Ability& ability, AbilityAnimationState state, const EntityPtr& originator);

  /// As the settings give them; 0 for a state that lasts until it is ended.
  AnimationTimes times() const { return times_; }

  void Start() const;
  void End() { EndWhatIsOver({}); }
  /// Takes `step` off both times and ends each half that has none left.
  void CountDown(AnimationTimes& left, float step);
  /// Leaves whatever is still playing to play on.
  void LetGo();

 private:
  void EndWhatIsOver(AnimationTimes left);

  Tarq_Ability& ability_;
  AbilityAnimationState state_;
  AnimationTimes times_;
  RunnerList runners_;
  AnimatorList animators_;
};

/// An animation that needs the hands. It plays, with hand IK off, for as long as this exists, so that a routine which
/// is stopped halfway leaves nothing behind.
class HandsOnAnimation : public PlayingAnimation {
 public:
  HandsOnAnimation(Tarq_Ability& ability, AbilityAnimationState state, const EntityPtr& originator);
  ~HandsOnAnimation();
  HandsOnAnimation(const HandsOnAnimation&) = delete;
  HandsOnAnimation& operator=(const HandsOnAnimation&) = delete;

 private:
  EntityPtr originator_;
  float requestTime_;
};

}  // namespace tarq

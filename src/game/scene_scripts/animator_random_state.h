#pragma once

#include "engine/animation/animation_listeners.h"

namespace game {

/// Draws an integer parameter when a state machine is entered, so that it can choose among its states.
class AnimatorRandomState final : public engine::StateMachineBehaviour {
 public:
  SETTINGS_OF(AnimatorRandomState, StateMachineBehaviour);
  SETTING(std::string, animationTransitionName);  // the parameter
  /// Both are included, and may come in either order.
  SETTING(int, minRange);
  SETTING(int, maxRange);

  void OnStateMachineEnter(engine::Animator& animator) override;
  void OnStateMachineExit(engine::Animator& animator) override;
};

}  // namespace game

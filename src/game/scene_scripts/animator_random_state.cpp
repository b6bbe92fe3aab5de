/*
 * Draws a number between the two settings on the way into the state machine and puts the parameter
 * back to 0 on the way out.
 */
#include "game/scene_scripts/animator_random_state.h"

#include "engine/animation/animator.h"
#include "engine/core/random.h"
#include "engine/scene/component_type.h"

namespace game {

REGISTER_COMPONENT(AnimatorRandomState);

void AnimatorRandomState::OnStateMachineEnter(engine::Animator& animator) {
  const std::int64_t lowest = std::min(minRange, maxRange);
  // Worked out in 64 bits, so the widest range cannot overflow. Settings of 3 and 1 give a lowest
  // of 1, 3 choices and a result from 1 to 3.
  const auto choices = static_cast<std::uint64_t>(std::max(minRange, maxRange) - lowest + 1);
  const auto drawn = static_cast<std::int64_t>(engine::Random::generator().Next() % choices);
  animator.SetInteger(animationTransitionName, static_cast<int>(lowest + drawn));
}

void AnimatorRandomState::OnStateMachineExit(engine::Animator& animator) {
  animator.SetInteger(animationTransitionName, 0);
}

}  // namespace game

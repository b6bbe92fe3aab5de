/*
 * Checks and paired animation calls for computer-controlled movement; MayNavigate extends
 * IsFreeToMove with the agent, and StartState and EndState pass one state to both the animator and
 * the runner.
 */
#include "toolkit/controller/navigation_steps.h"

#include "engine/navigation/navigation_agent.h"
#include "engine/scene/scene_object.h"
#include "toolkit/controller/controller.h"
#include "toolkit/entity/entity.h"

namespace tarq {

bool IsFreeToMove(Tarq_Controller& controller) {
  return controller.navAIEnabled && !controller.blockNavAI && controller.meTransform->activeInHierarchy() &&
         !controller.IsActivatingAbility();
}

bool MayNavigate(Tarq_Controller& controller) {
  // The agent is tested before enabled() is called on it, so an entity without one simply yields
  // false.
  return IsFreeToMove(controller) && controller.meNavAgent && controller.meNavAgent->enabled();
}

float DistanceToDestination(const Tarq_Controller& controller) {
  return Distance(controller.meTransform->position(), controller.currentNavAIDestination->position());
}

void StartState(Tarq_Controller& controller, ControllerAnimationState state) {
  controller.StartAnimation(state, controller.Ani);
  controller.StartAnimationRunner(state, controller.meEntity->animationRunner());
}

void EndState(Tarq_Controller& controller, ControllerAnimationState state) {
  // End with the same state that was started, since nothing here remembers it.
  controller.EndAnimation(state, controller.Ani);
  controller.EndAnimationRunner(state, controller.meEntity->animationRunner(), 0);
}

}  // namespace tarq

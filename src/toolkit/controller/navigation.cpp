// How a computer-controlled entity wanders, walks to its destination, faces it and falls.

#include "engine/navigation/navigation.h"

#include "engine/core/random.h"
#include "engine/core/scalar.h"
#include "engine/core/time.h"
#include "engine/navigation/navigation_agent.h"
#include "toolkit/abilities/object_queries.h"
#include "toolkit/controller/controller.h"
#include "toolkit/controller/navigation_steps.h"
#include "toolkit/entity/entity.h"
#include "toolkit/entity/utilities.h"

namespace tarq {

namespace {

using engine::Navigation;
using enum ControllerAnimationState;

// All in metres.
constexpr float kWanderStoppingDistance = 2;
constexpr float kWarpReach = 5;
constexpr float kStepCloserSlack = 1;  // a destination that draws away by more is chased at full speed
constexpr float kCloseQuarters = 7;    // an entity that would stop this near a crowded destination ...
constexpr float kWaitingRoom = 5;      // ... waits this much further out

/// One that left play and came back is in a new life, sent in again wherever its side wanted it, as a fallen fighter is
/// at its post: it is a new find, and a nearer foe may be at hand.
bool DestinationHolds(Tarq_Controller& controller) {
  const ObjectHandle destination = controller.currentNavAIDestination;
  return IsActive(destination) && destination->activations() == controller.navAIDestinationLife &&
         DistanceToDestination(controller) <= controller.destinationSearchRadius &&
         controller.AINavigationEntityInSight(Tarq_Utilities::GetStaticTarqEntity(destination));
}

/// The stance the destination calls for: idle for one that carries a trigger tag.
bool WantsIdleStance(Tarq_Controller& controller) {
  return HasConvertedTag(controller.meEntity, controller.currentNavAIDestination,
                         controller.navAITriggerIdleModeForTags);
}

/// Asks for a stance for the destination as it is now, null for none. A switch under way drops any other request, so
/// this one waits until that switch is done, and is given up if the destination has changed meanwhile or a load, which
/// brings its own stance, came between.
Routine SwitchStanceOnceFree(Handle<Tarq_Controller> controller, bool idle, ObjectHandle destination) {
  const int restorationsAtStart = controller->restorations;
  while (controller && controller->idleModeBeingToggled) co_await WaitNextFrame();
  if (!controller || !controller->live() || controller->restorations != restorationsAtStart) co_return;
  if (controller->currentNavAIDestination != destination) co_return;
  controller->StartRoutine(controller->ToggleIdleMode(idle, false));
}

/// Replaces a destination that has been lost. False when there is none to go to.
bool RenewDestination(Tarq_Controller& controller) {
  const bool lost = controller.navAIDestinationSet && !DestinationHolds(controller);
  if (lost) controller.ClearAINavigationDestination();
  controller.FindAINavigationDestination(false);
  if (controller.currentNavAIDestination) return true;
  if (lost && controller.navAIToggleIdleMode) controller.StartRoutine(SwitchStanceOnceFree(controller, true, nullptr));
  return false;
}

void PrepareForNewDestination(Tarq_Controller& controller) {
  controller.navAIPushedOutByDestination = false;
  controller.AINavigationSetStoppingDistance(false);
  if (!controller.navAIToggleIdleMode) return;
  controller.StartRoutine(
      SwitchStanceOnceFree(controller, WantsIdleStance(controller), controller.currentNavAIDestination));
}

/// A crowded destination pushes the stopping distance out past its band, and only a target taken brings it back: a
/// fighter pushed out of reach of its own rules would stand there for good once the destination had room for it again.
/// A push by another foe is left as it is, or each refusal of that foe would send the fighter back and forth.
void ComeBackOnceAdmitted(Tarq_Controller& controller) {
  if (!controller.navAIPushedOutByDestination) return;
  const EntityPtr destination = Tarq_Utilities::GetStaticTarqEntity(controller.currentNavAIDestination);
  if (!destination || !destination->CanBeTargetedByObject(controller.meTransform)) return;
  controller.navAIPushedOutByDestination = false;
  controller.AINavigationSetStoppingDistance(true);
}

/// An agent put down beside the mesh, or landed there, steps onto it if it is near enough; off it, the agent goes
/// nowhere.
void StepOntoTheMesh(Tarq_Controller& controller) {
  NavigationAgent& agent = *controller.meNavAgent;
  if (agent.onMesh()) return;
  if (const auto point = Navigation::NearestPoint(controller.object().position(), kWarpReach)) agent.Warp(*point);
}

void SendAgentToDestination(Tarq_Controller& controller) {
  NavigationAgent& agent = *controller.meNavAgent;
  StepOntoTheMesh(controller);
  agent.SetDestination(controller.currentNavAIDestination->position());
  controller.navAIDestinationSet = true;
  if (std::exchange(controller.navAIWanderSet, false)) EndState(controller, AINavWander);
}

void Approach(Tarq_Controller& controller) {
  const float adjustment = controller.navSpeedAdjustment + controller.navWeaponSpeedAdjustment;
  // A step closer that a slow or its own setting leaves without speed would never arrive: it is walked as an
  // ordinary approach instead.
  const bool steppingCloser = controller.navAIChangeDestinationMovingTowards &&
                              controller.moveForwardSpeed + adjustment > 0 &&
                              DistanceToDestination(controller) <=
                                  controller.navAIChangeDestinationMoveTowardsStartingDistance + kStepCloserSlack;
  if (!steppingCloser) controller.AINavigationStopDestinationBehaviours();
  StartState(controller, steppingCloser ? AINavMoveForward : AINavMoveToDestination);
  controller.meNavAgent->speed = (steppingCloser ? controller.moveForwardSpeed : controller.speed) + adjustment;
}

}  // namespace

void Tarq_Controller::AINavigationHandler() {
  if (!MayNavigate(*this) || !RenewDestination(*this)) return;
  if (!navAIDestinationSet) {
    PrepareForNewDestination(*this);
  } else {
    ComeBackOnceAdmitted(*this);
  }
  SendAgentToDestination(*this);

  bool waits = false;
  if (idleModeBeingToggled && navAIPreventMovementWhenSwitchingIdleMode) {
    meNavAgent->speed = 0;
  } else if (AINavigationWithinStoppingDistance()) {
    // Arrived early, as at a crowded destination, it waits there: resumed, the agent would carry it on to its own
    // stopping distance with its walk ended.
    waits = meNavAgent->remainingDistance() > meNavAgent->stoppingDistance;
    AINavigationAtDestinationBehaviourManager();
  } else {
    meNavAgent->SetStopped(false);  // first, as a stopped agent refuses the walk
    Approach(*this);
  }
  meNavAgent->SetStopped(waits);
}

void Tarq_Controller::AINavigationWanderHandler() {
  if (!wanderTillDestinationSet || navAIDestinationSet || !MayNavigate(*this)) return;
  if (navAIWanderSet && AINavigationWithinStoppingDistance()) ClearAINavigationDestination();
  if (Time::now() - navAIWanderSetTime < wanderInterval) return;

  const Vector3 somewhere = meTransform->position() + Random::InsideUnitSphere() * wanderAreaRange;
  const auto point = Navigation::NearestPoint(somewhere, wanderAreaRange, engine::kWalkableArea);
  if (!point) return;
  // A wander that the agent cannot take would play its walk on the spot, and the next would wait for its interval.
  StepOntoTheMesh(*this);
  if (!meNavAgent->SetDestination(*point)) return;
  meNavAgent->speed = wanderSpeed;
  meNavAgent->stoppingDistance = kWanderStoppingDistance;
  meNavAgent->SetStopped(false);
  navAIWanderSet = true;
  navAIWanderSetTime = Time::now();
  StartState(*this, AINavWander);
}

bool Tarq_Controller::AINavigationWithinStoppingDistance() {
  if (!meNavAgent) return true;
  float stoppingDistance = meNavAgent->stoppingDistance;
  if (currentNavAIDestination && stoppingDistance <= kCloseQuarters &&
      !Tarq_Utilities::GetStaticTarqEntity(currentNavAIDestination)->CanBeTargetedByObject(meTransform)) {
    stoppingDistance += kWaitingRoom;
  }
  if (meNavAgent->remainingDistance() > stoppingDistance) return false;
  return !stopDistanceCheckVelocity || !meNavAgent->hasPath() || meNavAgent->velocity().IsZero();
}

void Tarq_Controller::AINavigationSetStoppingDistance(bool validateOnly) {
  if (!MayNavigate(*this)) return;
  float& stoppingDistance = meNavAgent->stoppingDistance;
  if (validateOnly && stoppingDistance >= minimumStopDistance && stoppingDistance <= maximumStopDistance) return;
  stoppingDistance = Random::Range(minimumStopDistance, maximumStopDistance);
}

bool Tarq_Controller::AINavigationInProgress() {
  if (!navAIEnabled || !meNavAgent || !meNavAgent->enabled() || !navAIDestinationSet) return false;
  return navAIChangeDestinationMovingTowards || navAIChangeDestinationMovingAway || navAIRotateAroundDestination ||
         !AINavigationWithinStoppingDistance();
}

void Tarq_Controller::AINavigationTurnToDestination() {
  if (!navAIEnabled || !alwaysFaceDestination || !navAIDestinationSet || !currentNavAIDestination) return;
  if (!meTransform->activeInHierarchy() || IsActivatingAbility()) return;
  const Vector3 direction = (currentNavAIDestination->position() - meTransform->position()).WithY(0);
  if (direction.IsZero()) return;
  const float share = faceDestinationTurnSpeed * Time::frameTime();
  meTransform->SetRotation(Lerp(meTransform->rotation(), Quaternion::LookAlong(direction), share));
}

void Tarq_Controller::AINavigationFallingHandler() {
  if (!navAIEnabled) return;
  if (!meEntity->isInTheAir()) {
    if (std::exchange(navAIFalling, false)) EndState(*this, AINavFalling);
  } else if (IsFreeToMove(*this)) {
    StartAnimationRunner(AINavFalling, meEntity->animationRunner());
    StartAnimation(AINavFalling, Ani);
    navAIFalling = true;
  }
}

void Tarq_Controller::BlockAINavigation(bool enabled) { blockNavAI = enabled; }

void Tarq_Controller::AdjustNavSpeed(float speedAdjustment) {
  if (navAIEnabled) navSpeedAdjustment = engine::FiniteSum(navSpeedAdjustment, speedAdjustment);
}

void Tarq_Controller::SetWeaponNavSpeed(float speedAdjustment) {
  if (navAIEnabled) navWeaponSpeedAdjustment = speedAdjustment;
}

}  // namespace tarq

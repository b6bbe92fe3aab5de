// What a computer-controlled entity does once it has arrived: circling, stepping closer and stepping back.

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/navigation/navigation_agent.h"
#include "toolkit/controller/controller.h"
#include "toolkit/controller/navigation_steps.h"
#include "toolkit/entity/utilities.h"

namespace tarq {

namespace {

using enum ControllerAnimationState;

constexpr float kStopAnimationInterval = 0.5F;  // seconds
constexpr float kFirstCirclingSpread = 10;      // seconds beyond the interval by which the first circling is put off
constexpr float kStepBackSlack = 2.5F;          // metres short of the stopping distance that are far enough
constexpr float kLeastRetreat = 0.5F;           // metres
constexpr float kMostRetreat = 6;
// Metres in one frame: the agent slides a shorter direct move along a wall, where a longer one could leap it.
constexpr float kLongestFootstep = 0.9F * NavigationAgent::kLongestSlide;
constexpr float kLeastWidening = 0.1F;  // of a step back, below which something holds the fighter where it is

// The values of navAIRotateAroundDirection.
constexpr int kNoDirection = 0;
constexpr int kRight = 1;
constexpr int kLeft = 2;

bool RollsLow() { return Tarq_Utilities::DiceRoll(0, 49); }
bool RollsHigh() { return Tarq_Utilities::DiceRoll(50, 100); }

void EndWalk(Tarq_Controller& controller) {
  const float last = controller.navAIStopAnimationTime;
  if (last != 0 && Time::now() - last < kStopAnimationInterval) return;
  EndState(controller, AINavMoveToDestination);
  controller.navAIStopAnimationTime = Time::now();
}

void MaybeStartCircling(Tarq_Controller& controller) {
  if (!controller.enableRotationBehaviour || !RollsLow()) return;
  const float sinceLast = Time::now() - controller.navAIRotateAroundDestinationStartTime;
  if (sinceLast <= controller.rotationInterval + controller.navAIRotateAroundDestinationDuration) return;
  controller.navAIRotateAroundDestination = true;
  controller.navAIRotateAroundDestinationStartTime = Time::now();
  controller.navAIRotateAroundDestinationDuration =
      Random::Range(controller.rotationMinDuration, controller.rotationMaxDuration);
}

/// Draws a stopping distance between the present one and the limit. False when it is at the limit already.
bool ShiftStoppingDistance(NavigationAgent& agent, float limit) {
  if (agent.stoppingDistance == limit) return false;
  agent.stoppingDistance = Random::Range(agent.stoppingDistance, limit);
  return true;
}

bool ChoosesToStepCloser() {
  while (true) {
    const bool closer = RollsLow();
    const bool back = RollsHigh();
    if (closer || back) return closer;
  }
}

void MaybeChangeDistance(Tarq_Controller& controller) {
  if (!controller.enableDistanceBehaviour || !controller.meNavAgent || !RollsHigh()) return;
  if (Time::now() - controller.navAIChangeDestinationDistanceStartTime <= controller.distanceChangeInterval) return;
  controller.navAIChangeDestinationDistanceStartTime = Time::now();

  NavigationAgent& agent = *controller.meNavAgent;
  if (!ChoosesToStepCloser()) {
    if (!ShiftStoppingDistance(agent, controller.maximumStopDistance)) return;
    controller.navAIChangeDestinationMovingAway = true;
  } else if (ShiftStoppingDistance(agent, controller.minimumStopDistance)) {
    controller.navAIChangeDestinationMovingTowards = true;
    StartState(controller, AINavMoveForward);
    controller.navAIChangeDestinationMoveTowardsStartingDistance = DistanceToDestination(controller);
  }
}

/// Moves the object straight away from the destination by a frame at moveBackSpeed, held to the mesh.
/// False when the gap hardly grew, as against a wall, and always at no speed, where it cannot grow at all.
bool StepBack(Tarq_Controller& controller, Vector3 away) {
  SceneObject& body = *controller.meTransform;
  const Vector3 center = body.position() - away;
  const Vector3 step = LimitLength(away.Normalized() * controller.moveBackSpeed * Time::frameTime(), kLongestFootstep);
  body.MoveBy(step);
  // Judged by the speed and not the step, so that a paused frame, which takes no step, does not end it.
  if (controller.moveBackSpeed <= 0) return false;
  // Asked anything, the agent takes up the move at once and holds the object to the mesh.
  if (!controller.meNavAgent->onMesh()) return true;
  return Distance(body.position(), center) - away.Length() >= kLeastWidening * step.Length();
}

}  // namespace

void Tarq_Controller::AINavigationAtDestinationBehaviourManager() {
  if (!navAIEnabled || blockNavAI || !meTransform->activeInHierarchy()) return;
  EndWalk(*this);
  if (IsActivatingAbility() || !navAIDestinationSet || !currentNavAIDestination || inIdleMode) return;

  if (navAIRotateAroundDestinationStartTime == 0) {
    navAIRotateAroundDestinationStartTime = Time::now() + Random::Range(0.0F, rotationInterval + kFirstCirclingSpread);
  }
  if (std::exchange(navAIChangeDestinationMovingTowards, false)) EndState(*this, AINavMoveForward);
  // An agent off the mesh has no path, and so reads as arrived wherever it stands: circling or stepping from there
  // would carry the fighter straight across whatever lies between it and its destination, and so would a circle or a
  // step back begun on the mesh before the fighter was put down off it.
  if (meNavAgent && !meNavAgent->onMesh()) return AINavigationStopDestinationBehaviours();
  MaybeStartCircling(*this);
  MaybeChangeDistance(*this);
}

void Tarq_Controller::AINavigationStopDestinationBehaviours() {
  if (std::exchange(navAIChangeDestinationMovingAway, false)) EndState(*this, AINavMoveBack);
  if (std::exchange(navAIChangeDestinationMovingTowards, false)) {
    navAIChangeDestinationMoveTowardsStartingDistance = 0;
    EndState(*this, AINavMoveForward);
  }
  if (std::exchange(navAIRotateAroundDestination, false)) {
    navAIRotateAroundDirection = kNoDirection;
    EndState(*this, AINavRotateAroundRight);
    EndState(*this, AINavRotateAroundLeft);
  }
}

void Tarq_Controller::AINavigationRotateAroundDestination() {
  if (!navAIRotateAroundDestination || !IsFreeToMove(*this)) return;
  const auto state = [this] {
    return navAIRotateAroundDirection == kRight ? AINavRotateAroundRight : AINavRotateAroundLeft;
  };
  if (Time::now() - navAIRotateAroundDestinationStartTime > navAIRotateAroundDestinationDuration) {
    navAIRotateAroundDestination = false;
    EndState(*this, state());
    navAIRotateAroundDirection = kNoDirection;
    return;
  }
  if (!currentNavAIDestination) return;

  if (navAIRotateAroundDirection == kNoDirection) navAIRotateAroundDirection = Random::Range(kRight, kLeft + 1);
  const Vector3 axis = navAIRotateAroundDirection == kRight ? Vector3::Down() : Vector3::Up();
  const Vector3 center = currentNavAIDestination->position();
  // The arc of a frame is held to a footstep, which a long frame at a wide circle would exceed.
  const float radius = (meTransform->position() - center).WithY(0).Length();
  const float mostDegrees = radius > 0 ? engine::Degrees(kLongestFootstep / radius) : engine::kInfinity;
  meTransform->RotateAround(center, axis, engine::Clamp(rotationSpeed * Time::frameTime(), -mostDegrees, mostDegrees));
  StartState(*this, state());
}

void Tarq_Controller::AINavigationMoveAwayFromDestination(bool forceMoveAway) {
  if (!forceMoveAway && !navAIChangeDestinationMovingAway) return;
  if (!currentNavAIDestination || !meNavAgent || !IsFreeToMove(*this)) return;
  // Off the mesh nothing holds the step to it, and a fighter backing off from a foe that refuses it is sent back at
  // each attempt: it would walk straight across whatever lies behind it.
  if (!meNavAgent->onMesh()) {
    if (std::exchange(navAIChangeDestinationMovingAway, false)) EndState(*this, AINavMoveBack);
    return;
  }
  float& stoppingDistance = meNavAgent->stoppingDistance;
  if (forceMoveAway && stoppingDistance <= maximumStopDistance) {
    stoppingDistance += Random::Range(kLeastRetreat, kMostRetreat);
  }

  const Vector3 away = meTransform->position() - currentNavAIDestination->position();
  const bool isTooNear = !away.IsZero() && away.Length() < stoppingDistance - kStepBackSlack;
  // A fighter that cannot widen the gap ends its step back as one that has widened it enough.
  if (isTooNear && StepBack(*this, away)) {
    navAIChangeDestinationMovingAway = true;
    StartState(*this, AINavMoveBack);
  } else if (std::exchange(navAIChangeDestinationMovingAway, false)) {
    EndState(*this, AINavMoveBack);
    navAIStopAnimationTime = Time::now();
  }
}

}  // namespace tarq

// From the input to this frame's motion: speed, walking and sprinting.

#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "toolkit/entity/entity.h"
#include "toolkit/movement/movement_controller.h"

namespace tarq {

namespace {

constexpr float kAirSpeedFactor = 2;
constexpr float kWalkSpeedFactor = 0.5F;
constexpr float kStartSpeedDivisor = 6;
// Metres a second: a frame's move stays well within what the character controller takes. Each adjustment is
// held to it as well, so that in their sum a small one still cancels with its take-back beside a huge one.
constexpr float kFastest = 1e6F;

// Squared lengths of the stick's push.
constexpr float kPushThatStartsWalk = 0.05F;
constexpr float kPushThatEndsWalk = 0.8F;
constexpr float kLargestDropIntoWalk = 0.5F;

// Seconds.
constexpr float kCalmAfterAbility = 1.5F;
constexpr float kSprintGrace = 0.2F;
constexpr float kSprintStartSpacing = 1;
constexpr float kSprintStartAfterLanding = 0.8F;
constexpr float kSprintEndAfterAbility = 1;

Vector3 Level(Vector3 direction) { return direction.WithY(0).Normalized(); }

}  // namespace

// A rider's place on its carrier is the carrier's to change, so while held up the stick counts as let go: the
// character neither walks nor sprints, and its movement switch is left as it was for when it is put down.
Vector2 Tarq_MovementController::ReadStick() const {
  if (heldUp()) return {};
  const Vector2 stick(input().GetXAxis("Horizontal"), input().GetYAxis("Vertical"));
  const bool longDiagonal = stick.x != 0 && stick.y != 0 && stick.SquaredLength() > 1;
  return longDiagonal ? stick.Normalized() : stick;
}

void Tarq_MovementController::AdjustMoveForce(float speedAdjustment) {
  if (!std::isnan(speedAdjustment)) moveForceAdjustment += std::clamp(speedAdjustment, -kFastest, kFastest);
}

void Tarq_MovementController::DetermineMoveDirection() {
  speedForce = GetSpeedForce();
  const Vector2 stick = ReadStick();
  UpdateWalking(stick.SquaredLength(), inputForce);

  const float ownSpeed = isWalking ? speedForce * kWalkSpeedFactor : speedForce;
  const double adjusted = ownSpeed + moveForceAdjustment + moveForceWeaponAdjustment;
  // A speed that is not a number counts as none: in the move it would refuse the whole of it, gravity's share too.
  const float speed = adjusted > 0 ? static_cast<float>(std::min(adjusted, static_cast<double>(kFastest))) : 0;
  inputX = stick.x * speed;
  inputZ = stick.y * speed;
  inputForce = inputX * inputX + inputZ * inputZ;
  if (stick == Vector2()) speedForce = maxAccelerationTimeReached = 0;

  const Handle<Camera> view = camera();
  const Quaternion axes = view ? view->object().rotation() : Quaternion();
  moveDirection = Level(axes * Vector3::Right()) * inputX + Level(axes * Vector3::Forward()) * inputZ;
}

float Tarq_MovementController::GetSpeedForce() {
  const bool wasSprinting = std::exchange(sprintedLastFrame, false);
  if (isJumping) return kAirSpeedFactor * moveForce;
  if (SprintTriggered()) {
    AnimateSprintStart();
    sprintedLastFrame = true;
    return sprintForce;
  }
  if (wasSprinting && AnimateSprintEnd()) return 0;
  return useAcceleratedMovement ? Accelerate() : moveForce;
}

float Tarq_MovementController::Accelerate() {
  if (speedForce == 0) return moveForce / kStartSpeedDivisor;
  if (acceleratedRotated && maxAccelerationTimeReached != 0) {
    acceleratedRotated = false;
    maxAccelerationTimeReached = Time::now() - intervalFromMaxAccelerationToAnimation;
    return moveForce;
  }
  const float faster = speedForce + moveAcceleration * Time::frameTime();
  if (faster < moveForce) return faster;
  if (maxAccelerationTimeReached == 0 || TarqEntity->activatingAbility() || TimeSinceAbility() < kCalmAfterAbility) {
    maxAccelerationTimeReached = Time::now();
  }
  return moveForce;
}

bool Tarq_MovementController::SprintTriggered() {
  const bool possible =
      !isJumping && !lockOnTarget && !TarqEntity->activatingAbility() && TimeSinceAbility() > kCalmAfterAbility;
  const bool carriesOn = inputForce != 0 ? isSprinting : TimeSince(lastSprintDisabledTime) < kSprintGrace;
  if (possible && (carriesOn || IsHeld(sprintKey, sprintButton)) && ReadStick() != Vector2()) {
    if (enableSprintToggle) isSprinting = true;
    return true;
  }
  if (std::exchange(isSprinting, false)) lastSprintDisabledTime = Time::now();
  return false;
}

bool Tarq_MovementController::WalkTriggered() const {
  return input().GetKeyDown(walkToggleKey) || input().GetButtonDown(walkToggleButton);
}

void Tarq_MovementController::UpdateWalking(float push, float previousForce) {
  if (WalkTriggered()) {
    if (walkingToggled) isWalking = false;
    walkingToggled = !walkingToggled;
  }
  // A stick that springs back from a run passes through a light push, which must not count.
  const bool startsGently = previousForce > 0 && std::abs(previousForce - push) < kLargestDropIntoWalk;
  const bool lightPush =
      push > 0 && (isWalking ? push < kPushThatEndsWalk : push < kPushThatStartsWalk && startsGently);
  const bool possible = !walkInIdleOnly || TarqEntity->inIdleMode();
  isWalking = possible && (walkingToggled || (toggleWalkFromLightInput && lightPush));
  if (isWalking) maxAccelerationTimeReached = 0;
}

void Tarq_MovementController::AnimateSprintStart() {
  if (!animateIntoSprint || speedForce >= sprintForce || acceleratedRotated) return;
  if (TimeSince(lastSprintDashTime) <= kSprintStartSpacing) return;
  if (TimeSince(lastLandTime) <= kSprintStartAfterLanding || !animateIntoSprintClip.AnimationClip()) return;
  PlayOnce(animateIntoSprintClip, animateIntoSprintClipSpeed);
  StartRoutine(ActivateGraphic(GraphicType::AnimateIntoSprint));
  lastSprintDashTime = Time::now();
}

bool Tarq_MovementController::AnimateSprintEnd() {
  if (!animateAfterSprint || !animateAfterSprintClip.AnimationClip()) return false;
  if (InAir() || doubleJumpState != DoubleJumpState::DoubleJumpReady) return false;
  if (TarqEntity->activatingAbility() || TimeSinceAbility() <= kSprintEndAfterAbility) return false;
  PlayOnce(animateAfterSprintClip, animateAfterSprintClipSpeed);
  return true;
}

void Tarq_MovementController::RotateAndMoveEntity() {
  TempLockOffHandler();
  if (AdvancedRotationAllowed()) {
    const Turn turn = ChooseTurn();
    if (turn.clip) StartRoutine(ActivateAdvancedRotation(turn));
  }
  Face();
  if (!allowMovement) return;
  moveDirection.y = VerticalVelocity();
  if (!moveDirection.IsZero()) LastMovementTime = Time::now();
  Move(moveDirection);
  SettleOnGround();
}

void Tarq_MovementController::Move(Vector3 motion) {
  if (rootMotionMode) motion.x = motion.z = 0;
  if (charController) charController->Move(motion * Time::frameTime());
}

}  // namespace tarq

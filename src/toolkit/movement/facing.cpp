// Where the character faces: along its move, at its target or with the camera. Also the clips for sharp turns.

#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "toolkit/animation/animations_runner.h"
#include "toolkit/entity/entity.h"
#include "toolkit/movement/movement_controller.h"

namespace tarq {

namespace {

// Cosines between the new direction and the character's back or side.
constexpr float kReversal = 0.8F;
// A cosine of 0.85 is about 32 degrees, so a quarter turn needs a direction within that of
// straight left or right.
constexpr float kQuarterTurn = 0.85F;

// Seconds.
constexpr float kStillRunning = 0.2F;
constexpr float kStandBeforeQuarterTurn = 0.1F;
constexpr float kNoTurnAfterAbility = 2;

// Does nothing but last: its handle's running() is the flag that InCrossHairMode reads.
Routine Last(float seconds) { co_await WaitSeconds(seconds); }

}  // namespace

// Camera aim goes before a locked target, and that before the move direction, which waits out a
// leeway after movement was switched off.
void Tarq_MovementController::Face() {
  if (AimsWithCamera()) {
    FaceWithCamera();
  } else if (IsLockedOn() && !TarqEntity->inIdleMode()) {
    object().LookAt(lockOnTarget->position());
  } else if (TimeSince(timeMovementLastDisabled) > rotationStopMovementLeeway) {
    Rotate(moveDirection, rotationMoveSpeed, inputForce);
  }
}

void Tarq_MovementController::Rotate(Vector3 direction, float rotationSpeed, float force) {
  // The force is the squared speed from DetermineMoveDirection, so a speed of 3 is compared with
  // rotationDrag as 9.
  if (force <= rotationDrag || !allowRotation || direction.IsZero()) return;
  // Each frame covers a share of the angle still left: at speed 10 and a frame of 0.02 s, a fifth
  // of it.
  object().SetRotation(Slerp(object().rotation(), Quaternion::LookAlong(direction), Time::frameTime() * rotationSpeed));
}

void Tarq_MovementController::FaceWithCamera() {
  const Handle<Camera> view = camera();
  if (!view) return;
  const Vector3 own = object().eulerAngles();
  object().SetEulerAngles({own.x, view->object().eulerAngles().y, own.z});
}

bool Tarq_MovementController::AimsWithCamera() const {
  return (FPSMode || InCrossHairMode()) && !TarqEntity->inIdleMode();
}

bool Tarq_MovementController::InCrossHairMode() const {
  return enableCrosshairMovement && !crosshairSuspension.running() && IsHeld(crosshairModeKey, crosshairModeButton);
}

void Tarq_MovementController::LockOnTarget(ObjectHandle target) {
  // A null target passes and unlocks; clearing the suspended one below keeps it from coming back
  // later.
  if (target == &object()) return;
  lockOnTarget = std::move(target);
  suspendedTarget = nullptr;
}

void Tarq_MovementController::TempLockOffHandler() {
  if (InCrossHairMode()) {
    // While this runs InCrossHairMode is false, so holding the key does not restart the time.
    if (IsHeld(tempCrossOffKey, tempCrossOffButton)) crosshairSuspension = StartRoutine(Last(tempCrossOffDuration));
  } else if (lockOnTarget && IsHeld(tempLockOffKey, tempLockOffButton)) {
    // An earlier wait left running would end this new suspension too soon.
    lockOnSuspension.Stop();
    lockOnSuspension = StartRoutine(SuspendLockOn());
  }
}

Routine Tarq_MovementController::SuspendLockOn() {
  suspendedTarget = std::exchange(lockOnTarget, nullptr);
  co_await WaitSeconds(tempLockOffDuration);
  ResumeLockOn();
}

void Tarq_MovementController::ResumeLockOn() {
  ObjectHandle target = std::exchange(suspendedTarget, nullptr);
  if (!lockOnTarget) lockOnTarget = std::move(target);
}

bool Tarq_MovementController::AdvancedRotationAllowed() const {
  if (!enableAdvancedRotation || !allowMovement || turnClip || isJumping || tempLocked()) return false;
  if (FPSMode || InCrossHairMode() || IsLockedOn()) return false;
  if (TarqEntity->activatingAbility() || TarqEntity->IsWeaponBlocking()) return false;
  // Zero means no ability yet; without that test the clock's first two seconds would bar turns.
  if (TarqEntity->timeOfLastAbilityActivation() != 0 && TimeSinceAbility() <= kNoTurnAfterAbility) return false;
  return !InAir();
}

#define TURN(prefix) \
  (Turn{prefix##Clip.AnimationClip(), prefix##ClipMask.AvatarMask(), prefix##ClipSpeed, prefix##StopPercentage})

Tarq_MovementController::Turn Tarq_MovementController::ChooseTurn() const {
  // In the character's own axes z is the cosine to its front and x to its right: (0.9, 0, -0.44)
  // is a right turn, (0.5, 0, -0.87) a reversal.
  const Vector3 direction = object().ToLocalDirection(moveDirection.Normalized());
  const float stoodFor = TimeSince(LastMovementTime);
  if (direction.z <= -kReversal) {
    const Turn standing = TURN(advancedRotation180);
    const bool turnsAlready = standing.clip && runner() && runner()->IsAnimationRunning(standing.clip);
    // If the standing clip already plays it is returned again, and ActivateAdvancedRotation then
    // declines it.
    return stoodFor < kStillRunning && !turnsAlready ? TURN(acceleratedRotation) : standing;
  }
  // LastMovementTime is renewed only after this choice, so the first frame of a move still sees
  // how long the character stood.
  if (stoodFor <= kStandBeforeQuarterTurn) return {};
  if (direction.x >= kQuarterTurn) return TURN(advancedRotationRight);
  if (direction.x <= -kQuarterTurn) return TURN(advancedRotationLeft);
  return {};
}

#undef TURN

Routine Tarq_MovementController::ActivateAdvancedRotation(Turn turn) {
  const RunnerHandle player = runner();
  if (!player || isWalking || player->IsAnimationRunning(turn.clip)) co_return;
  lastAdvanceRotatation = Time::now();
  turnClip = turn.clip;
  // Set before the switch goes off: a DisableMovement during the turn makes it false, and EndTurn
  // then leaves movement off.
  movementWanted = true;
  SetMovementAllowed(false);
  player->StartAnimation(turn.clip, 0, turn.speed, turn.mask);

  float reached = 0;
  while (player && turn.clip && player->animationClip == turn.clip) {
    const float progress = player->GetCurrentAnimationProgress();
    // Progress that falls, as from 95 to 3, means that the clip has ended or begun again.
    const bool clipIsOver = progress < reached || progress >= 100;
    if (progress > turn.stopPercentage || clipIsOver) break;
    reached = progress;
    co_await WaitEndOfFrame();
  }
  // Lets Accelerate go straight back to full speed after the turn.
  if (turn.clip == acceleratedRotationClip.AnimationClip()) acceleratedRotated = true;
  EndTurn();
}

// Also called by OnDisable, which has stopped the routine by then; clearing turnClip is what
// allows the next turn.
void Tarq_MovementController::EndTurn() {
  const Handle<AnimationClip> clip = std::exchange(turnClip, nullptr);
  if (const RunnerHandle player = runner()) player->EndAnimation(clip);
  SetMovementAllowed(movementWanted);
}

}  // namespace tarq

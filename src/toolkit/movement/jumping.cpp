// Jumping, falling and landing.

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_controller.h"
#include "toolkit/animation/animations_runner.h"
#include "toolkit/entity/entity.h"
#include "toolkit/entity/utilities.h"
#include "toolkit/movement/movement_controller.h"

namespace tarq {

namespace {

constexpr float kDoubleJumpWhileRising = 1.4F;  // times jumpForce
constexpr float kDoubleJumpWhileFalling = 2.2F;
constexpr float kFullSpeedKeptOnLanding = 0.65F;  // share of intervalFromMaxAccelerationToAnimation

// Metres a second, up or down: a frame's move stays well within what the character controller takes.
constexpr float kFastestRise = 1e6F;

// Metres.
constexpr float kFallHeight = 2;
constexpr float kSlideOffStep = 0.2F;  // each frame
constexpr float kSettleDepth = 0.12F;

// Seconds.
constexpr float kJumpSpacing = 0.3F;    // between any two of a jump, a double jump and a landing
constexpr float kFallHeadStart = 1.5F;  // a fall counts as a jump that began this much earlier
constexpr float kLandingClipDelay = 0.1F;
constexpr float kImpactAirTime = 2;
constexpr float kShakeAirTime = 2.5F;
constexpr float kRunLandingAirTime = 1;
constexpr float kRunLandingAirTimeAfterDouble = 1.2F;
constexpr float kRecentAbility = 2;
constexpr float kRecentLanding = 0.5F;
constexpr float kIKReturnDelay = 0.5F;

}  // namespace

// The facade looks straight down from the feet, and so finds nothing under a character that stands on an edge.
bool Tarq_MovementController::InAir() const {
  return !(charController && charController->grounded()) && TarqEntity->isInTheAir();
}

// A rider does not jump: taken up in a jump, it could otherwise jump again off its carrier.
bool Tarq_MovementController::JumpRequested() const {
  return allowJumping && allowMovement && !heldUp() && input().GetButton(jumpButton) &&
         !input().ShoulderTriggersPressed();
}

void Tarq_MovementController::DoubleJumpHandler() {
  if (!allowDoubleJump || !isJumping || doubleJumpState != DoubleJumpState::DoubleJumpReady) return;
  if (TimeSince(lastJumpTime) < kJumpSpacing || !JumpRequested() || !InAir()) return;
  doubleJumpState = DoubleJumpState::IsDoubleJumping;
  SetAnimatorTrigger(doubleJumpAniParameter);
  LeaveGround();
}

void Tarq_MovementController::JumpHandler() {
  // A rider's place on its carrier is the carrier's to change, also above another's head.
  if (charController && !heldUp() && IsOnTopOfEntity()) charController->Move(object().forward() * -kSlideOffStep);
  if (isJumping && TimeSince(lastJumpTime) > kJumpSpacing && !InAir()) Land();

  const bool ready = !isJumping && TimeSince(lastLandTime) >= kJumpSpacing && !TarqEntity->activatingAbility();
  if (ready && JumpRequested() && !InAir()) StartJump();
}

namespace {

/// The radius of the round body that an entity stands in, in the world's measure, if it has one.
std::optional<float> BodyRadius(const Tarq_IEntity& entity) {
  const ObjectHandle object = entity.gameObject();
  if (!object) return std::nullopt;
  const Vector3 scale = object->worldScale();
  const float across = std::max(std::abs(scale.x), std::abs(scale.z));
  if (const auto controller = object->GetComponent<engine::CharacterController>()) return controller->radius * across;
  if (const Handle<CapsuleCollider> capsule = entity.capsuleCollider()) return capsule->radius * across;
  return std::nullopt;
}

}  // namespace

// The search below takes any entity a little lower within 2 m, also one merely beside a character that stands on a
// step, a slope or a floor above it; the character is on top only when the other is nearly straight below, closer
// sideways than the two round bodies' radii together. Of a body of another shape nothing tells how far it reaches, so
// a character above it is taken to be on it, as any other below.
bool Tarq_MovementController::IsOnTopOfEntity() const {
  const ObjectHandle below = Tarq_Utilities::GetObjectBelowEntity(TarqEntity);
  const EntityPtr other = below ? Tarq_Utilities::GetStaticTarqEntity(below) : nullptr;
  const Handle<Animator> animator = other ? other->animator() : nullptr;
  if (!animator || !animator->Bone(engine::HumanoidBone::Head)) return false;

  const std::optional<float> otherRadius = BodyRadius(*other);
  if (!otherRadius) return true;
  const float reach = BodyRadius(*TarqEntity).value_or(0) + *otherRadius;
  return ProjectOnPlane(object().position() - below->position(), below->up()).Length() < reach;
}

void Tarq_MovementController::StartJump() {
  const RunnerHandle player = runner();
  if (player && player->animationClip &&
      (TimeSinceAbility() < kRecentAbility || TimeSince(lastLandTime) < kRecentLanding)) {
    player->InterruptCurrentAnimation(player->IsAnimationClipOverrideRunning());
  }
  SetAnimatorBool(jumpAniParameter, true);
  SetAnimatorTrigger(jumpAniParameter, enableSprintJumping && SprintTriggered() ? "Sprint" : "", "Trigger");
  LeaveGround();
}

void Tarq_MovementController::LeaveGround() {
  isJumping = true;
  lastJumpTime = Time::now();
  if (enableJumpingAudio) PlayAtCamera(jumpingAudio, jumpingAudioVolume);
  StartRoutine(TarqEntity->ToggleIK(Time::now(), false, 0));
  jumpHoldsIKOff = true;
}

void Tarq_MovementController::NoticeFall() {
  if (isJumping || !InAir() || Tarq_Utilities::EntityDistanceFromGround(object()) <= kFallHeight) return;
  SetAnimatorBool(jumpAniParameter, true);
  SetAnimatorTrigger(fallAniParameter, "", "Trigger");
  isJumping = true;
  lastJumpTime = Time::now() - kFallHeadStart;
}

void Tarq_MovementController::Land() {
  if (maxAccelerationTimeReached != 0) {
    maxAccelerationTimeReached = Time::now() - kFullSpeedKeptOnLanding * intervalFromMaxAccelerationToAnimation;
  } else {
    speedForce = 0;
  }
  SetAnimatorBool(jumpAniParameter, false);
  if (enableLandingAudio) engine::Audio::PlayAt(landingAudio.AudioClip(), object().position(), landingAudioVolume);
  if (enableLandingAnimations && !TarqEntity->activatingAbility()) AnimateLanding();

  isJumping = false;
  doubleJumpState = DoubleJumpState::DoubleJumpReady;
  lastLandTime = Time::now();
  StartRoutine(GiveIKBack());
}

Routine Tarq_MovementController::GiveIKBack() {
  RoutineHandle toggle = StartRoutine(TarqEntity->ToggleIK(Time::now(), true, kIKReturnDelay));
  co_await toggle;
  // A jump that began meanwhile holds them off again.
  if (!isJumping) jumpHoldsIKOff = false;
}

void Tarq_MovementController::AnimateLanding() {
  const float airTime = TimeSince(lastJumpTime);
  const bool jumpedOnce = doubleJumpState == DoubleJumpState::DoubleJumpReady;
  if (landingImpactClip.AnimationClip() && airTime > kImpactAirTime && TimeSinceAbility() > kRecentAbility) {
    PlayOnce(landingImpactClip, landingImpactClipSpeed, kLandingClipDelay);
    if (landingImpactShakeCamera && airTime >= kShakeAirTime) {
      StartRoutine(TarqEntity->ShakeCamera(landingImpactShakeCameraDuration, landingImpactShakeCameraAmount,
                                           landingImpactShakeCameraSpeed, landingImpactShakeCameraDelay));
    }
  } else if (inputForce == 0) {
    PlayOnce(landingClip, landingClipSpeed, kLandingClipDelay);
  } else if (airTime > (jumpedOnce ? kRunLandingAirTime : kRunLandingAirTimeAfterDouble)) {
    PlayOnce(landingRunClip, landingRunClipSpeed, kLandingClipDelay);
  }
}

void Tarq_MovementController::ResetJump() {
  isJumping = false;
  lastJumpTime = Time::now();
  doubleJumpState = DoubleJumpState::DoubleJumpReady;
  _verticalVelocity = 0;
  SetAnimatorBool(jumpAniParameter, false);
}

float Tarq_MovementController::VerticalVelocity() {
  if (doubleJumpState == DoubleJumpState::IsDoubleJumping && allowJumping) {
    _verticalVelocity = jumpForce * (_verticalVelocity < 0 ? kDoubleJumpWhileFalling : kDoubleJumpWhileRising);
    doubleJumpState = DoubleJumpState::DoubleJumped;
  } else if (InAir()) {
    _verticalVelocity = allowGravity ? _verticalVelocity + engine::kGravity.y * Time::frameTime() : 0;
  } else {
    _verticalVelocity = isJumping && allowJumping ? jumpForce : 0;
  }
  // A jumpForce that is not a number would stay in the velocity and hold the character where it is, even in the air.
  _verticalVelocity = std::isnan(_verticalVelocity) ? 0 : std::clamp(_verticalVelocity, -kFastestRise, kFastestRise);
  return _verticalVelocity;
}

// A fall ends as soon as the ground is near, which would leave the feet up to a hand's breadth above it.
void Tarq_MovementController::SettleOnGround() {
  if (!charController || charController->grounded() || !allowGravity || _verticalVelocity != 0) return;
  if (!InAir()) charController->Move(Vector3::Down() * kSettleDepth);
}

}  // namespace tarq

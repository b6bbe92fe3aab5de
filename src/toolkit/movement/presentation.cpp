// What shows and sounds of the movement: animator parameters, footsteps and the sprint graphic.

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "toolkit/animation/animations_runner.h"
#include "toolkit/entity/entity.h"
#include "toolkit/entity/graphic_pool.h"
#include "toolkit/entity/utilities.h"
#include "toolkit/movement/movement_controller.h"

namespace tarq {

namespace {

constexpr float kSprintMoveValue = 1000;
constexpr float kLeastMoveValue = 0.1F;
constexpr float kStillAfterLanding = 0.2F;  // seconds
constexpr float kHighAboveGround = 2;       // metres

constexpr float kSprintGraphicCount = 3;
constexpr Vector3 kSprintGraphicLift{0, 1.3F, 0};
constexpr float kSprintGraphicDelay = 0.1F;  // seconds
constexpr float kSprintGraphicDuration = 2;  // seconds
constexpr float kNoGraphicAfterTurn = 1;     // seconds

}  // namespace

// Picks one way to feed the animator, by precedence: stopped, temporarily unlocked, jumping or
// just landed, crosshair, lock-on, free movement. The strafe values are zeroed before the choice,
// so a strafing branch only has to write its own pair. The helpers that zero parameters use Ani
// unchecked and rely on the test here.
void Tarq_MovementController::Animate() {
  if (!Ani) return;
  if (!allowMovement) {
    ZeroRunParameters();
    ZeroStrafeParameters();
    return;
  }
  // While a lock-on or crosshair suspension runs, the parameters keep their last values.
  if (tempLocked()) return;
  NoticeFall();
  ZeroStrafeParameters();

  const bool fights = !TarqEntity->inIdleMode();
  // A character that landed at 10.0 still counts as landing at 10.1 and is free to run again from
  // 10.2. The walk flag is dropped here, but walkingToggled is kept, unlike in strafing.
  if (isJumping || TimeSince(lastLandTime) < kStillAfterLanding) {
    ZeroRunParameters();
    isWalking = false;
    Ani->SetBool(walkAniParameter, false);
  } else if (fights && (FPSMode || (useCrosshairAnimation && InCrossHairMode()))) {
    AnimateStrafing(crossHairSideAniParameter, crossHairForwardAniParameter);
  } else if (fights && IsLockedOn()) {
    AnimateStrafing(lockOnSideAniParameter, lockOnForwardAniParameter);
  } else {
    AnimateFreeMovement();
  }
}

void Tarq_MovementController::AnimateStrafing(const std::string& sideParameter, const std::string& forwardParameter) {
  ZeroRunParameters();
  isWalking = walkingToggled = false;
  Ani->SetBool(walkAniParameter, false);
  // Only the stronger axis is shown, and a tie goes to the side. Its sign gives the direction and
  // the squared speed scales it: with inputZ 3 and inputX 1, inputForce is 10, so forward gets 30
  // and side 0.
  const bool mostlyForward = std::abs(inputZ) > std::abs(inputX);
  Ani->SetFloat(mostlyForward ? sideParameter : forwardParameter, 0);
  Ani->SetFloat(mostlyForward ? forwardParameter : sideParameter, inputForce * (mostlyForward ? inputZ : inputX));
}

void Tarq_MovementController::AnimateFreeMovement() {
  // High above the ground the parameters stay as they were, even if no jump was noticed.
  if (InAir() && Tarq_Utilities::EntityDistanceFromGround(object()) >= kHighAboveGround) return;
  if (SprintTriggered()) return Ani->SetFloat(animationParameter, kSprintMoveValue);

  // A slight push of 0.02 is raised to 0.1, so it still differs from standing still, which stays
  // exactly 0.
  Ani->SetFloat(animationParameter, inputForce > 0 ? std::max(inputForce, kLeastMoveValue) : 0);
  Ani->SetBool(walkAniParameter, isWalking);
  // Zero means full speed is not reached. Without that test, the time since 0 would be the whole
  // game time and would soon pass for a long run.
  const bool longAtFullSpeed =
      maxAccelerationTimeReached != 0 && TimeSince(maxAccelerationTimeReached) > intervalFromMaxAccelerationToAnimation;
  Ani->SetBool(animationAcceleratedParameter, enableMaxAcceleratedAnimation && !isWalking && longAtFullSpeed);
}

void Tarq_MovementController::ZeroRunParameters() {
  Ani->SetFloat(animationParameter, 0);
  Ani->SetBool(animationAcceleratedParameter, false);
}

void Tarq_MovementController::ZeroStrafeParameters() {
  if (useLockOnMovement) {
    Ani->SetFloat(lockOnSideAniParameter, 0);
    Ani->SetFloat(lockOnForwardAniParameter, 0);
  }
  if (useCrosshairAnimation) {
    Ani->SetFloat(crossHairSideAniParameter, 0);
    Ani->SetFloat(crossHairForwardAniParameter, 0);
  }
}

void Tarq_MovementController::SetAnimatorBool(const std::string& parameter, bool value) {
  if (Ani) Ani->SetBool(parameter, value);
}

void Tarq_MovementController::SetAnimatorTrigger(const std::string& parameter, std::string_view prefix,
                                                 std::string_view suffix) {
  // The bare name is tested before the prefix and suffix are added, since an unset parameter would
  // otherwise fire a trigger made of those two alone.
  if (Ani && !parameter.empty()) Ani->SetTrigger(std::string(prefix).append(parameter).append(suffix));
}

void Tarq_MovementController::PlayAtCamera(const Tarq_AudioClipReference& sound, float volume) const {
  // Uses the entity unchecked, so callers must make sure it is there. Without a camera the sound
  // plays at the character.
  const Handle<Camera> view = TarqEntity->Camera();
  engine::Audio::PlayAt(sound.AudioClip(), (view ? view->object() : object()).position(), volume);
}

void Tarq_MovementController::MovementAudioHandler() {
  if (!enableMovementAudio || !TarqEntity) return;
  const Handle<AnimationClip> sprintStart = animateIntoSprintClip.AnimationClip();
  if (sprintStart && runner() && runner()->IsAnimationRunning(sprintStart)) return;

  const auto row = std::ranges::find(movementAudioTagMaps, CurrentStepTag, &MovementAudioTagMap::StepTag);
  // The default sounds serve only a tag that has no row. A row with an empty list makes its steps
  // silent.
  const auto& sounds = row != movementAudioTagMaps.end() ? row->StepAudio : movementAudioDefault;
  if (!sounds.empty()) PlayAtCamera(sounds[Random::Range(0, static_cast<int>(sounds.size()))], movementAudioVolume);
}

ObjectHandle Tarq_MovementController::CreateObjectPool(GraphicType graphicType, bool createOne) {
  if (graphicType != GraphicType::AnimateIntoSprint || !animateIntoSprint) return nullptr;
  return GraphicPool(sprintGraphics).Add(createOne ? 1 : kSprintGraphicCount, animateIntoSprintGraphic.GameObject());
}

void Tarq_MovementController::ClearObjectPools() { GraphicPool(sprintGraphics).DestroyAll(); }

Routine Tarq_MovementController::ActivateGraphic(GraphicType graphicType) {
  co_await WaitSeconds(kSprintGraphicDelay);
  // Tested after the delay, so that a sharp turn begun meanwhile still suppresses the graphic.
  if (sprintGraphics.empty() || acceleratedRotated || TimeSince(lastAdvanceRotatation) < kNoGraphicAfterTurn) co_return;
  ObjectHandle graphic = GraphicPool(sprintGraphics).RandomFree();
  // A pool whose graphics are all in use grows by one, but an empty pool has already ended the
  // routine above.
  if (!graphic) graphic = CreateObjectPool(graphicType, true);
  if (!graphic) co_return;

  // Without a parent the graphic stays where the sprint began and does not follow the character.
  graphic->SetParent(nullptr);
  graphic->SetPositionAndRotation(object().position() + object().forward() + kSprintGraphicLift, object().rotation());
  graphic->SetActive(true);
  co_await WaitSeconds(kSprintGraphicDuration);
  // The graphic may have been destroyed during the wait, for example by ClearObjectPools.
  if (graphic) Tarq_Utilities::PoolObject(graphic, 0);
}

}  // namespace tarq

#include "toolkit/movement/movement_controller.h"

#include <algorithm>
#include <utility>

#include "engine/animation/animator.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/scene/component_type.h"
#include "engine/scene/world.h"
#include "toolkit/animation/animations_runner.h"
#include "toolkit/controller/controller.h"
#include "toolkit/entity/entity.h"
#include "toolkit/entity/utilities.h"
#include "toolkit/state/state_manager.h"

namespace tarq {

DEFINE_SETTINGS(MovementAudioTagMap);
DEFINE_SETTINGS(ParkourMovement);
REGISTER_COMPONENT(Tarq_MovementController);

void Tarq_MovementController::BindOperations(engine::Operations<Tarq_MovementController>& operations) {
  using Self = Tarq_MovementController;
  operations.Add("AdjustMoveForce", &Self::AdjustMoveForce);
  operations.Add("SetWeaponMoveForce", &Self::SetWeaponMoveForce);
  operations.Add("EnableMovement", &Self::EnableMovement);
  operations.Add("DisableMovement", &Self::DisableMovement);
  operations.Add("EnableGravity", &Self::EnableGravity);
  operations.Add("DisableGravity", &Self::DisableGravity);
  operations.Add("LockOnTarget", &Self::LockOnTarget);
  operations.Add("ConvertToGameType", &Self::ConvertToGameType);
  operations.Add("ClearObjectPools", &Self::ClearObjectPools);
}

void Tarq_MovementController::OnEnable() {
  CreateObjectPool(GraphicType::AnimateIntoSprint, false);
  ResetState();
  IntegrateWithTarq();
}

void Tarq_MovementController::OnStart() {
  Ani = object().GetComponentBelow<Animator>();
  charController = object().GetComponentBelow<engine::CharacterController>();
  if (!charController) return;
  // With a collider of its own for that, the character would otherwise be hit twice.
  const auto colliders = object().GetComponentsBelow<Collider>();
  charController->detectCollisions =
      std::ranges::count_if(colliders, [](const auto& each) { return each->enabled(); }) < 2;
}

void Tarq_MovementController::OnFrame() {
  // The buttons that work a pause menu must not start a jump behind it.
  if (Time::timeScale() == 0 || ParkourHandler()) return;
  DoubleJumpHandler();
  JumpHandler();
  DetermineMoveDirection();
  RotateAndMoveEntity();
  Animate();
}

void Tarq_MovementController::OnLateFrame() {
  if (!isParkouring && AimsWithCamera()) FaceWithCamera();
}

void Tarq_MovementController::OnDisable() {
  // It goes on hearing releases, or a stop that ends meanwhile would hold the character for good; and targets,
  // or the drop of a target by a controller switched off after it would leave the character locked on.
  if (TarqEventsSM) {
    TarqEventsSM->onDisableMovement.Unsubscribe(*this);
    TarqEventsSM->onDisableGravity.Unsubscribe(*this);
  }

  // What waits to be given back is given back at once, or nothing would give it back.
  if (std::exchange(releaseWaiting, false)) {
    movementWanted = true;
    SetMovementAllowed(true);
  }
  if (jumpHoldsIKOff && TarqEntity && !World::Current().closing()) {
    Tarq_Utilities::RunOnHost(TarqEntity->ToggleIK(Time::now(), true, 0));
  }
  jumpHoldsIKOff = false;
  // Only a frame rewrites the input: switched off, the controller moves nothing, and must not say that it does.
  inputX = inputZ = inputForce = 0;
  StopAllRoutines();
  ResumeLockOn();
  if (turnClip) EndTurn();
  CutParkourShort();
  ClearObjectPools();
}

void Tarq_MovementController::OnCharacterHit(const engine::CharacterHit& hit) {
  if (!isJumping && CurrentStepTag != hit.object.tag() && !InAir()) CurrentStepTag = hit.object.tag();
  DetectObstacle(hit.object);
}

void Tarq_MovementController::OnAnimationEvent(std::string_view eventName) {
  if (eventName == "TarqFootStep") TarqFootStep();
}

// The speed adjustments stay: the effects and the weapon that made them take them back, maybe after this.
void Tarq_MovementController::ResetState() {
  doubleJumpState = DoubleJumpState::DoubleJumpReady;
  lastJumpTime = lastLandTime = lastAdvanceRotatation = maxAccelerationTimeReached = 0;
  lastSprintDashTime = lastSprintDisabledTime = LastMovementTime = 0;
  isJumping = acceleratedRotated = walkingToggled = isSprinting = sprintedLastFrame = false;
  // A fall is forgotten with the jump: a fighter sent in again above the ground would come down at its last life's
  // speed.
  _verticalVelocity = 0;
  // The jump is forgotten, so no landing would clear its bool.
  SetAnimatorBool(jumpAniParameter, false);
  CurrentStepTag.clear();
}

void Tarq_MovementController::IntegrateWithTarq() {
  if (TarqEventsSM) {
    TarqEventsSM->onEnableMovement.Unsubscribe(*this);
    TarqEventsSM->onEnableGravity.Unsubscribe(*this);
  }
  if (TarqEventsCont) TarqEventsCont->onTargetSet.Unsubscribe(*this);
  TarqEntity = Tarq_Utilities::GetStaticTarqEntity(object());
  TarqEventsSM = object().GetComponentBelow<Tarq_StateManager>();
  TarqEventsCont = object().GetComponentBelow<Tarq_Controller>();
  if (TarqEventsSM && TarqIntegration) {
    TarqEventsSM->onEnableMovement.Subscribe(*this, [this] { EnableMovement(); });
    TarqEventsSM->onDisableMovement.Subscribe(*this, [this] { DisableMovement(); });
    TarqEventsSM->onEnableGravity.Subscribe(*this, [this] { EnableGravity(); });
    TarqEventsSM->onDisableGravity.Subscribe(*this, [this] { DisableGravity(); });
  }
  if (TarqEventsCont) {
    TarqEventsCont->onTargetSet.Subscribe(*this, [this](ObjectHandle target) { LockOnTarget(std::move(target)); });
  }
}

void Tarq_MovementController::EnableMovement() {
  movementRequest.Stop();
  if (object().activeInHierarchy()) {
    releaseWaiting = true;
    movementRequest = StartRoutine(ToggleMovement(true, enableMovementDelay));
  } else {
    movementWanted = true;
    SetMovementAllowed(true);
  }
}

void Tarq_MovementController::DisableMovement() {
  movementRequest.Stop();
  releaseWaiting = false;
  movementRequest = StartRoutine(ToggleMovement(false, disableMovementDelay));
}

Routine Tarq_MovementController::ToggleMovement(bool allow, float duration) {
  if (allowMovement != allow && duration > 0) co_await WaitSeconds(duration);
  releaseWaiting = false;
  movementWanted = allow;
  SetMovementAllowed(allow);
}

void Tarq_MovementController::SetMovementAllowed(bool allow) {
  if (allowMovement == allow) return;
  allowMovement = allow;
  if (rotationToggleWithMovement) allowRotation = allow;
  if (!allow) timeMovementLastDisabled = Time::now();
}

// Root motion would carry a floating character off, so it is off for as long as gravity is. A parkour holds it
// off for now and gives back what it found when it ends, so the switch trades with what the parkour gives back.
// While a carrier holds the character up, the switch only notes what is asked.
void Tarq_MovementController::ToggleGravity(bool allow) {
  if (gravityAfterHold) {
    gravityAfterHold = allow;
    return;
  }
  if (std::exchange(allowGravity, allow) == allow || !Ani) return;
  bool& rootMotion = isParkouring ? animatorWasInRootMotion : Ani->applyRootMotion;
  if (!allow) {
    rootMotionBeforeGravityOff = std::exchange(rootMotion, false);
    Ani->applyRootMotion = false;
  } else if (const std::optional<bool> before = std::exchange(rootMotionBeforeGravityOff, std::nullopt)) {
    rootMotion = *before;
  }
}

void Tarq_MovementController::HoldUp(bool held) {
  if (held == heldUp()) return;
  if (held) {
    // The carrier takes the character where it is: a parkour under way would go on placing it along its way.
    CutParkourShort();
    const bool asked = allowGravity;
    ToggleGravity(false);
    gravityAfterHold = asked;
  } else {
    ToggleGravity(*std::exchange(gravityAfterHold, std::nullopt));
  }
}

void Tarq_MovementController::ConvertToGameType(GameType gameType) {
  if (gameType < GameType::Action || gameType > GameType::TopDownAction) return;
  useLockOnMovement = false;
  FPSMode = gameType == GameType::FPS;
  enableCrosshairMovement = useCrosshairAnimation = FPSMode || gameType == GameType::TPS;
  allowDoubleJump = enableLandingAnimations = enableAdvancedRotation = !FPSMode;
  animateIntoSprint = animateAfterSprint = enableMaxAcceleratedAnimation = enableSprintJumping = !FPSMode;
}

const Tarq_InputManager& Tarq_MovementController::input() const { return TarqEntity->inputManager(); }

bool Tarq_MovementController::IsHeld(KeyCode key, std::string_view button) const {
  return input().GetKey(key) || input().GetButton(button);
}

float Tarq_MovementController::TimeSinceAbility() const { return TimeSince(TarqEntity->timeOfLastAbilityActivation()); }

Handle<Camera> Tarq_MovementController::camera() {
  if (!Cam || !Cam->live()) Cam = Camera::Main();
  return Cam;
}

RunnerHandle Tarq_MovementController::runner() const { return TarqEntity->animationRunner(); }

void Tarq_MovementController::PlayOnce(const Tarq_AnimationClipReference& clip, float speed, float delay) const {
  if (const RunnerHandle player = runner()) player->PlayAnimation(clip.AnimationClip(), delay, speed);
}

}  // namespace tarq

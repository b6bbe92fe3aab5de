#pragma once

#include <optional>

#include "engine/animation/animation_listeners.h"
#include "engine/core/time.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "toolkit/fwd.h"
#include "toolkit/movement/settings/facing.h"
#include "toolkit/movement/settings/jumping.h"
#include "toolkit/movement/settings/locomotion.h"
#include "toolkit/movement/settings/parkour.h"
#include "toolkit/movement/settings/presentation.h"

namespace tarq {

class Tarq_ParkourObstacle;

/// Moves the player's character by the input, relative to the main camera, and tells its animator what it does.
/// It needs a character controller on its object or below.
class Tarq_MovementController : public Script,
                                public engine::CharacterHitListener,
                                public engine::AnimationEventListener,
                                public LocomotionSettings,
                                public StrafingSettings,
                                public JumpingSettings,
                                public TurningSettings,
                                public LandingSettings,
                                public MovementPresentationSettings,
                                public ParkourSettings {
 public:
  using MovementAudioTagMap = tarq::MovementAudioTagMap;
  using ParkourMovement = tarq::ParkourMovement;
  using ParkourType = tarq::ParkourType;
  enum class DoubleJumpState { DoubleJumpReady, IsDoubleJumping, DoubleJumped };
  enum class GraphicType { AnimateIntoSprint };

  SETTINGS_OF(Tarq_MovementController, LocomotionSettings, StrafingSettings, JumpingSettings, TurningSettings,
              LandingSettings, MovementPresentationSettings, ParkourSettings);
  static void BindOperations(engine::Operations<Tarq_MovementController>& operations);

  bool IsMoving() const { return allowMovement && (inputX != 0 || inputZ != 0); }
  /// Adjustments add up, and stay until they are taken back.
  void AdjustMoveForce(float speedAdjustment);
  void SetWeaponMoveForce(float speedAdjustment) { moveForceWeaponAdjustment = speedAdjustment; }

  /// These two take effect after their delay settings, and each cancels a request that is still waiting.
  void EnableMovement();
  void DisableMovement();
  void EnableGravity() { ToggleGravity(true); }
  void DisableGravity() { ToggleGravity(false); }
  /// While a carrier holds the character up its gravity stays off, whatever is asked meanwhile, it reads neither the
  /// stick nor the jump, it takes no parkour and it is not slid off a head below it; letting it go gives it the gravity
  /// that was asked for last, before the hold or during it, and the input from that frame on.
  void HoldUp(bool held);

  /// An absent target ends the lock-on; the character itself is ignored.
  void LockOnTarget(ObjectHandle target);
  void ConvertToGameType(GameType gameType);
  void ClearObjectPools();
  /// The animation event of each footfall.
  void TarqFootStep() { MovementAudioHandler(); }

  void OnEnable() override;
  void OnStart() override;
  void OnFrame() override;
  void OnLateFrame() override;
  void OnDisable() override;
  void OnCharacterHit(const engine::CharacterHit& hit) override;
  void OnAnimationEvent(std::string_view eventName) override;

 private:
  /// A view of the settings of one turn clip.
  struct Turn {
    Handle<AnimationClip> clip;
    Handle<BodyMask> mask;
    float speed = 0;
    float stopPercentage = 0;
  };

  // Set-up, switches and input
  static float TimeSince(float gameTime) { return Time::now() - gameTime; }
  void ResetState();
  void IntegrateWithTarq();
  Routine ToggleMovement(bool allow, float duration);
  void SetMovementAllowed(bool allow);
  void ToggleGravity(bool allow);
  const Tarq_InputManager& input() const;
  bool IsHeld(KeyCode key, std::string_view button) const;
  bool heldUp() const { return gravityAfterHold.has_value(); }
  float TimeSinceAbility() const;
  /// Absent when the scene has none.
  Handle<Camera> camera();
  /// Absent on a character that has no animator.
  RunnerHandle runner() const;
  void PlayOnce(const Tarq_AnimationClipReference& clip, float speed, float delay = 0) const;

  // Speed and direction
  Vector2 ReadStick() const;
  void DetermineMoveDirection();
  float GetSpeedForce();
  float Accelerate();
  bool SprintTriggered();
  bool WalkTriggered() const;
  void UpdateWalking(float push, float previousForce);
  void AnimateSprintStart();
  bool AnimateSprintEnd();
  void RotateAndMoveEntity();
  void Move(Vector3 motion);

  // Facing
  void Face();
  void Rotate(Vector3 direction, float rotationSpeed, float force);
  void FaceWithCamera();
  bool AimsWithCamera() const;
  bool InCrossHairMode() const;
  bool IsLockedOn() const { return useLockOnMovement && lockOnTarget; }
  bool AdvancedRotationAllowed() const;
  Turn ChooseTurn() const;
  Routine ActivateAdvancedRotation(Turn turn);
  void EndTurn();
  void TempLockOffHandler();
  Routine SuspendLockOn();
  void ResumeLockOn();
  bool tempLocked() const { return lockOnSuspension.running() || crosshairSuspension.running(); }

  // Jumping
  bool InAir() const;
  bool JumpRequested() const;
  void DoubleJumpHandler();
  void JumpHandler();
  bool IsOnTopOfEntity() const;
  void StartJump();
  void LeaveGround();
  void Land();
  Routine GiveIKBack();
  void AnimateLanding();
  void NoticeFall();
  void ResetJump();
  float VerticalVelocity();
  void SettleOnGround();

  // Animator, sound and graphics
  void Animate();
  void AnimateStrafing(const std::string& sideParameter, const std::string& forwardParameter);
  void AnimateFreeMovement();
  void ZeroRunParameters();
  void ZeroStrafeParameters();
  void SetAnimatorBool(const std::string& parameter, bool value);
  void SetAnimatorTrigger(const std::string& parameter, std::string_view prefix = {}, std::string_view suffix = {});
  void PlayAtCamera(const Tarq_AudioClipReference& sound, float volume) const;
  void MovementAudioHandler();
  ObjectHandle CreateObjectPool(GraphicType graphicType, bool createOne);
  Routine ActivateGraphic(GraphicType graphicType);

  // Parkour
  void DetectObstacle(const SceneObject& touched);
  /// The first surface within reach straight ahead; with `only`, of that object and those below it.
  std::optional<engine::RayHit> LookAhead(const SceneObject* only = nullptr) const;
  bool ParkourHandler();
  bool ParkourRequested() const;
  const ParkourMovement* ChooseParkourMovement() const;
  Routine ActivateParkour(ParkourMovement movement, engine::RayHit obstacleHit);
  /// For a parkour that lasts `duration` seconds.
  void BeginParkour(float duration);
  void FinishParkour();
  void CutParkourShort();

  // Every time below is a game time.
  float inputX = 0;      // metres a second, to the camera's right
  float inputZ = 0;      // and away from it
  float inputForce = 0;  // the squared length of those two
  float speedForce = 0;  // before walking and the adjustments
  float _verticalVelocity = 0;
  Vector3 moveDirection;
  double moveForceAdjustment = 0;  // in double, so that one taken back beside a far larger one cancels exactly
  float moveForceWeaponAdjustment = 0;
  float maxAccelerationTimeReached = 0;  // 0 while not at full speed
  float LastMovementTime = 0;
  float timeMovementLastDisabled = 0;
  RoutineHandle movementRequest;
  bool releaseWaiting = false;  // a release waits out its delay
  bool movementWanted = true;   // what the last request asked for
  std::optional<bool> rootMotionBeforeGravityOff;
  std::optional<bool> gravityAfterHold;  // while a carrier holds the character up: the gravity last asked for

  bool isWalking = false;
  bool walkingToggled = false;
  bool isSprinting = false;  // only with enableSprintToggle
  bool sprintedLastFrame = false;
  float lastSprintDisabledTime = 0;
  float lastSprintDashTime = 0;
  ObjectList sprintGraphics;

  Handle<AnimationClip> turnClip;  // while a turn holds the character still
  bool acceleratedRotated = false;
  float lastAdvanceRotatation = 0;
  RoutineHandle lockOnSuspension;
  ObjectHandle suspendedTarget;
  RoutineHandle crosshairSuspension;

  bool isJumping = false;       // falls count too
  bool jumpHoldsIKOff = false;  // from taking off until the hands have them again after the landing
  DoubleJumpState doubleJumpState = DoubleJumpState::DoubleJumpReady;
  float lastJumpTime = 0;
  float lastLandTime = 0;
  std::string CurrentStepTag;

  bool isParkouring = false;
  RoutineHandle parkourRun;
  Handle<AnimationClip> parkourClip;
  bool animatorWasInRootMotion = false;
  bool parkourHoldsActivation = false;  // it switched ability activation off itself
  bool parkourBlocksCrossHairOverride = false;
  Handle<Tarq_ParkourObstacle> parkourObstacle;

  Handle<Camera> Cam;
  Handle<engine::CharacterController> charController;
  Handle<Animator> Ani;
  Handle<Tarq_StateManager> TarqEventsSM;
  Handle<Tarq_Controller> TarqEventsCont;
  EntityPtr TarqEntity;
};

}  // namespace tarq

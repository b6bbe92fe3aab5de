#include "toolkit/camera/camera_base.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/animation/animator.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/component_type.h"
#include "engine/scene/world.h"
#include "toolkit/camera/camera.h"
#include "toolkit/controller/controller.h"
#include "toolkit/entity/entity.h"
#include "toolkit/entity/utilities.h"

namespace tarq {

namespace {

using engine::CursorLock;
using engine::HumanoidBone;

constexpr float kZoomInTime = 0.4F;  // seconds after which the rig sits on the zoom point
constexpr float kPitchPerSpineDegree = 3.5F;

engine::Input& Cursor() { return World::Service<engine::Input>(); }

}  // namespace

REGISTER_COMPONENT(Tarq_CameraBase);

void Tarq_CameraBase::BindOperations(engine::Operations<Tarq_CameraBase>& operations) {
  operations.Add("SetFollowTarget", &Tarq_CameraBase::SetFollowTarget);
  operations.Add("ClearFollowTarget", &Tarq_CameraBase::ClearFollowTarget);
  operations.Add("SetLockOnTarget", &Tarq_CameraBase::SetLockOnTarget);
  operations.Add("ClearLockOnTarget", &Tarq_CameraBase::ClearLockOnTarget);
}

void Tarq_CameraBase::OnEnable() {
  // The fighter followed may have been destroyed while the rig was off; taking up the scene again would forget that.
  if (!followTarget && tarqEntity) ClearFollowTarget();
  IntegrateWithTarq();
  if (!hideLockMouse) return;
  Cursor().SetCursorLock(CursorLock::Locked);
  Cursor().SetCursorVisible(false);
}

void Tarq_CameraBase::OnStart() {
  if (followTarget) OrbitFrom(followTarget->rotation());
}

void Tarq_CameraBase::OnFrame() {
  if (!hideLockMouse && !Cursor().cursorVisible()) {
    Cursor().SetCursorLock(CursorLock::Confined);
    Cursor().SetCursorVisible(true);
  }
  // A lock-on belongs to the fighter followed, and that fighter's controller, which would drop it, went with it.
  if (!followTarget && tarqEntity) ClearFollowTarget();
  // A target destroyed while locked on lets go where it left the rig, as a cleared one does; so does one switched off,
  // as a fallen foe is, which would otherwise hold the rig on where it stood.
  if (lockOnTarget && !lockOnTarget->activeInHierarchy()) ClearLockOnTarget();
  if (std::exchange(lookedAtTarget, false) && !lockOnTarget) OrbitFrom(object().rotation());
  // While the game stands still the mouse belongs to a menu.
  if (Time::timeScale() > 0) RotateCamera();
  LockOnTargetHandler();
}

void Tarq_CameraBase::OnLateFrame() {
  BendSpine();
  MoveCamera();
}

// It goes on hearing targets, or one dropped while it is off would hold the lock-on.
void Tarq_CameraBase::OnDisable() {
  if (followTargetTarq) followTargetTarq->onAbilityBeforeTarget.Unsubscribe(*this);
  enableYRotation = true;  // the end of a wait for a target would go unheard
}

const Tarq_InputManager& Tarq_CameraBase::GetInputManager() const {
  return tarqEntity ? tarqEntity->inputManager() : inputManager;
}

bool Tarq_CameraBase::InZoomMode() {
  const bool held = GetInputManager().GetKey(zoomKey) || GetInputManager().GetButton(zoomButton);
  const bool zoomed = held && !(tarqEntity && tarqEntity->inIdleMode());
  if (!zoomed) {
    zoomStartTime = 0;
  } else if (zoomStartTime == 0) {
    zoomStartTime = Time::now();
  }
  return zoomed;
}

void Tarq_CameraBase::SetFollowTarget(ObjectHandle newFollowTarget) {
  // In first person the rig goes with the head, but the fighter followed is still the one it was given.
  if (newFollowTarget == followTarget || newFollowTarget == FollowTarget()) return;
  ClearFollowTarget();
  followTarget = std::move(newFollowTarget);
  if (live()) IntegrateWithTarq();
}

// A lock-on belongs to the fighter followed: a new one may be the target itself, and the old one's controller, which
// would drop the target, is no longer heard.
void Tarq_CameraBase::ClearFollowTarget() {
  ClearLockOnTarget();
  followTarget = nullptr;
  tarqEntity = nullptr;
  Unsubscribe();
}

void Tarq_CameraBase::SetLockOnTarget(ObjectHandle newLockOnTarget) {
  if (!newLockOnTarget || !newLockOnTarget->activeInHierarchy()) return ClearLockOnTarget();
  if (newLockOnTarget != followTarget && newLockOnTarget != FollowTarget()) lockOnTarget = std::move(newLockOnTarget);
}

void Tarq_CameraBase::ClearLockOnTarget() {
  if (!lockOnTarget) return;
  LockOnTargetHandler();
  lockOnTarget = nullptr;
  lookedAtTarget = false;
  OrbitFrom(object().rotation());
}

void Tarq_CameraBase::TarqAbilityBeforeTargetToggleHandler(int /*abilityID*/, bool enabled) {
  enableYRotation = !enabled;
  if (hideLockMouse) Cursor().SetCursorLock(enabled ? CursorLock::Confined : CursorLock::Locked);
}

ObjectHandle Tarq_CameraBase::FollowTarget() const {
  const ObjectHandle meHead = FPSMode ? FollowedBone(HumanoidBone::Head) : nullptr;
  return meHead ? meHead : followTarget;
}

ObjectHandle Tarq_CameraBase::FollowedBone(HumanoidBone bone) const {
  const Handle<Animator> animator = followTarget ? followTarget->GetComponent<Animator>() : nullptr;
  return animator ? animator->Bone(bone) : nullptr;
}

void Tarq_CameraBase::IntegrateWithTarq() {
  Unsubscribe();
  tarqEntity = followTarget ? Tarq_Utilities::GetStaticTarqEntity(followTarget) : nullptr;
  if (!followTarget || !enableTarqIntegration) return;
  followTargetTarq = followTarget->GetComponentBelow<Tarq_Controller>();
  if (!followTargetTarq) return;
  followTargetTarq->onTargetSet.Subscribe(*this, [this](ObjectHandle target) { SetLockOnTarget(std::move(target)); });
  followTargetTarq->onAbilityBeforeTarget.Subscribe(
      *this, [this](int abilityID, bool enabled) { TarqAbilityBeforeTargetToggleHandler(abilityID, enabled); });
}

void Tarq_CameraBase::Unsubscribe() {
  // The end of a wait for a target would go unheard, also from a controller that has been destroyed: the wait ends
  // here, and the cursor confined for it is locked again.
  if (!enableYRotation) TarqAbilityBeforeTargetToggleHandler(0, false);
  const Handle<Tarq_Controller> controller = std::exchange(followTargetTarq, nullptr);
  if (!controller) return;
  controller->onTargetSet.Unsubscribe(*this);
  controller->onAbilityBeforeTarget.Unsubscribe(*this);
}

void Tarq_CameraBase::OrbitFrom(Quaternion rotation) {
  const Vector3 angles = rotation.ToEuler();
  currentXRot = angles.y;
  currentYRot = engine::AngleDifference(0, angles.x);
}

void Tarq_CameraBase::RotateCamera() {
  const Tarq_InputManager& input = GetInputManager();
  const bool mouseHeld = input.GetKey(KeyCode::Mouse0) || input.GetKey(KeyCode::Mouse1);
  if (!enableRotation || (rotationOnMouseHold && !mouseHeld)) return;

  // A step that is not finite is skipped: it would stay in the angle for good, whatever the sensitivity later became.
  if (enableYRotation) {
    const float upwards = input.GetYAxis("RightStickVertical") + input.GetYAxis("Mouse Y") * inputSensitivity;
    if (std::isfinite(upwards)) currentYRot += invertYAxis ? upwards : -upwards;
  }
  const float sideways = (input.GetXAxis("RightStickHorizontal") + input.GetXAxis("Mouse X")) * inputSensitivity;
  // The yaw is kept within a turn, where a step of a few degrees still moves it.
  if (std::isfinite(sideways)) currentXRot = engine::Wrap(currentXRot + sideways, 360);
  // A limit each way has only a size: a negative one would put the low bound above the high one, and the pitch would
  // jump from one to the other every frame.
  const float limit = std::abs(InZoomMode() ? zoomClampAngle : clampAngle);
  currentYRot = engine::Clamp(currentYRot, -limit, limit);
  object().SetEulerAngles({currentYRot, currentXRot, 0});
}

void Tarq_CameraBase::LockOnTargetHandler() {
  if (!lockOnTarget) return;
  object().LookAt(lockOnTarget->position() + lockOnTargetOffset);
  lookedAtTarget = true;
}

void Tarq_CameraBase::BendSpine() {
  const ObjectHandle meSpine = FPSMode || InZoomMode() ? FollowedBone(HumanoidBone::Spine) : nullptr;
  // Only a running animator puts the bone back each frame; without that the bend would add up.
  if (!meSpine || !followTarget->GetComponent<Animator>()->live()) return;
  // Every rig on the fighter would add a bend of its own, so only that of the main camera bends it; without a main
  // camera, each does.
  const Handle<Camera> view = Camera::Main();
  if (view && !view->object().IsWithin(object())) return;
  meSpine->Rotate({currentYRot / kPitchPerSpineDegree, 0, view ? view->object().eulerAngles().x : 0});
}

Vector3 Tarq_CameraBase::PointBeside(Vector3 followed, Vector3 offset) const {
  if (!lockOnTarget) return followed + object().ToWorldDirection(offset);
  // Along the rig's own axes the offset would carry it past a target that is close, and it would spin round and round.
  const Vector3 toTarget = (lockOnTarget->position() + lockOnTargetOffset - followed).WithY(0);
  offset.z = std::min(offset.z, toTarget.Length() / 2);
  return followed + Quaternion::LookAlong(toTarget) * offset;
}

// An offset to the side can carry the rig into a wall at the character's shoulder, or beyond a thin one, where the
// camera's own cast, which starts at the rig, never meets it. So the way out from the character is cast as well, at the
// offset's height, where it does not graze the floor, and with the camera's own rules for what it sees through.
Vector3 Tarq_CameraBase::ClearOfScenery(Vector3 followed, Vector3 offset) const {
  const Vector3 goal = PointBeside(followed, offset);
  const Handle<Tarq_Camera> view = object().GetComponentBelow<Tarq_Camera>();
  return view ? view->ShortOfScenery(PointBeside(followed, {0, offset.y, 0}), goal) : goal;
}

void Tarq_CameraBase::MoveCamera() {
  const ObjectHandle followed = FollowTarget();
  if (!followed) return;
  const bool zoomed = InZoomMode();
  const Vector3 goal = ClearOfScenery(followed->position(), zoomed ? zoomTargetOffset : followTargetOffset);
  if (zoomed && Time::now() - zoomStartTime > kZoomInTime) return object().SetPosition(goal);
  // From further than a float can measure, as after a huge offset, no step would ever come: the rig goes straight
  // there.
  if (!std::isfinite(Distance(object().position(), goal))) return object().SetPosition(goal);
  // A speed below 0 holds the rig still: a negative step would carry it away from the goal for good.
  const float speed = std::max(zoomed ? zoomInSpeed : cameraFollowSpeed, 0.0F);
  object().SetPosition(MoveTowards(object().position(), goal, speed * Time::frameTime()));
}

}  // namespace tarq

// The facade's set-up, its caches and its request times. Its other operations are in facade/, by topic.

#include "toolkit/entity/entity_base.h"

#include <algorithm>
#include <limits>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_body.h"
#include "engine/render/camera.h"
#include "toolkit/animation/animations_runner.h"
#include "toolkit/animation/ik_controller.h"
#include "toolkit/controller/controller.h"
#include "toolkit/entity/utilities.h"
#include "toolkit/movement/movement_controller.h"
#include "toolkit/state/state_manager.h"

namespace tarq {
namespace {

using RequestTime = std::pair<std::string, float>;

// T is deduced from the field's handle type, so each call searches for the type of the field it
// fills. The field is overwritten with whatever the search answers.
template <class T>
void FindOn(const ObjectHandle& object, Handle<T>& component) {
  component = Tarq_Utilities::TraverseObjectForComponent<T>(object);
}

}  // namespace

Tarq_IEntityBase::Tarq_IEntityBase() = default;
Tarq_IEntityBase::~Tarq_IEntityBase() = default;

// Fills in only the parts found at set-up; the camera, audio source, animation runner and IK
// controller cached on first use stay as they are. The facade refers to itself through a weak
// pointer, so it does not keep itself alive.
void Tarq_IEntityBase::SetupEntity(ObjectHandle obj, const EntityPtr& entity) {
  _entityGameObj = obj;
  _entityTransform = obj;
  FindOn(obj, _entityTarq);
  FindOn(obj, _entitySM);
  FindOn(obj, _entityRigidbody);
  FindOn(obj, _entityCollider);
  FindOn(obj, _entityCapsuleCollider);
  FindOn(obj, _ani);
  FindOn(obj, _tarqMovementController);
  _entity = entity;
}

// Has to run after SetupEntity, which assigns all of these fields anew.
void Tarq_IEntityBase::LeaveOutPartsWithin(const SceneObject& object) {
  const auto leaveOut = [&object](auto& part) {
    if (part && part->object().IsWithin(object)) part = nullptr;
  };
  leaveOut(_entityTarq);
  leaveOut(_entitySM);
  leaveOut(_entityRigidbody);
  leaveOut(_entityCollider);
  leaveOut(_entityCapsuleCollider);
  leaveOut(_ani);
  leaveOut(_tarqMovementController);
}

// Searches the same object again and keeps the same facade, so holders of the shared pointer see
// the new components.
void Tarq_IEntityBase::ReSetupEntity() { SetupEntity(gameObject(), _entity.lock()); }

ObjectHandle Tarq_IEntityBase::gameObject() const { return _entityGameObj; }
ObjectHandle Tarq_IEntityBase::transform() const { return _entityTransform; }
Handle<PhysicsBody> Tarq_IEntityBase::rigidBody() const { return _entityRigidbody; }
Handle<Collider> Tarq_IEntityBase::collider() const { return _entityCollider; }
Handle<CapsuleCollider> Tarq_IEntityBase::capsuleCollider() const { return _entityCapsuleCollider; }
Handle<Animator> Tarq_IEntityBase::animator() const { return _ani; }
const Tarq_InputManager& Tarq_IEntityBase::inputManager() const { return _entityInputManager; }
Handle<Tarq_MovementController> Tarq_IEntityBase::tarqMovementController() const { return _tarqMovementController; }

Handle<engine::Camera> Tarq_IEntityBase::Camera() {
  // While the cached camera is not live, the search is repeated at each call.
  if (_mainCamera && _mainCamera->live()) return _mainCamera;
  // A camera that is off shows nothing: once the view has passed to another, as a switch between the player's
  // characters passes it, the one that is on is taken. Without one the last is kept.
  const Handle<engine::Camera> found = _entityTarq ? _entityTarq->GetEntitiesCamera() : engine::Camera::Main();
  if (found || !_mainCamera) _mainCamera = found;
  return _mainCamera;
}

Handle<engine::AudioSource> Tarq_IEntityBase::AudioSource() {
  if (!_audioSource) FindOn(_entityGameObj, _audioSource);
  if (!_audioSource && _entityGameObj) {
    // Only a source added here has playOnEnable cleared; one already on the object keeps its own
    // setting.
    _audioSource = _entityGameObj->AddComponent<engine::AudioSource>([](auto& source) { source.playOnEnable = false; });
  }
  return _audioSource;
}

RunnerHandle Tarq_IEntityBase::animationRunner() {
  if (_ani) {
    const bool hasOne = _ani->object().GetComponent<Tarq_AnimationsRunner>() != nullptr;
    // The animator's object is checked at each call, so a runner that has since been removed is
    // replaced even though a handle to it is cached. Without an animator the last cached handle is
    // answered.
    if (!hasOne || !_aniRunner) _aniRunner = _ani->object().GetOrAddComponent<Tarq_AnimationsRunner>();
  }
  return _aniRunner;
}

Handle<Tarq_IKController> Tarq_IEntityBase::ikController() {
  // Here the cached handle is enough, and the animator's object is asked only while there is none.
  if (!_ikController && _ani) _ikController = _ani->object().GetOrAddComponent<Tarq_IKController>();
  return _ikController;
}

// Keeps one entry per name and overwrites it without comparing times. WithdrawFunctionRequest
// relies on this to put an earlier time back.
void Tarq_IEntityBase::AddToFunctionRequestTimeTracker(std::string_view request, float latestTime) {
  const auto stored = std::ranges::find(functionRequestTimeTracker, request, &RequestTime::first);
  if (stored != functionRequestTimeTracker.end()) {
    stored->second = latestTime;
  } else {
    functionRequestTimeTracker.emplace_back(request, latestTime);
  }
}

bool Tarq_IEntityBase::IsLatestFunctionRequestTime(std::string_view request, float timeToCheck) const {
  const auto stored = std::ranges::find(functionRequestTimeTracker, request, &RequestTime::first);
  // An equal time passes, so several requests of one name made in the same frame can all take
  // effect. With 5.0 stored, 4.9 is refused and 5.0 accepted; a name not yet stored accepts any
  // time.
  return stored == functionRequestTimeTracker.end() || stored->second <= timeToCheck;
}

float Tarq_IEntityBase::LatestFunctionRequestTime(std::string_view request) const {
  const auto stored = std::ranges::find(functionRequestTimeTracker, request, &RequestTime::first);
  return stored == functionRequestTimeTracker.end() ? std::numeric_limits<float>::lowest() : stored->second;
}

bool Tarq_IEntityBase::WithdrawFunctionRequest(std::string_view request, float madeAt, float earlier) {
  // Compared exactly, because madeAt must be the very time that was stored. If a request at 5
  // replaced one at 3, withdrawing it restores 3, and a request made at 4 is accepted again. Had
  // another at 6 followed, nothing would change and the answer would be false.
  if (LatestFunctionRequestTime(request) != madeAt) return false;
  AddToFunctionRequestTimeTracker(request, earlier);
  return true;
}

// Acceptance already records the time, so call this only when the request will be carried out;
// otherwise it blocks older ones for nothing.
bool Tarq_IEntityBase::AcceptRequest(std::string_view request, float requestTime) {
  if (!IsLatestFunctionRequestTime(request, requestTime)) return false;
  AddToFunctionRequestTimeTracker(request, requestTime);
  return true;
}

}  // namespace tarq

// Noticing an obstacle, choosing a way past it, and carrying the character along that way.

#include <algorithm>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/core/random.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "toolkit/animation/animations_runner.h"
#include "toolkit/controller/controller.h"
#include "toolkit/controller/timed_calls.h"
#include "toolkit/entity/entity.h"
#include "toolkit/entity/input_binding.h"
#include "toolkit/movement/movement_controller.h"
#include "toolkit/movement/parkour_obstacle.h"
#include "toolkit/movement/parkour_path.h"

namespace tarq {

namespace {

// Metres.
constexpr float kReach = 2;
constexpr float kLowRayHeight = 0.5F;
constexpr float kHighRayHeight = 2;

// Seconds.
constexpr float kCalmAfterAbility = 1;
constexpr float kCalmAfterJump = 0.6F;
// The hold on ability activation outlasts the parkour, whose last frame may end after the parkour's length.
constexpr float kActivationHoldMargin = 1;

}  // namespace

void Tarq_MovementController::DetectObstacle(const SceneObject& touched) {
  const Handle<Tarq_ParkourObstacle> obstacle = enableParkour ? touched.GetComponent<Tarq_ParkourObstacle>() : nullptr;
  if (obstacle && obstacle != parkourObstacle) parkourObstacle = LookAhead() ? obstacle : nullptr;
}

std::optional<engine::RayHit> Tarq_MovementController::LookAhead(const SceneObject* only) const {
  const engine::QueryFilter filter(LayerMask::DefaultForRays(), true, [this, only](const Collider& collider) {
    return only != nullptr ? collider.object().IsWithin(*only) : !collider.object().IsWithin(object());
  });
  for (const float height : {kLowRayHeight, kHighRayHeight}) {
    const engine::Ray ray(object().position() + Vector3::Up() * height, object().forward());
    if (auto hit = engine::Physics::RayCast(ray, kReach, filter)) return hit;
  }
  return std::nullopt;
}

bool Tarq_MovementController::ParkourHandler() {
  if (isParkouring) return true;
  if (!ParkourRequested()) return false;
  // The path is measured from what the ray hits, so it looks past whatever else stands in line.
  const std::optional<engine::RayHit> parkourObjectRayHit = LookAhead(&parkourObstacle->object());
  if (!parkourObjectRayHit) return false;

  const ParkourMovement* movement = ChooseParkourMovement();
  if (movement == nullptr || movement->parkourAnimationSpeed <= 0) return false;
  const Handle<AnimationClip> clip = movement->parkourAnimation.AnimationClip();
  if (!clip || (runner() && runner()->IsAnimationRunning(clip))) return false;

  parkourRun = StartRoutine(ActivateParkour(*movement, *parkourObjectRayHit));
  return isParkouring;
}

bool Tarq_MovementController::ParkourRequested() const {
  // A stopped character must stay where it is, and the parkour would carry it past the obstacle; a rider's place is
  // its carrier's to change.
  if (!enableParkour || !allowMovement || heldUp() || !parkourObstacle || IsLockedOn()) return false;
  if (TarqEntity->activatingAbility() || TimeSinceAbility() < kCalmAfterAbility) return false;
  const bool justJumped = TimeSince(std::max(lastLandTime, lastJumpTime)) < kCalmAfterJump;
  if (justJumped && parkourObstacle->parkourType != ParkourType::LiftUp) return false;
  return parkourObstacle->activateWithoutInput || !parkourRequireInputTrigger ||
         InputBinding{parkourInputType, parkourInputButton, parkourInputKey}.IsHeld(input());
}

const ParkourMovement* Tarq_MovementController::ChooseParkourMovement() const {
  const Tarq_ParkourObstacle& obstacle = *parkourObstacle;
  if (obstacle.enableDynamicParkour) return &obstacle.dynamicParkourMovement;

  const std::vector<ParkourMovement>* choices = nullptr;
  switch (obstacle.parkourType) {
    case ParkourType::Vault: choices = &parkourVaultAnimations; break;
    case ParkourType::LiftUp: choices = &parkourLiftUpAnimations; break;
    case ParkourType::Slide: choices = &parkourSlideAnimations; break;
  }
  if (choices == nullptr || choices->empty()) return nullptr;
  if (obstacle.activateSpecificParkour && !obstacle.specificParkourTag.empty()) {
    const auto tagged = std::ranges::find(*choices, obstacle.specificParkourTag, &ParkourMovement::parkourTag);
    if (tagged != choices->end()) return &*tagged;
  }
  return &(*choices)[Random::Range(0, static_cast<int>(choices->size()))];
}

Routine Tarq_MovementController::ActivateParkour(ParkourMovement movement, engine::RayHit obstacleHit) {
  const ParkourPath path(movement, obstacleHit, object());
  if (enableParkourDebug) path.DrawKeyPoints();
  const RunnerHandle player = runner();
  const Handle<AnimationClip> clip = movement.parkourAnimation.AnimationClip();
  const float duration = clip->length() / movement.parkourAnimationSpeed;
  BeginParkour(duration);
  parkourClip = clip;
  PlayOnce(movement.parkourAnimation, movement.parkourAnimationSpeed);

  float progress = 0;
  float timer = 0;
  while (timer < duration) {
    // The clock stands in when another clip has taken over. The runner's figure starts again after a whole play.
    const bool clipPlays = player && player->animationClip == clip;
    progress = std::max(progress, clipPlays ? player->GetCurrentAnimationProgress() : 100 * timer / duration);
    if (!path.IsLeftToRootMotion(progress)) {
      object().SetPosition(path.PositionAt(progress, object().position()));
    } else if (Ani && !rootMotionBeforeGravityOff) {  // gravity switched off holds it off
      Ani->applyRootMotion = true;
    }
    co_await WaitNextFrame();
    timer += Time::frameTime();
  }
  // The last frame may fall short, and would leave the character in the obstacle or below its edge.
  if (!movement.enableRootMotion) object().SetPosition(path.PositionAt(100, object().position()));
  FinishParkour();
}

// The parkour gives back only what it took itself: a switch-off made elsewhere, before it or during it, stays. It holds
// ability activation off by the controller's timed switch-off, which any switch made meanwhile ends, so that the
// finish can tell whether the switch-off is still its own. A timed switch-off already running would end midway: the
// parkour's takes its place.
void Tarq_MovementController::BeginParkour(float duration) {
  isParkouring = true;
  maxAccelerationTimeReached = 0;
  if (enableMaxAcceleratedAnimation) SetAnimatorBool(animationAcceleratedParameter, false);
  ResetJump();
  if (Ani) animatorWasInRootMotion = std::exchange(Ani->applyRootMotion, false);
  const bool offForAWhile = TarqEventsCont && TarqEventsCont->IsCallPending(kEnableActivationCall);
  parkourHoldsActivation = TarqEventsCont && (TarqEventsCont->canActivateAbilities || offForAWhile);
  if (parkourHoldsActivation) {
    TarqEventsCont->EnableAbilityActivation();
    TarqEventsCont->TemporarilyDisableAbilityActivation(duration + kActivationHoldMargin);
  }
  parkourBlocksCrossHairOverride = TarqEventsCont && !TarqEventsCont->blockCrosshairOverride;
  if (parkourBlocksCrossHairOverride) TarqEventsCont->ToggleCrossHairOverrideBlock(true);
  TarqEntity->UseGravity(false);
}

// The character stays where the parkour has brought it, and the clip would go on vaulting or climbing there.
void Tarq_MovementController::CutParkourShort() {
  if (!isParkouring) return;
  parkourRun.Stop();
  const RunnerHandle player = World::Current().closing() ? nullptr : runner();
  if (player) player->EndAnimation(parkourClip);
  FinishParkour();
}

void Tarq_MovementController::FinishParkour() {
  isParkouring = false;
  parkourObstacle = nullptr;
  lastSprintDashTime = Time::now();
  ResetJump();
  if (Ani) Ani->applyRootMotion = animatorWasInRootMotion;
  const bool activationStillHeld = TarqEventsCont && TarqEventsCont->IsCallPending(kEnableActivationCall);
  if (std::exchange(parkourHoldsActivation, false) && activationStillHeld) TarqEventsCont->EnableAbilityActivation();
  if (std::exchange(parkourBlocksCrossHairOverride, false) && TarqEventsCont) {
    TarqEventsCont->ToggleCrossHairOverrideBlock(false);
  }
  TarqEntity->UseGravity(true);
}

}  // namespace tarq

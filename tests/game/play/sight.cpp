/*
 * Turns the live scene into delayed snapshots of the enemies, which the scripted players use
 * instead of the scene itself. Look() adds a snapshot each frame and drops those that are too old,
 * and the queries read the oldest one left. Look() must therefore have run before any query. The
 * free functions at the end read the present state of the scene, without delay.
 */
#include "sight.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/controller/controller.h"
#include "toolkit/state/state_manager.h"

namespace game::play {
namespace {

using tarq::Tarq_Controller;

constexpr float kReactionTime = 0.25F;  // seconds
// In metres
constexpr float kCloseQuarters = 5;
constexpr float kChestHeight = 1.3F;
constexpr float kMissileRadius = 0.35F;

// Only the first of the abilities being activated counts, and only if it is a melee one. The
// landing time is the start plus the adjusted wind-up: begun at 12.0 with a wind-up of 0.5, the
// blow lands at 12.5. The centre lies ahead of the foe, along the way it faces at this moment.
std::optional<Blow> BlowOf(Tarq_Controller& foe) {
  if (foe.activatingAbilities.empty()) return std::nullopt;
  tarq::Tarq_Ability& ability = *foe.activatingAbilities.front();
  if (ability.abilityType != tarq::AbilityType::Melee) return std::nullopt;
  const float windUp =
      ability.ModifyTimeByInitiatingAdjustments(foe.meEntity, ability.delayBetweenInitiatingAndProjectile);
  return Blow{.landsAt = ability.abilityActivationTime + windUp,
              .centre = foe.object().position() + foe.object().forward() * ability.startingPositionForwardOffset,
              .radius = ability.colliderRadius,
              .breaksGuard = ability.overrideWeaponBlocking};
}

Foe Describe(const ObjectHandle& enemy) {
  Tarq_Controller& controller = *enemy->GetComponent<Tarq_Controller>();
  return {.object = enemy,
          .position = enemy->position(),
          .health = HealthOf(*enemy),
          .heals = enemy->name().ends_with("Healer"),
          .keepsAway = controller.minimumStopDistance > kCloseQuarters,
          .guarding = controller.IsWeaponBlocking(),
          .blow = BlowOf(controller)};
}

}  // namespace

// The snapshot just added has an age of 0, so the trimming at the end never empties the queue.
// Pointers into the foes hold only until the next call, which may drop the snapshot they point
// into.
void Sight::Look() {
  Glimpse& glimpse = glimpses_.emplace_back();
  glimpse.time = Time::now();
  for (const ObjectHandle& enemy : Scene::FindAllWithTag("Enemy")) {
    // The dead are left out, so a foe that dies drops out of foes() only once the older snapshots
    // have gone.
    if (HealthOf(*enemy) > 0) glimpse.foes.push_back(Describe(enemy));
  }
  while (Time::now() - glimpses_.front().time > kReactionTime) glimpses_.pop_front();
}

const Foe* Sight::Find(const ObjectHandle& object) const {
  const auto found = std::ranges::find(foes(), object, &Foe::object);
  return found == foes().end() ? nullptr : &*found;
}

const Foe* Sight::NearestTo(Vector3 point) const {
  const auto found =
      std::ranges::min_element(foes(), {}, [&](const Foe& foe) { return Distance(foe.position, point); });
  return found == foes().end() ? nullptr : &*found;
}

int Sight::CountWithin(float radius, Vector3 point) const {
  const auto isWithin = [&](const Foe& foe) { return Distance(foe.position, point) <= radius; };
  return static_cast<int>(std::ranges::count_if(foes(), isWithin));
}

SceneObject& Hero() { return *Scene::FindWithTag("Player"); }

Tarq_Controller& HeroController() { return *Hero().GetComponent<Tarq_Controller>(); }

float HealthOf(const SceneObject& fighter) { return fighter.GetComponent<tarq::Tarq_StateManager>()->currentHealth(); }

bool HasClearShot(Vector3 from, Vector3 to) {
  // Only colliders tagged "Environment" block the shot; other fighters in between do not.
  const engine::QueryFilter scenery(engine::LayerMask::DefaultForRays(), false, [](const engine::Collider& collider) {
    return collider.object().tag() == "Environment";
  });
  // Both ends are raised by the same height, so the direction between the two positions needs no
  // correction.
  const engine::Ray flight{from + Vector3::Up() * kChestHeight, to - from};
  return !engine::Physics::SphereCast(flight, kMissileRadius, Distance(from, to), scenery);
}

}  // namespace game::play

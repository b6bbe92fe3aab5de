#include "game/scene_scripts/entity_spawner.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/guard.h"
#include "engine/navigation/navigation.h"
#include "engine/scene/component_type.h"
#include "game/scene_data.h"
#include "game/scene_scripts/random_entry.h"
#include "toolkit/entity/graphic_pool.h"
#include "toolkit/entity/utilities.h"
#include "toolkit/state/state_manager.h"

namespace game {
namespace {

constexpr float kGraphicHeight = 1.3F;   // metres
constexpr float kAppearDelay = 0.2F;     // seconds
constexpr float kGraphicLingers = 2;     // seconds
constexpr float kFallenCheckPeriod = 1;  // seconds

/// None of its hooks runs before it is activated, so it never acts from its template's position.
SceneObject& InactiveCopy(const SceneObject& original, Vector3 position) {
  SceneObject& copy = tarq::GraphicPool::CopyLeavingOutGraphics(original);
  copy.SetActive(false);
  copy.SetPosition(position);
  copy.EnterScene();
  return copy;
}

/// A fighter switches itself off some time after its health runs out, and is not used again. One that is refilled as it
/// is switched off still bears the mark of its fall.
bool HasFallenAndBeenSwitchedOff(const SceneObject& copy) {
  if (copy.activeSelf()) return false;
  const Handle<tarq::Tarq_StateManager> state = copy.GetComponent<tarq::Tarq_StateManager>();
  return state && (state->entityZeroHealthReached || state->currentHealth() <= 0);
}

Routine SpawnNearPlayer(EntitySpawner::SpawnableEntity entry) {
  const ObjectHandle player = Scene::FindWithTag("Player");
  if (!player || !entry.spawnObject) co_return;

  // Beyond the longest move the copy would stand out of the world, where the physics no longer takes its colliders.
  constexpr float kLongest = tarq::Tarq_Utilities::kLongestMove;
  const float radius = std::isnan(entry.spawnRadius) ? 0 : engine::Clamp(entry.spawnRadius, -kLongest, kLongest);
  const float ahead = Random::Range(-radius, radius);
  const float aside = Random::Range(-radius, radius);
  // Where a walk from the player towards the spot ends: on ground that the player stands on, not beyond a wall that
  // the player faces, off the floor's edge or up on a ledge beside.
  const Vector3 around = player->position() + player->forward() * ahead + player->right() * aside;
  // A player off the mesh, high on a prop say, has no way: the spot is then the mesh's nearest to it.
  const std::vector<Vector3> way = engine::Navigation::FindWay(player->position(), around);
  const Vector3 position = way.empty() ? engine::Navigation::NearestPoint(around, radius).value_or(around) : way.back();
  const ObjectHandle spawned = &InactiveCopy(*entry.spawnObject, position);
  ObjectHandle graphic;
  if (entry.spawnGraphic) graphic = &InactiveCopy(*entry.spawnGraphic, position + Vector3::Up() * kGraphicHeight);
  SetActive(graphic, true);
  {
    // However the spawn ends: the spawner's disabling stops this routine in either wait.
    const engine::ScopeExit clear([&graphic] {
      if (graphic) graphic->Destroy();
    });
    co_await WaitSeconds(kAppearDelay);
    SetActive(spawned, true);
    co_await WaitSeconds(kGraphicLingers);
  }

  // Otherwise every call would leave its fallen copy in the scene and in every save.
  while (spawned) {
    if (HasFallenAndBeenSwitchedOff(*spawned)) {
      spawned->Destroy();
      co_return;
    }
    co_await WaitSeconds(kFallenCheckPeriod);
  }
}

}  // namespace

DEFINE_SETTINGS(EntitySpawner::SpawnableEntity);
REGISTER_COMPONENT(EntitySpawner);

Routine EntitySpawner::SpawnableEntity::Spawn() const { return SpawnNearPlayer(*this); }

void EntitySpawner::BindOperations(Operations<EntitySpawner>& operations) {
  operations.Add("SpawnEntity", &EntitySpawner::SpawnEntity);
}

void EntitySpawner::SpawnEntity(int ID) {
  const auto entry = std::ranges::find(spawnableEntities, ID, &SpawnableEntity::spawnID);
  if (entry != spawnableEntities.end()) StartRoutine(entry->Spawn());
}

void EntitySpawner::OnFrame() {
  if (std::exchange(randomSpawn, false) && !spawnableEntities.empty()) {
    SpawnEntity(RandomEntry(spawnableEntities).spawnID);
  }
}

}  // namespace game

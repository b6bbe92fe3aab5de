#pragma once

#include "game/fwd.h"

namespace game {

/// Spawns templates near the active object tagged "Player".
class EntitySpawner final : public Script {
 public:
  struct SpawnableEntity {
    SETTINGS_OF(SpawnableEntity);
    SETTING(int, spawnID);
    SETTING(ObjectHandle, spawnObject);
    SETTING(float, spawnRadius);          // the largest offset along each of the player's forward and right
    SETTING(ObjectHandle, spawnGraphic);  // shown at the spawn point for a moment

    Routine Spawn() const;
  };

  SETTINGS_OF(EntitySpawner);
  SETTING(bool, randomSpawn);  // set it to spawn a random entry in the next frame
  SETTING(std::vector<SpawnableEntity>, spawnableEntities);

  static void BindOperations(Operations<EntitySpawner>& operations);

  void SpawnEntity(int ID);

  void OnFrame() override;
  void OnDisable() override { StopAllRoutines(); }
};

}  // namespace game

// Loading a save. All of it is read and checked before anything changes.

#include <algorithm>

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_loader.h"
#include "toolkit/save/restoring.h"
#include "toolkit/save/save_manager.h"
#include "toolkit/save/sealing.h"

namespace tarq {
namespace {

using engine::DataError;

/// Throws DataError.
std::vector<GameData> ReadRecords(const std::string& recordText, const std::string& key,
                                  const std::optional<TextList>& onlyNames) {
  SaveData data;
  engine::OverwriteFromJson(data, Unseal(recordText, key), "the records of the save");
  // This runs before the filter, so one bad record fails the load even if its name was not asked
  // for.
  for (const GameData& record : data.saveData) record.CheckComponentTexts();
  // Without a list every record stays, while an empty list drops them all.
  std::erase_if(data.saveData, [&](const GameData& record) {
    return onlyNames && std::ranges::find(*onlyNames, record.objName) == onlyNames->end();
  });
  // A member of a local is not moved implicitly, so without the move the records would be copied.
  return std::move(data.saveData);
}

/// Throws DataError unless it can be loaded. A save names its scene, and never gives the path of a file.
void CheckScene(const std::string& sceneName) {
  if (!IsPlainFileName(sceneName) || sceneName.ends_with(".json") || !Scene::Exists(sceneName)) {
    throw DataError(fmt::format("there is no scene \"{}\"", sceneName));
  }
  engine::SceneLoader::Check(sceneName);
}

// Runs only once any scene change has succeeded, so a failed one leaves the manager with its old
// master.
void TakeOver(Tarq_SaveManager& manager, const SaveMaster& master) {
  manager.saveFileName = master.saveName;
  manager.persistantEntityNames = master.persistantEntityNames;
  manager.includeObjTags = master.includeObjTags;
  manager.loadTransform = master.loadTransform;
  manager.loadEnableState = master.loadEnableState;
  manager.loadScene = master.loadScene;
  manager.currentSaveMaster = master;
}

/// `slotBefore` is the slot chosen before `slotChosen` was chosen for this save, when it was.
Routine LoadChecked(Handle<Tarq_SaveManager> manager, SaveMaster master, std::vector<GameData> records,
                    bool changesScene, std::string slotChosen, std::optional<std::string> slotBefore) {
  // The parameters are held by value because the routine outlives the call that made it: it can
  // wait over many frames here.
  if (changesScene) {
    const std::shared_ptr<const engine::SceneLoad> load = Scene::Load(master.sceneName);
    while (!load->done) {
      Log::Info("Loading {:.2f}", load->progress);
      co_await WaitNextFrame();
    }
    if (load->failed) {
      // The slot goes back only if it is still the one chosen for this save; another picked during
      // the wait is kept.
      Log::Error("Loading Failed, the scene \"{}\" was not loaded", master.sceneName);
      // The scene and the master stay, so the next save must not go into the file of this one.
      if (manager && slotBefore && manager->saveFileName == slotChosen) manager->saveFileName = *slotBefore;
      co_return;
    }
  }
  // Tested again, as the manager may have gone during the wait; the objects are restored either
  // way.
  if (manager) TakeOver(*manager, master);
  RestoreObjects(records, master.loadTransform, master.loadEnableState);
}

}  // namespace

std::optional<Routine> Tarq_SaveManager::LoadSaveMaster(const std::string& saveData, bool loadPersistantObjectsOnly,
                                                        const std::string& cryptoKey) {
  const Handle<Tarq_SaveManager> manager = RequireManager();
  if (!manager) return std::nullopt;
  try {
    // The save is written over a copy, so a text that fails to parse leaves the manager's own
    // master as it was.
    SaveMaster master = manager->currentSaveMaster.value_or(SaveMaster());
    engine::OverwriteFromJson(master, Unseal(saveData, cryptoKey), "the save");
    if (!AcceptsName(master.saveName)) return std::nullopt;

    // A save of the scene already running is restored in place, without loading that scene again.
    const bool changesScene = !loadPersistantObjectsOnly && master.loadScene && master.sceneName != Scene::name();
    if (changesScene) CheckScene(master.sceneName);
    const auto onlyNames = loadPersistantObjectsOnly ? std::optional(master.persistantEntityNames) : std::nullopt;
    // Read before the routine is made, so that bad records are caught below and not in a later
    // frame.
    std::vector<GameData> records = ReadRecords(master.savedData, cryptoKey, onlyNames);
    return LoadChecked(manager, std::move(master), std::move(records), changesScene, manager->saveFileName,
                       manager->slotBeforeLoad);
  } catch (const DataError& error) {
    Log::Error("Loading Failed, {}", error.what());
    return std::nullopt;
  }
}

// Takes bare records without a master, so neither scene nor slot changes. The records are read in
// full before restoring begins, and true is returned even when the filter leaves none.
bool Tarq_SaveManager::LoadSaveData(const std::string& data, bool loadTransform, bool loadEnableState,
                                    const std::string& cryptoKey, const std::optional<TextList>& onlyLoadObjectName) {
  try {
    RestoreObjects(ReadRecords(data, cryptoKey, onlyLoadObjectName), loadTransform, loadEnableState);
    return true;
  } catch (const DataError& error) {
    Log::Error("Loading Failed, {}", error.what());
    return false;
  }
}

}  // namespace tarq

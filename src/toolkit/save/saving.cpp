// Building the text of a save.

#include <algorithm>
#include <iterator>

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "toolkit/entity/utilities.h"
#include "toolkit/save/save_manager.h"
#include "toolkit/save/sealing.h"

namespace tarq {
namespace {

ObjectList ObjectsToSave(const TextList& includedTags) {
  ObjectList objects = Tarq_Utilities::GetAllTarqObjects(false);
  for (const std::string& tag : includedTags) {
    for (const ObjectHandle& tagged : Tarq_Utilities::GetAllObjectsWithTag(tag)) {
      if (std::ranges::find(objects, tagged) == objects.end()) objects.push_back(tagged);
    }
  }
  return objects;
}

/// None when the text cannot be read, as after a change of key: that must not keep the game from being saved.
std::vector<GameData> EarlierRecords(const std::string& recordText, const std::string& key) {
  if (recordText.empty()) return {};
  try {
    SaveData earlier;
    engine::OverwriteFromJson(earlier, Unseal(recordText, key), "the earlier records");
    return std::move(earlier.saveData);
  } catch (const engine::DataError& error) {
    Log::Info("Saving without the earlier records: {}", error.what());
    return {};
  }
}

/// A namesake's own record, where the object's identifier still tells it apart, else the first of the name: taking
/// the first one always would leave a namesake's stale record ahead of its fresh one, and restore that.
std::vector<GameData>::iterator EarlierRecordOf(std::vector<GameData>& records, const GameData& fresh) {
  const auto own = std::ranges::find_if(
      records, [&](const GameData& record) { return record.objName == fresh.objName && record.objID == fresh.objID; });
  return own != records.end() ? own : std::ranges::find(records, fresh.objName, &GameData::objName);
}

}  // namespace

std::optional<std::string> Tarq_SaveManager::CreateSaveMaster(const std::string& cryptoKey) {
  const Handle<Tarq_SaveManager> manager = RequireManager();
  if (!manager || !AcceptsName(manager->saveFileName)) return std::nullopt;

  const std::string earlier = manager->currentSaveMaster ? manager->currentSaveMaster->savedData : std::string();
  std::optional<std::string> records =
      UpdateSaveData(earlier, ObjectsToSave(manager->includeObjTags), cryptoKey, manager->persistantEntityNames);
  if (!records) return std::nullopt;

  manager->currentSaveMaster = SaveMaster{.saveName = manager->saveFileName,
                                          .saveDate = engine::DateTime::LocalNow().ToText(),
                                          .sceneName = Scene::name(),
                                          .savedData = std::move(*records),
                                          .includeObjTags = manager->includeObjTags,
                                          .persistantEntityNames = manager->persistantEntityNames,
                                          .loadTransform = manager->loadTransform,
                                          .loadEnableState = manager->loadEnableState,
                                          .loadScene = manager->loadScene};
  return Seal(engine::ToJson(*manager->currentSaveMaster), cryptoKey);
}

std::optional<std::string> Tarq_SaveManager::UpdateSaveData(const std::string& data, const ObjectList& newObjectsToSave,
                                                            const std::string& cryptoKey,
                                                            const TextList& dontDeleteObjectsName) {
  SaveData merged{EarlierRecords(data, cryptoKey)};
  std::vector<GameData>& records = merged.saveData;
  std::erase_if(records, [&](const GameData& record) {
    return std::ranges::find(dontDeleteObjectsName, record.objName) == dontDeleteObjectsName.end();
  });
  // They are added only at the end, so that namesakes do not replace one another.
  std::vector<GameData> fresh;
  for (const ObjectHandle& object : newObjectsToSave) {
    if (!object) continue;
    fresh.push_back(GameData::Of(*object));
    if (const auto replaced = EarlierRecordOf(records, fresh.back()); replaced != records.end())
      records.erase(replaced);
  }
  std::ranges::move(fresh, std::back_inserter(records));
  return Seal(engine::ToJson(merged), cryptoKey);
}

std::optional<std::string> Tarq_SaveManager::CreateSaveData(const ObjectList& objectsToSave,
                                                            const std::string& cryptoKey) {
  return UpdateSaveData({}, objectsToSave, cryptoKey, {});
}

}  // namespace tarq

/*
 * Keeps whole numbers by name in memory and mirrors them in a JSON file in the data folder. The
 * file is read once, at construction; after that reads come from memory, and each change writes
 * all values anew.
 */
#include "engine/platform/player_settings.h"

#include "engine/core/data_node.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"

namespace engine {

PlayerSettings::PlayerSettings() : file_(Application::dataFolder() + "/player-settings.json") {
  try {
    if (FileExists(file_)) Load();
  } catch (const DataError& error) {
    // `Load` fills the map one by one, so an error halfway would leave some of the values behind.
    values_.clear();
    Log::Warning("{}; the player settings start empty", error.what());
  }
}

int PlayerSettings::GetInt(std::string_view key, int fallback) const {
  const auto found = values_.find(key);
  return found != values_.end() ? found->second : fallback;
}

void PlayerSettings::SetInt(std::string_view key, int value) {
  values_.insert_or_assign(std::string(key), value);
  try {
    Store();
  } catch (const FileError& error) {
    // The new value stays in memory, so the next successful store writes it too.
    Log::Error("the player settings were not stored: {}", error.what());
  }
}

void PlayerSettings::Load() {
  const Json document = Json::Load(file_);
  const DataSource source{file_};
  const DataNode root(document, source);
  for (const Json::Member& member : root.members()) values_[member.name] = root[member].AsInt();
}

void PlayerSettings::Store() const {
  Json document = Json::Object();
  for (const auto& [key, value] : values_) document.Add(key, value);
  // The folder may not exist before the first store.
  CreateFolders(Application::dataFolder());
  WriteFileSafely(file_, document.Dump() + "\n");
}

}  // namespace engine

#include "engine/scene/scene_loader.h"

#include <filesystem>

#include "engine/core/files.h"
#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/object_index.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

std::string NameOf(const std::string& file) { return std::filesystem::path(file).stem(); }

Json ReadScene(std::string_view nameOrFile) {
  const std::string file = SceneLoader::FileOf(nameOrFile);
  if (!FileExists(file)) throw DataError(fmt::format("{}: there is no scene \"{}\"", file, nameOrFile));
  return Json::Load(file);
}

}  // namespace

std::string SceneLoader::FileOf(std::string_view nameOrFile) {
  if (nameOrFile.ends_with(".json")) return std::string(nameOrFile);
  // A scene that was opened as a file can be loaded again by its name.
  const SceneLoader& loader = World::Service<SceneLoader>();
  if (nameOrFile == loader.activeName_ && FileExists(loader.activeFile_)) return loader.activeFile_;
  const std::string folder = World::Current().options().assetsFolder + "/Scenes/";
  // A name may come from a saved game, so it must not lead out of the folder.
  const bool isPlainName = nameOrFile.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
  return isPlainName ? fmt::format("{}{}.json", folder, nameOrFile) : folder;
}

std::shared_ptr<const SceneLoad> SceneLoader::Request(std::string nameOrFile) {
  if (pending_ && pending_->nameOrFile == nameOrFile) return pending_->state;
  if (pending_) *pending_->state = {.done = true, .failed = true};
  pending_ = Pending{std::move(nameOrFile), std::make_shared<SceneLoad>(), std::nullopt, {}, {}};
  return pending_->state;
}

void SceneLoader::Advance() {
  if (!pending_) return;
  // The hooks of the new scene may ask for the next one.
  Pending load = *std::exchange(pending_, std::nullopt);
  try {
    if (load.document) {
      Replace(*load.document, std::move(load.sceneName), std::move(load.file));
      *load.state = {.progress = 1, .done = true};
    } else {
      load.document = ReadScene(load.nameOrFile);
      load.file = FileOf(load.nameOrFile);
      load.sceneName = NameOf(load.file);
      load.state->progress = 0.5F;
      pending_ = std::move(load);
    }
  } catch (const DataError& error) {
    Log::Error(error.what());
    *load.state = {.done = true, .failed = true};
  }
}

void SceneLoader::Check(std::string_view nameOrFile) {
  const Json document = ReadScene(nameOrFile);
  Lifecycle::Destroy(SceneBuilder::BuildScene(document, FileOf(nameOrFile)));
}

void SceneLoader::LoadNow(std::string_view nameOrFile) {
  const std::string file = FileOf(nameOrFile);
  Replace(ReadScene(nameOrFile), NameOf(file), file);
}

void SceneLoader::Replace(const Json& document, std::string sceneName, std::string file) {
  if (clearing_) {
    if (pending_) *pending_->state = {.done = true, .failed = true};
    pending_ = Pending{file, std::make_shared<SceneLoad>(), document, std::move(sceneName), file};
    return;
  }
  const std::vector<SceneObject*> roots = SceneBuilder::BuildScene(document, file);
  {
    clearing_ = true;
    const ScopeExit cleared([this] { clearing_ = false; });
    Lifecycle::DestroyAllIn(Residence::ActiveScene);
  }
  // Counted once the old scene is gone, so that what its last hooks begin belongs to it and what the new one's
  // hooks begin belongs to the new one.
  ++replacements_;
  World::Current().clock().StartStepsAfresh();
  activeName_ = std::move(sceneName);
  activeFile_ = std::move(file);
  World::Service<ObjectIndex>().RecordOrigins(roots, "");
  Lifecycle::EnterScene(roots);
}

}  // namespace engine

// The manager's life cycle and its save files.

#include "toolkit/save/save_manager.h"

#include <algorithm>
#include <utility>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/scene/component_type.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"

namespace tarq {
namespace {

// Turns save texts into files and back, and keeps one manager registered as a world service. The
// first manager created registers itself; a later one hands its button bindings over and destroys
// itself. File operations check the name, build a path from the settings and pass the text through
// CreateSaveGame or LoadGame, which use the same key setting. The chosen slot name and the last
// save's header are shared by these operations, so failure paths put them back where the disk
// still holds the earlier state.
struct LiveInstance {
  Handle<Tarq_SaveManager> manager;
};

/// A scene's buttons are bound to its own manager, which gives way whenever that scene is not the first to have one.
void RebindButtons(const Tarq_SaveManager& leaving, const Tarq_SaveManager& staying) {
  for (const Handle<engine::Button>& button : Scene::FindComponents<engine::Button>(engine::Among::Scenes)) {
    for (engine::BoundCall& call : button->onClick) {
      // Only calls aimed at the leaving manager's object are redirected; a button's other calls
      // keep their targets.
      if (call.object.Get() == &leaving.object()) call.object = staying.object();
    }
  }
}

}  // namespace

Handle<Tarq_SaveManager> Tarq_SaveManager::Manager() { return World::Service<LiveInstance>().manager; }

Handle<Tarq_SaveManager> Tarq_SaveManager::RequireManager() {
  if (!Manager()) Log::Error("No Tarq_SaveManager is active");
  return Manager();
}

// The texts are separate from the method names, so renaming a method leaves the name it is bound
// under unchanged.
void Tarq_SaveManager::BindOperations(engine::Operations<Tarq_SaveManager>& operations) {
  operations.Add("SaveGameLocally", &Tarq_SaveManager::SaveGameLocally);
  operations.Add("NewSaveGameLocally", &Tarq_SaveManager::NewSaveGameLocally);
  operations.Add("LoadGameLocally", &Tarq_SaveManager::LoadGameLocally);
  operations.Add("NewLoadGameLocally", &Tarq_SaveManager::NewLoadGameLocally);
  operations.Add("DeleteLocalSaveFile", &Tarq_SaveManager::DeleteLocalSaveFile);
  operations.Add("CreateSaveGame", &Tarq_SaveManager::CreateSaveGame);
  operations.Add("CreateNewSaveGame", &Tarq_SaveManager::CreateNewSaveGame);
  operations.Add("LoadGame", &Tarq_SaveManager::LoadGame);
  operations.Add("AddPersistantObject", &Tarq_SaveManager::AddPersistantObject);
  operations.Add("RemovePersistantObject", &Tarq_SaveManager::RemovePersistantObject);
}

void Tarq_SaveManager::OnCreate() {
  if (Manager()) {
    // Must come before Destroy, because bindings are recognised by comparing them with the leaving
    // object.
    RebindButtons(*this, *Manager());
    return object().Destroy();
  }
  World::Service<LiveInstance>().manager = this;
  object().KeepAcrossLoads();
}

bool Tarq_SaveManager::SaveGameLocally() {
  if (!AcceptsName(saveFileName)) return false;
  // A save that is not written leaves the header of the last one in place, as its file stays.
  std::optional<SaveMaster> last = currentSaveMaster;
  try {
    engine::CreateFolders(SaveFolder());
    const std::optional<std::string> text = CreateSaveGame();
    if (!text) return false;
    // Reached only once the whole text exists, so a save that could not be built leaves the
    // earlier file untouched.
    engine::WriteFileSafely(SaveFile(saveFileName), *text);
  } catch (const engine::FileError& error) {
    currentSaveMaster = std::move(last);
    Log::Error("Saving Failed, {}", error.what());
    return false;
  }
  Log::Info("Game Saved Locally to: {}", SaveFolder());
  return true;
}

bool Tarq_SaveManager::NewSaveGameLocally(const std::string& newSaveName) {
  if (!AcceptsName(newSaveName)) return false;
  // The name changes first because SaveGameLocally takes its path from saveFileName.
  const std::string nameBefore = std::exchange(saveFileName, newSaveName);
  if (SaveGameLocally()) return true;
  // The slot of the last save stays chosen, so that loading finds what is on the disk.
  saveFileName = nameBefore;
  return false;
}

bool Tarq_SaveManager::LoadGameLocally(bool loadPersistantObjectsOnly) {
  if (!AcceptsName(saveFileName)) return false;
  if (!engine::FileExists(SaveFile(saveFileName))) {
    Log::Error("Loading Failed, File {} does not exist in the following location: {}", saveFileName, SaveFolder());
    return false;
  }
  try {
    // LoadGame only starts the routine, so true here means accepted, not restored.
    if (!LoadGame(engine::ReadFile(SaveFile(saveFileName)), loadPersistantObjectsOnly)) return false;
  } catch (const engine::FileError& error) {
    Log::Error("Loading Failed, {}", error.what());
    return false;
  }
  Log::Info("Game Loading Completed");
  return true;
}

bool Tarq_SaveManager::NewLoadGameLocally(const std::string& saveFileNameToLoad, bool loadPersistantObjectsOnly) {
  if (!AcceptsName(saveFileNameToLoad)) return false;
  const std::string nameBefore = std::exchange(saveFileName, saveFileNameToLoad);
  slotBeforeLoad = nameBefore;
  // With Save1 chosen and Save2 requested, a missing Save2 file leaves Save2 chosen, while a Save2
  // that exists but is refused brings Save1 back.
  const bool accepted = LoadGameLocally(loadPersistantObjectsOnly);
  // Cleared before the result is looked at, so accepted and refused loads alike leave no earlier
  // slot behind.
  slotBeforeLoad.reset();
  if (accepted) return true;
  // An empty slot stays chosen. A refused save does not, or the next save would replace it.
  if (engine::FileExists(SaveFile(saveFileName))) saveFileName = nameBefore;
  return false;
}

// Leaves saveFileName and currentSaveMaster alone, so deleting the chosen slot does not choose
// another, and the next save writes that file again.
bool Tarq_SaveManager::DeleteLocalSaveFile(const std::string& nameToDelete) {
  if (!AcceptsName(nameToDelete)) return false;
  if (!engine::FileExists(SaveFile(nameToDelete))) {
    Log::Error("Delete Failed, File {} does not exist in the following location: {}", nameToDelete, SaveFolder());
    return false;
  }
  try {
    engine::RemoveFile(SaveFile(nameToDelete));
  } catch (const engine::FileError& error) {
    Log::Error("Delete Failed, {}", error.what());
    return false;
  }
  return true;
}

std::optional<std::string> Tarq_SaveManager::CreateSaveGame() { return CreateSaveMaster(key32Char); }

std::optional<std::string> Tarq_SaveManager::CreateNewSaveGame(const std::string& newSaveName) {
  if (!AcceptsName(newSaveName)) return std::nullopt;
  // No file is written here, but the name stays chosen for later file operations.
  saveFileName = newSaveName;
  return CreateSaveGame();
}

bool Tarq_SaveManager::LoadGame(const std::string& saveFile, bool loadPersistantObjectsOnly) {
  std::optional<Routine> loading = LoadSaveMaster(saveFile, loadPersistantObjectsOnly, key32Char);
  if (!loading) return false;
  // The routine is started on this component, so an inactive object refuses the load, and the
  // prepared routine is dropped without having been started.
  if (!object().activeInHierarchy()) {
    Log::Error("Loading Failed, the save manager's object is not active");
    return false;
  }
  StartRoutine(std::move(*loading));
  return true;
}

void Tarq_SaveManager::AddPersistantObject(const std::string& entityName) {
  const Handle<Tarq_SaveManager> manager = RequireManager();
  // Works on the registered manager's list, whichever instance is called. Empty names and names
  // already listed are passed over.
  if (!manager || entityName.empty() || std::ranges::count(manager->persistantEntityNames, entityName) > 0) return;
  manager->persistantEntityNames.push_back(entityName);
  manager->SharePersistentNames();
}

void Tarq_SaveManager::RemovePersistantObject(const std::string& entityName) {
  const Handle<Tarq_SaveManager> manager = RequireManager();
  if (!manager) return;
  TextList& names = manager->persistantEntityNames;
  // Erases the first match only, which is enough for names added through AddPersistantObject, as
  // it adds no duplicates. An unknown name changes nothing.
  if (const auto found = std::ranges::find(names, entityName); found != names.end()) names.erase(found);
  manager->SharePersistentNames();
}

void Tarq_SaveManager::SharePersistentNames() {
  // Copies the whole list into the header that the next save builds on, so the two agree after an
  // addition or removal. Before any save or load there is no header to update.
  if (currentSaveMaster) currentSaveMaster->persistantEntityNames = persistantEntityNames;
}

bool Tarq_SaveManager::AcceptsName(const std::string& saveName) {
  // A name such as "../Save1" is refused, which keeps each file directly inside the save folder.
  if (IsPlainFileName(saveName)) return true;
  Log::Error("The save name \"{}\" is refused: it holds a path separator", saveName);
  return false;
}

std::string Tarq_SaveManager::SaveFolder() const {
  // With usePersistantDataPath off and saveFilePath at its default, this gives "C:\/Saves";
  // Windows takes either separator.
  return (usePersistantDataPath ? engine::Application::dataFolder() : saveFilePath) + "/Saves";
}

std::string Tarq_SaveManager::SaveFile(const std::string& saveName) const {
  // Saving, loading and deleting all build their path here, so a changed suffix would stop them
  // finding files already written.
  return SaveFolder() + "/" + saveName + "-TarqSave.json";
}

REGISTER_COMPONENT(Tarq_SaveManager);

}  // namespace tarq

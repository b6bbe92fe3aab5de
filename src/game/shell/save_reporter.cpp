/*
 * Asks the live save manager to save, then fires one of two bound events to match the result,
 * which the caller also gets back.
 */
#include "game/shell/save_reporter.h"

#include "engine/core/log.h"
#include "engine/scene/component_type.h"
#include "engine/scene/scene_object.h"
#include "toolkit/save/save_manager.h"

namespace game {

REGISTER_COMPONENT(SaveReporter);

void SaveReporter::BindOperations(Operations<SaveReporter>& operations) {
  operations.Add("SaveGameLocally", &SaveReporter::SaveGameLocally);
}

bool SaveReporter::SaveGameLocally() {
  const Handle<tarq::Tarq_SaveManager> manager = tarq::Tarq_SaveManager::Manager();
  if (!manager) Log::Error("SaveReporter of \"{}\": no Tarq_SaveManager is active", object().name());
  // Without a manager this is false, so onSaveFailed still fires.
  const bool saved = manager && manager->SaveGameLocally();
  engine::Invoke(saved ? onSaved : onSaveFailed);
  return saved;
}

}  // namespace game

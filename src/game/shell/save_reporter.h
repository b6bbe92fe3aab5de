#pragma once

#include "engine/scene/bound_event.h"
#include "game/fwd.h"

namespace game {

/// Saves through the live save manager, and then makes the calls bound to the outcome, so that a player can be told
/// whether the save was written.
class SaveReporter final : public Script {
 public:
  SETTINGS_OF(SaveReporter);
  SETTING(engine::BoundEvent, onSaved);
  SETTING(engine::BoundEvent, onSaveFailed);  // the reason is in the log

  /// Data calls "SaveGameLocally".
  static void BindOperations(Operations<SaveReporter>& operations);

  bool SaveGameLocally();
};

}  // namespace game

#pragma once

#include "game/fwd.h"

namespace game {

class HalvikSwitchMissions;

/// The kill counter of one mission, on that mission's object.
class KillsForLevel final : public Script {
 public:
  SETTINGS_OF(KillsForLevel);
  SETTING(int, RequiredNumberofkills);
  SETTING(int, currentnumberofkills);
  SETTING(Handle<HalvikSwitchMissions>, Vhqrn);  // found at creation

  static void BindOperations(Operations<KillsForLevel>& operations);

  /// Starts the delayed win if the kills are enough. A mission is won once: true only for the call that wins it.
  bool win();

  void OnCreate() override;
  void OnStart() override { currentnumberofkills = 0; }

 private:
  bool won_ = false;
};

}  // namespace game

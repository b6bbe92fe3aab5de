#pragma once

#include "game/fwd.h"

namespace game {

class KillsForLevel;
class VelmorADVRTISEMNT;

/// Beside an enemy's state component: counts the enemy's death, once, and fires the win of its mission.
class DestectEnemyHelth final : public Script {
 public:
  SETTINGS_OF(DestectEnemyHelth);
  SETTING(Handle<tarq::Tarq_StateManager>, statemanger);  // found at start
  SETTING(Handle<KillsForLevel>, _killsforlevel);
  SETTING(bool, death);                         // this enemy's death has been counted
  SETTING(bool, boolwin);                       // this watcher has fired the win
  SETTING(Handle<VelmorADVRTISEMNT>, _adsing);  // found at start

  void OnStart() override;
  void OnFrame() override;
};

}  // namespace game

/*
 * Compares the kills counted so far with the number required, and starts the mission switcher's
 * win routine when they first suffice.
 */
#include "game/shell/kill_counter.h"

#include "engine/scene/component_type.h"
#include "game/scene_data.h"
#include "game/shell/mission_switcher.h"

namespace game {

REGISTER_COMPONENT(KillsForLevel);

void KillsForLevel::BindOperations(Operations<KillsForLevel>& operations) {
  operations.Add("win", &KillsForLevel::win);
}

void KillsForLevel::OnCreate() {
  Vhqrn = ComponentOn<HalvikSwitchMissions>(Scene::Find("ALLMISSIONS"));
  Require(*this, Vhqrn, "a HalvikSwitchMissions on an object named \"ALLMISSIONS\"");
  currentnumberofkills = 0;
}

bool KillsForLevel::win() {
  // With 3 required, a call at 2 kills returns false, the first at 3 returns true and later ones
  // false, so only one of several watchers fires the win.
  if (won_ || currentnumberofkills < RequiredNumberofkills) return false;
  won_ = true;
  if (Vhqrn) StartRoutine(Vhqrn->Timetoshowwin());
  return true;
}

}  // namespace game

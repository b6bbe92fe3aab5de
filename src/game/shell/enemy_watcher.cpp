#include "game/shell/enemy_watcher.h"

#include "engine/scene/component_type.h"
#include "engine/ui/loading_screen.h"
#include "game/advertising/scene_ads.h"
#include "game/scene_data.h"
#include "game/shell/kill_counter.h"
#include "toolkit/state/state_manager.h"

namespace game {

REGISTER_COMPONENT(DestectEnemyHelth);

void DestectEnemyHelth::OnStart() {
  boolwin = false;
  statemanger = object().GetComponent<tarq::Tarq_StateManager>();
  Require(*this, statemanger, "a Tarq_StateManager");
  Require(*this, _killsforlevel, "_killsforlevel");
  _adsing = VelmorADVRTISEMNT::FindFor(*this);
}

void DestectEnemyHelth::OnFrame() {
  if (!statemanger || !_killsforlevel) return;
  const bool falls = !death && statemanger->currentHealth() <= 0;
  const bool wins = !falls && !boolwin && _killsforlevel->win();
  // Behind the loading screen the mission is being left: a kill there would ask for an interstitial over the next
  // scene. Should the load fail, the kill is counted once the mission is back.
  if ((!falls && !wins) || LoadingScreen::Loading()) return;
  if (falls) {
    ++_killsforlevel->currentnumberofkills;
    death = true;
  } else {
    boolwin = true;
    if (_adsing) _adsing->Showinter1();
  }
}

}  // namespace game

#include "game/shell/player_game_over.h"

#include "engine/core/time.h"
#include "engine/platform/application.h"
#include "engine/scene/component_type.h"
#include "engine/ui/loading_screen.h"
#include "game/advertising/scene_ads.h"
#include "game/shell/camera_audio.h"
#include "game/shell/progress.h"
#include "toolkit/state/state_manager.h"

namespace game {

REGISTER_COMPONENT(PlayerGameOver);

void PlayerGameOver::BindOperations(Operations<PlayerGameOver>& operations) {
  operations.Add("GameOver", &PlayerGameOver::GameOver);
  operations.Add("DecraisePlayerStage", &PlayerGameOver::DecraisePlayerStage);
  operations.Add("GOtoRate", &PlayerGameOver::GOtoRate);
  operations.Add("Close", &PlayerGameOver::Close);
}

void PlayerGameOver::OnCreate() {
  Require(*this, PanelGameOver, "PanelGameOver");
  Require(*this, PanelRate, "PanelRate");
  SetActive(PanelGameOver, false);
  SetActive(PanelRate, false);
}

void PlayerGameOver::OnStart() {
  _adsing = VelmorADVRTISEMNT::FindFor(*this);
  death = false;
  SetActive(PanelGameOver, false);
  statemanger = object().GetComponent<tarq::Tarq_StateManager>();
  Require(*this, statemanger, "a Tarq_StateManager");
  _Audiosourcecamera = FindCameraAudio(*this);
}

void PlayerGameOver::OnFrame() {
  // The mission being left runs on for a few frames behind the loading screen; a game over there would stop the time of
  // the next scene and put an interstitial over it. Should the load fail, the death is still there to be seen.
  if (death || !statemanger || statemanger->currentHealth() > 0 || LoadingScreen::Loading()) return;
  death = true;
  GameOver();
}

void PlayerGameOver::GameOver() {
  if (_Audiosourcecamera) _Audiosourcecamera->Stop();
  SetActive(PanelGameOver, true);
  if (_adsing) {
    _adsing->hideBanner();
    _adsing->Showinter1();
  }
  Time::SetTimeScale(0);
}

bool PlayerGameOver::HasFallen() const { return death || (statemanger && statemanger->currentHealth() <= 0); }

void PlayerGameOver::DecraisePlayerStage() {
  const int wins = Progress::winsBeforeRating();
  if (wins <= kAlreadyRated) return;
  const bool isDue = wins == 1;
  if (isDue) SetActive(PanelRate, true);
  Progress::SetWinsBeforeRating(isDue ? kWinsBeforeRating : wins - 1);
}

// The rate panel is shown only over the win panel, which holds the game still: time stays stopped behind it.
void PlayerGameOver::GOtoRate(const std::string& myurl) {
  Progress::SetWinsBeforeRating(kAlreadyRated);
  engine::Application::OpenLink(myurl);
}

void PlayerGameOver::Close() {
  Progress::SetWinsBeforeRating(kWinsBeforeRating);
  SetActive(PanelRate, false);
}

}  // namespace game

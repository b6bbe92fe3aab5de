#include "game/shell/mission_switcher.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/component_type.h"
#include "engine/ui/loading_screen.h"
#include "game/advertising/scene_ads.h"
#include "game/shell/camera_audio.h"
#include "game/shell/player_game_over.h"
#include "game/shell/progress.h"

namespace game {
namespace {

constexpr float kWinDelay = 5;  // seconds

bool IsMission(std::int64_t index) { return index >= 0 && index < kMissionsInChapter; }

bool IsUp(const ObjectHandle& panel) { return panel && panel->activeSelf(); }

}  // namespace

REGISTER_COMPONENT(HalvikSwitchMissions);

void HalvikSwitchMissions::BindOperations(Operations<HalvikSwitchMissions>& operations) {
  operations.Add("MissionToPlay", &HalvikSwitchMissions::MissionToPlay);
  operations.Add("PauseGame", &HalvikSwitchMissions::PauseGame);
  operations.Add("ResumeGame", &HalvikSwitchMissions::ResumeGame);
  operations.Add("Home", &HalvikSwitchMissions::Home);
  operations.Add("Restart", &HalvikSwitchMissions::Restart);
  operations.Add("AugmentMission", &HalvikSwitchMissions::AugmentMission);
  operations.Add("DecriseMission", &HalvikSwitchMissions::DecriseMission);
  operations.Add("ButtonClick", &HalvikSwitchMissions::ButtonClick);
  operations.Add("WWin", &HalvikSwitchMissions::WWin);
}

void HalvikSwitchMissions::OnCreate() {
  ReportMissingData();
  Time::SetTimeScale(1);
  SetActive(PanelPause, false);
  SetActive(PanelWin, false);
  played_ = Progress::mission();
  MissionToPlay();
}

void HalvikSwitchMissions::OnEnable() { Time::SetTimeScale(1); }

void HalvikSwitchMissions::OnStart() { _Audiosourcecamera = FindCameraAudio(*this); }

void HalvikSwitchMissions::ReportMissingData() const {
  for (int i = 0; i < kMissionsInChapter; ++i) {
    Require(*this, i < std::ssize(_Mission) ? _Mission[i] : ObjectHandle(), fmt::format("_Mission[{}]", i));
  }
  Require(*this, PanelPause, "PanelPause");
  Require(*this, PanelWin, "PanelWin");
  Require(*this, _zuvmnager, "_zuvmnager");
  Require(*this, _playerGameOver, "_playerGameOver");
  Require(*this, VmAdvirtisment, "VmAdvirtisment");
}

void HalvikSwitchMissions::MissionToPlay() {
  const int stored = Progress::mission();
  if (!IsMission(stored)) return;
  const int count = std::min(kMissionsInChapter, static_cast<int>(_Mission.size()));
  for (int i = 0; i < count; ++i) {
    if (i != stored) SetActive(_Mission[i], false);
  }
  if (stored < count) SetActive(_Mission[stored], true);
}

void HalvikSwitchMissions::PauseGame() {
  // A blow that fells the hero lands before the pause button is heard, and the game over opens later in the same
  // frame: the pause panel would stay up behind it.
  if (_playerGameOver && _playerGameOver->HasFallen()) return;
  ButtonClick();
  FreezeBehind(PanelPause);
}

void HalvikSwitchMissions::ResumeGame() {
  Time::SetTimeScale(1);
  ButtonClick();
  if (_Audiosourcecamera) _Audiosourcecamera->Play();
  if (VmAdvirtisment) {
    VmAdvirtisment->LoadBannnnner();
    VmAdvirtisment->ShooowBannner();
  }
  SetActive(PanelPause, false);
}

void HalvikSwitchMissions::Home() { Restart("MainMenu"); }

void HalvikSwitchMissions::Restart(const std::string& sceneName) {
  const bool alreadyLeaving = std::exchange(leaving_, true);
  Time::SetTimeScale(1);
  ButtonClick();
  if (_zuvmnager) _zuvmnager->LoadScene(sceneName);
  if (VmAdvirtisment) VmAdvirtisment->hideBanner();
  if (!alreadyLeaving) StartRoutine(StayIfTheLoadFails());
}

void HalvikSwitchMissions::StepMission(int step) {
  Time::SetTimeScale(1);
  const std::int64_t next = std::int64_t{Progress::mission()} + step;
  Progress::SetMission(IsMission(next) ? static_cast<int>(next) : 0);
}

void HalvikSwitchMissions::ButtonClick() {
  if (_Audiosourcecamera) _Audiosourcecamera->PlayOnce(_buttonclip);
}

void HalvikSwitchMissions::WWin() {
  if (_playerGameOver) _playerGameOver->DecraisePlayerStage();
  // A pause pressed in the frame whose end of the wait shows the win would otherwise stay up behind it.
  SetActive(PanelPause, false);
  FreezeBehind(PanelWin);
}

Routine HalvikSwitchMissions::Timetoshowwin() {
  co_await WaitSeconds(kWinDelay);
  // The frames that run behind the loading screen must not win the mission that the player is leaving. Should the
  // load fail, the player is back in the mission, and the win comes then.
  while (leaving_) {
    co_await WaitNextFrame();
  }
  // A hero felled in the frame that ends the wait has lost, as one felled a frame earlier has, whose game over stops
  // the wait for good: the win panel would come up over the game over.
  if (_playerGameOver && _playerGameOver->HasFallen()) co_return;
  if (VmAdvirtisment) VmAdvirtisment->Showinter1();
  WWin();
}

Routine HalvikSwitchMissions::StayIfTheLoadFails() {
  // A load that succeeds destroys this scene, and this routine with it; one that fails gives the mission back. The
  // scale from before the leave is no guide: the next mission's button has already set it to 1 behind the win panel,
  // and a slow motion that the leave cut short has stopped and would never bring it back. What is on the screen says it
  // instead.
  while (LoadingScreen::Loading()) {
    co_await WaitNextFrame();
  }
  leaving_ = false;
  // The button that left has stepped the stored mission on already; pressed again, it would step past one.
  Progress::SetMission(played_);
  Time::SetTimeScale(IsHeldStill() ? 0 : 1);
}

bool HalvikSwitchMissions::IsHeldStill() const {
  return IsUp(PanelPause) || IsUp(PanelWin) || (_playerGameOver && IsUp(_playerGameOver->PanelGameOver));
}

void HalvikSwitchMissions::FreezeBehind(const ObjectHandle& panel) {
  SetActive(panel, true);
  if (VmAdvirtisment) VmAdvirtisment->hideBanner();
  if (_Audiosourcecamera) _Audiosourcecamera->Pause();
  Time::SetTimeScale(0);
}

}  // namespace game

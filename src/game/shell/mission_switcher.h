#pragma once

#include "game/fwd.h"

namespace game {

class PlayerGameOver;
class VelmorADVRTISEMNT;

/// Runs a chapter scene from the object named "ALLMISSIONS": plays the stored mission, pauses, and shows the win.
class HalvikSwitchMissions final : public Script {
 public:
  SETTINGS_OF(HalvikSwitchMissions);
  SETTING(tarq::ObjectList, _Mission);  // all ten
  SETTING(ObjectHandle, PanelPause);
  SETTING(ObjectHandle, PanelWin);
  SETTING(Handle<AudioSource>, _Audiosourcecamera);  // found at start
  SETTING(Handle<AudioClip>, _buttonclip);
  SETTING(Handle<LoadingScreen>, _zuvmnager);
  SETTING(Handle<PlayerGameOver>, _playerGameOver);
  SETTING(Handle<VelmorADVRTISEMNT>, VmAdvirtisment);

  static void BindOperations(Operations<HalvikSwitchMissions>& operations);

  /// Leaves only the stored mission active. An index outside the chapter changes nothing.
  void MissionToPlay();
  void PauseGame();
  void ResumeGame();
  void Home();
  /// Should the scene fail to load, the mission goes on: still behind a pause, win or game-over panel, running
  /// otherwise, and with the stored mission that it began with.
  void Restart(const std::string& sceneName);
  /// These two change the stored index, which counts from the next load of a chapter.
  void AugmentMission() { StepMission(1); }
  void DecriseMission() { StepMission(-1); }
  void ButtonClick();
  void WWin();
  /// Shows the win after a few seconds of game time.
  Routine Timetoshowwin();

  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;

 private:
  void ReportMissingData() const;
  static void StepMission(int step);
  void FreezeBehind(const ObjectHandle& panel);
  Routine StayIfTheLoadFails();
  /// The pause, the win or the player's game over is up, each of which stops time behind it.
  bool IsHeldStill() const;

  bool leaving_ = false;  // a scene has been asked for, and this one only waits to go
  int played_ = 0;        // the stored mission when this scene was made, which is the one that it plays
};

}  // namespace game

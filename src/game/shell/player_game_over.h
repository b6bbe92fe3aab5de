#pragma once

#include "game/fwd.h"

namespace game {

class VelmorADVRTISEMNT;

/// Beside the player's state component: shows the game over, and asks for a rating after every few wins.
class PlayerGameOver final : public Script {
 public:
  SETTINGS_OF(PlayerGameOver);
  SETTING(ObjectHandle, PanelGameOver);
  SETTING(ObjectHandle, PanelRate);
  SETTING(Handle<tarq::Tarq_StateManager>, statemanger);  // found at start
  SETTING(bool, death);                                   // the game over has been shown
  SETTING(Handle<AudioSource>, _Audiosourcecamera);       // found at start
  SETTING(Handle<VelmorADVRTISEMNT>, _adsing);            // found at start

  static void BindOperations(Operations<PlayerGameOver>& operations);

  void GameOver();
  /// The player's health is gone: the game over is up, or comes in this frame's pass.
  bool HasFallen() const;
  /// Counts one win towards the rate panel.
  void DecraisePlayerStage();
  /// Opens the link and stops asking. The panel stays until it is closed.
  void GOtoRate(const std::string& myurl);
  void Close();

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
};

}  // namespace game

#pragma once

#include "game/fwd.h"

namespace game {

/// The two panels of the scene "MainMenu", and what their buttons do.
class MainMenuScript final : public Script {
 public:
  SETTINGS_OF(MainMenuScript);
  SETTING(ObjectHandle, _mainMenu);
  SETTING(ObjectHandle, _SelectChapterPanel);
  SETTING(Handle<LoadingScreen>, _zuvmnager);
  SETTING(Handle<AudioClip>, TouchSound);
  SETTING(Handle<AudioSource>, AS);

  static void BindOperations(Operations<MainMenuScript>& operations);

  void PlayGame();
  void BackToMainMenu();
  /// Starts the chapter at its first mission.
  void SeelectLevel(const std::string& _sceneName);
  void ExitGame();
  void PrivacyPolicy(const std::string& url);
  void Sound();

  void OnCreate() override;
  void OnStart() override;

 private:
  void ShowChapters(bool shown);
};

}  // namespace game

/*
 * Switches the main menu between two panels, one shown at a time, and leads from there into a
 * chapter. Buttons reach the handlers by their bound names, and a handler plays the click sound
 * before it acts. Choosing a level stores the mission index before asking for the scene, because
 * the chapter scene reads that index as it is created.
 */
#include "game/shell/main_menu.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "engine/platform/application.h"
#include "engine/scene/component_type.h"
#include "engine/ui/loading_screen.h"
#include "game/advertising/scene_ads.h"
#include "game/scene_data.h"
#include "game/shell/progress.h"

namespace game {

REGISTER_COMPONENT(MainMenuScript);

void MainMenuScript::BindOperations(Operations<MainMenuScript>& operations) {
  // Data calls these strings, so a renamed method must keep its string, odd spelling included.
  operations.Add("PlayGame", &MainMenuScript::PlayGame);
  operations.Add("BackToMainMenu", &MainMenuScript::BackToMainMenu);
  operations.Add("SeelectLevel", &MainMenuScript::SeelectLevel);
  operations.Add("ExitGame", &MainMenuScript::ExitGame);
  operations.Add("PrivacyPolicy", &MainMenuScript::PrivacyPolicy);
  operations.Add("Sound", &MainMenuScript::Sound);
}

void MainMenuScript::OnCreate() {
  Progress::SetWinsBeforeRating(kWinsBeforeRating);
  // The time scale carries over from scene to scene, so one left at 0 would hold the menu still.
  Time::SetTimeScale(1);
}

void MainMenuScript::OnStart() {
  Require(*this, _mainMenu, "_mainMenu");
  Require(*this, _SelectChapterPanel, "_SelectChapterPanel");
  ShowChapters(false);
}

void MainMenuScript::PlayGame() {
  Sound();
  ShowChapters(true);
}

void MainMenuScript::BackToMainMenu() {
  Sound();
  ShowChapters(false);
}

void MainMenuScript::SeelectLevel(const std::string& _sceneName) {
  Sound();
  Progress::SetMission(0);
  // The banner outlives the load. A chapter puts it up again; a scene without advertising would keep it for good.
  if (const auto ads = ComponentOn<VelmorADVRTISEMNT>(Scene::FindWithTag("MyAds"))) ads->hideBanner();
  if (Require(*this, _zuvmnager, "_zuvmnager")) _zuvmnager->LoadScene(_sceneName);
}

void MainMenuScript::ExitGame() {
  Sound();
  engine::Application::Quit();
}

void MainMenuScript::PrivacyPolicy(const std::string& url) {
  Sound();
  engine::Application::OpenLink(url);
}

void MainMenuScript::Sound() {
  if (Require(*this, AS, "AS")) AS->PlayOnce(TouchSound);
}

void MainMenuScript::ShowChapters(bool shown) {
  SetActive(_SelectChapterPanel, shown);
  SetActive(_mainMenu, !shown);
}

}  // namespace game

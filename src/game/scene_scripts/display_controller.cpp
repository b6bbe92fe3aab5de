#include "game/scene_scripts/display_controller.h"

#include "engine/platform/application.h"
#include "engine/scene/component_type.h"
#include "engine/scene/scene_object.h"
#include "game/scene_scripts/cursor.h"

namespace game {

REGISTER_COMPONENT(DisplayController);

void DisplayController::BindOperations(Operations<DisplayController>& operations) {
  operations.Add("ToggleDisplay", &DisplayController::ToggleDisplay);
  operations.Add("SwitchDisplayState", &DisplayController::SwitchDisplayState);
  operations.Add("QuitGame", &DisplayController::QuitGame);
}

void DisplayController::OnStart() {
  if (displayObject && (shown() ? unlockMouseOnDisplay : lockMouseOnHide)) {
    World::Service<engine::Input>().SetCursorVisible(shown());
  }
}

void DisplayController::OnEnable() { enabledInFrame_ = Time::frame(); }

void DisplayController::OnFrame() {
  // A press in the frame that switched this object on has done its work already: a button that brings back the part of
  // the scene holding this menu answers to the same keys, and must not also open the menu.
  if (Time::frame() != enabledInFrame_ && Triggered()) SwitchDisplayState();
  QuitGameManager();
}

void DisplayController::ToggleDisplay(bool display) {
  if (!displayObject) return;
  displayObject->SetActive(display);
  Time::SetTimeScale(display ? enabledTimeMod : 1);
  if (display ? unlockMouseOnDisplay : lockMouseOnHide) CaptureCursor(!display);
}

void DisplayController::QuitGame() { engine::Application::Quit(); }

bool DisplayController::Triggered() const {
  return input_.GetKeyDown(triggerKey) || input_.GetButtonDown(triggerButton);
}

void DisplayController::QuitGameManager() {
  if (QuitGameEnabled && shown() && input_.GetKeyDown(QuitKey)) QuitGame();
}

void DisplayController::OnColEnter(const SceneObject& other) {
  if (Counts(other)) ToggleDisplay(true);
}

void DisplayController::OnColExit(const SceneObject& other) {
  if (Counts(other)) ToggleDisplay(false);
}

bool DisplayController::shown() const { return displayObject && displayObject->activeSelf(); }

bool DisplayController::Counts(const SceneObject& other) const {
  return !collisionOnTags || other.tag() == collisionTag;
}

}  // namespace game

#include "game/scene_scripts/display_controller.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/platform/application.h"
#include "engine/scene/component_type.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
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

// The time scale is the whole game's, and no one else would set it back once this controller is gone. Nor would the
// exit that closes what a contact showed ever come.
void DisplayController::OnDisable() {
  if (!World::Current().closing()) HideWhatContactShowed();
  if (shown() && HoldsTimeScale()) Time::SetTimeScale(1);
  holdsTimeScale_ = false;
}

void DisplayController::OnFrame() {
  HideWhenVisitorGone();
  // A press in the frame that switched this object on has done its work already: a button that brings back the part of
  // the scene holding this menu answers to the same keys, and must not also open the menu.
  if (Time::frame() != enabledInFrame_ && Triggered()) SwitchDisplayState();
  QuitGameManager();
}

void DisplayController::ToggleDisplay(bool display) {
  if (!displayObject) return;
  if (!display) shownByContact_ = false;
  holdsTimeScale_ = display;
  displayObject->SetActive(display);
  Time::SetTimeScale(display ? enabledTimeMod : 1);
  // The clock holds the scale to its range, so what it took may differ from the setting.
  if (display) shownTimeScale_ = Time::timeScale();
  if (display ? unlockMouseOnDisplay : lockMouseOnHide) CaptureCursor(!display);
}

void DisplayController::QuitGame() { engine::Application::Quit(); }

bool DisplayController::Triggered() const {
  return input_.GetKeyDown(triggerKey) || input_.GetButtonDown(triggerButton);
}

void DisplayController::QuitGameManager() {
  if (QuitGameEnabled && shown() && input_.GetKeyDown(QuitKey)) QuitGame();
}

void DisplayController::OnColEnter(SceneObject& other) {
  if (!Counts(other)) return;
  ToggleDisplay(true);
  visitor_ = other;
  shownByContact_ = true;
}

void DisplayController::OnColExit(const SceneObject& other) {
  if (Counts(other)) ToggleDisplay(false);
}

// A partner switched off or destroyed sends no contact exit, so the menu it opened would stay up for good; nor does a
// zone whose colliders are all switched off.
void DisplayController::HideWhenVisitorGone() {
  if (!shownByContact_ || (visitor_ && visitor_->activeInHierarchy() && HearsContacts())) return;
  HideWhatContactShowed();
}

// This may happen under another menu that has since paused the game, and that one keeps the time scale and the cursor.
void DisplayController::HideWhatContactShowed() {
  if (!shownByContact_) return;
  if (HoldsTimeScale()) return ToggleDisplay(false);
  shownByContact_ = holdsTimeScale_ = false;
  if (displayObject) displayObject->SetActive(false);
}

bool DisplayController::HearsContacts() const {
  return std::ranges::any_of(object().GetComponentsBelow<engine::Collider>(),
                             [](const auto& collider) { return collider->enabled(); });
}

bool DisplayController::HoldsTimeScale() const { return holdsTimeScale_ && Time::timeScale() == shownTimeScale_; }

bool DisplayController::shown() const { return displayObject && displayObject->activeSelf(); }

bool DisplayController::Counts(const SceneObject& other) const {
  return !collisionOnTags || other.tag() == collisionTag;
}

}  // namespace game

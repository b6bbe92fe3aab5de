#pragma once

#include "engine/physics/contact.h"
#include "game/fwd.h"
#include "toolkit/entity/input_manager.h"

namespace game {

/// Shows and hides a menu, on a key or button or while something touches this object.
class DisplayController final : public Script, public engine::ContactListener {
 public:
  SETTINGS_OF(DisplayController);
  SETTING(ObjectHandle, displayObject);
  SETTING(float, enabledTimeMod, 1);  // the time scale while the menu is shown
  SETTING(bool, unlockMouseOnDisplay, true);
  SETTING(bool, lockMouseOnHide, true);
  SETTING(KeyCode, triggerKey, KeyCode::None);
  SETTING(std::string, triggerButton, "Pause");
  SETTING(bool, collisionOnTags);  // only objects with the engine tag `collisionTag` count
  SETTING(std::string, collisionTag);
  SETTING(bool, QuitGameEnabled);  // `QuitKey` quits while the menu is shown
  SETTING(KeyCode, QuitKey, KeyCode::Q);

  static void BindOperations(Operations<DisplayController>& operations);

  /// Without a menu it does nothing, so that the game is never paused with nothing to show for it.
  void ToggleDisplay(bool display);
  void SwitchDisplayState() { ToggleDisplay(!shown()); }
  void QuitGame();
  bool Triggered() const;
  void QuitGameManager();
  void OnColEnter(SceneObject& other);
  void OnColExit(const SceneObject& other);

  void OnEnable() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDisable() override;
  void OnContactEnter(const engine::Contact& contact) override { OnColEnter(contact.otherObject); }
  void OnContactExit(const engine::Contact& contact) override { OnColExit(contact.otherObject); }

 private:
  bool shown() const;
  bool Counts(const SceneObject& other) const;
  void HideWhenVisitorGone();
  void HideWhatContactShowed();
  bool HearsContacts() const;
  /// Whether the time scale is still the one that this menu set when it was shown.
  bool HoldsTimeScale() const;

  tarq::Tarq_InputManager input_;
  std::int64_t enabledInFrame_ = -1;
  ObjectHandle visitor_;         // what showed the menu last by touching this object
  bool shownByContact_ = false;  // and the menu has not been hidden since
  bool holdsTimeScale_ = false;  // this menu set the time scale when it was shown
  float shownTimeScale_ = 1;     // and the clock took this one
};

}  // namespace game

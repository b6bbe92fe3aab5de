#pragma once

#include <array>

#include "engine/input/input_action.h"
#include "engine/input/input_device.h"
#include "engine/scene/component.h"
#include "engine/ui/anchored_rect.h"
#include "toolkit/fwd.h"

namespace engine {
class Canvas;
}

namespace tarq {

/// Lets a stick and buttons work the pointer, through a mouse device of its own.
/// Positions are pixels from the bottom left, however the cursor is anchored and its canvas scaled.
class Tarq_VirtualMouse : public Script {
 public:
  using Action = engine::InputActionSetting;

  /// Whether the graphic shows the pointer, or the system's own cursor does where there is a real mouse.
  enum class CursorMode { SoftwareCursor, HardwareCursorIfAvailable };

  SETTINGS_OF(Tarq_VirtualMouse);
  SETTING(CursorMode, m_CursorMode, CursorMode::SoftwareCursor);
  SETTING(Handle<Graphic>, m_CursorGraphic);                 // it should not take the pointer
  SETTING(Handle<engine::AnchoredRect>, m_CursorTransform);  // follows the pointer
  SETTING(float, m_CursorSpeed, 400.0F);                     // pixels per second at full deflection
  SETTING(float, m_ScrollSpeed, 45.0F);                      // factor on the scroll action's value
  SETTING(Action, m_StickAction);
  SETTING(Action, m_LeftButtonAction);
  SETTING(Action, m_MiddleButtonAction);
  SETTING(Action, m_RightButtonAction);
  SETTING(Action, m_ForwardButtonAction);
  SETTING(Action, m_BackButtonAction);
  SETTING(Action, m_ScrollWheelAction);

  void OnEnable() override;
  void OnFrame() override;
  void OnDisable() override;

  /// To a little above the middle of the screen.
  void ResetMousePosition();
  /// Zero without a cursor transform.
  Vector2 GetVirtualMousePosition() const;
  /// Null until the component is first enabled.
  const std::shared_ptr<engine::MouseDevice>& virtualMouse() const { return m_VirtualMouse; }

  // Changing the settings while it runs

  CursorMode cursorMode() const { return m_CursorMode; }
  void SetCursorMode(CursorMode mode);
  Handle<Graphic> cursorGraphic() const { return m_CursorGraphic; }
  void SetCursorGraphic(Handle<Graphic> graphic);
  Handle<engine::AnchoredRect> cursorTransform() const { return m_CursorTransform; }
  void SetCursorTransform(Handle<engine::AnchoredRect> transform) { m_CursorTransform = std::move(transform); }
  float cursorSpeed() const { return m_CursorSpeed; }
  void SetCursorSpeed(float speed) { m_CursorSpeed = speed; }
  float scrollSpeed() const { return m_ScrollSpeed; }
  void SetScrollSpeed(float speed) { m_ScrollSpeed = speed; }

  Action& stickAction() { return m_StickAction; }
  Action& leftButtonAction() { return m_LeftButtonAction; }
  Action& rightButtonAction() { return m_RightButtonAction; }
  Action& middleButtonAction() { return m_MiddleButtonAction; }
  Action& forwardButtonAction() { return m_ForwardButtonAction; }
  Action& backButtonAction() { return m_BackButtonAction; }
  Action& scrollWheelAction() { return m_ScrollWheelAction; }
  /// `slot` is one of the seven above. An inline action hands its being enabled on to an inline successor.
  void SetAction(Action& slot, Action action);

 private:
  /// In the order of engine::MouseButton.
  std::array<Action*, engine::kMouseButtonCount> ButtonActions();
  void ListenToButtons();
  void StopListeningToButtons();
  void SwitchActions(bool enabled);
  void OnButtonActionTriggered(engine::MouseButton button, const engine::InputAction& action);

  void TryEnableHardwareCursor();
  void ReleaseSystemMouse();
  void TryFindCanvas();
  void ShowGraphic(bool shown);

  void OnAfterInputUpdate();
  void FollowScreenSize();
  void UpdateMotion(Vector2 stick);
  Vector2 KeptInCanvas(Vector2 position) const;
  void PlacePointer(Vector2 position);

  Handle<engine::Canvas> m_Canvas;
  std::shared_ptr<engine::MouseDevice> m_VirtualMouse;
  std::shared_ptr<engine::MouseDevice> m_SystemMouse;  // the real mouse, while it is taken over
  double m_LastTime = 0;                               // the input system's seconds at the last motion
  Vector2 m_LastStickValue;
  Vector2 m_ScreenSize;  // of the last input update, to tell when the screen turned over
  bool cursorWasHidden = false;
};

}  // namespace tarq

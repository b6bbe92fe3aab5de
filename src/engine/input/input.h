#pragma once

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/vector.h"
#include "engine/input/button_state.h"
#include "engine/input/input_device.h"
#include "engine/input/key_code.h"
#include "engine/input/touch.h"

namespace engine {

class InputAction;
class NamedInputs;

enum class CursorLock {
  None,
  Locked,    ///< The pointer rests in the middle of the screen and only its motion counts.
  Confined,  ///< It cannot leave the window.
};

enum class Stick { Left, Right };

/// The player's input, a world service. The window, scripts, touch controls and tests feed it at any moment; it is
/// sampled at the start of each frame, and its answers then hold for the whole frame.
class Input {
 public:
  /// Reads the name map, the asset "Input/InputMap". Throws DataError when that is damaged.
  Input();
  ~Input();

  // Keys, mouse buttons and gamepad buttons. A number that is no key reads false.

  bool IsKeyHeld(KeyCode key) const { return KeyState(key).held(); }
  bool KeyWentDown(KeyCode key) const { return KeyState(key).wentDown(); }
  bool KeyWentUp(KeyCode key) const { return KeyState(key).wentUp(); }
  /// Whether any key or named button is held.
  bool anyKeyHeld() const { return anyKeyHeld_; }

  // Named axes and buttons. Every button also reads as an axis; an unknown or empty name reads 0 or false.

  /// True for the names of the map and for any that has been fed.
  bool IsKnown(std::string_view name) const;
  float Axis(std::string_view name) const;
  bool IsButtonHeld(std::string_view name) const;
  bool ButtonWentDown(std::string_view name) const;
  bool ButtonWentUp(std::string_view name) const;
  /// The names as the interface reads them: fed by the keys and sticks also while a menu is open.
  float InterfaceAxis(std::string_view name) const;
  bool IsInterfaceButtonHeld(std::string_view name) const;

  // Pointer, sticks and fingers. Positions are pixels from the bottom left.

  /// Follows whichever mouse or finger moved last. A finger presses no mouse button.
  Vector2 pointerPosition() const { return pointerPosition_; }
  /// How far the real mouse moved in this frame, also while the cursor is locked.
  Vector2 mouseMotion() const { return systemMouse_->delta(); }
  /// Wheel notches of this frame; up and right are positive.
  Vector2 wheel() const { return wheel_; }
  /// No longer than 1, and zero inside the dead zone; up and right are positive.
  Vector2 stick(Stick which) const { return sticks_.at(static_cast<int>(which)); }
  const std::vector<Touch>& touches() const { return touches_.touches(); }
  /// From the first touch until the player goes back to another device.
  bool touchInUse() const { return touchInUse_; }

  // The cursor. The two answers are what is in force, which is free and visible while the cursor is freed.

  CursorLock cursorLock() const { return cursorFreed_ ? CursorLock::None : cursorLock_; }
  bool cursorVisible() const { return cursorFreed_ || cursorVisible_; }
  void SetCursorLock(CursorLock lock);
  void SetCursorVisible(bool visible) { cursorVisible_ = visible; }
  /// For open menus: overrides lock and visibility without forgetting them, and keeps the mouse's buttons and motion
  /// from the named inputs.
  void SetCursorFreed(bool freed);
  bool cursorFreed() const { return cursorFreed_; }
  /// For open menus: while one is open, the keys, the gamepad's buttons and the sticks work it and feed only the names
  /// marked `inMenus`; a key still held as it closes feeds them again once it has been released.
  void SetMenuOpen(bool open);
  bool menuOpen() const { return menuOpen_; }
  /// Whether a key, mouse button or gamepad button is the menu's: while one is open, and until released when it was
  /// held as that closed.
  bool KeyWorksMenu(KeyCode key) const {
    return menuOpen_ || std::find(keysHeldFromMenu_.begin(), keysHeldFromMenu_.end(), key) != keysHeldFromMenu_.end();
  }
  /// Moves the system's pointer, even while its mouse is disabled.
  void WarpPointer(Vector2 position);
  /// For the window: where its pointer has been asked to go since the last call.
  std::optional<Vector2> TakePointerWarp() { return std::exchange(pointerWarp_, std::nullopt); }

  // Devices. A keyboard and the system's mouse are listed from the start.

  const std::vector<std::shared_ptr<InputDevice>>& devices() const { return devices_; }
  int CountDevices(DeviceKind kind) const;
  /// The first native mouse of the list; null when there is none.
  std::shared_ptr<MouseDevice> FindNativeMouse() const;
  /// The device that the window, `MovePointer` and the mouse keys feed.
  MouseDevice& systemMouse() const { return *systemMouse_; }
  /// Does nothing for a device that is listed already. A removed one can be added again.
  void AddDevice(std::shared_ptr<InputDevice> device);
  void RemoveDevice(const InputDevice& device);

  /// The input system's clock: unscaled seconds at the last sample.
  double time() const { return time_; }
  /// Raised after each sample and its actions. Keys, names and mice fed from here still count for this frame.
  Event<> onAfterUpdate;

  // Feeding. All of it counts from the next sample.

  void SetKey(KeyCode key, bool down);
  void SetButton(std::string_view name, bool down);
  /// Holds until it is set again. Where devices feed the same name, the stronger push wins.
  void SetAxis(std::string_view name, float value);
  /// Added to the axis for one frame, as the motion of a mouse is.
  void AddToAxis(std::string_view name, float amount);
  void MovePointer(Vector2 position) { systemMouse_->SetPosition(position); }
  /// Takes the raw deflection.
  void SetStick(Stick which, Vector2 deflection);
  /// Puts a finger down or moves it.
  void SetTouch(FingerId finger, Vector2 position);
  /// Puts a finger down afresh: one still down under its number, whose lift was lost, ends first where it was.
  void LandTouch(FingerId finger, Vector2 position);
  void EndTouch(FingerId finger, Vector2 position) { touches_.Feed(finger, position, true); }
  /// Ends every finger still down where it was, cancelled, as for a window that no longer hears their lifts.
  void EndAllTouches() { touches_.LiftAll(); }
  void SetTouchInUse(bool inUse) { touchInUse_ = inUse; }

 private:
  friend class InputAction;

  const ButtonState& KeyState(KeyCode key) const {
    const int code = static_cast<int>(key);
    return keys_[code > 0 && code < kKeyCodeLimit ? code : 0];
  }
  void Update();
  void BeginFrame();
  void SampleTouches();
  void SampleMice();
  void SampleKeysAndNames();
  void UpdateActions();
  void CentreLockedPointer();

  std::array<ButtonState, kKeyCodeLimit> keys_;
  std::vector<KeyCode> usedKeys_;          // only these need sampling
  std::vector<KeyCode> keysHeldFromMenu_;  // held as the last menu closed, until released
  std::unique_ptr<NamedInputs> names_;
  TouchTracker touches_;
  std::array<Vector2, 2> sticks_;
  std::array<Vector2, 2> fedSticks_;
  std::vector<std::shared_ptr<InputDevice>> devices_;
  std::vector<MouseDevice*> mice_;  // those of `devices_`
  std::shared_ptr<MouseDevice> systemMouse_;
  std::vector<std::weak_ptr<InputAction>> actions_;
  std::optional<Vector2> pointerWarp_;
  Vector2 pointerPosition_;
  Vector2 wheel_;
  double time_ = 0;
  CursorLock cursorLock_ = CursorLock::None;
  bool cursorVisible_ = true;
  bool cursorFreed_ = false;
  bool menuOpen_ = false;
  bool anyKeyHeld_ = false;
  bool touchInUse_ = false;
};

}  // namespace engine

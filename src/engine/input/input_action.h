#pragma once

#include <memory>
#include <string>

#include "engine/assets/asset.h"
#include "engine/core/event.h"
#include "engine/core/vector.h"

namespace engine {

class Input;

/// The names of the input map that an action listens to: a button, two axes, or both.
struct InputActionNames {
  SETTINGS_OF(InputActionNames);
  SETTING(std::string, button);
  SETTING(std::string, xAxis);
  SETTING(std::string, yAxis);
};

/// A button or a two-axis value that can be switched on and off and tells its listeners when it is in use.
/// It is updated with each input sample, before `Input::onAfterUpdate`.
class InputAction {
 public:
  /// The new action is disabled.
  static std::shared_ptr<InputAction> Create(InputActionNames names);

  bool enabled() const { return enabled_; }
  void Enable() { enabled_ = true; }
  /// An action that is in use is cancelled at once.
  void Disable();

  /// False and zero while it is disabled.
  bool pressed() const { return pressed_; }
  Vector2 value() const { return value_; }

  /// Raised when the button goes down or the axes leave zero, and when that ends.
  Event<const InputAction&> onStarted;
  Event<const InputAction&> onCancelled;

 private:
  friend class Input;

  explicit InputAction(InputActionNames names) : names_(std::move(names)) {}
  bool inUse() const { return pressed_ || value_ != Vector2(); }
  void Update(const Input& input);
  void SetState(bool pressed, Vector2 value);

  InputActionNames names_;
  Vector2 value_;
  bool pressed_ = false;
  bool enabled_ = false;
};

/// An action in a file of its own, shared by all who refer to it.
class InputActionAsset : public Asset, public InputActionNames {
 public:
  SETTINGS_OF(InputActionAsset, InputActionNames);

  InputAction& action();

 private:
  std::shared_ptr<InputAction> action_;
};

/// The type for a setting that holds an action: none, one defined inline ({"button": "CursorClick"}), or a reference
/// to an action asset ({"asset": "Input/Click"}).
struct InputActionSetting : InputActionNames {
  SETTINGS_OF(InputActionSetting, InputActionNames);
  SETTING(Handle<InputActionAsset>, asset);

  bool isReference() const { return static_cast<bool>(asset); }
  /// Null when nothing is set. An inline action is made on first use, from the names at that time.
  InputAction* action();

 private:
  std::shared_ptr<InputAction> inlineAction_;
};

}  // namespace engine

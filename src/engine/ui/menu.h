#pragma once

#include <vector>

#include "engine/core/color.h"
#include "engine/core/vector.h"
#include "engine/scene/component.h"
#include "engine/ui/layout.h"

namespace engine {

class Button;

/// Lets keys and the gamepad work the buttons below its object, and frees the cursor while it is shown. Of several
/// menus the topmost has the say. Buttons outside a menu, such as those of the HUD, never get the movement keys.
class Menu final : public Component {
 public:
  SETTINGS_OF(Menu);
  SETTING(Handle<Button>, firstButton);  // selected when it opens; by default the first that is usable
  SETTING(float, submitDelay);           // unscaled seconds after opening in which a key from the fight does nothing
  SETTING(Color, highlightColor, 1, 0.86F, 0.45F, 1);
};

/// The service that moves the selection in the open menu and clicks buttons by key.
class MenuNavigation {
 public:
  Handle<Menu> menu() const { return menu_; }
  Handle<Button> selected() const { return selected_; }
  /// The selection while it is marked: from a key or gamepad press until the pointer is used.
  Handle<Button> highlighted() const;
  /// Takes only a usable button of the open menu.
  void Select(Button& button);

  /// Once a frame, after the pointer events.
  void Update();

 private:
  Handle<Menu> FindTopmost();
  void Open(const Handle<Menu>& menu);
  bool HearsKeys(const Handle<Button>& button) const;
  bool CanSelect(const Handle<Button>& button) const { return menu_ && HearsKeys(button); }
  /// Whether it had to replace or drop a selection that was no longer usable.
  bool KeepSelectionUsable();
  void NoteDeviceInUse();
  Vector2 TakeStep();
  void Move(Vector2 direction);
  Handle<Button> FindByShortcut() const;

  Handle<Menu> menu_;
  Handle<Button> selected_;
  bool hadSelection_ = false;  // a destroyed button's handle reads as none
  bool highlighting_ = false;
  float openedAt_ = 0;
  Vector2 heldDirection_;
  float repeatAt_ = 0;
  Vector2 pointerPosition_;
  std::vector<PlacedObject> placed_;
};

}  // namespace engine

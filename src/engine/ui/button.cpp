/*
 * Turns pointer events into clicks and into the hovered and pressed flags, from which tint() picks
 * a colour.
 */
#include "engine/ui/button.h"

#include "engine/scene/component_type.h"
#include "engine/scene/world.h"
#include "engine/ui/menu.h"

namespace engine {

REGISTER_COMPONENT(Button);

void Button::Click() {
  if (!usable()) return;
  Invoke(onClick);
  clicked.Raise();
}

Color Button::tint() const {
  if (!live()) return Color::White();
  if (!interactable) return disabledTint;
  // A press that slides off the button loses this tint and regains it on return, as pressed_ lasts
  // until OnPointerUp or OnDisable.
  if (pressed_ && hovered_) return pressedTint;
  return hovered_ || World::Service<MenuNavigation>().highlighted() == this ? hoverTint : Color::White();
}

// Without this, a button disabled under the pointer would come back still tinted.
void Button::OnDisable() { hovered_ = pressed_ = false; }

void Button::OnPointerEnter(const PointerEvent& /*event*/) { hovered_ = true; }

void Button::OnPointerExit(const PointerEvent& /*event*/) { hovered_ = false; }

void Button::OnPointerDown(const PointerEvent& /*event*/) {
  hovered_ = pressed_ = true;
  World::Service<MenuNavigation>().Select(*this);
}

void Button::OnPointerUp(const PointerEvent& /*event*/) { pressed_ = false; }

void Button::OnPointerClick(const PointerEvent& /*event*/) { Click(); }

}  // namespace engine

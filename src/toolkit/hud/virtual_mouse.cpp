#include "toolkit/hud/virtual_mouse.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/scene/component_type.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace tarq {

namespace {

using engine::InputAction;
using engine::MouseButton;

constexpr float kRestingHeightDivisor = 1.7F;

engine::Input& Devices() { return World::Service<engine::Input>(); }

void Switch(Tarq_VirtualMouse::Action& setting, bool enabled) {
  InputAction* action = setting.action();
  if (action == nullptr) return;
  if (enabled) {
    action->Enable();
  } else {
    action->Disable();
  }
}

}  // namespace

REGISTER_COMPONENT(Tarq_VirtualMouse);

void Tarq_VirtualMouse::OnEnable() {
  if (m_CursorMode == CursorMode::HardwareCursorIfAvailable) TryEnableHardwareCursor();
  if (!m_VirtualMouse) m_VirtualMouse = std::make_shared<engine::MouseDevice>("VirtualMouse");
  Devices().AddDevice(m_VirtualMouse);
  m_ScreenSize = World::Service<engine::Screen>().size();
  if (m_CursorTransform) {
    m_VirtualMouse->SetPosition(GetVirtualMousePosition());
    if (m_SystemMouse) Devices().WarpPointer(GetVirtualMousePosition());
    TryFindCanvas();
  }
  Devices().onAfterUpdate.Subscribe(*this, [this] { OnAfterInputUpdate(); });
  ListenToButtons();
  SwitchActions(true);
}

void Tarq_VirtualMouse::OnDisable() {
  Devices().RemoveDevice(*m_VirtualMouse);
  ReleaseSystemMouse();
  Devices().onAfterUpdate.Unsubscribe(*this);
  SwitchActions(false);
  StopListeningToButtons();
  m_LastTime = 0;
  m_LastStickValue = {};
}

void Tarq_VirtualMouse::OnFrame() {
  if (!m_CursorGraphic) return;
  const bool hidden = !Devices().cursorVisible();
  // With the real mouse taken over the graphic is off for good, and cannot tell that the cursor has come back.
  const bool wasHidden = m_SystemMouse ? cursorWasHidden : !m_CursorGraphic->enabled();
  if (wasHidden && !hidden) ResetMousePosition();
  ShowGraphic(!hidden && !m_SystemMouse);
  cursorWasHidden = hidden;
}

void Tarq_VirtualMouse::ResetMousePosition() {
  const auto& screen = World::Service<engine::Screen>();
  const int middle = screen.width() / 2;
  const Vector2 position(static_cast<float>(middle), screen.size().y / kRestingHeightDivisor);
  if (m_SystemMouse) Devices().WarpPointer(position);
  if (m_VirtualMouse) m_VirtualMouse->SetPosition(position);
  if (m_CursorTransform) m_CursorTransform->SetScreenPosition(position);
}

Vector2 Tarq_VirtualMouse::GetVirtualMousePosition() const {
  return m_CursorTransform ? m_CursorTransform->screenPosition() : Vector2();
}

void Tarq_VirtualMouse::SetCursorMode(CursorMode mode) {
  if (mode == m_CursorMode) return;
  m_CursorMode = mode;
  if (mode == CursorMode::SoftwareCursor) {
    ReleaseSystemMouse();
    ShowGraphic(true);
  } else if (live()) {
    TryEnableHardwareCursor();
  }
}

void Tarq_VirtualMouse::SetCursorGraphic(Handle<Graphic> graphic) {
  m_CursorGraphic = std::move(graphic);
  TryFindCanvas();
}

void Tarq_VirtualMouse::SetAction(Action& slot, Action action) {
  const bool handsOn = !slot.isReference() && slot.action() != nullptr && slot.action()->enabled();
  // Still listening, so that a mouse button which the old action holds is let go.
  if (handsOn) Switch(slot, false);
  StopListeningToButtons();
  slot = std::move(action);
  if (live()) ListenToButtons();
  if (handsOn && !slot.isReference()) Switch(slot, true);
}

std::array<Tarq_VirtualMouse::Action*, engine::kMouseButtonCount> Tarq_VirtualMouse::ButtonActions() {
  return {&m_LeftButtonAction, &m_RightButtonAction, &m_MiddleButtonAction, &m_ForwardButtonAction,
          &m_BackButtonAction};
}

void Tarq_VirtualMouse::ListenToButtons() {
  int number = 0;
  for (Action* setting : ButtonActions()) {
    const auto button = static_cast<MouseButton>(number++);
    InputAction* action = setting->action();
    if (action == nullptr) continue;
    const auto press = [this, button](const InputAction& source) { OnButtonActionTriggered(button, source); };
    action->onStarted.Subscribe(*this, press);
    action->onCancelled.Subscribe(*this, press);
  }
}

void Tarq_VirtualMouse::StopListeningToButtons() {
  for (Action* setting : ButtonActions()) {
    InputAction* action = setting->action();
    if (action == nullptr) continue;
    action->onStarted.Unsubscribe(*this);
    action->onCancelled.Unsubscribe(*this);
  }
}

void Tarq_VirtualMouse::SwitchActions(bool enabled) {
  Switch(m_StickAction, enabled);
  Switch(m_ScrollWheelAction, enabled);
  for (Action* setting : ButtonActions()) Switch(*setting, enabled);
}

// The real mouse moves the one pointer as well, and may have left it elsewhere: a button of this mouse works where its
// cursor is, as a real mouse's button works where that mouse is.
void Tarq_VirtualMouse::OnButtonActionTriggered(MouseButton button, const InputAction& action) {
  m_VirtualMouse->SetPosition(m_VirtualMouse->position());
  m_VirtualMouse->SetPressed(button, action.pressed());
}

void Tarq_VirtualMouse::TryEnableHardwareCursor() {
  m_SystemMouse = Devices().FindNativeMouse();
  ShowGraphic(!m_SystemMouse);
  if (!m_SystemMouse) return;
  m_SystemMouse->SetEnabled(false);
  if (m_VirtualMouse) Devices().WarpPointer(m_VirtualMouse->position());
}

void Tarq_VirtualMouse::ReleaseSystemMouse() {
  if (m_SystemMouse) m_SystemMouse->SetEnabled(true);
  m_SystemMouse = nullptr;
}

void Tarq_VirtualMouse::TryFindCanvas() { m_Canvas = m_CursorGraphic ? m_CursorGraphic->canvas() : nullptr; }

void Tarq_VirtualMouse::ShowGraphic(bool shown) {
  if (m_CursorGraphic) m_CursorGraphic->SetEnabled(shown);
}

void Tarq_VirtualMouse::OnAfterInputUpdate() {
  FollowScreenSize();
  const InputAction* stick = m_StickAction.action();
  if (stick == nullptr) return;
  UpdateMotion(stick->value());
  const InputAction* wheel = m_ScrollWheelAction.action();
  if (wheel == nullptr) return;
  // A speed that is no number or infinite gives a scroll that is no number, even from an untouched wheel, and that
  // would drown the scroll of every other mouse.
  const Vector2 scroll = wheel->value() * m_ScrollSpeed;
  if (std::isfinite(scroll.x) && std::isfinite(scroll.y)) m_VirtualMouse->AddScroll(scroll);
}

// A screen that changes its size, as a phone turned over does, moves the anchored cursor away from the pointer and may
// leave the pointer beyond its edges, where it clicks nothing that the cursor is seen over.
void Tarq_VirtualMouse::FollowScreenSize() {
  const Vector2 size = World::Service<engine::Screen>().size();
  if (size == m_ScreenSize) return;
  m_ScreenSize = size;
  const Vector2 position = m_VirtualMouse->position();
  const Vector2 kept = KeptInCanvas(position);
  if (kept != position) return PlacePointer(kept);
  // Still on the screen, the pointer stays with whichever device moved it last.
  if (!m_SystemMouse && m_CursorTransform) m_CursorTransform->SetScreenPosition(position);
}

void Tarq_VirtualMouse::UpdateMotion(Vector2 stick) {
  if (engine::Approximately(stick.x, 0) && engine::Approximately(stick.y, 0)) {
    m_LastTime = 0;
    m_LastStickValue = {};
    return;
  }

  const double now = Devices().time();
  if (m_LastStickValue == Vector2()) m_LastTime = now;
  const Vector2 delta = stick * m_CursorSpeed * static_cast<float>(now - m_LastTime);
  m_LastStickValue = stick;
  m_LastTime = now;
  // A speed or a stick that is no number would carry into every later position, the layout's and the pointer's.
  if (!std::isfinite(delta.x) || !std::isfinite(delta.y)) return;

  PlacePointer(KeptInCanvas(m_VirtualMouse->position() + delta));
  m_VirtualMouse->AddDelta(delta);
}

Vector2 Tarq_VirtualMouse::KeptInCanvas(Vector2 position) const {
  if (!m_Canvas) return position;
  const engine::Rect area = m_Canvas->pixelRect();
  return {engine::Clamp(position.x, area.x, area.max().x), engine::Clamp(position.y, area.y, area.max().y)};
}

void Tarq_VirtualMouse::PlacePointer(Vector2 position) {
  m_VirtualMouse->SetPosition(position);
  if (m_SystemMouse) {
    Devices().WarpPointer(position);
  } else if (m_CursorTransform) {
    m_CursorTransform->SetScreenPosition(position);
  }
}

}  // namespace tarq

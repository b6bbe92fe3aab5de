#include "engine/input/named_inputs.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/input/input.h"

namespace engine {
namespace {

// A freed cursor is working a menu, so meanwhile the mouse neither turns the camera nor attacks. An open menu has the
// keys and the sticks too: those that move and click its selection also walk and jump, so the game must not hear them.
// A key or mouse button held as the menu closed stays the menu's until it is let go.

bool Counts(const Input& input, KeyCode key, bool hearsMenus) {
  if (!input.IsKeyHeld(key)) return false;
  const bool isMouseButton = key >= KeyCode::Mouse0 && key <= KeyCode::Mouse4;
  if (isMouseButton && input.cursorFreed()) return false;
  return hearsMenus || !input.KeyWorksMenu(key);
}

bool IsAnyHeld(const Input& input, const std::vector<KeyCode>& keys, bool hearsMenus) {
  return std::any_of(keys.begin(), keys.end(), [&](KeyCode key) { return Counts(input, key, hearsMenus); });
}

float ReadControl(const Input& input, AnalogControl control, bool hearsMenus) {
  const Vector2 mouseMotion = input.cursorFreed() ? Vector2() : input.mouseMotion();
  // The wheel scrolls an open menu, and must neither zoom nor change weapons behind it.
  const bool counts = hearsMenus || !input.menuOpen();
  switch (control) {
    case AnalogControl::LeftStickX: return counts ? input.stick(Stick::Left).x : 0;
    case AnalogControl::LeftStickY: return counts ? input.stick(Stick::Left).y : 0;
    case AnalogControl::RightStickX: return counts ? input.stick(Stick::Right).x : 0;
    case AnalogControl::RightStickY: return counts ? input.stick(Stick::Right).y : 0;
    case AnalogControl::MouseX: return mouseMotion.x;
    case AnalogControl::MouseY: return mouseMotion.y;
    case AnalogControl::Wheel: return counts ? input.wheel().y : 0;
  }
  return 0;
}

float Stronger(float a, float b) { return std::abs(b) > std::abs(a) ? b : a; }

}  // namespace

void NamedInputs::Bind(const InputMap& map) {
  for (const InputBinding& binding : map.bindings) entries_[binding.name].binding = binding;
}

NamedInputs::Reading NamedInputs::Read(std::string_view name) const {
  const auto found = name.empty() ? entries_.end() : entries_.find(name);
  return found != entries_.end() ? found->second.reading : Reading();
}

NamedInputs::Reading NamedInputs::ReadForInterface(std::string_view name) const {
  const auto found = name.empty() ? entries_.end() : entries_.find(name);
  return found != entries_.end() ? found->second.interfaceReading : Reading();
}

NamedInputs::Entry* NamedInputs::Define(std::string_view name) {
  return name.empty() ? nullptr : &entries_[std::string(name)];
}

void NamedInputs::SetButton(std::string_view name, bool down) {
  if (Entry* entry = Define(name)) entry->fedButton.Feed(down);
}

void NamedInputs::SetAxis(std::string_view name, float value) {
  if (Entry* entry = Define(name)) entry->fedAxis = value;
}

void NamedInputs::AddToAxis(std::string_view name, float amount) {
  if (Entry* entry = Define(name)) entry->waitingAmount += amount;
}

void NamedInputs::BeginFrame() {
  for (auto& [name, entry] : entries_) {
    entry.reading.button.BeginFrame();
    entry.interfaceReading.button.BeginFrame();
    entry.fedButton.BeginFrame();
    entry.frameAmount = 0;
  }
}

void NamedInputs::Sample(const Input& input) {
  anyButtonHeld_ = false;
  for (auto& [name, entry] : entries_) {
    entry.Sample(input);
    anyButtonHeld_ = anyButtonHeld_ || entry.interfaceReading.button.held();
  }
}

void NamedInputs::Entry::Sample(const Input& input) {
  fedButton.Sample();
  frameAmount += std::exchange(waitingAmount, 0);
  SampleInto(interfaceReading, input, true);
  SampleInto(reading, input, binding.inMenus);
}

void NamedInputs::Entry::SampleInto(Reading& into, const Input& input, bool hearsMenus) const {
  into.button.Set(fedButton.held() || IsAnyHeld(input, binding.keys, hearsMenus));

  const float keyPush =
      (into.button.held() ? 1.0F : 0.0F) - (IsAnyHeld(input, binding.negativeKeys, hearsMenus) ? 1.0F : 0.0F);
  float push = Stronger(keyPush, fedAxis);
  for (const AnalogBinding& analog : binding.analog) {
    const float scale = analog.scale * (analog.perSecond ? Time::unscaledFrameTime() : 1);
    push = Stronger(push, ReadControl(input, analog.control, hearsMenus) * scale);
  }
  into.value = push + frameAmount;
}

}  // namespace engine

/*
 * Gathers what keys, mice, sticks, fingers and named inputs were fed between frames and turns it
 * into the state that the queries read. Feeding leaves values waiting until Update, scheduled in
 * the Input phase, takes them over. Its order matters: mice write the mouse keys, names read keys,
 * sticks and motion, and actions read names. After the listeners of onAfterUpdate, mice, keys and
 * names are sampled again without a new BeginFrame, so what was fed there adds to the same frame.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <utility>

#include "engine/assets/resources.h"
#include "engine/input/input_action.h"
#include "engine/input/named_inputs.h"
#include "engine/platform/screen.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

/// A stick at rest reads up to about this much.
constexpr float kDeadZone = 0.2F;

// Button numbers are added to this, so Mouse0 to Mouse4 must be consecutive and in the order of
// MouseButton.
constexpr int kFirstMouseKey = static_cast<int>(KeyCode::Mouse0);

}  // namespace

Input::Input() : names_(std::make_unique<NamedInputs>()), systemMouse_(std::make_shared<MouseDevice>("Mouse", true)) {
  if (const Handle<InputMap> map = Resources::Load<InputMap>("Input/InputMap")) names_->Bind(*map);
  // SetKey does not list mouse keys. Unlisted, they would miss BeginFrame, anyKeyHeld and the
  // search for held keys in SetMenuOpen.
  for (int button = 0; button < kMouseButtonCount; ++button) {
    usedKeys_.push_back(static_cast<KeyCode>(kFirstMouseKey + button));
  }
  AddDevice(std::make_shared<InputDevice>(DeviceKind::Keyboard, "Keyboard", true));
  AddDevice(systemMouse_);
  World::Current().Schedule(FramePhase::Input, [this] { Update(); });
}

// Defaulted here because the header only declares NamedInputs, and the unique_ptr needs the whole
// type to delete it.
Input::~Input() = default;

bool Input::IsKnown(std::string_view name) const { return names_->IsKnown(name); }
float Input::Axis(std::string_view name) const { return names_->Read(name).value; }
bool Input::IsButtonHeld(std::string_view name) const { return names_->Read(name).button.held(); }
bool Input::ButtonWentDown(std::string_view name) const { return names_->Read(name).button.wentDown(); }
bool Input::ButtonWentUp(std::string_view name) const { return names_->Read(name).button.wentUp(); }
float Input::InterfaceAxis(std::string_view name) const { return names_->ReadForInterface(name).value; }
bool Input::IsInterfaceButtonHeld(std::string_view name) const { return names_->ReadForInterface(name).button.held(); }

void Input::SetCursorLock(CursorLock lock) {
  if (std::exchange(cursorLock_, lock) != lock) CentreLockedPointer();
}

void Input::SetCursorFreed(bool freed) {
  if (std::exchange(cursorFreed_, freed) != freed) CentreLockedPointer();
}

void Input::SetMenuOpen(bool open) {
  if (std::exchange(menuOpen_, open) == open || open) return;
  // The press that worked the menu last must not also work the game once the menu has gone. A click that closes it
  // has been let go already, but a key, a timer or code may close it under a held mouse button too.
  for (const KeyCode key : usedKeys_) {
    if (IsKeyHeld(key)) keysHeldFromMenu_.push_back(key);
  }
}

// While the cursor is freed cursorLock() answers None, so a lock set meanwhile moves nothing until
// SetCursorFreed(false) comes here. A screen of 1920 by 1080 gives (960, 540).
void Input::CentreLockedPointer() {
  if (cursorLock() == CursorLock::Locked) WarpPointer(World::Service<Screen>().size() / 2);
}

void Input::WarpPointer(Vector2 position) {
  pointerWarp_ = position;
  // Written directly, because SetPosition drops what a disabled mouse is told.
  systemMouse_->position_ = position;
  systemMouse_->moved_ = true;
}

int Input::CountDevices(DeviceKind kind) const {
  const auto isOfKind = [kind](const auto& device) { return device->kind() == kind; };
  return static_cast<int>(std::count_if(devices_.begin(), devices_.end(), isOfKind));
}

std::shared_ptr<MouseDevice> Input::FindNativeMouse() const {
  for (const auto& device : devices_) {
    if (auto mouse = std::dynamic_pointer_cast<MouseDevice>(device); mouse && mouse->native()) return mouse;
  }
  return nullptr;
}

void Input::AddDevice(std::shared_ptr<InputDevice> device) {
  // Listed twice, a mouse would add its wheel twice, and RemoveDevice would leave one of its bare
  // pointers in mice_.
  if (std::find(devices_.begin(), devices_.end(), device) != devices_.end()) return;
  if (auto* mouse = dynamic_cast<MouseDevice*>(device.get())) mice_.push_back(mouse);
  devices_.push_back(std::move(device));
}

void Input::RemoveDevice(const InputDevice& device) {
  // The system mouse lives on in systemMouse_ after its removal but is no longer sampled, so
  // without this clearing mouseMotion() would keep answering its last motion.
  if (const auto mouse = std::find(mice_.begin(), mice_.end(), &device); mouse != mice_.end()) {
    (*mouse)->ReleaseButtons();
    (*mouse)->BeginFrame();
    mice_.erase(mouse);
  }
  std::erase_if(devices_, [&](const auto& listed) { return listed.get() == &device; });
}

void Input::SetKey(KeyCode key, bool down) {
  const int code = static_cast<int>(key);
  if (key >= KeyCode::Mouse0 && key <= KeyCode::Mouse4) {
    systemMouse_->SetPressed(static_cast<MouseButton>(code - kFirstMouseKey), down);
  } else if (code > 0 && code < kKeyCodeLimit) {
    // Slot 0 is never fed, as KeyState answers with it for numbers out of range.
    if (std::find(usedKeys_.begin(), usedKeys_.end(), key) == usedKeys_.end()) usedKeys_.push_back(key);
    keys_[code].Feed(down);
  }
}

void Input::SetButton(std::string_view name, bool down) { names_->SetButton(name, down); }
void Input::SetAxis(std::string_view name, float value) { names_->SetAxis(name, value); }
void Input::AddToAxis(std::string_view name, float amount) { names_->AddToAxis(name, amount); }

void Input::SetStick(Stick which, Vector2 deflection) {
  // Rescales the length so that the push starts from zero at the edge of the dead zone: 0.6
  // becomes (0.6 - 0.2) / (1 - 0.2) = 0.5, in the same direction.
  fedSticks_.at(static_cast<int>(which)) = deflection.Normalized() * InverseLerp(kDeadZone, 1, deflection.Length());
}

void Input::SetTouch(FingerId finger, Vector2 position) {
  touches_.Feed(finger, position, false);
  touchInUse_ = true;
}

void Input::LandTouch(FingerId finger, Vector2 position) {
  touches_.Land(finger, position);
  touchInUse_ = true;
}

void Input::Update() {
  BeginFrame();
  SampleMice();
  SampleTouches();
  SampleKeysAndNames();
  UpdateActions();
  if (onAfterUpdate.empty()) return;
  onAfterUpdate.Raise();
  SampleMice();
  SampleKeysAndNames();
}

void Input::BeginFrame() {
  time_ = Time::clock().unscaledTime;
  sticks_ = fedSticks_;
  for (const KeyCode key : usedKeys_) keys_[static_cast<int>(key)].BeginFrame();
  for (MouseDevice* mouse : mice_) mouse->BeginFrame();
  names_->BeginFrame();
}

void Input::SampleTouches() {
  touches_.Sample();
  for (const Touch& touch : touches()) {
    // A resting finger leaves the pointer to the mouse. Touches are sampled after mice, so a
    // finger wins when both moved.
    if (touch.began || touch.delta != Vector2()) pointerPosition_ = touch.position;
  }
}

void Input::SampleMice() {
  // Rebuilt from zero because scroll() already holds the whole frame: one notch, then another from
  // a listener, makes 2 in the second run, not 3.
  wheel_ = {};
  for (MouseDevice* mouse : mice_) {
    if (mouse->Sample()) pointerPosition_ = mouse->position();
    wheel_ += mouse->scroll();
  }
  for (int button = 0; button < kMouseButtonCount; ++button) {
    const auto isPressed = [button](MouseDevice* mouse) { return mouse->IsPressed(static_cast<MouseButton>(button)); };
    // If two mice hold the left button and one lets go, Mouse0 stays held.
    keys_[kFirstMouseKey + button].Set(std::any_of(mice_.begin(), mice_.end(), isPressed));
  }
}

void Input::SampleKeysAndNames() {
  for (const KeyCode key : usedKeys_) keys_[static_cast<int>(key)].Sample();
  // Without this a key held as a menu closed would stay the menu's for good.
  std::erase_if(keysHeldFromMenu_, [this](KeyCode key) { return !IsKeyHeld(key); });
  names_->Sample(*this);
  anyKeyHeld_ = names_->anyButtonHeld() ||
                std::any_of(usedKeys_.begin(), usedKeys_.end(), [this](KeyCode key) { return IsKeyHeld(key); });
}

void Input::UpdateActions() {
  std::erase_if(actions_, [](const auto& action) { return action.expired(); });
  // By index: a listener may make another action.
  for (std::size_t i = 0; i < actions_.size(); ++i) {
    // The lock keeps the action alive while its listeners run, even if they drop the last other
    // owner.
    if (const std::shared_ptr<InputAction> action = actions_[i].lock()) action->Update(*this);
  }
}

}  // namespace engine

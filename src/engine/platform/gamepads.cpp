/*
 * Turns SDL's controller events into the keys and sticks of the one shared input. What a pad does
 * is first recorded for that pad and then combined over all of them, so a release on one does not
 * cancel what another holds. Events find their pad by its instance id, and those with an unknown
 * id are dropped, so a pad must be connected before its buttons and axes count.
 */
#include "engine/platform/gamepads.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/sdl_keys.h"

namespace engine {
namespace {

/// A trigger goes down and comes up at different depths, so that it does not flutter at either.
constexpr float kTriggerDown = 0.5F;
constexpr float kTriggerUp = 0.4F;

// The range is lopsided: 32767 gives 1, but -32768 gives slightly less than -1.
float Deflection(Sint16 value) { return static_cast<float>(value) / SDL_JOYSTICK_AXIS_MAX; }

// SDL counts y downwards, so it is negated to make a push up positive.
Vector2 ReadStick(SDL_GameController* controller, SDL_GameControllerAxis x, SDL_GameControllerAxis y) {
  return {Deflection(SDL_GameControllerGetAxis(controller, x)), -Deflection(SDL_GameControllerGetAxis(controller, y))};
}

}  // namespace

Gamepads::Gamepads() {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) Log::Warning("gamepads are not available: {}", SDL_GetError());
}

Gamepads::~Gamepads() {
  for (const auto& [id, gamepad] : connected_) SDL_GameControllerClose(gamepad.controller);
  // SDL counts the starts of a subsystem, so this takes back only the constructor's own; it is
  // skipped if gamepads never started.
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Gamepads::Translate(const SDL_Event& event, Input& input) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: return Connect(event.cdevice.which, input);
    case SDL_CONTROLLERDEVICEREMOVED: return Disconnect(event.cdevice.which, input);
    case SDL_CONTROLLERAXISMOTION: return MoveAxis(event.caxis, input);
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: return PressButton(event.cbutton, input);
    default: return;
  }
}

void Gamepads::Connect(int deviceIndex, Input& input) {
  // An added event carries a place in SDL's device list, which shifts as devices come and go. The
  // other events carry the instance id, so that is what the map is keyed by.
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  // A pad that is reported twice keeps its open controller and the keys it holds.
  if (connected_.contains(id)) return;
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (controller == nullptr) return Log::Warning("a gamepad cannot be used: {}", SDL_GetError());
  const auto device = std::make_shared<InputDevice>(DeviceKind::Gamepad, "Gamepad", true);
  connected_[id] = {controller, device, {}, {}};
  input.AddDevice(device);
}

void Gamepads::Disconnect(SDL_JoystickID id, Input& input) {
  // The pad leaves the map first, so that the sticks and keys worked out below no longer count it.
  // The extracted node keeps its device and controller at hand until both are released.
  const auto gamepad = connected_.extract(id);
  if (!gamepad) return;
  input.RemoveDevice(*gamepad.mapped().device);
  SDL_GameControllerClose(gamepad.mapped().controller);

  // Pulling the plug must not leave the hero running, but what the other pads hold stays held.
  FeedStick(Stick::Left, input);
  FeedStick(Stick::Right, input);
  // This walks the codes by number, so the gamepad keys must stay together in `KeyCode`, between
  // these two.
  for (int key = static_cast<int>(KeyCode::GamepadSouth); key <= static_cast<int>(KeyCode::GamepadRight); ++key) {
    input.SetKey(static_cast<KeyCode>(key), IsHeldByAny(static_cast<KeyCode>(key)));
  }
}

void Gamepads::MoveAxis(const SDL_ControllerAxisEvent& event, Input& input) {
  const auto found = connected_.find(event.which);
  if (found == connected_.end()) return;
  Gamepad& gamepad = found->second;
  SDL_GameController* controller = gamepad.controller;
  switch (event.axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
    case SDL_CONTROLLER_AXIS_LEFTY:
      // An event tells of one axis only, so both are read from the controller to get the whole
      // deflection.
      return MoveStick(gamepad, Stick::Left,
                       ReadStick(controller, SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY), input);
    case SDL_CONTROLLER_AXIS_RIGHTX:
    case SDL_CONTROLLER_AXIS_RIGHTY:
      return MoveStick(gamepad, Stick::Right,
                       ReadStick(controller, SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY), input);
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      return MoveTrigger(gamepad, KeyCode::GamepadLeftTrigger, Deflection(event.value), input);
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      return MoveTrigger(gamepad, KeyCode::GamepadRightTrigger, Deflection(event.value), input);
    default: return;
  }
}

void Gamepads::PressButton(const SDL_ControllerButtonEvent& event, Input& input) {
  const auto gamepad = connected_.find(event.which);
  if (gamepad == connected_.end()) return;
  Hold(gamepad->second, KeyOfGamepadButton(event.button), event.type == SDL_CONTROLLERBUTTONDOWN, input);
}

void Gamepads::MoveTrigger(Gamepad& gamepad, KeyCode trigger, float depth, Input& input) const {
  // Between the two depths nothing changes: a trigger pulled from rest to 0.45 stays up, and one
  // eased from 0.6 to 0.45 stays down.
  if (depth >= kTriggerDown || depth <= kTriggerUp) Hold(gamepad, trigger, depth >= kTriggerDown, input);
}

void Gamepads::MoveStick(Gamepad& gamepad, Stick which, Vector2 deflection, Input& input) const {
  // `Stick` serves as the index, so its values must be 0 and 1; `at` throws on others.
  gamepad.sticks.at(static_cast<int>(which)) = deflection;
  FeedStick(which, input);
}

void Gamepads::Hold(Gamepad& gamepad, KeyCode key, bool down, Input& input) const {
  if (key == KeyCode::None) return;
  if (down) {
    gamepad.keysHeld.insert(key);
  } else {
    gamepad.keysHeld.erase(key);
  }
  // The key's state comes from all pads, not from `down`: if two pads hold the same button and one
  // lets go, it stays held.
  input.SetKey(key, IsHeldByAny(key));
}

void Gamepads::FeedStick(Stick which, Input& input) const {
  // The input's dead zone keeps the same order of lengths, so a resting pad's jitter never beats a push.
  Vector2 strongest;
  for (const auto& [id, gamepad] : connected_) {
    const Vector2 deflection = gamepad.sticks.at(static_cast<int>(which));
    // Lengths are compared, not single axes: (0.5, 0.5) has a square of 0.5 and beats (0.6, 0)
    // with 0.36. On a tie the pad with the lower id wins.
    if (deflection.SquaredLength() > strongest.SquaredLength()) strongest = deflection;
  }
  input.SetStick(which, strongest);
}

bool Gamepads::IsHeldByAny(KeyCode key) const {
  return std::any_of(connected_.begin(), connected_.end(),
                     [key](const auto& entry) { return entry.second.keysHeld.contains(key); });
}

}  // namespace engine

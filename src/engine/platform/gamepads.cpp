#include "engine/platform/gamepads.h"

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/sdl_keys.h"

namespace engine {
namespace {

/// A trigger goes down and comes up at different depths, so that it does not flutter at either.
constexpr float kTriggerDown = 0.5F;
constexpr float kTriggerUp = 0.4F;

float Deflection(Sint16 value) { return static_cast<float>(value) / SDL_JOYSTICK_AXIS_MAX; }

Vector2 ReadStick(SDL_GameController* controller, SDL_GameControllerAxis x, SDL_GameControllerAxis y) {
  return {Deflection(SDL_GameControllerGetAxis(controller, x)), -Deflection(SDL_GameControllerGetAxis(controller, y))};
}

void MoveTrigger(KeyCode trigger, float depth, Input& input) {
  if (depth >= kTriggerDown || depth <= kTriggerUp) input.SetKey(trigger, depth >= kTriggerDown);
}

}  // namespace

Gamepads::Gamepads() {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) Log::Warning("gamepads are not available: {}", SDL_GetError());
}

Gamepads::~Gamepads() {
  for (const auto& [id, gamepad] : connected_) SDL_GameControllerClose(gamepad.controller);
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Gamepads::Translate(const SDL_Event& event, Input& input) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: return Connect(event.cdevice.which, input);
    case SDL_CONTROLLERDEVICEREMOVED: return Disconnect(event.cdevice.which, input);
    case SDL_CONTROLLERAXISMOTION: return MoveAxis(event.caxis, input);
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      return input.SetKey(KeyOfGamepadButton(event.cbutton.button), event.type == SDL_CONTROLLERBUTTONDOWN);
    default: return;
  }
}

void Gamepads::Connect(int deviceIndex, Input& input) {
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  if (connected_.contains(id)) return;
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (controller == nullptr) return Log::Warning("a gamepad cannot be used: {}", SDL_GetError());
  const auto device = std::make_shared<InputDevice>(DeviceKind::Gamepad, "Gamepad", true);
  connected_[id] = {controller, device};
  input.AddDevice(device);
}

void Gamepads::Disconnect(SDL_JoystickID id, Input& input) {
  const auto gamepad = connected_.extract(id);
  if (!gamepad) return;
  input.RemoveDevice(*gamepad.mapped().device);
  SDL_GameControllerClose(gamepad.mapped().controller);

  // Pulling the plug must not leave the hero running.
  input.SetStick(Stick::Left, {});
  input.SetStick(Stick::Right, {});
  for (int key = static_cast<int>(KeyCode::GamepadSouth); key <= static_cast<int>(KeyCode::GamepadRight); ++key) {
    input.SetKey(static_cast<KeyCode>(key), false);
  }
}

void Gamepads::MoveAxis(const SDL_ControllerAxisEvent& event, Input& input) const {
  const auto gamepad = connected_.find(event.which);
  if (gamepad == connected_.end()) return;
  SDL_GameController* controller = gamepad->second.controller;
  switch (event.axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
    case SDL_CONTROLLER_AXIS_LEFTY:
      return input.SetStick(Stick::Left, ReadStick(controller, SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY));
    case SDL_CONTROLLER_AXIS_RIGHTX:
    case SDL_CONTROLLER_AXIS_RIGHTY:
      return input.SetStick(Stick::Right,
                            ReadStick(controller, SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY));
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      return MoveTrigger(KeyCode::GamepadLeftTrigger, Deflection(event.value), input);
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      return MoveTrigger(KeyCode::GamepadRightTrigger, Deflection(event.value), input);
    default: return;
  }
}

}  // namespace engine

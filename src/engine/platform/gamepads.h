#pragma once

#include <SDL2/SDL.h>

#include <map>
#include <memory>

namespace engine {

class Input;
class InputDevice;

/// The connected gamepads. There is one player, so they all feed the same keys and sticks.
class Gamepads {
 public:
  /// Without gamepad support the game goes on after a warning.
  Gamepads();
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  /// Passes over events that are not a gamepad's.
  void Translate(const SDL_Event& event, Input& input);

 private:
  struct Gamepad {
    SDL_GameController* controller;
    std::shared_ptr<InputDevice> device;
  };

  void Connect(int deviceIndex, Input& input);
  void Disconnect(SDL_JoystickID id, Input& input);
  void MoveAxis(const SDL_ControllerAxisEvent& event, Input& input) const;

  std::map<SDL_JoystickID, Gamepad> connected_;
};

}  // namespace engine

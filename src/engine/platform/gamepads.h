#pragma once

#include <SDL2/SDL.h>

#include <array>
#include <map>
#include <memory>
#include <set>

#include "engine/core/vector.h"
#include "engine/input/key_code.h"

namespace engine {

class Input;
class InputDevice;
enum class Stick;

/// The connected gamepads. There is one player, so they all feed the same keys and sticks: a key is held while any
/// pad holds it, and a stick follows the pad that pushes it furthest.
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
    std::array<Vector2, 2> sticks;  // raw deflections, by `Stick`
    std::set<KeyCode> keysHeld;     // its buttons and triggers
  };

  void Connect(int deviceIndex, Input& input);
  void Disconnect(SDL_JoystickID id, Input& input);
  void MoveAxis(const SDL_ControllerAxisEvent& event, Input& input);
  void PressButton(const SDL_ControllerButtonEvent& event, Input& input);
  void MoveTrigger(Gamepad& gamepad, KeyCode trigger, float depth, Input& input) const;
  void MoveStick(Gamepad& gamepad, Stick which, Vector2 deflection, Input& input) const;
  void Hold(Gamepad& gamepad, KeyCode key, bool down, Input& input) const;
  /// Hands the input the strongest push of any pad.
  void FeedStick(Stick which, Input& input) const;
  bool IsHeldByAny(KeyCode key) const;

  std::map<SDL_JoystickID, Gamepad> connected_;
};

}  // namespace engine

#pragma once

#include <map>

#include "engine/input/key_code.h"
#include "engine/platform/gamepads.h"

namespace engine {

/// Hands SDL's events to the current world: keys, mouse, fingers, gamepads and the request to close.
class EventTranslator {
 public:
  void TranslateWaitingEvents();

 private:
  void FeedKey(const SDL_KeyboardEvent& event, Input& input);

  Gamepads gamepads_;
  /// The code that each physical key held went down as. A key maps by what is printed on it, and the layout may
  /// change while it is held, so it must come up as the code that it went down as or that code stays held.
  std::map<SDL_Scancode, KeyCode> keysHeld_;
};

}  // namespace engine

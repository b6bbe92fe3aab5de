#pragma once

#include "engine/platform/gamepads.h"

namespace engine {

/// Hands SDL's events to the current world: keys, mouse, fingers, gamepads and the request to close.
class EventTranslator {
 public:
  void TranslateWaitingEvents();

 private:
  Gamepads gamepads_;
};

}  // namespace engine

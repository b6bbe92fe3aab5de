#pragma once

#include <SDL2/SDL.h>

#include "engine/input/key_code.h"

namespace engine {

/// Each answers None for what we have no code for.
KeyCode KeyOfKeyboard(const SDL_Keysym& key);
KeyCode KeyOfMouseButton(int button);
KeyCode KeyOfGamepadButton(int button);

}  // namespace engine

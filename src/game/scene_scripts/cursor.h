#pragma once

#include "engine/input/input.h"
#include "engine/scene/world.h"

namespace game {

/// A captured cursor is locked and hidden; otherwise it is free and visible.
inline void CaptureCursor(bool captured) {
  auto& input = engine::World::Service<engine::Input>();
  input.SetCursorLock(captured ? engine::CursorLock::Locked : engine::CursorLock::None);
  input.SetCursorVisible(!captured);
}

}  // namespace game

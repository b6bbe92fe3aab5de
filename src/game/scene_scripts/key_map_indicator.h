#pragma once

#include "game/fwd.h"

namespace game {

/// Each time it is enabled, shows the gamepad's control map if a gamepad is connected, else the keyboard's.
class KeyMapIdenticator final : public Script {
 public:
  SETTINGS_OF(KeyMapIdenticator);
  SETTING(ObjectHandle, GamePadMap);
  SETTING(ObjectHandle, KeyboardMap);

  void OnEnable() override;
};

}  // namespace game

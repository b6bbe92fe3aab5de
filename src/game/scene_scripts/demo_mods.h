#pragma once

#include "game/fwd.h"

namespace game {

/// Demonstration switches for the active objects tagged "Player". Each acts in the next frame and clears itself.
class DemoMods final : public Script {
 public:
  SETTINGS_OF(DemoMods);
  SETTING(bool, EnableWeapons);
  SETTING(bool, EnableInvincibility);
  SETTING(bool, DisableInvincibility);

  static void BindOperations(Operations<DemoMods>& operations);

  /// Equips none of them.
  void EnableAllPlayerWeapons();
  /// Raises or lowers health regeneration by a huge amount, never below 0.
  void TogglePlayerInvincibility(bool invincible);

  void OnFrame() override;
};

}  // namespace game

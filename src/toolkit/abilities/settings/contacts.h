#pragma once

#include "toolkit/fwd.h"

namespace tarq {

/// The effects of an ability and the contacts that apply them.
struct AbilityContactSettings {
  SETTINGS_OF(AbilityContactSettings);

  SETTING(EffectList, effects);
  SETTING(bool, onEnter, true);  // contacts count when they begin
  SETTING(bool, onStay, false);  // contacts count while they last, every onStayInterval seconds
  /// Seconds between two counted passes of a lasting contact; 0 counts every frame.
  SETTING(float, onStayInterval, 0.3F);
  SETTING(bool, onExit, false);  // contacts count when they end
  SETTING(bool, particleCollision, false);
  /// Collisions count only after the collision key or button has been pressed.
  SETTING(bool, enableCollisionAfterKeyPress, false);
  SETTING(InputType, enableCollisionAfterKeyInputType, InputType::Key);
  SETTING(std::string, enableCollisionAfterKeyButton);
  SETTING(KeyCode, enableCollisionAfterKey, KeyCode::None);
};

}  // namespace tarq

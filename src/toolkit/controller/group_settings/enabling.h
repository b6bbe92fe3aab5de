#pragma once

#include "toolkit/fwd.h"

namespace tarq {

/// What enables an ability group.
struct GroupEnablingSettings {
  SETTINGS_OF(GroupEnablingSettings);

  /// Name of the group; member abilities match it trimmed and upper-cased, member weapons exactly.
  SETTING(std::string, groupName);
  SETTING(int, groupID, 0);
  /// Request flag: when set, the next per-frame pass flips the group's state and clears the flag.
  SETTING(bool, toggleGroup, false);
  SETTING(bool, groupEnabled, false);
  SETTING(float, groupEnableTime, 0.0F);  // game time of the last enable; set to 0 by a disable
  /// Enable the group when the entity is initialised (each time the controller is enabled).
  SETTING(bool, enableGroupOnStart, false);
  SETTING(bool, disableGroupOnStart, false);
  SETTING(bool, enableOnScrollAbilitiesEnabled, false);
  SETTING(bool, disableOnScrollAbilitiesDisabled, false);
  SETTING(IdList, enableOnScrollAbilityIDsActivated);  // the scroll abilities that the two switches above watch

  SETTING(bool, enableGroupedAbilitiesOnInput, false);
  /// The input only counts when the point count has reached the limit.
  SETTING(bool, enableOnInputGroupPointsLimitRequired, false);
  SETTING(InputType, abilityGroupEnableInputType, InputType::Key);
  SETTING(std::string, abilityGroupEnableButton);
  SETTING(KeyCode, abilityGroupEnableKey, KeyCode::None);

  SETTING(bool, enableGroupViaPoints, false);  // enable the group when the point count reaches the limit
  SETTING(float, groupPointLimit, 100.0F);
  SETTING(float, currentPointCount, 0.0F);
  SETTING(bool, adjustPointsOverTime, false);
  SETTING(float, pointAdjustmentValue, -1.0F);    // points added per adjustment (negative drains)
  SETTING(float, pointAdjustmentInterval, 1.0F);  // seconds
};

}  // namespace tarq

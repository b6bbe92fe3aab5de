#pragma once

#include "toolkit/controller/ai_rule.h"
#include "toolkit/controller/mana_gui.h"
#include "toolkit/entity/tag_converter.h"
#include "toolkit/fwd.h"

namespace tarq {

/// What a controller owns.
struct ControllerContentSettings {
  SETTINGS_OF(ControllerContentSettings);

  SETTING(bool, isChildInHierarchy, false);  // the entity's object is the parent of this component's
  SETTING(bool, enableTagConversions, false);
  SETTING(std::vector<TagConverter>, tagConversions);

  SETTING(WeaponList, Weapons);
  SETTING(WeaponList, _currentWeapons);  // the working list behind CurrentWeapons()
  SETTING(AbilityGroupList, AbilityGroups);
  SETTING(AbilityList, Abilities);
  SETTING(AbilityList, _currentAbilities);  // the working list behind CurrentAbilities()
  SETTING(std::vector<AIRule>, AIRules);
  SETTING(std::vector<ManaGUI>, ManaGUIList);
  SETTING(std::vector<IconPtr>, IconUIs);
};

}  // namespace tarq

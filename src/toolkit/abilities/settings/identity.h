#pragma once

#include "toolkit/entity/references.h"
#include "toolkit/fwd.h"

namespace tarq {

/// What an ability is called, where it came from and which groups it belongs to.
struct AbilityIdentitySettings {
  SETTINGS_OF(AbilityIdentitySettings);

  /// Makes this entry a placeholder for copies of that element's abilities.
  SETTING(Handle<Tarq_GlobalElement>, globalAbilities);
  SETTING(Handle<Tarq_GlobalElement>, globalElementSource);  // the element that this ability is a copy from
  /// On a placeholder entry: each copy is converted with ConvertToGameType to globalAbilitiesGameTypeModification.
  SETTING(bool, globalAbilitiesEnableGameTypeModification, false);
  /// On a placeholder entry: the game type the copies are converted to.
  SETTING(GameType, globalAbilitiesGameTypeModification, GameType::Action);

  SETTING(std::string, name);
  SETTING(int, abilityID, 0);      // unique among an entity's abilities
  SETTING(bool, autoCast, false);  // while set, the next trigger test passes without input and clears the flag
  SETTING(TextList, abilityTags);  // free tags of the ability, for filtering ability lists

  SETTING(bool, allowAbilityGroupAssignment, false);
  SETTING(IdList, assignedAbilityGroupIDs);
  SETTING(int, abilityGroupListChoice, 0);  // editor only
  SETTING(TextList, assignedAbilityGroupNames);
  SETTING(int, inspectorParentAbilityListChoice, 0);  // editor only
  SETTING(int, parentAbilityID, 0);                   // editor only
  SETTING(bool, showChildrenInInspector, true);       // editor only

  SETTING(std::string, description, " ");
  SETTING(Tarq_Texture2DReference, iconImage);
  SETTING(bool, loggingEnabled, true);  // not consulted: the entity's log switches decide
  /// On a placeholder entry: the copies take this entry's abilityEnabled instead of the element's.
  SETTING(bool, globalAbilityOverrideEnableStatus, false);
  SETTING(bool, abilityEnabled, true);
  /// A timed enable of the ability's own is waiting out enableDuration. Saved so that a load starts that wait again;
  /// Enable sets it and Disable clears it, and a record without it holds no such wait.
  SETTING(bool, abilityTimedEnableRunning, false);
};

}  // namespace tarq

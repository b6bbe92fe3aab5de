/*
 * Holds editor state only, declared through the SETTING macro with a type, a name and mostly a
 * starting value; there is no logic here that ties one value to another.
 */
#pragma once

#include "toolkit/fwd.h"

namespace tarq {

/// Page and list selections of a settings editor. They are saved, but the game never reads them.
struct ControllerEditorSettings {
  SETTINGS_OF(ControllerEditorSettings);

  // The page selections start at 0, and each is kept separately, so changing one leaves the others
  // where they were.
  SETTING(int, toolbarControllerManagerSelection, 0);
  SETTING(int, toolbarControllerManagerGeneralSettingsSelection, 0);
  SETTING(int, toolbarControllerManagerTargetSettingsSelection, 0);
  SETTING(int, toolbarControllerManagerAISettingsSelection, 0);
  SETTING(int, toolbarControllerManagerAbilityGroupSettingsSelection, 0);
  SETTING(int, toolbarControllerManagerWeaponSettingsSelection, 0);
  SETTING(int, toolbarAbiltyManagerSelection, 0);
  SETTING(int, toolbarAbilityManagerGeneralSettingsSelection, 0);
  SETTING(int, toolbarAbilityManagerPositionTravelSettingsSelection, 0);
  SETTING(int, toolbarAbilityManagerCollisionImpactSettingsSelection, 0);
  SETTING(int, toolbarAbilityManagerAnimationSettingsSelection, 0);
  SETTING(int, CurrentIconUI, 0);
  SETTING(int, iconUISideListFilterChoice, 0);
  // Starts equal to the filter choice above, so the two do not differ at first; the pair for the
  // ability list is set up alike.
  SETTING(int, iconUISideListPreviousFilterChoice, 0);
  SETTING(int, CurrentAbilityGroup, 0);
  SETTING(int, CurrentWeaponIndex, 0);
  SETTING(int, CurrentAI, 0);
  SETTING(int, CurrentAbility, 0);
  SETTING(int, abilitySideListFilterChoice, 0);
  SETTING(int, abilitySideListPreviousFilterChoice, 0);
  SETTING(bool, DraggableMode, false);
  // The one entry declared without a starting value.
  SETTING(Handle<Tarq_GlobalElement>, importElementObj);
  SETTING(bool, showAbilityQuickEdits, false);
  SETTING(bool, showAbilitiesInGroup, false);
  // The only flag here that starts switched on.
  SETTING(bool, showHelpInformation, true);     // editor only
  SETTING(bool, updateEditorAtRunTime, false);  // editor only
};

}  // namespace tarq

/*
 * Joins fifteen groups of settings into one struct by plain inheritance. The controller derives
 * from it in turn, so its methods read a setting of any group as a member of their own, with no
 * group name in front. Member names must therefore differ between groups: one that two groups
 * share would be ambiguous wherever the controller uses it unqualified. What changes only while
 * the controller runs is kept apart, in ControllerState.
 */
#pragma once

#include "toolkit/controller/settings/activation.h"
#include "toolkit/controller/settings/aiming.h"
#include "toolkit/controller/settings/computer_control.h"
#include "toolkit/controller/settings/contents.h"
#include "toolkit/controller/settings/displays.h"
#include "toolkit/controller/settings/editor.h"
#include "toolkit/controller/settings/footwork.h"
#include "toolkit/controller/settings/general.h"
#include "toolkit/controller/settings/mana.h"
#include "toolkit/controller/settings/navigation.h"
#include "toolkit/controller/settings/progress.h"
#include "toolkit/controller/settings/scroll_abilities.h"
#include "toolkit/controller/settings/target_marks.h"
#include "toolkit/controller/settings/targeting.h"
#include "toolkit/controller/settings/weapons.h"

namespace tarq {

/// All the settings of a controller, in the order of their JSON form.
struct ControllerSettings : ControllerContentSettings,
                            ControllerEditorSettings,
                            ControllerGeneralSettings,
                            ControllerComputerControlSettings,
                            ControllerNavigationSettings,
                            ControllerFootworkSettings,
                            ControllerActivationSettings,
                            ControllerManaSettings,
                            ControllerWeaponSettings,
                            ControllerScrollSettings,
                            ControllerAimingSettings,
                            ControllerTargetingSettings,
                            ControllerTargetMarkSettings,
                            ControllerDisplaySettings,
                            ControllerProgressSettings {
  // Repeats the base list above, name for name and in the same order; navigation, for example, is
  // fifth in both. The language does not tie the two lists together, so a group that is added,
  // removed or moved has to be changed in both.
  SETTINGS_OF(ControllerSettings, ControllerContentSettings, ControllerEditorSettings, ControllerGeneralSettings,
              ControllerComputerControlSettings, ControllerNavigationSettings, ControllerFootworkSettings,
              ControllerActivationSettings, ControllerManaSettings, ControllerWeaponSettings, ControllerScrollSettings,
              ControllerAimingSettings, ControllerTargetingSettings, ControllerTargetMarkSettings,
              ControllerDisplaySettings, ControllerProgressSettings);
};

}  // namespace tarq

#pragma once

#include "toolkit/controller/group_settings/aesthetics.h"
#include "toolkit/controller/group_settings/duration.h"
#include "toolkit/controller/group_settings/enabling.h"

namespace tarq {

/// All the settings of an ability group, in the order of their JSON form.
struct AbilityGroupSettings : GroupEnablingSettings, GroupDurationSettings, GroupAestheticSettings {
  SETTINGS_OF(AbilityGroupSettings, GroupEnablingSettings, GroupDurationSettings, GroupAestheticSettings);
};

}  // namespace tarq

#pragma once

#include "toolkit/entity/references.h"
#include "toolkit/fwd.h"

namespace tarq {

/// How long an ability group lasts, its displays and the groups it switches in turn.
struct GroupDurationSettings {
  SETTINGS_OF(GroupDurationSettings);

  SETTING(Tarq_SliderReference, groupPointSlider);
  SETTING(bool, sliderShowing, false);  // the point slider is updated each frame
  /// Show the point slider only while the entity is selected as a target.
  SETTING(bool, onlyShowSliderWhenSelected, false);
  SETTING(Tarq_TextReference, groupPointText);
  SETTING(bool, textShowing, false);  // the point text is updated each frame
  SETTING(bool, onlyShowTextWhenSelected, false);

  SETTING(float, abilityGroupEnableDelay, 0.0F);             // seconds
  SETTING(float, abilityGroupEnableDuration, 0.0F);          // seconds; 0 lasts until disabled
  SETTING(Tarq_SliderReference, groupEnableDurationSlider);  // slider showing the remaining enable time
  SETTING(bool, groupEnableDurationSliderShowing, false);    // that slider is updated each frame
  SETTING(bool, onlyShowEnableDurationSliderWhenSelected, false);
  SETTING(Tarq_TextReference, groupEnableDurationText);  // text showing the remaining enable time
  SETTING(bool, groupEnableDurationTextShowing, false);  // that text is updated each frame
  SETTING(bool, onlyShowEnableDurationTextWhenSelected, false);

  SETTING(bool, enableNewGroupOnDisable, false);  // when this group is disabled, enable the groups listed next
  SETTING(IdList, enableGroupOnDisableIDs);
  SETTING(bool, disableNewGroupOnEnable, false);  // when this group is enabled, disable the groups listed next
  SETTING(IdList, disableGroupOnEnableIDs);
  /// Seconds left before the next disable of this group that another group's enable asked for; 0 when none is. A load
  /// stops it, and restarts the group that asked without its cascade, so it is kept here to be asked for again.
  SETTING(float, disableAskedForIn, 0.0F);
};

}  // namespace tarq

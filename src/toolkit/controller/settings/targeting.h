#pragma once

#include "toolkit/controller/controller_enums.h"
#include "toolkit/fwd.h"

namespace tarq {

/// The ways of selecting a target: pointing, tabbing and automatically.
struct ControllerTargetingSettings {
  SETTINGS_OF(ControllerTargetingSettings);

  SETTING(bool, hoverForTarget, false);  // select by hovering (every selection call)
  SETTING(bool, clickForTarget, true);   // select by clicking (the TargetClick input)
  SETTING(InputType, clickForTargetInputType, InputType::Key);
  SETTING(std::string, clickForTargetButton);
  SETTING(KeyCode, clickForTargetKey, KeyCode::Mouse0);
  SETTING(bool, disableDeselect, false);      // targets cannot be dropped unless the caller bypasses the restriction
  SETTING(bool, selectTargetTagOnly, false);  // picks by ray only accept objects carrying one of selectTargetTags
  SETTING(TextList, selectTargetTags);

  SETTING(bool, tabThroughTargets, true);
  SETTING(bool, tabSoftTarget, false);
  SETTING(InputType, tabTargetNextInputType, InputType::Key);
  SETTING(std::string, tabTargetNextButton);
  SETTING(KeyCode, tabTargetNextKey, KeyCode::None);
  SETTING(InputType, tabTargetPrevInputType, InputType::Key);
  SETTING(std::string, tabTargetPrevButton);
  SETTING(KeyCode, tabTargetPrevKey, KeyCode::None);
  SETTING(bool, tabTargetTagOnly, false);  // tabbing only stops on objects carrying one of tabTargetTags
  SETTING(TextList, tabTargetTags);
  SETTING(bool, tabTargetInCamera, false);  // tabbing respects visibility
  /// The entity itself is the only tab candidate; when off, every entity but itself is.
  SETTING(bool, tabTargetToSelf, false);

  SETTING(bool, autoTargetSelect, false);
  SETTING(bool, autoTargetSoftTarget, true);  // automatic picks become soft targets
  /// With soft automatic picks, nothing is picked while a hard target exists.
  SETTING(bool, autoTargetSoftTargetOverrideOnlyIfNoTarget, true);
  /// Period of the repeating automatic-target call; 0 makes the late pass run it every frame.
  SETTING(float, autoTargetInterval, 0.0F);
  SETTING(AutoTargetType, autoTargetType, AutoTargetType::Auto);
  SETTING(InputType, autoTargetInputType, InputType::Key);
  SETTING(std::string, autoTargetButton);
  SETTING(KeyCode, autoTargetKey, KeyCode::None);
  SETTING(bool, autoTargetTagOnly, false);  // automatic picks only take objects carrying one of autoTargetTags
  SETTING(TextList, autoTargetTags);
  SETTING(bool, autoTargetInCamera, true);     // automatic picks skip entities whose renderer is not visible
  SETTING(bool, autoTargetSwapClosest, true);  // keep looking while a target exists, and swap to a nearer one
  SETTING(bool, autoTargetSelfFacing, false);  // automatic picks only take entities in front of the entity
  /// While swapping, a nearer current target that the entity does not face may be replaced by a farther one.
  SETTING(bool, autoTargetSwapClosestPrioritiseSelfFacing, true);
};

}  // namespace tarq

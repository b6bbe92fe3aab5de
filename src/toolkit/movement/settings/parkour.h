#pragma once

#include "toolkit/entity/references.h"
#include "toolkit/fwd.h"

namespace tarq {

enum class ParkourType { Vault, LiftUp, Slide };

/// One way of getting past an obstacle. It needs a clip and a speed above 0.
struct ParkourMovement {
  SETTINGS_OF(ParkourMovement);

  SETTING(std::string, parkourTag);
  SETTING(ParkourType, parkourType, ParkourType::Vault);  // the path, whichever list the movement is in
  SETTING(Tarq_AnimationClipReference, parkourAnimation);
  SETTING(float, parkourAnimationSpeed, 0.0F);
  SETTING(float, parkourAnimationVitalPercentagePoint, 0.0F);  // where in the clip the character is at the obstacle
  SETTING(float, parkourVitalPointHeightOffset, 0.0F);         // metres above the obstacle's top
  SETTING(bool, enableRootMotion, false);
  SETTING(float, enableRootMotionPercentage, 0.0F);  // from here on the clip moves the character
};

struct ParkourSettings {
  SETTINGS_OF(ParkourSettings);

  SETTING(bool, enableParkour, true);
  SETTING(bool, enableParkourDebug, false);  // draws the key points of the path
  SETTING(bool, parkourRequireInputTrigger, true);
  SETTING(InputType, parkourInputType, InputType::Key);
  SETTING(std::string, parkourInputButton);
  SETTING(KeyCode, parkourInputKey, KeyCode::LeftShift);
  SETTING(std::vector<ParkourMovement>, parkourVaultAnimations);
  SETTING(std::vector<ParkourMovement>, parkourSlideAnimations);
  SETTING(std::vector<ParkourMovement>, parkourLiftUpAnimations);
};

}  // namespace tarq

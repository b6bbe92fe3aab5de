#pragma once

#include "engine/scene/component.h"
#include "toolkit/movement/settings/parkour.h"

namespace tarq {

/// Marks the collider beside it as something to vault, climb or slide under.
class Tarq_ParkourObstacle : public Script {
 public:
  SETTINGS_OF(Tarq_ParkourObstacle);
  SETTING(bool, enableDynamicParkour, false);  // uses the movement below, and not one of the character's
  SETTING(ParkourMovement, dynamicParkourMovement);
  SETTING(ParkourType, parkourType, ParkourType::Vault);  // which of the character's lists to choose from
  SETTING(bool, activateWithoutInput, false);
  SETTING(bool, activateSpecificParkour, false);  // prefers the movement that bears the tag below
  SETTING(std::string, specificParkourTag);
};

}  // namespace tarq

#pragma once

#include "toolkit/abilities/additional_starting_position.h"
#include "toolkit/entity/references.h"
#include "toolkit/fwd.h"

namespace tarq {

/// Where an ability object starts.
struct AbilityStartSettings {
  SETTINGS_OF(AbilityStartSettings);

  SETTING(Vector3, startingRotation);      // Euler angles
  SETTING(bool, setEulerRotation, false);  // the object takes its anchor's rotation
  SETTING(float, travelDrag, 0.0F);        // drag of the ability object's physics body
  SETTING(StartingPosition, startingPosition, StartingPosition::Self);
  /// Further starting positions: one more object starts at each.
  SETTING(std::vector<AdditionalStartingPosition>, additionalStartingPositions);
  SETTING(bool, affectOriginObject, false);
  SETTING(Tarq_GameObjectReference, startingPositionOnObject);
  SETTING(std::string, startingPositionOnTag);
  SETTING(Vector3, startingPositionOffset);
  SETTING(float, startingPositionForwardOffset, 0.0F);
  SETTING(float, startingPositionRightOffset, 0.0F);
};

}  // namespace tarq

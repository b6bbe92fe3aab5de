#pragma once

#include "toolkit/entity/placement.h"

namespace tarq {

/// The starting-position settings of an ability, or of one of its additional starting positions.
template <class Settings>
Placement StartOf(const Settings& settings) {
  return {settings.startingPosition, settings.startingPositionOnObject.GameObject(), settings.startingPositionOnTag,
          OFFSETS(settings, startingPosition)};
}

/// Where a placement comes out with the ability's present targets. Logs one that names no starting position.
Spot Locate(const Tarq_Ability& ability, const EntityPtr& originator, const Placement& placement);

}  // namespace tarq

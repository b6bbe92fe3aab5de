#pragma once

#include "toolkit/fwd.h"

namespace tarq {

/// Makes the hard and the soft indicator where they are missing: one that sits on a target is destroyed with it.
void CreateTargetIndicators(Tarq_Controller& controller);
/// Makes the crosshair override's graphic, when the override is set up to show one.
void CreateCrossHairOverrideGraphic(Tarq_Controller& controller);
/// Puts them on the present targets, whose other marks outlast a rebuilding of the pools.
void PlaceTargetIndicators(Tarq_Controller& controller);

}  // namespace tarq

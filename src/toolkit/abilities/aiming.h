#pragma once

#include "engine/core/geometry.h"
#include "toolkit/fwd.h"

namespace tarq {

/// From the entity's camera through its pointer or its crosshair. An entity without a camera aims straight ahead.
engine::Ray PointerRay(const EntityPtr& entity);
engine::Ray CrosshairRay(const EntityPtr& entity);

}  // namespace tarq

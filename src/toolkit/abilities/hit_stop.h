#pragma once

// What others who change an animator's speed need to know of the hit stops that may hold it.

#include "toolkit/fwd.h"

namespace tarq {

/// Asks for `speed` on the entity's animator as a request of `requestTime`. When a later hit stop holds the animator
/// instead, and is to hand back `replaced` as asked for no later than `requestTime`, it hands back `speed`: the hit
/// stop still ends at its own time.
void ModifyAnimatorSpeedAfterHitStops(const EntityPtr& entity, float requestTime, float replaced, float speed);

}  // namespace tarq

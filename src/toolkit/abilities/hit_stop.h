#pragma once

// What others who change an animator's speed need to know of the hit stops that may hold it.

#include "toolkit/fwd.h"

namespace tarq {

/// Asks for `speed` on the entity's animator as a request of `requestTime`. When a later hit stop holds the animator
/// instead, and is to hand back `replaced` as asked for no later than `requestTime`, it hands back `speed`: the hit
/// stop still ends at its own time.
void ModifyAnimatorSpeedAfterHitStops(const EntityPtr& entity, float requestTime, float replaced, float speed);

/// The animators that a speed request to the entity sets now: its own, its scroll ability's and its weapon's.
AnimatorList ReachedBySpeedRequests(const Tarq_IEntityBase& entity);

/// Gives `speed` to each of `animators` that a speed request to the entity no longer reaches, a weapon put away say,
/// and that still goes at `replaced`: equipping it again does not set its speed, and nobody else has moved it.
void SetSpeedOutOfReach(const Tarq_IEntityBase& entity, const AnimatorList& animators, float replaced, float speed);

}  // namespace tarq

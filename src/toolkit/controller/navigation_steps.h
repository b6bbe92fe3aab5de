#pragma once

// What the files of computer-controlled navigation share.

#include "toolkit/controller/controller_enums.h"
#include "toolkit/fwd.h"

namespace tarq {

/// Navigation is on and not blocked, the entity is active, and no ability is keeping it busy.
bool IsFreeToMove(Tarq_Controller& controller);
/// It is free to move and has an enabled agent.
bool MayNavigate(Tarq_Controller& controller);
/// There must be a destination.
float DistanceToDestination(const Tarq_Controller& controller);

/// On the entity's animator and on its runner.
void StartState(Tarq_Controller& controller, ControllerAnimationState state);
void EndState(Tarq_Controller& controller, ControllerAnimationState state);

}  // namespace tarq

/*
 * Registers the obstacle marker as a component type with the engine.
 */
#include "toolkit/movement/parkour_obstacle.h"

#include "engine/scene/component_type.h"

namespace tarq {

REGISTER_COMPONENT(Tarq_ParkourObstacle);

}  // namespace tarq

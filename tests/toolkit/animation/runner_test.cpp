/*
 * Registers the event log as a component, outside the shared header.
 */
#include "runner_test.h"

#include "engine/scene/component_type.h"

namespace tarq {

REGISTER_COMPONENT(EventLog);

}  // namespace tarq

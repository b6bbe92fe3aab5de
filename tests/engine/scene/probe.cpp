/*
 * Registers Probe and Sample as component types, defines Item's settings and binds Sample's
 * operation.
 */
#include "engine/scene/probe.h"

#include "engine/scene/component_type.h"

namespace engine {

REGISTER_COMPONENT(Probe);
DEFINE_SETTINGS(Item);
REGISTER_COMPONENT(Sample);

void Sample::BindOperations(Operations<Sample>& operations) { operations.Add("Retitle", &Sample::Retitle); }

}  // namespace engine

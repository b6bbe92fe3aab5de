/*
 * Supplies the routine host's start-up step and registers it as a component.
 */
#include "toolkit/entity/mb_surrogate.h"

#include "engine/scene/component_type.h"
#include "engine/scene/scene_object.h"

namespace tarq {

void Tarq_MbSurrogate::OnCreate() { object().KeepAcrossLoads(); }

REGISTER_COMPONENT(Tarq_MbSurrogate);

}  // namespace tarq

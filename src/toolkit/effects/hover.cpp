#include "toolkit/effects/hover.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/scene/component_type.h"
#include "engine/scene/scene_object.h"

namespace tarq {

void Tarq_Hover::OnEnable() { startingY = object().position().y; }

void Tarq_Hover::OnFrame() {
  object().SetPosition(object().position().WithY(startingY + hoverDistance * std::sin(Time::now())));
}

REGISTER_COMPONENT(Tarq_Hover);

}  // namespace tarq

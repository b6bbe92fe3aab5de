#include "toolkit/effects/hover.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/scene/component_type.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace tarq {

// A hover that joins one under way takes its height: the present height is somewhere in the other's bob. One that
// waits to come back on with its object holds a height from before the object was switched off, which may since
// have moved.
void Tarq_Hover::OnEnable() {
  startingY = object().position().y;
  for (const Handle<Tarq_Hover>& other : object().GetComponents<Tarq_Hover>()) {
    if (other.Get() != this && other->live()) {
      startingY = other->startingY;
      return;
    }
  }
}

// Back at its height, or each switch-off would move the height by up to a bob.
void Tarq_Hover::OnDisable() {
  if (!World::Current().closing()) object().SetPosition(object().position().WithY(startingY));
}

void Tarq_Hover::OnFrame() {
  object().SetPosition(object().position().WithY(startingY + hoverDistance * std::sin(Time::now())));
}

REGISTER_COMPONENT(Tarq_Hover);

}  // namespace tarq

#include "toolkit/effects/hover.h"

#include <cmath>

#include "engine/core/scalar.h"
#include "engine/core/time.h"
#include "engine/physics/physics_body.h"
#include "engine/scene/component_type.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "toolkit/effects/gravity.h"
#include "toolkit/entity/utilities.h"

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

// A height that is not a finite number bobs nothing, and one beyond the longest move would throw the object out of
// the world.
void Tarq_Hover::OnFrame() {
  constexpr float kLongest = Tarq_Utilities::kLongestMove;
  const float reach = std::isfinite(hoverDistance) ? engine::Clamp(hoverDistance, -kLongest, kLongest) : 0.0F;
  object().SetPosition(object().position().WithY(startingY + reach * std::sin(Time::now())));
  // Held up, it does not gather the speed of a fall, which would throw it down once the hover ends.
  if (const Handle<PhysicsBody> body = object().GetComponent<PhysicsBody>()) {
    body->SetVelocity(body->velocity().WithY(0));
  }
  if (const Handle<Tarq_Gravity> gravity = object().GetComponent<Tarq_Gravity>()) gravity->StopFalling();
}

REGISTER_COMPONENT(Tarq_Hover);

}  // namespace tarq

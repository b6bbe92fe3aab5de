#include "toolkit/effects/gravity.h"

#include <algorithm>
#include <utility>

#include "engine/core/time.h"
#include "engine/navigation/navigation_agent.h"
#include "engine/physics/physics.h"
#include "engine/scene/component_type.h"
#include "toolkit/entity/entity.h"
#include "toolkit/entity/utilities.h"
#include "toolkit/state/state_manager.h"

namespace tarq {
namespace {

constexpr float kStandingDistance = 0.2F;  // what EntityDistanceFromGround answers on the ground
constexpr float kSafeDrop = 0.1F;          // metres; too short to carry an entity past the test for being grounded

}  // namespace

void Tarq_Gravity::OnEnable() {
  meEntity = Tarq_Utilities::GetStaticTarqEntity(object());
  gravityVelocity = {};
  lastTimeGravityApplied = Time::now();
  // Back from out of play, where it kept its fall: on the ground it gives the agent back at once.
  if (std::exchange(keptOutOfPlay, false)) {
    if (!meEntity->isInTheAir()) lastTimeGravityApplied = -groundedRemoveTime - 1;
    return;
  }
  IntegrateWithTarq();
}

void Tarq_Gravity::OnFrame() { ApplyGravity(); }

void Tarq_Gravity::OnDisable() {
  // Nothing else brings down an entity without a body: one taken out of play in the air keeps its fall, and its agent
  // stays off, for its return.
  if (!object().activeInHierarchy() && meEntity && meEntity->isInTheAir()) {
    keptOutOfPlay = true;
    return;
  }
  if (const auto navAgent = object().GetComponent<NavigationAgent>()) navAgent->SetEnabled(true);
  Destroy();  // which also ends its subscriptions
}

void Tarq_Gravity::IntegrateWithTarq() {
  TarqEventsSM = object().GetComponentBelow<Tarq_StateManager>();
  if (!TarqEventsSM) return;
  // Added after a blow's "gravity off", it would not hear of it, and drop at once.
  if (!TarqEventsSM->gravityAllowed()) gravityEnabled = false;
  TarqEventsSM->onEnableGravity.Subscribe(*this, [this] { EnableGravity(); });
  TarqEventsSM->onDisableGravity.Subscribe(*this, [this] { DisableGravity(); });
}

void Tarq_Gravity::ApplyGravity() {
  if (meEntity->isInTheAir()) {
    // A carrier holds its rider up; what is asked for meanwhile takes effect once the rider is put down.
    if (gravityEnabled && !meEntity->surroundingObjectLinkedProjectile()) Fall();
    lastTimeGravityApplied = Time::now();
  }
  if (Time::now() - lastTimeGravityApplied > groundedRemoveTime) SetEnabled(false);
}

void Tarq_Gravity::Fall() {
  gravityVelocity += engine::kGravity * Time::frameTime();
  // A fast fall or a long frame must not carry the entity through the ground, nor past ground too far below to be seen.
  const float height = std::min(Tarq_Utilities::EntityDistanceFromGround(object()), Tarq_Utilities::kGroundSearchReach);
  const float room = height - kStandingDistance;
  object().MoveBy(LimitLength(gravityVelocity * Time::frameTime(), std::max(room, kSafeDrop)));
}

REGISTER_COMPONENT(Tarq_Gravity);

}  // namespace tarq

/*
 * Holds an entity's body, navigation agent, character controller and AI navigation from OnEnable
 * to OnDisable. OnEnable finds the parts and throws the lasting switches, while the agent is
 * halted again in each physics step and the body in each frame, since other code may set them
 * moving. agentHeldOff carries the latest ground test over to OnDisable, which gives back an agent
 * that was switched off in the air, if need be only after landing.
 */
#include "toolkit/effects/disable_movement_components.h"

#include <utility>

#include "engine/navigation/navigation_agent.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_body.h"
#include "engine/scene/component_type.h"
#include "toolkit/abilities/object_queries.h"
#include "toolkit/effects/gravity.h"
#include "toolkit/entity/entity.h"
#include "toolkit/entity/utilities.h"
#include "toolkit/movement/movement_controller.h"

namespace tarq {
namespace {

constexpr float kGroundedDistance = 0.3F;  // as EntityDistanceFromGround measures it

/// An entity that is deactivated in the air never lands, and gets its agent back for its next activation.
bool IsFalling(const Tarq_IEntity& entity) { return IsActive(entity.gameObject()) && entity.isInTheAir(); }

// Takes its own entity and agent, as it can outlast the component that started it. The wait also
// ends when the agent is gone or other code has enabled it.
Routine EnableAgentOnLanding(EntityPtr entity, Handle<NavigationAgent> agent) {
  while (agent && !agent->enabled() && IsFalling(*entity)) co_await WaitPhysicsStep();
  if (agent) agent->SetEnabled(true);
}

}  // namespace

void Tarq_DisableMovementComponents::OnEnable() {
  meRigidbody = object().GetComponent<PhysicsBody>();
  navAgent = object().GetComponent<NavigationAgent>();
  charController = object().GetComponent<engine::CharacterController>();
  // Inactive objects count too, so a movement controller that is switched off for now still keeps
  // ToggleCharacterController from acting.
  tarqMovementController = object().GetComponentBelow<Tarq_MovementController>(engine::Include::Inactive);
  tarqEntity = Tarq_Utilities::GetStaticTarqEntity(object());

  // Both calls work on what was looked up above, so they have to follow it.
  ToggleCharacterController(false);
  BlockTarqAINav(true);
}

void Tarq_DisableMovementComponents::OnPhysicsStep() { HaltNavAgent(); }

void Tarq_DisableMovementComponents::OnFrame() { HaltRigidbody(); }

void Tarq_DisableMovementComponents::OnDisable() {
  ToggleCharacterController(true);
  BlockTarqAINav(false);
  ReleaseNavAgent();
  // Comes last, because the steps above still need this component's handles and settings.
  if (removeComponentOnDisable) Destroy();
}

void Tarq_DisableMovementComponents::BlockTarqAINav(bool blocked) {
  if (tarqEntity && blockTarqAINavigation) tarqEntity->BlockAINavigation(blocked);
}

void Tarq_DisableMovementComponents::ToggleCharacterController(bool enabled) {
  if (disableCharacterController && charController && !tarqMovementController) charController->SetEnabled(enabled);
}

void Tarq_DisableMovementComponents::HaltRigidbody() {
  if (!haltRigidbody || !meRigidbody || meRigidbody->isKinematic) return;
  // Keeping y lets gravity go on working: (3, -5, 2) becomes (0, -5, 0).
  meRigidbody->SetVelocity({0, meRigidbody->velocity().y, 0});
  meRigidbody->SetAngularVelocity({0, meRigidbody->angularVelocity().y, 0});
}

void Tarq_DisableMovementComponents::HaltNavAgent() {
  if (!haltNavAgent || !navAgent) return;
  // Measured afresh in each step, so the agent goes off at a height of 0.5 and comes back on at
  // 0.2 while the component is still enabled.
  agentHeldOff = Tarq_Utilities::EntityDistanceFromGround(object()) > kGroundedDistance;
  navAgent->SetEnabled(!agentHeldOff);
  // Enabling the agent does not by itself put it on the mesh, so that is asked before it is given
  // orders.
  if (navAgent->onMesh()) {
    navAgent->SetStopped(true);
    navAgent->SetVelocity({});
  }
  // Without a body, Tarq_Gravity has to make the entity fall. This runs in each physics step, so
  // it must reuse the one already there.
  if (!meRigidbody) object().GetOrAddComponent<Tarq_Gravity>();
}

bool Tarq_DisableMovementComponents::EntityInAir() const {
  return (tarqEntity && tarqEntity->isInTheAir()) || (navAgent && !navAgent->onMesh());
}

// Acts only if the last HaltNavAgent left the agent off, and clears that mark so that a second
// call does nothing.
void Tarq_DisableMovementComponents::ReleaseNavAgent() {
  // Without a body it is Tarq_Gravity that brings the entity down and gives the agent back.
  if (!std::exchange(agentHeldOff, false) || !navAgent || !meRigidbody) return;
  if (object().activeInHierarchy() && EntityInAir()) {
    // Runs on a host because this component is being disabled, and may be destroyed, before the
    // entity lands.
    Tarq_Utilities::RunOnHost(EnableAgentOnLanding(tarqEntity, navAgent));
  } else {
    navAgent->SetEnabled(true);
  }
}

REGISTER_COMPONENT(Tarq_DisableMovementComponents);

}  // namespace tarq

#pragma once

#include "engine/scene/component.h"
#include "toolkit/fwd.h"

namespace engine {
class CharacterController;
}

namespace tarq {

/// While it is enabled, holds still whatever moves its entity. The entity can still fall.
class Tarq_DisableMovementComponents : public Script {
 public:
  SETTINGS_OF(Tarq_DisableMovementComponents);

  SETTING(bool, removeComponentOnDisable, true);
  SETTING(bool, haltRigidbody, true);
  SETTING(bool, haltNavAgent, true);
  SETTING(bool, disableCharacterController, true);  // unless a movement controller does its own stopping
  SETTING(bool, blockTarqAINavigation, true);

  void BlockTarqAINav(bool blocked);
  void ToggleCharacterController(bool enabled);
  /// Leaves the body only its fall and its spin about the vertical axis.
  void HaltRigidbody();
  /// Stops the agent on the ground, and switches it off in the air, where it would pull the entity down to the mesh.
  void HaltNavAgent();
  bool EntityInAir() const;

  void OnEnable() override;
  void OnPhysicsStep() override;
  void OnFrame() override;
  void OnDisable() override;

 private:
  void ReleaseNavAgent();

  Handle<PhysicsBody> meRigidbody;
  Handle<NavigationAgent> navAgent;
  Handle<engine::CharacterController> charController;
  Handle<Tarq_MovementController> tarqMovementController;
  EntityPtr tarqEntity;
  bool agentHeldOff = false;
};

}  // namespace tarq

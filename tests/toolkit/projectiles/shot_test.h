#pragma once

#include "support/toolkit/toolkit_test.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/controller/controller.h"
#include "toolkit/effects/effect.h"
#include "toolkit/state/state_manager.h"

namespace tarq {

/// A hero at the origin, facing +z, with one ability on the F key that starts 1 m up and does kDamage.
class ShotTest : public ToolkitTest {
 public:
  static constexpr float kDamage = 20;
  static constexpr float kFullHealth = 500;

  /// Starts over. `scenery` is a JSON list of objects that the ability's settings may name; among them there is always
  /// a template named "Graphic".
  void Begin(std::string_view abilityJson = "{}", std::string_view scenery = "[]");
  /// Gives a new fighter the ability, and runs until it is ready.
  Tarq_Controller& AddArmedFighter(std::string name, Vector3 position, const AbilityPtr& itsAbility);

  /// Activates the ability and steps to the frame in which it fires. Answers its newest object, if one is out.
  ObjectHandle Fire();
  /// The ability's objects that are active, oldest first.
  ObjectList Out() const;
  bool RunUntilNoneIsOut(double limit = 3);

  static SceneObject& AddWall(Vector3 position);
  /// A hit box of its own on the fighter: a sphere of 0.6 m round its head, 1 m above its feet.
  static SceneObject& AddHead(SceneObject& fighter);
  /// A hit box of its own on the fighter: a sphere of 0.5 m in front of its chest, on the side facing the hero.
  static SceneObject& AddChest(SceneObject& fighter);
  /// How many times the entity has been hit.
  static int HitsOn(std::string_view name);
  static int ActiveCount(const ObjectList& pool);

  Tarq_Controller& hero() const { return *hero_; }

  AbilityPtr ability;
  int completions = 0;  // of the hero's activation-complete event

 private:
  Handle<Tarq_Controller> hero_;
};

}  // namespace tarq

#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/input/input.h"
#include "support/world_test.h"
#include "toolkit/entity/entity.h"
#include "toolkit/entity/utilities.h"
#include "toolkit/fwd.h"

namespace tarq {

using engine::IsNear;

/// A world with a pool root, so that routines run on the shared host, and short ways to put entities in it.
///
///   AddGround();
///   auto& hero = AddFighter("Hero", {}, R"({"Abilities": [{"name": "Bolt", "abilityID": 1, "key": "F"}]})");
///   auto& target = AddTarget("Target", {0, 0, 5}, R"({"healthTarq": 80})");
///   Settle();
///   Press(KeyCode::F);
///
/// Settings are given as hand-written JSON objects, and are in place before the component's hooks run. A misspelt one
/// throws DataError.
class ToolkitTest : public engine::WorldTest {
 public:
  ToolkitTest();

  /// As in WorldTest, and the new world has its pool root too.
  void Restart();
  void UseAssets(const std::vector<std::pair<std::string, std::string>>& files);

  /// A solid floor named "Ground", 200 m across, with its top at height 0.
  static SceneObject& AddGround();
  /// An object with its feet at `position` and a capsule 2 m high and 0.5 m in radius, without a physics body.
  static SceneObject& AddFigure(std::string name, Vector3 position = {});
  /// A figure with a state component: something to hit. It keeps the health it is given, 500 by default.
  static Tarq_StateManager& AddTarget(std::string name, Vector3 position = {}, std::string_view stateJson = "{}");
  /// A target with a controller too. Its abilities stay in the order given.
  static Tarq_Controller& AddFighter(std::string name, Vector3 position = {}, std::string_view controllerJson = "{}",
                                     std::string_view stateJson = "{}");
  /// Gives `body` a navigation agent and a humanoid whose state machine has a parameter for each of `states`, the
  /// prefixes of the navigation's animation groups.
  static void MakeWalker(SceneObject& body, const TextList& states);
  /// Has each of `states` drive the parameter of its own name: 1 while it plays, 0 otherwise.
  static void DriveParameters(Tarq_Controller& controller, const TextList& states);
  /// Adds any component; names in its settings are sought in the scene, then among the assets.
  template <class T>
  static T& Add(SceneObject& object, std::string_view json = "{}") {
    return object.AddComponent<T>([json](T& component) { Configure(component, json); });
  }
  template <engine::HasSettings T>
  static void Configure(T& owner, std::string_view json) {
    Configure(T::settingsTable(), &owner, json);
  }

  static EntityPtr EntityOf(std::string_view nameOrPath) {
    return Tarq_Utilities::GetStaticTarqEntity(Named(nameOrPath));
  }
  static EntityPtr EntityOf(const Component& component) {
    return Tarq_Utilities::GetStaticTarqEntity(component.object());
  }
  static float HealthOf(std::string_view nameOrPath) { return EntityOf(nameOrPath)->healthValue(); }

  /// The ways in which a listener may take its fighter out of play, for tests of what its caller does next.
  struct WayOutOfPlay {
    const char* name;
    void (*takeOut)(SceneObject&);
  };
  static std::span<const WayOutOfPlay> WaysOutOfPlay();

  static EffectPtr MakeEffect(std::string effectName, float potency, std::string_view json = "{}");
  /// A forward projectile that starts 1 m up and takes `damage` off the health of what it hits, unless `json` says
  /// more.
  static AbilityPtr MakeAbility(std::string name, int abilityID, float damage = 20, std::string_view json = "{}");
  /// Lands the effects on `target` as the hit of an ability named "Test", without a push or a hit animation.
  static void Hit(const EntityPtr& target, EffectList effects, const EntityPtr& originator);

  static engine::Input& input() { return World::Service<engine::Input>(); }
  /// Down for one frame, then up for one.
  void Press(KeyCode key);
  /// Both go down in one frame and come up in the next.
  void PressTogether(KeyCode first, KeyCode second);
  void Press(std::string_view button);
  /// Runs until entities that were just added have finished setting themselves up.
  void Settle() { RunFor(1); }

 private:
  static void Configure(const engine::SettingsTable& table, void* owner, std::string_view json);
};

}  // namespace tarq

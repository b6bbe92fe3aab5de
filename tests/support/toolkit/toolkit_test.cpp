/*
 * Builds the toolkit's test scenes on top of the engine's world fixture: a ground, capsule
 * figures, targets with a state component, fighters that have a controller too, and the abilities
 * and effects they use. Settings given as JSON are read after the defaults set here, so a test
 * names what matters to it and may override the rest. Whatever starts a new world also asks for
 * the pool root again, as the old one went with its world. Presses are played by stepping frames,
 * so they move game time on.
 */
#include "support/toolkit/toolkit_test.h"

#include <fmt/core.h>

#include "engine/core/data_node.h"
#include "engine/navigation/navigation_agent.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "support/animation_fixture.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/controller/controller.h"
#include "toolkit/effects/effect.h"
#include "toolkit/state/state_manager.h"

namespace tarq {

ToolkitTest::ToolkitTest() { Tarq_Utilities::tarqPool(); }

void ToolkitTest::Restart() {
  WorldTest::Restart();
  Tarq_Utilities::tarqPool();
}

void ToolkitTest::UseAssets(const std::vector<std::pair<std::string, std::string>>& files) {
  WorldTest::UseAssets(files);
  // The base version starts the new world through its own Restart, which is not virtual, so the
  // Restart above is not reached and the pool root has to be made here.
  Tarq_Utilities::tarqPool();
}

std::span<const ToolkitTest::WayOutOfPlay> ToolkitTest::WaysOutOfPlay() {
  // Static, so that the returned span stays valid. The lambdas capture nothing and thus convert to
  // the plain function pointers of the table.
  static constexpr WayOutOfPlay kWays[] = {
      {"destroyed", [](SceneObject& fighter) { fighter.Destroy(); }},
      {"switched off", [](SceneObject& fighter) { fighter.SetActive(false); }},
  };
  return kWays;
}

SceneObject& ToolkitTest::AddGround() {
  // The box is 1 m high about its centre, so a centre at -0.5 puts the top at -0.5 + 0.5 = 0.
  SceneObject& ground = CreateAt("Ground", {0, -0.5F, 0});
  Add<engine::BoxCollider>(ground, R"({"size": [200, 1, 200]})");
  return ground;
}

SceneObject& ToolkitTest::AddFigure(std::string name, Vector3 position) {
  SceneObject& figure = CreateAt(std::move(name), position);
  // The offset raises the centre by half the height, so the capsule reaches from 0 to 2 m above
  // the position.
  Add<CapsuleCollider>(figure, R"({"radius": 0.5, "height": 2, "offset": [0, 1, 0]})");
  return figure;
}

Tarq_StateManager& ToolkitTest::AddTarget(std::string name, Vector3 position, std::string_view stateJson) {
  return AddFigure(std::move(name), position).AddComponent<Tarq_StateManager>([stateJson](Tarq_StateManager& state) {
    state.fullHealthOnEnable = false;
    Configure(state, stateJson);
  });
}

Tarq_Controller& ToolkitTest::AddFighter(std::string name, Vector3 position, std::string_view controllerJson,
                                         std::string_view stateJson) {
  // Both components are there before the hooks of either run, as in a loaded scene.
  SceneObject& figure = AddFigure(std::move(name), position);
  figure.SetActive(false);
  // Read before the caller's settings, so that controllerJson can still turn the random swapping
  // on.
  auto& controller = Add<Tarq_Controller>(figure, R"({"allowAbilitiesToRandomlySwapPositions": false})");
  Configure(controller, controllerJson);
  Configure(Add<Tarq_StateManager>(figure, R"({"fullHealthOnEnable": false})"), stateJson);
  figure.SetActive(true);
  return controller;
}

void ToolkitTest::MakeWalker(SceneObject& body, const TextList& states) {
  body.AddComponent<engine::NavigationAgent>();
  std::string parameters;
  for (const std::string& state : states) parameters += fmt::format(R"({{"name": "{}"}},)", state);
  // Drops the comma after the last entry, which JSON does not allow. There must be at least one
  // state: pop_back on an empty string is undefined.
  parameters.pop_back();
  engine::MakeHumanoid(
      body, engine::MakeStateMachine(R"({"states": [{"name": "Idle"}], "parameters": [)" + parameters + "]}"));
}

void ToolkitTest::DriveParameters(Tarq_Controller& controller, const TextList& states) {
  for (const std::string& state : states) {
    Configure(controller, fmt::format(R"({{"{0}AnimatorParameter": "{0}", "{0}AnimatorOnValue": "1",
                                           "{0}AnimatorOffValue": "0"}})",
                                      state));
  }
}

EffectPtr ToolkitTest::MakeEffect(std::string effectName, float potency, std::string_view json) {
  auto effect = std::make_shared<Effect>();
  effect->effectName = std::move(effectName);
  effect->potency = potency;
  Configure(*effect, json);
  return effect;
}

AbilityPtr ToolkitTest::MakeAbility(std::string name, int abilityID, float damage, std::string_view json) {
  auto ability = std::make_shared<Tarq_Ability>();
  ability->name = std::move(name);
  ability->abilityID = abilityID;
  ability->startingPositionOffset = Vector3::Up();
  // Damage is a negative change of health, so 20 becomes a potency of -20. A list of effects in
  // the JSON, read last, takes the place of this one.
  ability->effects = {MakeEffect("AdjustHealth", -damage)};
  Configure(*ability, json);
  return ability;
}

void ToolkitTest::Hit(const EntityPtr& target, EffectList effects, const EntityPtr& originator) {
  AbilityHit hit;
  hit.ability = MakeAbility("Test", 1);
  // Replaces the default health effect, which would otherwise stay on the ability. The list is
  // copied here before it is moved into the hit below; the other way round the ability would get a
  // moved-from list.
  hit.ability->effects = effects;
  hit.abilityName = hit.ability->name;
  hit.effects = std::move(effects);
  hit.originator = originator;
  hit.objectHit = target->gameObject();
  target->AddEffectsToEntity(std::move(hit));
}

void ToolkitTest::Press(KeyCode key) {
  for (const bool down : {true, false}) {
    input().SetKey(key, down);
    Step();
  }
}

void ToolkitTest::PressTogether(KeyCode first, KeyCode second) {
  for (const bool down : {true, false}) {
    input().SetKey(first, down);
    input().SetKey(second, down);
    Step();
  }
}

void ToolkitTest::Press(std::string_view button) {
  for (const bool down : {true, false}) {
    input().SetButton(button, down);
    Step();
  }
}

void ToolkitTest::Configure(const engine::SettingsTable& table, void* owner, std::string_view json) {
  const engine::DataSource source{"test settings"};
  const engine::Json document = engine::Json::Parse(json, source.file);
  table.Read(owner, engine::DataNode(document, source));
}

}  // namespace tarq

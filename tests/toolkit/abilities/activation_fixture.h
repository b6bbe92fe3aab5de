#pragma once

#include <algorithm>

#include "engine/ui/text.h"
#include "support/animation_fixture.h"
#include "support/toolkit/toolkit_test.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/animation/ik_controller.h"
#include "toolkit/controller/controller.h"
#include "toolkit/effects/freeze_position.h"
#include "toolkit/state/state_manager.h"

namespace tarq {

/// A hero with a skeleton, who stands on the ground, logs everything and has no abilities yet.
class ActivationTest : public ToolkitTest {
 public:
  ActivationTest() { SetStage(); }

  void StartOver() {
    Restart();
    SetStage();
  }

  /// The next ability of the hero. Identifiers count from 1.
  Tarq_Ability& Give(std::string name, std::string_view json = "{}") {
    const AbilityPtr ability = MakeAbility(std::move(name), static_cast<int>(hero->Abilities.size()) + 1, 20, json);
    hero->Abilities.push_back(ability);
    hero->SetEnabled(false);  // the working list is made anew when the controller is enabled
    hero->SetEnabled(true);
    Step(10);
    return *ability;
  }

  /// The hero destroyed, or switched off as a fall leaves it.
  void TakeTheHeroOutOfPlay(bool destroyed) {
    if (destroyed) {
      hero->object().Destroy();
    } else {
      hero->object().SetActive(false);
    }
  }

  /// As if it had been triggered.
  bool Cast(Tarq_Ability& ability) { return ability.Activate(self, true, false, false, false); }
  bool CanCast(Tarq_Ability& ability) { return ability.CanActivate(self, true, false, false); }

  /// The diagnostic lines without their time stamps.
  TextList Diagnostics() const {
    TextList lines;
    for (const std::string& line : hero->diagnosticLog) lines.push_back(line.substr(line.find(": ") + 2));
    return lines;
  }
  /// The names of the abilities that have fired so far, one after the other.
  std::string Fired() const {
    constexpr std::string_view kLead = "Activating Ability ";
    std::string names;
    for (const std::string& line : Diagnostics()) {
      if (line.starts_with(kLead)) names += line.substr(kLead.size());
    }
    return names;
  }
  /// Steps until one more ability has fired; negative when none does within 5 seconds.
  float SecondsUntilFired() {
    const std::string before = Fired();
    const float start = Time::now();
    return RunUntil([&] { return Fired() != before; }, 5) ? Time::now() - start : -1;
  }
  static std::string& Screen() { return ComponentOf<Text>("Log").text; }
  void ClearLogs() {
    hero->ClearDiagnosticLog();
    Screen().clear();
  }

  bool Frozen() const {
    const auto freeze = hero->object().GetComponent<Tarq_FreezePosition>();
    return freeze && freeze->enabled() && freeze->enableFreezePosition;
  }
  static ObjectList Shown(ObjectList pool) {
    std::erase_if(pool, [](const ObjectHandle& member) { return !member || !member->activeInHierarchy(); });
    return pool;
  }

  /// Idle, which loops every second; Swing, for 2 seconds, while "Swing" is set.
  void UseStateMachine() {
    engine::ClipMaker("Idle", 1).Loop().Hold("Head", 0).Create();
    self->animator()->stateMachine = engine::MakeStateMachine(R"({
        "parameters": [{"name": "Swing", "kind": "Bool"}],
        "states": [
          {"name": "Idle", "clip": "Idle", "transitions": [{"to": "Swing", "duration": 0, "conditions": ["Swing"]}]},
          {"name": "Swing", "clip": "Swing", "transitions": [{"to": "Idle", "duration": 0, "conditions": ["!Swing"]}]}]})");
  }

  Handle<Tarq_Controller> hero;
  EntityPtr self;

 private:
  void SetStage() {
    AddGround();
    Add<Text>(SceneObject::Create("Log"));
    SceneObject::CreateTemplate("Spark");
    engine::ClipMaker("Swing", 2).Pitch("Head", 0, 40).Create();
    hero = AddFighter("Hero", {}, R"({
        "abilityActivationInterval": 0, "manaRegenPerSecond": 0, "enableDiagnosticLogging": true,
        "abilityLogGUIText": "Log", "abilityLogMaxLines": 99, "logAbilityActivationError": true, "logNoMana": true,
        "logAbilityInterruption": true, "logAbilityActivation": true, "logAmmoInformation": true,
        "activateCurrentScrollAbilityKey": "X", "nextScrollKey": "N", "reloadScrollAbilityKey": "R"})",
                      R"({"EntityStatList": [{"statName": "stamina", "statValue": 50}]})");
    engine::MakeHumanoid(hero->object());
    self = EntityOf(*hero);
    self->ReSetupEntity();
    Settle();
  }
};

}  // namespace tarq

#pragma once

#include "engine/assets/resources.h"
#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "support/animation_fixture.h"
#include "support/toolkit/toolkit_test.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/controller/ability_group.h"
#include "toolkit/controller/controller.h"
#include "toolkit/entity/global_element.h"
#include "toolkit/state/state_manager.h"
#include "toolkit/weapons/weapon.h"

namespace tarq {

/// One fighter on the ground, and the things that its settings can name.
class HeroTest : public ToolkitTest {
 public:
  HeroTest() { AddGround(); }

  /// Runs until the hero has set itself up and any first equip is over.
  void AddHero(std::string_view json = "{}") {
    hero = AddFighter("Hero", {}, json);
    hero->onAbilityActivation.Subscribe(*hero, [this](const std::string& name, int) { activated.push_back(name); });
    RunFor(1.5);
  }

  /// Off and on again, as death and a respawn do.
  void Respawn() const {
    hero->object().SetActive(false);
    hero->object().SetActive(true);
  }

  /// The controller alone switched off and on, as a stun does, or else the whole hero, as a respawn.
  void SwitchOffAndOn(bool controllerAlone) const {
    if (controllerAlone) {
      hero->SetEnabled(false);
      hero->SetEnabled(true);
    } else {
      Respawn();
    }
  }

  void Import(Tarq_GlobalElement& element, bool equip = false) const {
    Tarq_Utilities::RunOnHost(hero->AddGlobalElementAtRunTime(element, equip, false, GameType::Action));
  }

  void Load(std::string_view save) const {
    hero->RestoreFromJson(save);
    hero->Reload();
  }

  /// The state machine has a float "Pace" and a bool "Pose".
  Animator& GiveHeroASkeleton() const {
    engine::ClipMaker("Stand", 1).Loop().Hold("Head", 0).Create();
    Animator& animator = engine::MakeHumanoid(hero->object(), engine::MakeStateMachine(R"({
        "parameters": [{"name": "Pace"}, {"name": "Pose", "kind": "Bool"}],
        "states": [{"name": "Stand", "clip": "Stand"}]})"));
    hero->meEntity->ReSetupEntity();
    return animator;
  }

  static Tarq_GlobalElement& AddElement(std::string name, std::string_view json) {
    auto& element = Resources::Create<Tarq_GlobalElement>(std::move(name));
    Configure(element, json);
    return element;
  }

  static Text& AddText(std::string name) { return Add<Text>(SceneObject::Create(std::move(name))); }
  static Slider& AddSlider(std::string name) { return Add<Slider>(SceneObject::Create(std::move(name))); }

  static int CountInScene(std::string_view name) {
    return static_cast<int>(Scene::FindAll(name, engine::Among::Scenes).size());
  }

  Handle<Tarq_Controller> hero;
  TextList activated;  // of the abilities that raise the event
};

}  // namespace tarq

#pragma once

#include "support/animation_fixture.h"
#include "support/toolkit/toolkit_test.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/controller/controller.h"
#include "toolkit/state/state_manager.h"
#include "toolkit/weapons/weapon.h"

namespace tarq {

/// A hero at the origin with a sword (1), a bow (2) and an axe (3). Each has a model that is named after it.
/// Keys: N next, P previous, G drop, R reload, B block, V parry.
class WeaponTest : public ToolkitTest {
 public:
  WeaponTest() { Furnish(); }

  /// A fresh world with new weapons, for a table whose rows each need a hero of their own.
  void StartOver() {
    me = nullptr;
    sword = bow = axe = nullptr;
    Restart();
    Furnish();
  }

  static WeaponPtr MakeWeapon(const std::string& name, int weaponID) {
    auto weapon = std::make_shared<Weapon>();
    weapon->weaponName = name;
    weapon->weaponID = weaponID;
    weapon->enableDuration = weapon->disableDuration = weapon->disableAbilityActivationDuration = 0.3F;
    weapon->weaponGraphics = {std::make_shared<WeaponObj>()};
    weapon->weaponGraphics[0]->weaponObjMainGraphic.Set(SceneObject::CreateTemplate(name + "Model"));
    return weapon;
  }

  /// Call it once the weapons have their settings.
  void Spawn(std::string_view controllerJson = "{}", AbilityList abilities = {}) {
    hero = AddFighter("Hero", {}, R"({
      "nextWeapon": true, "nextWeaponKey": "N", "previousWeapon": true, "previousWeaponKey": "P",
      "allowWeaponDrop": true, "weaponDropKey": "G", "reloadWeaponKey": "R", "enableDiagnosticLogging": true,
      "enableWeaponBlock": true, "weaponBlockKey": "B", "enableWeaponParry": true, "weaponParryKey": "V"})",
                      R"({"fullHealthOnEnable": true, "EntityStatList": [{"statName": "Defence", "statValue": 47}]})");
    hero->object().SetActive(false);
    Configure(*hero, controllerJson);
    hero->Weapons = {sword, bow, axe};
    hero->Abilities = std::move(abilities);
    hero->object().SetActive(true);
    me = EntityOf(*hero);
    Settle();
  }

  /// It stays in a clip named "Idle", and has a number named "Pose".
  static Animator& AddAnimator(SceneObject& object) {
    return engine::MakeHumanoid(object, engine::MakeStateMachine(R"({
      "parameters": [{"name": "Pose"}], "states": [{"name": "Idle", "clip": "Idle"}]})"));
  }

  /// An animator on the sword's model, and a template "Talisman" with one, for a scroll ability's graphic.
  void AnimateTheSwordAndATalisman() const {
    SceneObject& limbs = SceneObject::CreateTemplate("Limbs");
    limbs.SetParent(sword->weaponGraphics[0]->weaponObjMainGraphic.GameObject());
    AddAnimator(limbs);
    AddAnimator(SceneObject::CreateTemplate("Talisman"));
  }

  Animator& GiveHeroAnAnimator() const {
    Animator& animator = AddAnimator(hero->object());
    me->ReSetupEntity();
    return animator;
  }

  void DieAndRevive() {
    me->AdjustHealth(-10000);
    ASSERT_TRUE(RunUntil([&] { return !hero->object().activeSelf(); }));
    hero->object().SetActive(true);
    Settle();
    ASSERT_TRUE(hero->live());
  }

  /// The names of the models that show on the hero.
  TextList InHand() const {
    TextList names;
    for (const ObjectHandle& part : hero->object().SelfAndDescendants()) {
      if (part->name().ends_with("Model")) names.push_back(part->name());
    }
    return names;
  }

  void Furnish() {
    AddGround();
    engine::ClipMaker("Idle", 1).Loop().Hold("Head", 0).Create();
    sword = MakeWeapon("Sword", 1);
    bow = MakeWeapon("Bow", 2);
    axe = MakeWeapon("Axe", 3);
  }

  WeaponPtr sword;
  WeaponPtr bow;
  WeaponPtr axe;
  Handle<Tarq_Controller> hero;
  EntityPtr me;
};

}  // namespace tarq

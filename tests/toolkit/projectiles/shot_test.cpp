/*
 * Sets up the stage that projectile tests share and measures what happens on it. Begin builds a
 * fresh scene, an ability and the hero who carries it; Fire then triggers that ability and hands
 * back the object it put out. Out reads the ability's own pool, so both Fire and RunUntilNoneIsOut
 * depend on Begin having filled the ability in first.
 */
#include "shot_test.h"

#include <algorithm>

#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "toolkit/abilities/object_queries.h"
#include "toolkit/projectiles/projectile.h"

namespace tarq {

void ShotTest::Begin(std::string_view abilityJson, std::string_view scenery) {
  ability = nullptr;
  Restart();
  LoadObjects(scenery);
  SceneObject::CreateTemplate("Graphic");

  ability = MakeAbility("Bolt", 1, kDamage, R"({"key": "F", "affectLayer": -1})");
  ability->effects.front()->allowDuplicateEffectActivation = true;
  Configure(*ability, abilityJson);
  hero_ = AddArmedFighter("Hero", {}, ability);
  completions = 0;
  hero_->onAbilityActivationComplete.Subscribe(*hero_, [this](const std::string&, int) { ++completions; });
}

Tarq_Controller& ShotTest::AddArmedFighter(std::string name, Vector3 position, const AbilityPtr& itsAbility) {
  Tarq_Controller& fighter = AddFighter(std::move(name), position, R"({"manaRegenPerSecond": 0})");
  // The list is swapped while the fighter is off, so it comes on with the new ability already in
  // place.
  fighter.SetEnabled(false);
  fighter.Abilities = {itsAbility};
  fighter.SetEnabled(true);
  RunFor(0.5);
  return fighter;
}

ObjectHandle ShotTest::Fire() {
  EXPECT_TRUE(ability->Activate(EntityOf(hero()), true, true, true, true));
  // The cooldown flag is the sign that the shot has left.
  EXPECT_TRUE(RunUntil([this] { return ability->abilityOnCooldown; }));
  const ObjectList out = Out();
  return out.empty() ? nullptr : out.back();
}

ObjectList ShotTest::Out() const {
  ObjectList out;
  std::ranges::copy_if(ability->abilityPool, std::back_inserter(out), IsActive);
  // Sorting by activation time puts the newest last, which Fire relies on when it takes the back.
  std::ranges::stable_sort(out, {},
                           [](const ObjectHandle& obj) { return obj->GetComponent<Tarq_Projectile>()->timeActivated; });
  return out;
}

bool ShotTest::RunUntilNoneIsOut(double limit) {
  return RunUntil([this] { return Out().empty(); }, limit);
}

SceneObject& ShotTest::AddWall(Vector3 position) {
  SceneObject& wall = CreateAt("Wall", position);
  Add<engine::BoxCollider>(wall, R"({"size": [6, 6, 0.5]})");
  return wall;
}

SceneObject& ShotTest::AddHead(SceneObject& fighter) {
  SceneObject& head = CreateAt("Head", fighter.position() + Vector3(0, 1, 0));
  head.SetParent(&fighter);
  Add<engine::SphereCollider>(head, R"({"radius": 0.6})");
  return head;
}

SceneObject& ShotTest::AddChest(SceneObject& fighter) {
  SceneObject& chest = CreateAt("Chest", fighter.position() + Vector3(0, 1, -0.7F));
  chest.SetParent(&fighter);
  Add<engine::SphereCollider>(chest, R"({"radius": 0.5})");
  return chest;
}

int ShotTest::HitsOn(std::string_view name) {
  // Hits are worked out from lost health: 460 left of 500 is 40 lost, or 2 hits of 20. Any healing
  // or other damage would skew the count.
  return engine::RoundToInt((kFullHealth - ComponentOf<Tarq_StateManager>(name).healthTarq) / kDamage);
}

int ShotTest::ActiveCount(const ObjectList& pool) { return static_cast<int>(std::ranges::count_if(pool, IsActive)); }

}  // namespace tarq

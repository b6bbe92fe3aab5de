/*
 * Tests the Army component, which copies the fighters named in its ranks into rows and files, and
 * sends a fighter that has been switched off in again from its place. Most tests load a scene from
 * JSON, step the world once so that the army draws up, and then kill or switch off a fighter and
 * watch the same object come back. The state reference taken from a fighter stays in use across
 * its fall, because it is switched off and on, not replaced.
 */
#include <fmt/core.h>

#include <functional>
#include <string_view>

#include "game/scene_scripts/army.h"
#include "support/world_test.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/effects/effect.h"
#include "toolkit/entity/entity.h"
#include "toolkit/entity/utilities.h"
#include "toolkit/state/ability_hit.h"
#include "toolkit/state/state_manager.h"

namespace game {
namespace {

using namespace engine;
class ArmyTest : public WorldTest {
 protected:
  /// An army of one fighter of that template on a strip of ground, once it has drawn up.
  ObjectHandle MusterOne(std::string_view rank) {
    LoadObjects(fmt::format(R"([{{"template": "Arenas/FieldStrip"}},
      {{"components": [{{"type": "Army", "ranks": ["{}"]}}]}}])",
                            rank));
    Step();
    // A copy bears the last part of the rank's path: "Characters/Brawler" gives "Brawler". Without
    // a slash, rfind answers npos, and npos + 1 wraps to 0, which keeps the whole name.
    const std::string_view name = rank.substr(rank.rfind('/') + 1);
    return Scene::Find(name);
  }
};
using testing::ElementsAre;
using testing::HasSubstr;

TEST_F(ArmyTest, DrawsUpRanksBehindItselfAndSendsTheFallenInAgainFromTheirPlaces) {
  // Turned by 180 degrees, the army looks along -z, so behind it is +z, and the second rank stands
  // 3 further back. Two files 3 apart stand 1.5 to either side of x = 10, at 11.5 and 8.5.
  LoadObjects(R"([{"position": [10, 0, 0], "rotation": [0, 180, 0],
                   "components": [{"type": "Army", "ranks": ["Models/Hero", "Models/Healer"], "files": 2, "spacing": 3}]}])");
  Step();
  const auto healers = Scene::FindAll("Healer");
  ASSERT_EQ(healers.size(), 2U);
  EXPECT_THAT(healers[0]->position(), IsNear({11.5F, 0, 3}));

  // One healer is gone for good and the other lies switched off away from its place. The lost one
  // must not keep the other from being sent in.
  healers[0]->Destroy();
  healers[1]->SetPosition({});
  healers[1]->SetActive(false);
  RunFor(0.5);
  EXPECT_TRUE(healers[1]->activeSelf());
  EXPECT_THAT(healers[1]->position(), IsNear({8.5F, 0, 3}));
}

// The game's own enemies are not refilled as they are switched on: sent in at zero health, one would fall again at
// once, over and over.
TEST_F(ArmyTest, AFighterThatFellComesBackWhole) {
  const ObjectHandle fighter = MusterOne("Characters/Brawler");
  ASSERT_TRUE(fighter);
  auto& state = *fighter->GetComponent<tarq::Tarq_StateManager>();
  // A fighter that refilled itself when switched on would pass without the army's help, so this
  // has to hold for the test to mean anything.
  ASSERT_FALSE(state.fullHealthOnEnable);
  RunFor(1);
  state.AdjustHealth(-1000);
  int falls = 0;
  bool wasActive = true;
  for (int frame = 0; frame < 10 * 60; ++frame) {
    Step();
    // Counts the changes from on to off over 600 frames. A fighter sent in at zero health would
    // fall again and raise the count above 1.
    if (wasActive && !fighter->activeSelf()) ++falls;
    wasActive = fighter->activeSelf();
  }
  EXPECT_EQ(falls, 1);
  EXPECT_TRUE(fighter->activeSelf());
  EXPECT_EQ(state.currentHealth(), state.maxHealth);
}

// The maximum that a lasting effect lowered comes back as the fighter is switched on: it is refilled up to it.
TEST_F(ArmyTest, AFighterThatFellUnderALoweredMaximumComesBackWhole) {
  const ObjectHandle fighter = MusterOne("Characters/Brawler");
  ASSERT_TRUE(fighter);
  auto& state = *fighter->GetComponent<tarq::Tarq_StateManager>();
  RunFor(1);
  // Lowers the maximum by 120, from 220 to 100. The 30 seconds outlast the whole test, so the
  // maximum does not come back merely because the effect has run out.
  auto shrink = std::make_shared<tarq::Effect>();
  shrink->effectName = "AdjustMaxHealth";
  shrink->potency = -120;
  shrink->miscellaneousProperty = "false";
  shrink->effectDuration = 30;
  tarq::AbilityHit hit;
  hit.ability = std::make_shared<tarq::Tarq_Ability>();
  hit.effects = {shrink};
  hit.objectHit = fighter;
  const tarq::EntityPtr entity = tarq::Tarq_Utilities::GetStaticTarqEntity(*fighter);
  // The fighter is both originator and target of the hit, which needs no second entity in the
  // scene.
  hit.originator = entity;
  entity->AddEffectsToEntity(std::move(hit));
  RunFor(0.5);
  ASSERT_EQ(state.currentMaxHealth(), 100);

  state.AdjustHealth(-1000);
  ASSERT_TRUE(RunUntil([&] { return !fighter->activeSelf(); }, 5));
  ASSERT_TRUE(RunUntil([&] { return fighter->activeSelf(); }, 1));
  RunFor(1);
  // The refill has to use the restored maximum: one made before the effect was lifted would leave
  // the fighter at 100 of 220.
  EXPECT_EQ(state.currentMaxHealth(), 220);
  EXPECT_EQ(state.currentHealth(), 220);
}

TEST_F(ArmyTest, SwitchedOffSendsNoneInUntilSwitchedOnAgain) {
  // The army can be stopped by switching off its object or just the component, and both ways must
  // behave alike.
  const std::function<void(SceneObject&, bool)> switches[] = {
      [](SceneObject& camp, bool on) { camp.SetActive(on); },
      [](SceneObject& camp, bool on) { camp.GetComponent<Army>()->SetEnabled(on); }};
  for (const auto& turn : switches) {
    LoadObjects(R"([{"name": "Camp", "components": [{"type": "Army", "ranks": ["Models/Healer"]}]}])");
    Step();
    const auto healer = Scene::Find("Healer");
    ASSERT_TRUE(healer);
    turn(Named("Camp"), false);
    // Moved away first, so that its later position shows that it was sent in from its place and
    // not merely switched on where it lay.
    healer->SetPosition({5, 0, 5});
    healer->SetActive(false);
    RunFor(0.5);
    EXPECT_FALSE(healer->activeSelf());

    turn(Named("Camp"), true);
    RunFor(0.5);
    EXPECT_TRUE(healer->activeSelf());
    EXPECT_THAT(healer->position(), IsNear({0, 0, 0}));
  }
}

TEST_F(ArmyTest, ARankPlacedInTheSceneIsCopiedWithoutThePooledGraphicsHungOnIt) {
  LoadObjects(R"([{"template": "Arenas/FieldStrip"},
    {"name": "Soldier", "template": "Characters/Shooter", "position": [0, 0, 20]},
    {"name": "Camp", "active": false, "components": [{"type": "Army", "ranks": ["Soldier"]}]}])");
  // The camp is still off, so the soldier has its crossbow graphics by the time it is copied.
  RunFor(3);
  const auto before = Scene::FindAll("Crossbow").size();
  ASSERT_GT(before, 0U);
  Named("Camp").SetActive(true);
  RunFor(3);
  EXPECT_EQ(Scene::FindAll("Soldier").size(), 2U);
  // The copy gets graphics of its own, as many as the original has. If those hanging on the
  // original were copied as well, there would be more than twice the number.
  EXPECT_EQ(Scene::FindAll("Crossbow").size(), 2 * before);
}

TEST_F(ArmyTest, LeavesOutARankThatHoldsAnArmyAndMustersTheRest) {
  // Camp and Fort name each other, so mustering either without a check would go on without end.
  UseAssets({{"Soldier.json", "{}"},
             {"Camp.json", R"({"components": [{"type": "Army", "ranks": ["Fort"]}]})"},
             {"Fort.json", R"({"components": [{"type": "Army", "ranks": ["Camp"]}]})"}});
  const std::string_view scenes[] = {
      // The army's own object, found by its name before the assets are searched.
      R"([{"name": "Legion", "components": [{"type": "Army", "ranks": ["Legion", "Soldier"], "files": 2}]}])",
      // The object that holds the army.
      R"([{"name": "Host", "children": [{"name": "Banner", "components": [
            {"type": "Army", "ranks": ["Host", "Soldier"], "files": 2}]}]}])",
      // A template whose army names one whose army names it back.
      R"([{"components": [{"type": "Army", "ranks": ["Camp", "Soldier"], "files": 2}]}])"};
  for (const std::string_view scene : scenes) {
    LoadObjects(scene);
    Step();
    // With two files the remaining rank gives two soldiers. The rank left out is reported once per
    // scene, not once per file.
    EXPECT_EQ(Scene::FindAll("Soldier").size(), 2U) << scene;
    EXPECT_THAT(TakeProblems(), ElementsAre(HasSubstr("holds an army"))) << scene;
  }
}

TEST_F(ArmyTest, AFighterSentInAgainAfterFallingWearsItsLivingModel) {
  const ObjectHandle fighter = MusterOne("Battle/BlueBrawler");
  ASSERT_TRUE(fighter);
  RunFor(1);
  fighter->GetComponent<tarq::Tarq_StateManager>()->AdjustHealth(-1000);
  ASSERT_TRUE(RunUntil([&] { return !fighter->activeSelf(); }, 5));
  ASSERT_TRUE(RunUntil([&] { return fighter->activeSelf(); }, 1));
  // The bar belongs to the living look and the cry to the fallen one; both must be back as they
  // were before the fall.
  EXPECT_TRUE(fighter->FindChild("OverheadBar")->activeSelf());
  EXPECT_FALSE(fighter->FindChild("DeathCry")->activeSelf());
}

TEST_F(ArmyTest, AFighterKilledAsItArrivesStaysDownUntilItIsSentInAgain) {
  const ObjectHandle fighter = MusterOne("Battle/BlueBrawler");
  ASSERT_TRUE(fighter);
  auto& state = *fighter->GetComponent<tarq::Tarq_StateManager>();
  // Struck right after the muster, with no frame in between, when the fighter has barely been
  // switched on.
  state.AdjustHealth(-1000);
  RunFor(1);
  // A refill that came late, after the blow, would bring it back to life here.
  EXPECT_TRUE(state.entityZeroHealthReached);
  EXPECT_LE(state.healthTarq, 0);
  ASSERT_TRUE(RunUntil([&] { return !fighter->activeSelf(); }, 2));
  ASSERT_TRUE(RunUntil([&] { return fighter->activeSelf(); }, 1));
  // The refill belongs to the moment at which it is sent in again.
  EXPECT_EQ(state.healthTarq, state.maxHealth);
  EXPECT_TRUE(fighter->FindChild("OverheadBar")->activeSelf());
}

TEST_F(ArmyTest, TheBattlesSidesWoundOnlyEachOther) {
  for (const std::string_view blue : {"Battle/BlueBrawler", "Battle/BlueCaster"}) {
    Restart();
    // The two blue ranks stand in one line with Red, so the rear fighter attacks past the one in
    // front. Red's computer control is off, so health that a blue fighter loses can come only from
    // its own side.
    LoadObjects(fmt::format(R"([{{"template": "Arenas/FieldStrip"}},
        {{"position": [0, 0, -8], "components": [{{"type": "Army", "ranks": ["{0}", "{0}"]}}]}},
        {{"name": "Red", "template": "Battle/RedCaster", "position": [0, 0, 8],
          "components": [{{"type": "Tarq_Controller", "enableAI": false}}]}}])",
                            blue));
    EXPECT_TRUE(RunUntil([] { return ComponentOf<tarq::Tarq_StateManager>("Red").healthTarq < 100; }, 30)) << blue;
    for (const auto& ally : Scene::FindAllWithTag("Player")) {
      const auto state = ally->GetComponent<tarq::Tarq_StateManager>();
      EXPECT_EQ(state->healthTarq, state->maxHealth) << blue;
    }
  }
}

}  // namespace
}  // namespace game

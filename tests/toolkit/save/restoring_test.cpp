#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/assets/resources.h"
#include "engine/audio/audio_source.h"
#include "engine/core/json.h"
#include "engine/core/time.h"
#include "engine/physics/physics_body.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/slider.h"
#include "save_fixture.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/controller/ability_group.h"
#include "toolkit/controller/controller.h"
#include "toolkit/effects/disable_movement_components.h"
#include "toolkit/effects/hover.h"
#include "toolkit/entity/global_element.h"
#include "toolkit/entity/utilities.h"
#include "toolkit/save/save_records.h"
#include "toolkit/save/sealing.h"
#include "toolkit/state/state_manager.h"
#include "toolkit/weapons/weapon.h"
#include "toolkit/weapons/weapon_pick_up.h"

namespace tarq {
namespace {

class Restoring : public SaveTest {
 protected:
  static Tarq_Controller& hero() { return ComponentOf<Tarq_Controller>("Hero"); }
  static Tarq_StateManager& StateOf(std::string_view name) { return ComponentOf<Tarq_StateManager>(name); }

  void Shoot() {
    Press(KeyCode::F);
    RunFor(2);
  }

  /// Two shots from the second weapon, a group enabled, and wounds on both sides. Answers the hero's health.
  float FightAndSave() {
    Press(KeyCode::N);
    RunFor(3);
    Press(KeyCode::G);
    Settle();
    Shoot();
    Shoot();
    Named("Hero").SetPositionAndRotation({0, 0, 2}, Quaternion::FromEuler({0, 1, 0}));
    Named("Loot").SetActive(false);
    ComponentOf<Tarq_WeaponPickUp>("Loot").ammoAmount = 7;
    EntityOf("Raider")->ToggleAI(true);
    EXPECT_TRUE(RunUntil([] { return HealthOf("Hero") < 500; }));
    EXPECT_TRUE(manager().SaveGameLocally());
    return HealthOf("Hero");
  }

  void ExpectTheFightBackAndPlayable(float heroHealth) {
    EXPECT_EQ(HealthOf("Hero"), heroHealth);
    EXPECT_THAT(Named("Hero").position(), IsNear({0, 0, 2}));
    EXPECT_NEAR(Named("Hero").eulerAngles().y, 1, 1e-2);
    EXPECT_FALSE(Named("Loot").activeSelf());
    EXPECT_EQ(ComponentOf<Tarq_WeaponPickUp>("Loot").ammoAmount, 7);

    RunFor(2);  // past any refill that the scene's start or a revival had in store
    EXPECT_EQ(HealthOf("Raider"), 460);
    EXPECT_EQ(hero().currentMana(), 440);
    EXPECT_TRUE(hero().FindAbilityGroup("Fury")->groupEnabled);
    EXPECT_TRUE(hero().IsAbilityEnabled("Rage"));
    ASSERT_TRUE(hero().CurrentEquippedWeapon());
    const Weapon& bow = *hero().CurrentEquippedWeapon();
    EXPECT_EQ(bow.weaponName, "Bow");
    EXPECT_EQ(bow.weaponAmmoCount, 25);
    EXPECT_EQ(bow.currentWeaponAmmoClipCount, 3);
    EXPECT_EQ(Named("Hand").children().size(), 1U);

    Shoot();
    EXPECT_EQ(HealthOf("Raider"), 440);
    EXPECT_EQ(bow.currentWeaponAmmoClipCount, 2);
    EXPECT_TRUE(RunUntil([heroHealth] { return HealthOf("Hero") < heroHealth; }));
  }
};

TEST_F(Restoring, AFightGoesOnInAnotherRunStartedFromAnotherScene) {
  const float health = FightAndSave();
  StartIn("Menu");
  const std::size_t linesBefore = infoLines().size();
  ASSERT_TRUE(manager().LoadGameLocally(false));
  ASSERT_TRUE(RunUntil([] { return Scene::name() == "Arena"; }));
  EXPECT_THAT(TextList(infoLines().begin() + linesBefore, infoLines().end()),
              testing::ElementsAre("Loading 0.00", "Game Loading Completed", "Loading 0.50"));
  EXPECT_EQ(Scene::FindAll("Saves").size(), 1U);
  ExpectTheFightBackAndPlayable(health);
}

TEST_F(Restoring, AFightGoesOnAfterBothSidesDied) {
  const float health = FightAndSave();
  Shoot();
  Press(KeyCode::N);
  EntityOf("Raider")->AdjustHealth(-1000);
  ASSERT_TRUE(RunUntil([] { return !Named("Raider").activeSelf(); }));
  Named("Hero").SetPosition({5, 0, 5});
  EntityOf("Hero")->AdjustHealth(-1000);
  RunFor(0.5);
  ASSERT_FALSE(hero().enabled());

  ASSERT_TRUE(manager().LoadGameLocally(false));
  Step(2);
  ExpectTheFightBackAndPlayable(health);
}

TEST_F(Restoring, OneWhoWasSavedDeadCanBeHitOnceRevived) {
  EntityOf("Raider")->AdjustHealth(-1000);
  ASSERT_TRUE(RunUntil([] { return !Named("Raider").activeSelf(); }));
  ASSERT_TRUE(manager().SaveGameLocally());
  EXPECT_TRUE(StateOf("Raider").ignoreAbilityCollision);

  StartIn("Arena");
  ASSERT_TRUE(manager().LoadGameLocally(false));
  Step(2);
  Named("Raider").SetActive(true);
  RunFor(1);
  EXPECT_GT(HealthOf("Raider"), 0);
  EXPECT_FALSE(StateOf("Raider").ignoreAbilityCollision);
}

// A load into a state in which the entity still stood takes its fallen model away again, before the entity is switched
// back on and the fallen model's cry starts.
TEST_F(Restoring, AModelSwappedAtZeroHealthIsSwappedBackOnlyByALoadOfAStandingEntity) {
  const struct {
    const char* name;
    bool killedBeforeTheSave;
    double secondsAfterTheKill;
  } cases[] = {{"killed and gone after the save", false, 2},
               {"still falling after the save", false, 0.3},
               {"fallen at the save", true, 1}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    StartIn("Arena");
    SceneObject& raider = Named("Raider");
    CreateAt("Bar", {}).SetParent(raider);
    SceneObject& cry = CreateAt("Cry", {});
    cry.SetParent(raider);
    cry.SetActive(false);
    const AudioSource& sound = Add<AudioSource>(cry, R"({"clip": "Cry"})");
    Configure(StateOf("Raider"), R"({"swapModelOnZeroHealth": true, "swapModelToDisable": "Bar",
                                      "swapModelToEnable": "Cry"})");
    const auto kill = [&] {
      EntityOf("Raider")->AdjustHealth(-1000);
      RunFor(row.secondsAfterTheKill);
      ASSERT_TRUE(cry.activeSelf());
    };
    if (row.killedBeforeTheSave) kill();
    const std::string save = *manager().CreateSaveGame();
    if (!row.killedBeforeTheSave) kill();
    ASSERT_TRUE(manager().LoadGame(save, false));
    EXPECT_FALSE(sound.playing());
    Step(2);
    EXPECT_NE(Named("Bar").activeSelf(), row.killedBeforeTheSave);
    EXPECT_EQ(cry.activeSelf(), row.killedBeforeTheSave);
    EXPECT_FALSE(sound.playing());
  }
}

// A maximum that a save gives back as its effect's end would refills health only on the living, as in play.
TEST_F(Restoring, AFallenEntityUnderARefillingMaximumIsSavedFallen) {
  for (const bool keepBody : {true, false}) {
    for (const char* refill : {"False", "True"}) {
      SCOPED_TRACE(fmt::format("{} {}", keepBody ? "body kept" : "on its way off", refill));
      StartIn("Arena");
      auto& raider = StateOf("Raider");
      if (keepBody) Configure(raider, R"({"disableEntityOnZeroHealth": false})");
      Hit(EntityOf("Raider"),
          {MakeEffect("AdjustMaxHealth", 100,
                      fmt::format(R"({{"miscellaneousProperty": "{}", "effectDuration": -1}})", refill))},
          EntityOf("Hero"));
      RunFor(0.2);
      EntityOf("Raider")->AdjustHealth(-1000);
      RunFor(0.5);
      ASSERT_TRUE(raider.entityZeroHealthReached);
      ASSERT_TRUE(manager().SaveGameLocally());

      StartIn("Arena");
      ASSERT_TRUE(manager().LoadGameLocally(false));
      RunFor(0.5);
      auto& loaded = StateOf("Raider");
      EXPECT_LE(loaded.currentHealth(), 0);
      EXPECT_TRUE(loaded.entityZeroHealthReached);
      EXPECT_EQ(loaded.maxHealth, 500);
    }
  }
}

// A fighter switched on is refilled a little later: its mana in the first frame, once the maxima that the last life's
// effects lowered are back, and its health after a short delay. A save made before then holds what the refills give.
TEST_F(Restoring, ARefillStillToComeAtASwitchOnIsSavedAsMade) {
  for (const bool hurtAfterTheSwitchOn : {false, true}) {
    SCOPED_TRACE(hurtAfterTheSwitchOn ? "saved hurt within the delay" : "saved in the frame of the switch-on");
    StartIn("Arena");
    Hit(EntityOf("Hero"),
        {MakeEffect("AdjustMaxHealth", -100,
                    R"({"effectID": 1, "miscellaneousProperty": "False", "effectDuration": -1})"),
         MakeEffect("AdjustMaxMana", -50, R"({"effectID": 2, "miscellaneousProperty": "False", "effectDuration": -1})"),
         MakeEffect("AdjustMaxBlockDurability", -50,
                    R"({"effectID": 3, "miscellaneousProperty": "False", "effectDuration": -1})")},
        EntityOf("Raider"));
    RunFor(0.5);
    ASSERT_EQ(StateOf("Hero").maxHealth, 400);
    EntityOf("Hero")->AdjustHealth(-200);
    hero().manaTarq = 10;
    hero().blockDurabilityTarq = 10;
    RunFor(0.5);
    Named("Hero").SetActive(false);
    Named("Hero").SetActive(true);
    if (hurtAfterTheSwitchOn) {
      RunFor(0.3);
      EntityOf("Hero")->AdjustHealth(-200);
    }
    const std::string save = *manager().CreateSaveGame();
    RunFor(2);
    ASSERT_TRUE(manager().LoadGame(save, false));
    RunFor(2);
    EXPECT_EQ(StateOf("Hero").maxHealth, 500);
    EXPECT_EQ(HealthOf("Hero"), 500);
    EXPECT_EQ(hero().maxMana, 500);
    EXPECT_EQ(hero().currentMana(), 500);
    EXPECT_EQ(hero().maxBlockDurability, 500);
    EXPECT_EQ(hero().blockDurabilityTarq, 500);
  }
}

TEST_F(Restoring, WhatARunningEffectChangedIsSavedAsTheEffectsEndWouldLeaveIt) {
  using Read = float (*)();
  const Read heroMaxHealth = [] { return StateOf("Hero").maxHealth; };
  const Read raiderMaxHealth = [] { return StateOf("Raider").maxHealth; };
  const Read raiderHealth = [] { return StateOf("Raider").healthTarq; };
  const Read raiderTags = [] { return static_cast<float>(StateOf("Raider").TarqTag.size()); };
  const Read raiderUnhittable = [] { return static_cast<float>(StateOf("Raider").ignoreAbilityCollision); };
  const Read heroUnhittable = [] { return static_cast<float>(StateOf("Hero").ignoreAbilityCollision); };
  const struct {
    const char* effectName;
    float potency;
    const char* settings;
    const char* hit;
    const char* other;
    Read read;
    float afterLoad;
  } cases[] = {
      {"ToggleIgnoreAbilityCollision", 0, R"({"miscellaneousProperty": "True", "effectDuration": 3})", "Raider", "Hero",
       raiderUnhittable, 0},
      {"ToggleIgnoreAbilityCollision", 0, R"({"miscellaneousProperty": "True", "effectDuration": -1})", "Raider",
       "Hero", raiderUnhittable, 0},
      {"ToggleIgnoreAbilityCollision", 0, R"({"miscellaneousProperty": "True", "activateOn": "Originator"})", "Raider",
       "Hero", heroUnhittable, 0},
      {"ToggleEffectProtection", 0, R"({"miscellaneousProperty": "True"})", "Raider", "Hero",
       [] { return static_cast<float>(StateOf("Raider").effectProtection); }, 0},
      {"ToggleAI", 0, R"({"miscellaneousProperty": "True"})", "Raider", "Hero",
       [] { return static_cast<float>(ComponentOf<Tarq_Controller>("Raider").enableAI); }, 0},
      {"AdjustMaxHealth", 100, R"({"miscellaneousProperty": "False", "effectDuration": -1})", "Raider", "Hero",
       raiderMaxHealth, 500},
      {"AdjustMaxHealth", 100, R"({"miscellaneousProperty": "True", "effectDuration": -1})", "Raider", "Hero",
       raiderHealth, 500},
      {"AdjustMaxHealth", 100, R"({"miscellaneousProperty": "False", "activateOn": "Originator"})", "Raider", "Hero",
       heroMaxHealth, 500},
      {"AdjustHealthRegen", 5, R"({"effectDuration": -1})", "Raider", "Hero",
       [] { return StateOf("Raider").healthRegenPerSecond; }, 0},
      {"AddTarqTag", 0, R"({"miscellaneousProperty": "Marked", "effectDuration": -1})", "Raider", "Hero", raiderTags,
       0},
      {"RemoveTarqTag", 0, R"({"miscellaneousProperty": "Marked", "effectDuration": -1})", "Raider", "Hero", raiderTags,
       0},
      {"AdjustManaRegen", 5, R"({"effectDuration": -1})", "Hero", "Raider", [] { return hero().manaRegenPerSecond; },
       0},
      {"AdjustMaxMana", 100, R"({"miscellaneousProperty": "False", "effectDuration": -1})", "Hero", "Raider",
       [] { return hero().maxMana; }, 500},
      {"AdjustAbilityGlobalCooldown", -50, R"({"effectDuration": -1})", "Hero", "Raider",
       [] { return hero().globalAbilityCoolDownAdjustment; }, 100},
      {"AdjustAbilityGlobalCritChance", 20, R"({"effectDuration": -1})", "Hero", "Raider",
       [] { return hero().globalAbilityCritChanceAdjustment; }, 0},
      {"DisableAbility", 0, R"({"miscellaneousProperty": "1", "effectDuration": -1})", "Hero", "Raider",
       [] { return static_cast<float>(EntityOf("Hero")->IsAbilityEnabled(1)); }, 1},
      {"EnableAbility", 0, R"({"miscellaneousProperty": "2", "effectDuration": -1})", "Hero", "Raider",
       [] { return static_cast<float>(EntityOf("Hero")->IsAbilityEnabled(2)); }, 0},
      {"DisableWeapon", 0, R"({"miscellaneousProperty": "11", "effectDuration": -1})", "Hero", "Raider",
       [] { return static_cast<float>(EntityOf("Hero")->IsWeaponEnabled(11)); }, 1},
      {"DisableWeaponByName", 0, R"({"miscellaneousProperty": "Bow", "effectDuration": -1})", "Hero", "Raider",
       [] { return static_cast<float>(EntityOf("Hero")->IsWeaponEnabled(12)); }, 1},
      // What the effect's end does not undo is the entity's for good.
      {"AdjustMaxHealth", 100, R"({"miscellaneousProperty": "False", "enableRemoveEffect": false})", "Raider", "Hero",
       raiderMaxHealth, 600},
      {"ToggleIgnoreAbilityCollision", 0, R"({"miscellaneousProperty": "True", "enableRemoveEffect": false})", "Raider",
       "Hero", raiderUnhittable, 1},
  };
  for (const auto& [effectName, potency, settings, hit, other, read, afterLoad] : cases) {
    SCOPED_TRACE(std::string(effectName) + " " + settings);
    StartIn("Arena");
    const float before = read();
    Hit(EntityOf(hit), {MakeEffect(effectName, potency, settings)}, EntityOf(other));
    RunFor(0.2);
    const float running = read();
    // The raider has no tag to remove.
    if (std::string_view(effectName) != "RemoveTarqTag") {
      ASSERT_NE(running, before) << "the effect took no hold";
    }
    ASSERT_TRUE(manager().SaveGameLocally());
    EXPECT_EQ(read(), running) << "the save changed the running entity";

    StartIn("Arena");
    ASSERT_TRUE(manager().LoadGameLocally(false));
    RunFor(3);
    EXPECT_EQ(read(), afterLoad);
  }
}

// The end of an addition whose tag a later removal took lets that removal forget it, so a save must not give it back.
TEST_F(Restoring, TagsAddedAndRemovedByRunningEffectsAreSavedAsTheirEndsWillLeaveThem) {
  const auto tagEffect = [](const char* name, int id, int duration) {
    return MakeEffect(
        name, 0,
        fmt::format(R"({{"effectID": {}, "miscellaneousProperty": "Marked", "effectDuration": {}}})", id, duration));
  };
  const struct {
    const char* first;
    const char* second;
    int secondDuration;
    TextList before;
  } cases[] = {
      {"AddTarqTag", "RemoveTarqTag", 3, {}},         {"AddTarqTag", "RemoveTarqTag", 3, {"Marked"}},
      {"AddTarqTag", "RemoveTarqTag", 1, {}},         {"RemoveTarqTag", "AddTarqTag", 3, {}},
      {"RemoveTarqTag", "AddTarqTag", 3, {"Marked"}},
  };
  for (const auto& [first, second, secondDuration, before] : cases) {
    SCOPED_TRACE(fmt::format("{} then {} of {} s, with {} tags before", first, second, secondDuration, before.size()));
    StartIn("Arena");
    StateOf("Raider").TarqTag = before;
    Hit(EntityOf("Raider"), {tagEffect(first, 1, 3), tagEffect(second, 2, secondDuration)}, EntityOf("Hero"));
    RunFor(0.2);
    ASSERT_TRUE(manager().SaveGameLocally());
    RunFor(4);
    EXPECT_EQ(StateOf("Raider").TarqTag, before) << "live";

    StartIn("Arena");
    ASSERT_TRUE(manager().LoadGameLocally(false));
    RunFor(4);
    EXPECT_EQ(StateOf("Raider").TarqTag, before) << "after load";
  }
}

// A rate stops at 0: a boost that ends under a drain cannot take back all it gave, and the drain gives back only what
// was left to it then.
TEST_F(Restoring, ARateThatABoostAndADrainShareIsSavedAsTheirEndsWillLeaveIt) {
  const struct {
    const char* name;
    const char* hit;
    const char* other;
    float& (*rate)();
  } rates[] = {
      {"AdjustHealthRegen", "Raider", "Hero", []() -> float& { return StateOf("Raider").healthRegenPerSecond; }},
      {"AdjustManaRegen", "Hero", "Raider", []() -> float& { return hero().manaRegenPerSecond; }},
  };
  // A repeated drain gives back one pass's amount, as it would alone.
  const struct {
    const char* drain;
    float savedAfter;
    float loaded;
  } drains[] = {
      {R"({"effectID": 2, "effectDuration": 5})", 0.2F, 5},
      {R"({"effectID": 2, "effectDuration": 5, "repeatEffect": true, "repeatDuration": 2, "repeatInterval": 1})", 2.2F,
       3},
  };
  for (const auto& [name, hit, other, rate] : rates) {
    for (const auto& [drain, savedAfter, loaded] : drains) {
      SCOPED_TRACE(testing::Message() << name << " " << drain);
      StartIn("Arena");
      rate() = 5;
      const bool repeated = loaded != 5;
      Hit(EntityOf(hit),
          {MakeEffect(name, 3, R"({"effectID": 1, "effectDuration": 3})"),
           MakeEffect(name, repeated ? -3 : -10, drain)},
          EntityOf(other));
      RunFor(savedAfter);
      ASSERT_EQ(rate(), 0);
      ASSERT_TRUE(manager().SaveGameLocally());

      StartIn("Arena");
      ASSERT_TRUE(manager().LoadGameLocally(false));
      RunFor(1);
      EXPECT_EQ(rate(), loaded);
    }
  }
}

// Of two running switches of one thing, the later one, which switched it back, took it from the earlier one, and is
// saved as giving nothing back once that has ended.
TEST_F(Restoring, ASwitchTurnedBackByALaterOneIsSavedAsTheirEndsWillLeaveIt) {
  const struct {
    const char* first;
    const char* back;
    const char* property;
    const char* hit;
    const char* other;
    bool (*probe)();
  } cases[] = {
      {"ToggleEffectProtection", "ToggleEffectProtection", "", "Raider", "Hero",
       [] { return StateOf("Raider").effectProtection; }},
      {"ToggleAI", "ToggleAI", "", "Raider", "Hero", [] { return ComponentOf<Tarq_Controller>("Raider").enableAI; }},
      {"EnableAbility", "DisableAbility", "2", "Hero", "Raider", [] { return EntityOf("Hero")->IsAbilityEnabled(2); }},
      {"DisableWeapon", "EnableWeapon", "11", "Hero", "Raider", [] { return EntityOf("Hero")->IsWeaponEnabled(11); }},
  };
  for (const auto& [first, back, property, hit, other, probe] : cases) {
    SCOPED_TRACE(first);
    StartIn("Arena");
    const bool before = probe();
    const bool byFlag = property[0] == 0;
    const std::string firstProperty = byFlag ? (before ? "false" : "true") : property;
    const std::string backProperty = byFlag ? (before ? "true" : "false") : property;
    Hit(EntityOf(hit),
        {MakeEffect(
             first, 0,
             fmt::format(R"({{"effectID": 1, "effectDuration": 2, "miscellaneousProperty": "{}"}})", firstProperty)),
         MakeEffect(back, 0,
                    fmt::format(R"({{"effectID": 2, "effectDuration": 4, "miscellaneousProperty": "{}",
                                    "miscellaneousAltProperty": "false"}})",
                                backProperty))},
        EntityOf(other));
    RunFor(0.2);
    ASSERT_EQ(probe(), before) << "switched and switched back";
    ASSERT_TRUE(manager().SaveGameLocally());

    StartIn("Arena");
    ASSERT_TRUE(manager().LoadGameLocally(false));
    RunFor(1);
    EXPECT_EQ(probe(), before);
  }
}

TEST_F(Restoring, LoadingAgainAndAgainLeavesNothingBehindAndDestroysNoStranger) {
  FightAndSave();
  EntityOf("Raider")->ToggleAI(false);
  RunFor(11);
  manager().SaveGameLocally();
  StartIn("Arena");
  // These take up the identifiers that pooled objects had in the run that saved.
  for (int i = 0; i < 2000; ++i) SceneObject::Create("Stranger");

  const auto loadAndCount = [this] {
    manager().LoadGameLocally(false);
    RunFor(4);
    const World::Census census = World::TakeCensus();
    return std::tuple(census.objects, census.components, census.routines, census.timedCalls);
  };
  const auto afterFirst = loadAndCount();
  loadAndCount();
  EXPECT_EQ(loadAndCount(), afterFirst);
  EXPECT_EQ(Scene::FindAll("Stranger").size(), 2000U);
}

TEST_F(Restoring, EffectsAndPushesFromBeforeTheLoadDoNotActOnTheLoadedState) {
  manager().SaveGameLocally();
  const EntityPtr raider = EntityOf("Raider");
  Hit(raider,
      {MakeEffect("AdjustMaxHealth", 100,
                  R"({"effectDuration": 3, "enableRemoveEffect": true, "miscellaneousProperty": "False"})")},
      EntityOf("Hero"));
  raider->PushSide(10, 2, 0);
  RunFor(0.5);
  Tarq_Utilities::RunOnHost(raider->StopMovementForDuration(1, true, true, false));
  ASSERT_EQ(raider->maxHealthValue(), 600);

  manager().LoadGameLocally(false);
  RunFor(4);
  EXPECT_EQ(raider->maxHealthValue(), 500);
  EXPECT_THAT(Named("Raider").position(), IsNear({0, 0, 10}));
}

// Once their delay is over, a push from before the load and the moves that the entity asked for then would take it away
// from its loaded place. One asked for after the load goes ahead.
TEST_F(Restoring, DelayedMovesFromBeforeTheLoadDoNotStartAfterIt) {
  Configure(*hero().Abilities.front(),
            R"({"pushEntityOnImpact": true, "pushEntityOnImpactDelay": 1.5, "pushEntityOnImpactAmount": 4})");
  const std::string calm = *manager().CreateSaveGame();
  const EntityPtr raider = EntityOf("Raider");
  Press(KeyCode::F);
  ASSERT_TRUE(RunUntil([] { return HealthOf("Raider") < 500; }));
  Tarq_Utilities::RunOnHost(raider->MoveSelfToPosition({5, 0, 10}, {}, 0, 0, 0.5, 1));
  Tarq_Utilities::RunOnHost(raider->MoveSelfToObject(Named("Dummy"), 1, {}, 0, 0, 0.5, 1));
  ASSERT_TRUE(manager().LoadGame(calm, false));
  RunFor(3);
  EXPECT_EQ(HealthOf("Raider"), 500);
  EXPECT_THAT(Named("Raider").position(), IsNear({0, 0, 10}));

  Tarq_Utilities::RunOnHost(raider->MoveSelfToPosition({5, 0, 10}, {}, 0, 0, 0.5, 1));
  RunFor(2);
  EXPECT_GT(Named("Raider").position().x, 4);
}

// A slow motion asked for before the load would otherwise come over the loaded scene once its delay is over. One asked
// for after the load comes.
TEST_F(Restoring, ADelayedSlowMotionFromBeforeTheLoadDoesNotComeAfterIt) {
  Configure(*hero().Abilities.front(), R"({"modifyGameSpeedOnInitiation": true,
      "modifyGameSpeedOnInitiationSpeedFactor": 0.2, "modifyGameSpeedOnInitiationDelay": 1,
      "modifyGameSpeedOnInitiationDuration": 2})");
  const std::string calm = *manager().CreateSaveGame();
  const auto slowestOver = [this](int frames) {
    float slowest = 1;
    for (int i = 0; i < frames; ++i) {
      Step();
      slowest = std::min(slowest, Time::timeScale());
    }
    return slowest;
  };
  Press(KeyCode::F);
  RunFor(0.3);
  ASSERT_EQ(Time::timeScale(), 1);
  ASSERT_TRUE(manager().LoadGame(calm, false));
  EXPECT_EQ(slowestOver(120), 1);

  Tarq_Utilities::RunOnHost(Tarq_Utilities::ModifyGameSpeed(0.2F, 2, 1));
  EXPECT_LT(slowestOver(120), 0.5);
}

// A slow motion still easing back at a load belongs to the moment before it: the loaded game starts at normal speed.
TEST_F(Restoring, ASlowMotionUnderWayAtTheLoadEndsWithIt) {
  Tarq_Utilities::RunOnHost(Tarq_Utilities::ModifyGameSpeed(0.2F, 3, 0));
  const std::string calm = *manager().CreateSaveGame();
  RunFor(0.1);
  ASSERT_LT(Time::timeScale(), 0.5);
  ASSERT_TRUE(manager().LoadGame(calm, false));
  Step(2);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(Time::physicsStep(), 0.02F);
}

// The player's view shakes for what happened before the load only until the load: a shake still waiting out its delay
// does not come after it, and one under way ends there. One asked for after the load shakes.
TEST_F(Restoring, ACameraShakeFromBeforeTheLoadEndsWithIt) {
  const struct {
    const char* name;
    bool delayed;
  } cases[] = {{"still to come", true}, {"under way", false}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    StartIn("Arena");
    SceneObject& view = CreateAt("View", {0, 2, -5});
    view.SetTag("MainCamera");
    view.AddComponent<Camera>();
    const float shifted = 1e-3F;
    const auto movedOver = [&](double seconds) {
      float farthest = 0;
      for (double spent = 0; spent < seconds; spent += kFrame) {
        Step();
        farthest = std::max(farthest, Distance(view.position(), {0, 2, -5}));
      }
      return farthest;
    };
    Configure(*hero().Abilities.front(), R"({"shakeCameraOnInitiation": true, "shakeCameraOnInitiationDelay": 1,
                                             "shakeCameraOnInitiationDuration": 2})");
    const std::string calm = *manager().CreateSaveGame();
    if (row.delayed) {
      Press(KeyCode::F);
      RunFor(0.3);
    } else {
      Tarq_Utilities::RunOnHost(EntityOf("Hero")->ShakeCamera(3, 1, 25, 0));
      ASSERT_GT(movedOver(0.3), shifted);
    }
    ASSERT_TRUE(manager().LoadGame(calm, false));
    EXPECT_LT(movedOver(3), shifted);

    Tarq_Utilities::RunOnHost(EntityOf("Hero")->ShakeCamera(1, 1, 25, 0));
    EXPECT_GT(movedOver(0.5), shifted);
  }
}

// A blow that lifts its target out of gravity for a while belongs to the moment before the load: the loaded target
// falls at once, and one still waiting out its delay does not rise after the load. Those who heard it rise hear it
// fall.
TEST_F(Restoring, AGravityDefianceFromBeforeTheLoadEndsWithIt) {
  const struct {
    const char* name;
    float delay;
  } cases[] = {{"under way", 0}, {"still to come", 1}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    StartIn("Arena");
    const auto& body = Named("Raider").AddComponent<engine::PhysicsBody>();
    Tarq_Utilities::ReSetupAllTarqEntities();
    Tarq_StateManager& state = StateOf("Raider");
    bool falls = true;
    state.onDisableGravity.Subscribe(state, [&] { falls = false; });
    state.onEnableGravity.Subscribe(state, [&] { falls = true; });
    Configure(*hero().Abilities.front(),
              fmt::format(R"({{"defyEntityGravityOnImpact": true, "defyEntityGravityOnImpactDelay": {},
                               "defyEntityGravityOnImpactDuration": 3}})",
                          row.delay));
    const std::string calm = *manager().CreateSaveGame();
    Press(KeyCode::F);
    ASSERT_TRUE(RunUntil([] { return HealthOf("Raider") < 500; }));
    RunFor(0.2);
    ASSERT_EQ(body.useGravity, row.delay > 0);
    ASSERT_TRUE(manager().LoadGame(calm, false));
    for (int half = 0; half < 6; ++half) {
      Step();
      EXPECT_TRUE(body.useGravity && falls) << half;
      RunFor(0.5);
    }
  }
}

// An entity that the save does not know is left alone, except for what its effects do to one that the load restores.
TEST_F(Restoring, EffectsHeldByAnEntityThatTheSaveDoesNotKnowDoNotActOnTheLoadedState) {
  ASSERT_TRUE(manager().SaveGameLocally());
  AddTarget("Newcomer", {5, 0, 5});
  Settle();
  const EntityPtr newcomer = EntityOf("Newcomer");
  Hit(newcomer,
      {MakeEffect("AdjustMaxHealth", 100,
                  R"({"activateOn": "Originator", "miscellaneousProperty": "False", "effectDuration": 3})"),
       MakeEffect("AddTarqTag", 0, R"({"effectID": 1, "miscellaneousProperty": "Own", "effectDuration": 3})")},
      EntityOf("Hero"));
  RunFor(0.5);
  ASSERT_EQ(StateOf("Hero").maxHealth, 600);

  ASSERT_TRUE(manager().LoadGameLocally(false));
  RunFor(1);
  EXPECT_EQ(StateOf("Hero").maxHealth, 500);
  EXPECT_THAT(StateOf("Newcomer").TarqTag, testing::ElementsAre("Own"));
  RunFor(4);
  EXPECT_EQ(StateOf("Hero").maxHealth, 500);
  EXPECT_THAT(StateOf("Newcomer").TarqTag, testing::IsEmpty());
}

// Effects still waiting out their delay at the load are those of the newcomer's own state component, which the load
// does not restart. What they would do to the restored hero is left undone; what they do to the newcomer is not.
TEST_F(Restoring, DelayedEffectsOfAnEntityThatTheSaveDoesNotKnowDoNotActOnTheLoadedState) {
  ASSERT_TRUE(manager().SaveGameLocally());
  const float health = HealthOf("Hero");
  AddTarget("Newcomer", {5, 0, 5});
  Settle();
  Hit(EntityOf("Newcomer"),
      {MakeEffect("AdjustHealth", -50, R"({"effectID": 1, "delay": 1})"),
       MakeEffect("AdjustMaxHealth", 100,
                  R"({"activateOn": "Originator", "miscellaneousProperty": "False", "effectDuration": -1,
                      "delay": 1})"),
       MakeEffect("AdjustHealth", -50, R"({"activateOn": "Originator", "delay": 1})")},
      EntityOf("Hero"));
  RunFor(0.5);
  ASSERT_TRUE(manager().LoadGameLocally(false));
  RunFor(3);
  EXPECT_EQ(StateOf("Hero").maxHealth, 500);
  EXPECT_EQ(HealthOf("Hero"), health);
  EXPECT_EQ(HealthOf("Newcomer"), 450);
}

TEST_F(Restoring, AGroupsTimersFromBeforeTheLoadDoNotActOnTheLoadedGroup) {
  AbilityGroup& fury = *hero().FindAbilityGroup("Fury");
  Configure(fury, R"({"abilityGroupEnableDelay": 1, "abilityGroupEnableDuration": 3})");
  const std::string calm = *manager().CreateSaveGame();
  Press(KeyCode::G);
  manager().LoadGame(calm, false);
  RunFor(2);
  EXPECT_FALSE(hero().IsAbilityEnabled("Rage"));

  Press(KeyCode::G);
  RunFor(3);
  manager().LoadGame(*manager().CreateSaveGame(), false);
  RunFor(3.5);
  EXPECT_TRUE(fury.groupEnabled);
  RunFor(1);
  EXPECT_FALSE(fury.groupEnabled);
}

// Fury's enable disables a second group once its delay is over. The load restarts Fury alone, so the disable that it
// asked for comes from the save, with the time that was left.
TEST_F(Restoring, ADisableThatAnEnableAskedForComesAfterALoadInItsDelayOnTime) {
  Configure(hero(), R"({"AbilityGroups": [
      {"abilityGroupEnableDelay": 2, "disableNewGroupOnEnable": true, "disableGroupOnEnableIDs": [22]},
      {"groupID": 22, "groupEnabled": true}]})");
  Configure(*hero().FindAbility("Shot"), R"({"allowAbilityGroupAssignment": true, "assignedAbilityGroupIDs": [22]})");
  Press(KeyCode::G);
  RunFor(0.5);
  ASSERT_TRUE(manager().LoadGame(*manager().CreateSaveGame(), false));
  RunFor(1);
  EXPECT_TRUE(hero().FindAbilityGroup(22)->groupEnabled);
  EXPECT_TRUE(hero().IsAbilityEnabled("Shot"));

  RunFor(0.75);
  EXPECT_FALSE(hero().FindAbilityGroup(22)->groupEnabled);
  EXPECT_FALSE(hero().IsAbilityEnabled("Shot"));
  RunFor(0.5);
  EXPECT_TRUE(hero().FindAbilityGroup("Fury")->groupEnabled);
  EXPECT_TRUE(hero().IsAbilityEnabled("Rage"));
}

// A load of a fighter whose controller is not running leaves its set-up to the next start, and an enabled group's
// time must start again there as it does when the load itself sets the fighter up.
TEST_F(Restoring, AGroupEnabledForAWhileEndsAfterALoadOfAFighterSavedSwitchedOff) {
  struct Way {
    const char* name;
    void (*switchOff)();
    void (*switchOn)();
  };
  const Way ways[] = {
      {"object switched off", [] { Named("Hero").SetActive(false); }, [] { Named("Hero").SetActive(true); }},
      {"controller alone switched off", [] { hero().SetEnabled(false); }, [] { hero().SetEnabled(true); }},
  };
  constexpr const char* kLimited = R"({"abilityGroupEnableDuration": 3})";
  for (const Way& way : ways) {
    for (const bool newRun : {false, true}) {
      SCOPED_TRACE(fmt::format("{}, {}", way.name, newRun ? "new run" : "same run"));
      StartIn("Arena");
      Configure(*hero().FindAbilityGroup("Fury"), kLimited);
      Press(KeyCode::G);
      RunFor(1);
      ASSERT_TRUE(hero().FindAbilityGroup("Fury")->groupEnabled);
      way.switchOff();
      const std::string save = *manager().CreateSaveGame();
      if (newRun) {
        StartIn("Arena");
        Configure(*hero().FindAbilityGroup("Fury"), kLimited);
      }
      ASSERT_TRUE(manager().LoadGame(save, false));
      Settle();
      way.switchOn();
      RunFor(1);
      EXPECT_TRUE(hero().FindAbilityGroup("Fury")->groupEnabled);
      EXPECT_TRUE(hero().IsAbilityEnabled("Rage"));
      RunFor(3);  // its 3 s from the start, and no longer
      EXPECT_FALSE(hero().FindAbilityGroup("Fury")->groupEnabled);
      EXPECT_FALSE(hero().IsAbilityEnabled("Rage"));
    }
  }
}

// An ability's own timed enable waits on the shared host, which goes on while the fighter is switched off: a load of
// a fighter saved switched off starts that wait again there, or the ability, which the wait from before the load has
// already disabled, would come back enabled for good. The wait finds nothing amiss once the fighter is gone.
TEST_F(Restoring, AnAbilityEnabledForAWhileEndsAfterALoadOfAFighterSavedSwitchedOff) {
  constexpr const char* kTimed = R"({"abilityEnabled": false, "enableDuration": 2})";
  for (const bool newRun : {false, true}) {
    SCOPED_TRACE(newRun ? "new run" : "same run");
    StartIn("Arena");
    Configure(*hero().FindAbility("Shot"), kTimed);
    hero().EnableAbility(1);
    RunFor(0.5);
    ASSERT_TRUE(hero().IsAbilityEnabled("Shot"));
    Named("Hero").SetActive(false);
    const std::string save = *manager().CreateSaveGame();
    if (newRun) {
      StartIn("Arena");
      Configure(*hero().FindAbility("Shot"), kTimed);
    } else {
      RunFor(2);
      ASSERT_FALSE(hero().IsAbilityEnabled("Shot"));
    }
    ASSERT_TRUE(manager().LoadGame(save, false));
    Settle();
    Named("Hero").SetActive(true);
    RunFor(0.5);
    EXPECT_TRUE(hero().IsAbilityEnabled("Shot"));
    RunFor(2);
    EXPECT_FALSE(hero().IsAbilityEnabled("Shot")) << "enabled for good";

    ASSERT_TRUE(manager().LoadGame(save, false));
    Named("Hero").Destroy();
    RunFor(3);
  }
}

// A counter lent for a while, as a block offers one, holds no wait in the save and the lend takes nothing back from
// what a load brings: it is saved as the lend's end will leave it, or it would load enabled for good.
TEST_F(Restoring, AnAbilityLentForAWhileIsSavedAsTheLendsEndWillLeaveIt) {
  for (const bool newRun : {false, true}) {
    SCOPED_TRACE(newRun ? "new run" : "same run");
    StartIn("Arena");
    EntityOf("Hero")->EnableAbilityForDuration(2, 1);
    RunFor(0.2);
    ASSERT_TRUE(hero().IsAbilityEnabled("Rage"));
    const std::string save = *manager().CreateSaveGame();
    EXPECT_TRUE(hero().IsAbilityEnabled("Rage")) << "the save changed the running entity";
    if (newRun) StartIn("Arena");
    ASSERT_TRUE(manager().LoadGame(save, false));
    RunFor(2);
    EXPECT_FALSE(hero().IsAbilityEnabled("Rage")) << "enabled for good";
  }
}

TEST_F(Restoring, ACarriedEntityIsSavedAndLoadedAsAFreeOne) {
  Configure(*hero().Abilities.front(), R"({"includeSurroundingObject": true, "surroundingObjectTarget": true})");
  SceneObject& raider = Named("Raider");
  Tarq_StateManager& state = StateOf("Raider");
  hero().SetNewTarget(raider);
  Press(KeyCode::F);
  ASSERT_TRUE(RunUntil([&] { return raider.parent() != nullptr; }));
  // A climbing carrier tilts its rider, which stands up again as it stood once it is put down.
  raider.parent()->SetRotation(Quaternion::FromEuler({-40, 30, 0}));
  ASSERT_GT(Angle(raider.up(), Vector3::Up()), 30);
  const Vector3 savedAt = raider.position();
  state.healthTarq = 42;
  manager().SaveGameLocally();
  EXPECT_TRUE(state.blockSurroundingObjectStatus);

  RunFor(0.5);
  state.healthTarq = 1;
  manager().LoadGameLocally(false);
  Step(3);
  EXPECT_EQ(raider.name(), "Raider");
  EXPECT_EQ(state.healthTarq, 42);
  EXPECT_FALSE(state.blockSurroundingObjectStatus);
  EXPECT_THAT(raider.position(), IsNear(savedAt));
  EXPECT_THAT(raider.up(), IsNear(Vector3::Up(), 0.01F));
}

// Put down by the load, not by its carrier's end: a carrier whose end switches what it carries off would otherwise
// leave the entity off for good when the save's activity is not loaded.
TEST_F(Restoring, ACarriedEntityIsPutDownByALoadWithoutItsCarriersEnd) {
  Configure(*hero().Abilities.front(),
            R"({"includeSurroundingObject": true, "surroundingObjectTarget": true, "destroySurroundingObject": true})");
  SceneObject& raider = Named("Raider");
  hero().SetNewTarget(raider);
  manager().loadEnableState = false;
  Press(KeyCode::F);
  ASSERT_TRUE(RunUntil([&] { return raider.parent() != nullptr; }));
  ASSERT_TRUE(manager().SaveGameLocally());
  ASSERT_TRUE(manager().LoadGameLocally(false));
  Step(3);
  EXPECT_EQ(raider.parent(), nullptr);
  EXPECT_TRUE(raider.activeSelf());
}

// A hover and a shake give back a pose at their end, which the load brings about. The record holds that pose, not the
// passing one, or the load would set the entity up in the air or tilted for good.
TEST_F(Restoring, APassingEffectOnThePoseIsSavedAsItsEndWouldLeaveTheEntity) {
  struct Case {
    const char* name;
    std::function<void()> start;
    std::function<float()> offBy;  // from the pose that the end gives back
    float tolerance;
  };
  const std::vector<Case> cases = {
      {"hover",
       [this] {
         Configure(*hero().Abilities.front(), R"({"effects": [{"effectName": "ToggleHover", "potency": 2,
             "miscellaneousProperty": "true", "hitStopsMovement": false, "effectDuration": 10}]})");
         Press(KeyCode::F);
       },
       [] { return std::abs(Named("Raider").position().y); }, 0.05F},
      {"shake", [] { EntityOf("Raider")->ShakeEntity(0.5F, 0.01F, 0); },
       [upright = Named("Raider").rotation()] { return engine::Angle(Named("Raider").rotation(), upright); }, 0.01F},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    StartIn("Arena");
    row.start();
    ASSERT_TRUE(RunUntil([&] { return row.offBy() > 1; }));
    ASSERT_TRUE(manager().SaveGameLocally());
    ASSERT_TRUE(manager().LoadGameLocally(false));
    Step(3);
    EXPECT_FALSE(Named("Raider").GetComponent<Tarq_Hover>());
    EXPECT_LT(row.offBy(), row.tolerance);
    RunFor(12);
    EXPECT_LT(row.offBy(), row.tolerance);
  }
}

/// The arena has three dummies: the first one's child bears the name too.
float& HealthOfDummy(int index) {
  return Scene::FindAll("Dummy").at(index)->GetComponent<Tarq_StateManager>()->healthTarq;
}

TEST_F(Restoring, NamesakesAreToldApartByIdentifierAndInAnotherRunByOrder) {
  HealthOfDummy(0) = 100;
  HealthOfDummy(2) = 200;
  manager().SaveGameLocally();

  Scene::Find("Dummy")->Destroy();
  HealthOfDummy(0) = 1;
  manager().LoadGameLocally(false);
  EXPECT_EQ(HealthOfDummy(0), 200);

  StartIn("Arena");
  manager().LoadGameLocally(false);
  EXPECT_EQ(HealthOfDummy(0), 100);
  EXPECT_EQ(HealthOfDummy(2), 200);
}

TEST_F(Restoring, APersistentNamesakeIsSavedOverItsOwnEarlierRecord) {
  manager().AddPersistantObject("Dummy");
  HealthOfDummy(0) = 100;
  HealthOfDummy(2) = 200;
  manager().SaveGameLocally();

  Scene::Find("Dummy")->Destroy();
  HealthOfDummy(0) = 250;
  manager().SaveGameLocally();
  HealthOfDummy(0) = 1;
  manager().LoadGameLocally(false);
  EXPECT_EQ(HealthOfDummy(0), 250);
}

TEST_F(Restoring, AParentIsRestoredBeforeItsChild) {
  LoadObjects(R"([{"name": "Cart", "tag": "Prop", "children": [
      {"name": "Driver", "position": [0, 1, 0], "components": [{"type": "Tarq_Controller"}]}]}])");
  manager().includeObjTags = {"Prop"};
  ComponentOf<Tarq_Controller>("Driver").manaTarq = 123;
  manager().SaveGameLocally();
  Named("Cart").SetPosition({5, 0, 0});
  Named("Cart").SetActive(false);

  manager().LoadGameLocally(false);
  EXPECT_THAT(Named("Driver").position(), IsNear({0, 1, 0}));
  EXPECT_EQ(ComponentOf<Tarq_Controller>("Driver").currentMana(), 123);
}

TEST_F(Restoring, TheSavesOwnSwitchesDecideWhatComesBack) {
  Configure(manager(), R"({"loadTransform": false, "loadEnableState": false, "loadScene": false})");
  StateOf("Raider").healthTarq = 42;
  manager().NewSaveGameLocally("Slot");

  StartIn("Menu");
  AddTarget("Raider", {1, 2, 3}).object().SetActive(false);
  manager().NewLoadGameLocally("Slot", false);
  Step(3);
  EXPECT_EQ(Scene::name(), "Menu");
  EXPECT_EQ(StateOf("Raider").healthTarq, 42);
  EXPECT_THAT(Named("Raider").position(), IsNear({1, 2, 3}));
  EXPECT_FALSE(Named("Raider").activeSelf());
  EXPECT_FALSE(manager().loadScene);
}

TEST_F(Restoring, PersistentRecordsOutlastTheirObjectsAndLoadOnTheirOwn) {
  for (const char* name : {"Dummy", "Hero", "", "Raider"}) manager().AddPersistantObject(name);
  manager().RemovePersistantObject("Raider");
  for (const auto& state : Scene::FindComponents<Tarq_StateManager>()) state->healthTarq = 42;
  manager().SaveGameLocally();
  Scene::LoadNow("Menu");
  manager().SaveGameLocally();

  StartIn("Arena");
  manager().LoadGameLocally(true);
  Step(3);
  EXPECT_EQ(Scene::name(), "Arena");
  EXPECT_THAT(manager().persistantEntityNames, testing::ElementsAre("Dummy", "Hero"));
  for (const auto& state : Scene::FindComponents<Tarq_StateManager>()) {
    EXPECT_EQ(state->healthTarq, state->name() == "Raider" ? 500 : 42) << state->name();
  }
}

TEST_F(Restoring, OnlyPersistentRecordsOfGoneObjectsAreKeptAndOnlyUnderTheSameKey) {
  const auto recordNames = [] {
    SaveData data;
    engine::OverwriteFromJson(data, Unseal(manager().currentSaveMaster->savedData, manager().key32Char));
    TextList names;
    for (const GameData& record : data.saveData) names.push_back(record.objName);
    return names;
  };
  manager().AddPersistantObject("Raider");
  ASSERT_TRUE(manager().SaveGameLocally());
  Scene::LoadNow("Menu");
  ASSERT_TRUE(manager().SaveGameLocally());
  EXPECT_THAT(recordNames(), testing::ElementsAre("Raider"));

  manager().key32Char = "a different key of 32 characters";
  ASSERT_TRUE(manager().SaveGameLocally());
  // A wrong key mostly fails on the padding, and now and then yields text that is not records at all.
  EXPECT_TRUE(WasLogged("Saving without the earlier records"));
  EXPECT_THAT(recordNames(), testing::IsEmpty());
}

TEST_F(Restoring, AnObjectOffOnlyThroughItsParentComesBackOffItselfWithItsSettings) {
  LoadObjects(R"([{"name": "Cart", "children": [
      {"name": "Driver", "components": [{"type": "Tarq_Controller"}]}]}])");
  Tarq_Controller& driver = ComponentOf<Tarq_Controller>("Driver");
  driver.manaTarq = 123;
  Named("Cart").SetActive(false);
  manager().SaveGameLocally();

  Named("Cart").SetActive(true);
  driver.manaTarq = 5;
  manager().LoadGameLocally(false);
  Step(2);
  EXPECT_TRUE(Named("Cart").activeSelf());
  EXPECT_FALSE(Named("Driver").activeSelf());
  EXPECT_EQ(driver.manaTarq, 123);
}

// Work on the shared host outlives a load. What was under way when the load came must not finish on what it loaded.
TEST_F(Restoring, WhatWasUnderWayBeforeALoadDoesNotFinishAfterIt) {
  Configure(*hero().Abilities.front(), R"({"delayBetweenInitiatingAndProjectile": 2})");
  const WeaponPtr sling = hero().FindWeapon(11);
  Configure(*sling, R"({"useWeaponReload": true, "weaponClipSize": 3, "currentWeaponAmmoClipCount": 1,
                        "weaponReloadDuration": 2})");
  hero().EnableAbility(2);
  Tarq_WeaponPickUp& loot = ComponentOf<Tarq_WeaponPickUp>("Loot");
  Configure(loot, R"({"weaponLinkID": 11, "triggerRequiredToPickUp": false, "updateAmmoOnPickup": true,
                      "ammoAmount": 99, "enableOrImportWeaponDelay": 2, "equipWeaponOnPickup": false})");
  const std::string calm = *manager().CreateSaveGame();
  const float mana = hero().currentMana();

  Named("Hero").SetPosition(Named("Loot").position());
  Press(KeyCode::F);
  EntityOf("Hero")->EnableAbilityForDuration(2, 3);
  Tarq_Utilities::RunOnHost(sling->ReloadWeaponAmmo(EntityOf("Hero")));
  RunFor(0.5);
  ASSERT_TRUE(hero().IsActivatingAbility());
  ASSERT_TRUE(sling->IsReloading());
  ASSERT_TRUE(manager().LoadGame(calm, false));
  RunFor(4);

  EXPECT_EQ(hero().currentMana(), mana) << "the cast";
  EXPECT_EQ(HealthOf("Raider"), 500) << "the cast";
  EXPECT_TRUE(hero().IsAbilityEnabled("Rage")) << "the timed enable";
  EXPECT_EQ(sling->currentWeaponAmmoClipCount, 1) << "the reload";
  EXPECT_EQ(sling->weaponAmmoCount, 9) << "the reload";
  EXPECT_TRUE(Named("Loot").activeSelf()) << "the pick-up";
}

// The pause that a heavy blow adds before the next ability is the blow's, which the load undoes, also when the load
// cuts the blow short.
TEST_F(Restoring, TheRecoveryAfterABlowThatTheLoadUndoesEndsWithIt) {
  for (const double sinceThePress : {0.2, 2.0}) {
    SCOPED_TRACE(sinceThePress);
    StartIn("Arena");
    Configure(*hero().Abilities.front(), R"({"tempAbilityActivationIntervalAdjustment": 30, "prepareTime": 0.5})");
    RunFor(1);
    const std::string calm = *manager().CreateSaveGame();
    Press(KeyCode::F);
    RunFor(sinceThePress);
    ASSERT_FALSE(hero().AbilityActivationPermitted());
    ASSERT_TRUE(manager().LoadGame(calm, false));
    RunFor(2);
    EXPECT_TRUE(hero().AbilityActivationPermitted());
  }
}

// What an activation under way at the load would still do as it ends belongs to the state replaced: neither the pause
// after a heavy blow nor the abilities that wait for its activation carry over into the loaded game.
TEST_F(Restoring, AnActivationCutShortByTheLoadLeavesTheLoadedAbilitiesAsTheyWereSaved) {
  Configure(*hero().FindAbility("Rage"), R"({"enableAfterEvent": true, "enableAfterAbilityIDsActivated": [1]})");
  Configure(*hero().FindAbility("Shot"), R"({"prepareTime": 0.5})");
  RunFor(1);
  const std::string calm = *manager().CreateSaveGame();
  Press(KeyCode::F);
  RunFor(0.2);
  ASSERT_TRUE(manager().LoadGame(calm, false));
  RunFor(2);
  EXPECT_FALSE(hero().IsAbilityEnabled("Rage"));

  Press(KeyCode::F);
  RunFor(2);
  EXPECT_TRUE(hero().IsAbilityEnabled("Rage")) << "an activation after the load still counts";
}

// A listener of the target that a rule chooses may load a game: the rest of that check was begun on the state that the
// load replaced, whose computer control was off.
TEST_F(Restoring, ARuleCheckEndsWithALoadThatAListenerOfItsTargetStarts) {
  RunFor(1);
  const std::string calm = *manager().CreateSaveGame();
  Tarq_Controller& raider = ComponentOf<Tarq_Controller>("Raider");
  Configure(raider, R"({"targetSelectRaiseEvent": true})");
  int loads = 0;
  raider.onTargetSet.Subscribe(raider, [&](const ObjectHandle& target) {
    if (target && loads++ == 0) {
      EXPECT_TRUE(manager().LoadGame(calm, false));
    }
  });
  EntityOf("Raider")->ToggleAI(true);
  RunFor(3);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(HealthOf("Hero"), 500);
  EXPECT_FALSE(raider.IsActivatingAbility());
}

// While the last scroll ability is put away the next is already current, and its groups come on once it is out.
TEST_F(Restoring, AScrollSwitchUnderWayIsSavedAsItWillLeaveTheGroupsOfTheChosenOne) {
  Configure(hero(), R"({"nextScrollKey": "M",
      "AbilityGroups": [{}, {"groupID": 31, "enableOnScrollAbilitiesEnabled": true,
                             "disableOnScrollAbilitiesDisabled": true, "enableOnScrollAbilityIDsActivated": [5]},
                            {"groupID": 32, "enableOnScrollAbilitiesEnabled": true,
                             "disableOnScrollAbilitiesDisabled": true, "enableOnScrollAbilityIDsActivated": [6]}],
      "Abilities": [{}, {},
          {"name": "Frost", "abilityID": 5, "scrollAbility": true, "useScrollAbilityAesthetics": true,
           "scrollAbilityDeactivateAnimatorParameter": "Away", "scrollAbilityDeactivateAnimatorDuration": 2},
          {"name": "Fire", "abilityID": 6, "scrollAbility": true},
          {"name": "Flame", "abilityID": 7, "abilityEnabled": false, "allowAbilityGroupAssignment": true,
           "assignedAbilityGroupIDs": [32]}]})");
  Named("Hero").SetActive(false);
  Named("Hero").SetActive(true);
  RunFor(2);
  ASSERT_EQ(hero().CurrentScrollAbility()->name, "Frost");
  Press(KeyCode::M);
  RunFor(0.5);
  ASSERT_EQ(hero().CurrentScrollAbility()->name, "Fire");
  ASSERT_FALSE(hero().FindAbilityGroup(32)->groupEnabled) << "Frost is still being put away";
  const std::string save = *manager().CreateSaveGame();
  RunFor(3);
  ASSERT_TRUE(hero().FindAbilityGroup(32)->groupEnabled);

  ASSERT_TRUE(manager().LoadGame(save, false));
  RunFor(3);
  EXPECT_EQ(hero().CurrentScrollAbility()->name, "Fire");
  EXPECT_FALSE(hero().FindAbilityGroup(31)->groupEnabled);
  EXPECT_TRUE(hero().FindAbilityGroup(32)->groupEnabled);
  EXPECT_TRUE(hero().IsAbilityEnabled("Flame"));
}

// A switch through the facade runs on the shared host; the load stops its stowing half, and its drawing half must not
// follow over the loaded weapon.
TEST_F(Restoring, AWeaponSwitchUnderWayAtALoadLeavesTheSavedWeaponDrawnAlone) {
  for (const int wanted : {12, 11}) {
    SCOPED_TRACE(wanted);
    StartIn("Arena");
    if (wanted == 11) {
      EntityOf("Hero")->EquipWeapon(12, true);
      RunFor(3);
    }
    const int saved = hero().CurrentEquippedWeapon()->weaponID;
    const std::string calm = *manager().CreateSaveGame();
    EntityOf("Hero")->EquipWeapon(wanted, false);
    RunFor(0.5);
    ASSERT_TRUE(manager().LoadGame(calm, false));
    RunFor(4);
    ASSERT_TRUE(hero().CurrentEquippedWeapon());
    EXPECT_EQ(hero().CurrentEquippedWeapon()->weaponID, saved);
    int drawn = 0;
    for (const WeaponPtr& weapon : hero().CurrentWeapons()) drawn += weapon->isDrawn ? 1 : 0;
    EXPECT_EQ(drawn, 1);
  }
}

// The load sets the target up again, which hides the bars that it shows only while it is selected; its own
// controller may be set up after the one that selected it.
TEST_F(Restoring, ATargetThatIsStillSelectedAfterALoadShowsItsBars) {
  CreateAt("HealthBar", {}).AddComponent<Slider>();
  CreateAt("ManaBar", {}).AddComponent<Slider>();
  Tarq_StateManager& state = ComponentOf<Tarq_StateManager>("Raider");
  Tarq_Controller& raider = ComponentOf<Tarq_Controller>("Raider");
  Configure(state, R"({"HealthGUIList": [{"healthSlider": "HealthBar", "onlyShowSliderWhenSelected": true}]})");
  Configure(raider, R"({"ManaGUIList": [{"manaSlider": "ManaBar", "onlyShowSliderWhenSelected": true}]})");
  state.ShowHealthGUI(false);
  raider.ShowManaGUI(false);
  hero().SetNewTarget(Named("Raider"));
  Step();
  ASSERT_TRUE(Named("HealthBar").activeSelf() && Named("ManaBar").activeSelf());
  ASSERT_TRUE(manager().SaveGameLocally());
  ASSERT_TRUE(manager().LoadGameLocally(false));
  Step(2);
  ASSERT_EQ(hero().GetCurrentTarget(), &Named("Raider"));
  EXPECT_TRUE(Named("HealthBar").activeSelf());
  EXPECT_TRUE(Named("ManaBar").activeSelf());
}

TEST_F(Restoring, AReloadCutOffByALoadLeavesTheLoadedClipFireable) {
  const WeaponPtr sling = hero().FindWeapon(11);
  Configure(*sling, R"({"useWeaponReload": true, "weaponClipSize": 3, "currentWeaponAmmoClipCount": 1,
                        "weaponReloadDuration": 2})");
  const std::string calm = *manager().CreateSaveGame();
  ASSERT_FALSE(sling->weaponReloadRequired);
  Tarq_Utilities::RunOnHost(sling->ReloadWeaponAmmo(EntityOf("Hero")));
  RunFor(0.5);
  ASSERT_TRUE(sling->IsReloading());
  ASSERT_TRUE(manager().LoadGame(calm, false));
  RunFor(4);
  EXPECT_EQ(sling->currentWeaponAmmoClipCount, 1);
  EXPECT_FALSE(sling->IsReloading());
  EXPECT_FALSE(sling->weaponReloadRequired) << "the save held a clip that could fire";
}

// The need to redo a cut-off whole-clip reload belongs to the state that the load replaces.
TEST_F(Restoring, AWholeClipReloadCutOffBeforeALoadLeavesTheLoadedClipFireable) {
  for (const bool automatic : {false, true}) {
    SCOPED_TRACE(automatic);
    StartIn("Arena");
    const WeaponPtr sling = hero().FindWeapon(11);
    Configure(*sling, R"({"useWeaponReload": true, "weaponClipSize": 3, "currentWeaponAmmoClipCount": 1,
                          "weaponReloadDuration": 2})");
    sling->autoReloadWeaponWhenRequired = automatic;
    const std::string calm = *manager().CreateSaveGame();
    Tarq_Utilities::RunOnHost(sling->ReloadWeaponAmmo(EntityOf("Hero")));
    RunFor(0.5);
    const AbilityPtr shot = hero().FindAbility(1);
    hero().AddToActivatingAbilities(shot);
    RunFor(0.3);
    hero().RemoveFromActivatingAbilities(shot);
    RunFor(0.5);
    ASSERT_FALSE(sling->IsReloading());
    ASSERT_TRUE(sling->weaponReloadRequired) << "the ability cut the reload off";

    ASSERT_TRUE(manager().LoadGame(calm, false));
    RunFor(3);
    EXPECT_FALSE(sling->weaponReloadRequired);
    EXPECT_EQ(sling->currentWeaponAmmoClipCount, 1) << "the loaded round is not thrown away by a reload";
    EXPECT_EQ(sling->weaponAmmoCount, 9);
    const float raider = HealthOf("Raider");
    Shoot();
    EXPECT_LT(HealthOf("Raider"), raider);
  }
}

// The load stops a reload under way, which would otherwise draw a clip from the reserve that the load puts back.
TEST_F(Restoring, ALoadKeepsAnAbilitysAmmunitionAsSavedAndStopsAReloadUnderWay) {
  const struct {
    const char* name;
    int clipAtTheSave;
    bool reloads;
  } cases[] = {{"a full clip loaded at once", 5, false}, {"an empty clip reloading at the load", 0, true}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    StartIn("Arena");
    Tarq_Ability& shot = *hero().Abilities.front();
    Configure(shot, R"({"scrollAbility": true, "useReload": true, "UseAmmo": true, "useEquippedWeaponAmmo": false,
                        "ammoCount": 15, "clipSize": 5, "reloadDuration": 2})");
    shot.currentAmmoClipCount = row.clipAtTheSave;
    shot.ammoCount = 20 - row.clipAtTheSave;
    const std::string saved = *manager().CreateSaveGame();
    if (row.reloads) Tarq_Utilities::RunOnHost(shot.ReloadAmmo(EntityOf("Hero")));
    RunFor(0.6);
    ASSERT_TRUE(manager().LoadGame(saved, false));
    Step(2);
    EXPECT_FALSE(shot.isReloading && row.reloads && shot.ammoCount < 20 - row.clipAtTheSave)
        << "the old reload has drawn from the loaded reserve";
    RunFor(4);
    EXPECT_EQ(shot.currentAmmoClipCount + shot.ammoCount, 20);
    EXPECT_FALSE(shot.isReloading);
  }
}

// A save holds the rounds in an ability's clip beside its reserve. The load ends a reload under way, which must not
// then fill the loaded clip from the loaded reserve; a clip saved empty reloads afresh, and no round is lost or gained.
TEST_F(Restoring, AnAbilitysClipComesBackAsSavedAndAReloadUnderWayDoesNotFillItAgain) {
  const struct {
    const char* name;
    bool savedReloading;   // saved once the shot had emptied the clip, rather than before it
    bool loadedReloading;  // loaded while the reload after the shot ran, rather than once it was over
    int clip, reserve;     // just after the load
  } cases[] = {{"saved full, loaded during the reload", false, true, 1, 4},
               {"saved full, loaded after the reload", false, false, 1, 4},
               {"saved empty, loaded during the reload", true, true, 0, 4},
               {"saved empty, loaded after the reload", true, false, 0, 4}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    StartIn("Arena");
    Tarq_Ability& shot = *hero().Abilities.front();
    Configure(shot, R"({"scrollAbility": true, "useReload": true, "UseAmmo": true, "useEquippedWeaponAmmo": false,
                        "manaCost": 0, "ammoCount": 5, "clipSize": 1, "reloadDuration": 1})");
    EntityOf("Hero")->EquipScrollAbilityByID(1);
    RunFor(1);
    ASSERT_EQ(shot.clip().Label(), "1 | 4");
    std::string saved;
    if (!row.savedReloading) saved = *manager().CreateSaveGame();
    EntityOf("Hero")->TriggerAbility(1);
    ASSERT_TRUE(RunUntil([&] { return shot.isReloading && shot.currentAmmoClipCount == 0; }));
    RunFor(0.2);
    if (row.savedReloading) saved = *manager().CreateSaveGame();
    if (!row.loadedReloading) {
      ASSERT_TRUE(RunUntil([&] { return shot.currentAmmoClipCount == 1; }));
    }

    ASSERT_TRUE(manager().LoadGame(saved, false));
    Step(2);
    EXPECT_EQ(shot.clip().Label(), fmt::format("{} | {}", row.clip, row.reserve)) << "just after the load";
    RunFor(4);
    EXPECT_FALSE(shot.isReloading);
    EXPECT_EQ(shot.clip().Label(), "1 | " + std::to_string(row.clip + row.reserve - 1)) << "once run on";
    EntityOf("Hero")->TriggerAbility(1);
    RunFor(0.2);
    EXPECT_EQ(shot.currentAmmoClipCount, 0) << "it fires";
  }
}

// A load makes an element's copies afresh from the record, with their clips as saved.
TEST_F(Restoring, AnElementsAbilityComesBackWithItsClipAsSaved) {
  Configure(Resources::Create<Tarq_GlobalElement>("Kit"),
            R"({"ElementAbilities": [{"name": "Bolt", "abilityID": 7, "scrollAbility": true, "UseAmmo": true,
                                      "ammoCount": 5, "clipSize": 1, "autoReloadWhenRequired": false}]})");
  LoadObjects(R"([{"name": "Mage", "components": [{"type": "Tarq_Controller",
                                                   "Abilities": [{"globalAbilities": "Kit"}]}]}])");
  RunFor(1);
  Tarq_Controller& mage = ComponentOf<Tarq_Controller>("Mage");
  const AbilityPtr bolt = mage.FindAbility(7);
  ASSERT_EQ(bolt->clip().Label(), "1 | 4");
  const std::string saved = *manager().CreateSaveGame();
  bolt->currentAmmoClipCount = 0;
  bolt->ammoCount = 2;
  ASSERT_TRUE(manager().LoadGame(saved, false));
  RunFor(1);
  ASSERT_NE(mage.FindAbility(7), bolt);
  EXPECT_EQ(mage.FindAbility(7)->clip().Label(), "1 | 4");
}

// A save from before clips were saved holds none, and its load leaves each clip as it stands.
TEST_F(Restoring, ASaveThatHoldsNoClipsLeavesAnAbilitysClipAsItStands) {
  Tarq_Ability& shot = *hero().Abilities.front();
  Configure(shot, R"({"scrollAbility": true, "useReload": true, "UseAmmo": true, "useEquippedWeaponAmmo": false,
                      "ammoCount": 15, "clipSize": 5, "autoReloadWhenRequired": false})");
  shot.currentAmmoClipCount = 5;
  const std::string& key = manager().key32Char;
  SaveMaster master;
  engine::OverwriteFromJson(master, Unseal(*manager().CreateSaveGame(), key));
  SaveData data;
  engine::OverwriteFromJson(data, Unseal(master.savedData, key));
  for (GameData& record : data.saveData) record.abilityClips.clear();
  master.savedData = *Seal(engine::ToJson(data), key);
  const std::string older = *Seal(engine::ToJson(master), key);

  shot.currentAmmoClipCount = 2;
  ASSERT_TRUE(manager().LoadGame(older, false));
  Step(2);
  EXPECT_EQ(shot.clip().Label(), "2 | 15");
}

// A load goes back to before the hit, whose graphic then shows no more, whether it hangs on the entity or stands where
// the hit landed, nor comes after its delay. A hit after the load shows its own for its whole time.
TEST_F(Restoring, AHitsGraphicOnAnEntityThatALoadPutsBackGoesWithTheLoad) {
  const auto sparks = [] {
    return std::ranges::count_if(Tarq_Utilities::GetAllObjectsInScene(), [](const ObjectHandle& object) {
      return object->name() == "Spark" && object->activeInHierarchy();
    });
  };
  const auto hit = [](bool follows, float delay) {
    Hit(EntityOf("Raider"),
        {MakeEffect("AdjustHealth", -10,
                    fmt::format(R"({{"effectGraphic": "Spark", "effectGraphicDuration": 10, "effectGraphicDelay": {},
                                     "effectFollowTarget": {}, "effectDuration": 0}})",
                                delay, follows))},
        EntityOf("Hero"));
  };
  for (const bool follows : {true, false}) {
    for (const float delay : {0.0F, 0.5F}) {
      SCOPED_TRACE(fmt::format("{}, after {} s", follows ? "on the entity" : "where it landed", delay));
      StartIn("Arena");
      const std::string save = *manager().CreateSaveGame();
      hit(follows, delay);
      RunFor(0.2);
      ASSERT_TRUE(manager().LoadGame(save, false));
      Step();
      EXPECT_EQ(HealthOf("Raider"), 500);
      EXPECT_EQ(sparks(), 0);
      RunFor(1.5);
      EXPECT_EQ(sparks(), 0);

      hit(follows, 0);
      RunFor(9);
      EXPECT_EQ(sparks(), 1) << "the hit after the load shows its graphic for its time";
      RunFor(1.5);
      EXPECT_EQ(sparks(), 0);
    }
  }
}

// A tint belongs to a hit from before the load, as a shake does. One after the load tints for its time.
TEST_F(Restoring, ATintUnderWayAtALoadEndsWithIt) {
  const Renderer& look = Named("Raider").AddComponent<engine::MeshRenderer>();
  const auto tint = [] {
    Hit(EntityOf("Raider"),
        {MakeEffect("SwitchColor", 3, R"({"miscellaneousProperty": "#FF0000", "miscellaneousAltProperty": "false"})")},
        EntityOf("Hero"));
  };
  const std::string save = *manager().CreateSaveGame();
  tint();
  RunFor(0.5);
  ASSERT_FALSE(look.overrides().empty());
  ASSERT_TRUE(manager().LoadGame(save, false));
  Step();
  EXPECT_TRUE(look.overrides().empty());

  tint();
  RunFor(2.5);
  EXPECT_FALSE(look.overrides().empty()) << "the tint after the load lasts its time";
  RunFor(1);
  EXPECT_TRUE(look.overrides().empty());
}

TEST_F(Restoring, APersistentNameIsListedOnce) {
  for (int round = 0; round < 3; ++round) {
    manager().AddPersistantObject("Hero");
    ASSERT_TRUE(manager().SaveGameLocally());
    ASSERT_TRUE(manager().LoadGameLocally(false));
    RunFor(1);
  }
  EXPECT_THAT(manager().persistantEntityNames, testing::ElementsAre("Hero"));
  manager().RemovePersistantObject("Hero");
  EXPECT_THAT(manager().persistantEntityNames, testing::IsEmpty());
}

/// "Field": the "Hero", and 10 m ahead of it on a navigation mesh a "Scout" that walks up to within 2 m of the player
/// once its navigation is switched on. It holds "Fang" and "Claw", whose switches stop it for a second. A "Sentry" that
/// seeks the player too waits switched off, as a later mission's enemies do.
class WalkingScout : public SaveTest {
 protected:
  WalkingScout() {
    folder().Write("assets/Scenes/Field.json", R"({"objects": [
      {"name": "Saves", "components": [{"type": "Tarq_SaveManager"}]},
      {"name": "Ground", "position": [0, -0.5, 0],
       "components": [{"type": "BoxCollider", "size": [100, 1, 100]}, {"type": "NavigationSurface"}]},
      {"name": "Hero", "tag": "Player", "template": "Target"},
      {"name": "Scout", "template": "Target", "position": [0, 0, 10], "rotation": [0, 180, 0], "components": [
        {"type": "NavigationAgent"},
        {"type": "Tarq_Controller", "destinationTags": ["Player"], "minimumStopDistance": 2,
         "maximumStopDistance": 2, "Weapons": [{"weaponName": "Fang", "weaponID": 31},
                                               {"weaponName": "Claw", "weaponID": 32}]}]},
      {"name": "Sentry", "active": false, "template": "Target", "position": [10, 0, 10], "components": [
        {"type": "NavigationAgent"}, {"type": "Tarq_Controller", "navAIEnabled": true, "destinationTags": ["Player"],
                                      "minimumStopDistance": 2, "maximumStopDistance": 2}]}]})");
    StartIn("Field");
  }
  static Tarq_Controller& scout() { return ComponentOf<Tarq_Controller>("Scout"); }
};

// The way to a destination belongs to the state that the load replaces: kept, the agent would walk it to the end,
// whether the loaded navigation is off or goes elsewhere.
TEST_F(WalkingScout, AWalkUnderWayAtALoadEndsWithIt) {
  const std::string standing = *manager().CreateSaveGame();
  scout().navAIEnabled = true;
  RunFor(1);
  ASSERT_LT(Named("Scout").position().z, 8);
  ASSERT_TRUE(manager().LoadGame(standing, false));
  RunFor(3);
  EXPECT_NEAR(Named("Scout").position().z, 10, 0.1);

  scout().navAIEnabled = true;
  RunFor(5);
  EXPECT_NEAR(Named("Scout").position().z, 2, 0.1) << "a walk begun after the load";

  Named("Sentry").SetActive(true);
  RunFor(10);
  EXPECT_LT(Distance(Named("Sentry").position(), Named("Hero").position()), 3) << "one that came into play later";
}

// A switch stops its fighter for its length, which a load under way cuts short: the stop belongs to the state replaced,
// and those who heard it begin hear it end.
TEST_F(WalkingScout, AWeaponSwitchUnderWayAtALoadHoldsTheLoadedFighterNoLonger) {
  Tarq_StateManager& state = ComponentOf<Tarq_StateManager>("Scout");
  bool moving = true;
  state.onDisableMovement.Subscribe(state, [&] { moving = false; });
  state.onEnableMovement.Subscribe(state, [&] { moving = true; });
  scout().navAIEnabled = true;
  RunFor(0.5);
  const std::string walking = *manager().CreateSaveGame();
  EntityOf("Scout")->EquipWeapon(32, false);
  RunFor(0.2);
  ASSERT_TRUE(scout().blockNavAI);
  ASSERT_FALSE(moving);
  ASSERT_TRUE(manager().LoadGame(walking, false));
  Step(2);
  EXPECT_FALSE(scout().blockNavAI);
  EXPECT_TRUE(moving);
  const auto stop = Named("Scout").GetComponent<Tarq_DisableMovementComponents>();
  EXPECT_FALSE(stop && stop->enabled());
}

/// "Watch": the "Hero", and 10 m ahead of it a "Guard" that waits switched off from the start, as a later mission's
/// enemies do, with a "Fang" and a "Bite" of 5 that its computer control casts once on. The save manager leaves
/// activity alone.
class WaitingGuard : public SaveTest {
 protected:
  WaitingGuard() {
    folder().Write("assets/Scenes/Watch.json", R"({"objects": [
      {"name": "Saves", "components": [{"type": "Tarq_SaveManager", "loadEnableState": false}]},
      {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [100, 1, 100]}]},
      {"name": "Hero", "tag": "Player", "template": "Target"},
      {"name": "Guard", "active": false, "template": "Target", "position": [0, 0, 10], "rotation": [0, 180, 0],
       "components": [
        {"type": "Tarq_Controller", "minimumAICheckIntermission": 0.5, "maximumAICheckIntermission": 0.5,
         "AIRules": [{"AIAbilityID": 3, "AITargets": ["Hero"], "castWithoutConditions": true, "updateTarget": true}],
         "Weapons": [{"weaponName": "Fang", "weaponID": 31}],
         "Abilities": [{"name": "Bite", "abilityID": 3, "startingPositionOffset": [0, 1, 0],
                        "effects": [{"effectName": "AdjustHealth", "potency": -5}]}]}]}]})");
    StartIn("Watch");
  }
};

TEST_F(WaitingGuard, ASaveFromBeforeItsStartLeavesItAbleToFight) {
  const std::string save = *manager().CreateSaveGame();
  const engine::Json record = engine::Json::Parse(GameData::Of(Named("Guard")).dataTarq_Controller, "Guard");
  EXPECT_EQ(record.Find("_currentAbilities")->elements().size(), 1U) << "the save holds the lists as they will be";
  EXPECT_EQ(record.Find("_currentWeapons")->elements().size(), 1U);

  Named("Guard").SetActive(true);
  Settle();
  auto& guard = ComponentOf<Tarq_Controller>("Guard");
  ASSERT_EQ(guard.CurrentAbilities().size(), 1U);
  ASSERT_TRUE(manager().LoadGame(save, false));
  Settle();
  EXPECT_TRUE(Named("Guard").activeSelf());
  EXPECT_EQ(guard.CurrentAbilities().size(), 1U);
  EXPECT_EQ(guard.CurrentWeapons().size(), 1U);
  EntityOf("Guard")->ToggleAI(true);
  EXPECT_TRUE(RunUntil([] { return HealthOf("Hero") < 500; }));
}

}  // namespace
}  // namespace tarq

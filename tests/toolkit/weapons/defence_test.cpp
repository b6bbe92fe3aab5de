/*
 * Checks how a fighter's sword blocks and parries: what a blow costs, what starts, ends or bars a
 * defence, and what is given back afterwards. The tests set up the sword, spawn the hero, hold B
 * or press V, or call the entity directly. They then let simulated time pass and read health,
 * stats, durability and the weapon's blocking and parrying flags. Blows come mostly from Strike,
 * which hands a hit straight to the entity, while one test has a second fighter shoot for real.
 * Settings are mostly applied before Spawn, and times are chosen a little before and a little
 * after a limit, so a changed step length or default duration can upset them.
 */
#include "toolkit/animation/animations_runner.h"
#include "toolkit/effects/effect.h"
#include "weapon_test.h"

namespace tarq {
namespace {

using testing::Contains;
using testing::EndsWith;

// Gives the tests a sword that can block, parry and be dropped, and an opponent two units along
// the z axis. Tests that need other rules call Configure on the same sword again, which changes
// the named settings and leaves the rest.
class DefenceTest : public WeaponTest {
 public:
  DefenceTest() {
    Configure(*sword, R"({"enableWeaponBlock": true, "enableWeaponParry": true, "enableWeaponDrop": true,
      "weaponBlockStatModifications": [{"statName": "Defence", "modificationValue": 15}]})");
    foe = EntityOf(AddFighter("Foe", {0, 0, 2}, R"({"hitsPreventCasting": true})"));
  }

  // The two steps give the fighter time to notice the key and act on it, so a caller may check the
  // block at once. The key stays as set until the next call, which lets a block start again by
  // itself after a cooldown.
  void HoldBlock(bool held) {
    input().SetKey(KeyCode::B, held);
    Step(2);
  }

  /// The health that a blow of 10 takes.
  float Strike(AbilityType type = AbilityType::Melee, Vector3 hitPoint = {}, bool flinches = false) {
    // The loss is measured as a difference, so blows can follow one another without healing
    // between them. 10 means an open hit, 7 a hit softened by the block's 30 percent, and 0 a hit
    // cancelled altogether.
    const float before = me->healthValue();
    AbilityHit hit;
    hit.activateAnimationFromHit = flinches;
    hit.ability = MakeAbility("Blow", 1, 10);
    hit.ability->abilityType = hit.abilityType = type;
    hit.effects = hit.ability->effects;
    // Tests strike several times in quick succession, and the same effect has to count again while
    // an earlier one may still be active.
    hit.effects[0]->allowDuplicateEffectActivation = true;
    hit.originator = foe;
    hit.objectHit = hero->object();
    // A zero point, the default, stands for a hit without a point, whose direction is then taken
    // from the originator.
    hit.hitPoint = hitPoint;
    hit.reduceWeaponBlockDurability = true;
    me->AddEffectsToEntity(std::move(hit));
    // Health is read after three steps because the effects are handed over first and take hold as
    // the frames run.
    Step(3);
    return before - me->healthValue();
  }

  // Checks the flag, the mitigation and the stat together, so a block that ends halfway is
  // noticed. With the fixture's 15 percent, 47 gains 7.05, cut to 7, which makes 54.
  void ExpectProtected(bool blocking) const {
    EXPECT_EQ(sword->IsWeaponBlocking(), blocking);
    EXPECT_EQ(me->meleeDamageMitigationPercentage(), blocking ? 30 : 0);
    EXPECT_EQ(me->GetStatValue("Defence", TarqIntegrationType::Tarq, BVStatType::Stat), blocking ? 54 : 47);
  }

  EntityPtr foe;
};

TEST_F(DefenceTest, ABlockSoftensBlowsUntilItWearsOut) {
  Spawn();
  HoldBlock(true);
  ExpectProtected(true);
  // Nine blows are softened to 7 while the durability lasts. The tenth uses it up, so it already
  // lands with its full 10 and breaks the block.
  for (int blow = 1; blow < 10; ++blow) EXPECT_EQ(Strike(), 7);
  EXPECT_THAT(hero->diagnosticLog, Contains(EndsWith("Hero blocked Foe Melee ability")));
  EXPECT_EQ(Strike(), 10);
  EXPECT_THAT(hero->diagnosticLog, Contains(EndsWith("Hero blocking breaked due to Foe Melee ability")));

  // B is still held, so the block comes back without a new press once the roughly four seconds
  // after the break are over: not yet at 3.8, but by 4.2.
  RunFor(3.8);
  ExpectProtected(false);
  RunFor(0.4);
  ExpectProtected(true);
  HoldBlock(false);
  ExpectProtected(false);
}

TEST_F(DefenceTest, AReleaseTakesBackExactlyWhatTheBlockGaveWhateverTheStatBecame) {
  Configure(*sword, R"({"weaponBlockStatModifications": [{"statName": "Defence", "modificationValue": 15},
    {"statName": "Defence", "modificationValue": 2.9, "arithmeticOperator": "Decrease",
     "modifyByPercentOrBaseValue": "Base"}]})");
  Spawn();
  const auto defence = [&] { return me->GetStatValue("Defence", TarqIntegrationType::Tarq, BVStatType::Stat); };
  HoldBlock(true);
  EXPECT_EQ(defence(), 47 + 7 - 2) << "15 percent of 47 and 2.9 are cut to whole numbers";
  // The stat goes from 52 to 62 while the block is up. The release must undo the stored amounts,
  // 62 - 7 + 2 = 57; working the 15 percent out again from 62 would take 9 and leave 55.
  me->AdjustStatValue("Defence", 10, TarqIntegrationType::Tarq, BVStatType::Stat);
  HoldBlock(false);
  EXPECT_EQ(defence(), 57);
}

TEST_F(DefenceTest, APercentOfTheStatIsWorkedOutAsAFractionTimesTheStatInSinglePrecision) {
  Configure(*sword, R"({"weaponBlockStatModifications": [{"statName": "Defence", "modificationValue": 13}]})");
  Spawn();
  const auto defence = [&] { return me->GetStatValue("Defence", TarqIntegrationType::Tarq, BVStatType::Stat); };
  // Raises the stat from 47 to 900 before the block, since the amount is worked out when the block
  // starts. Multiplying first, 13 x 900 / 100, would give exactly 117 and fail here.
  me->AdjustStatValue("Defence", 900 - 47, TarqIntegrationType::Tarq, BVStatType::Stat);
  HoldBlock(true);
  EXPECT_EQ(defence(), 900 + 116) << "0.13 x 900 comes to just under 117, which is cut to 116";
  HoldBlock(false);
  EXPECT_EQ(defence(), 900);
}

TEST_F(DefenceTest, AShotThatOverridesTheBlockBreaksItAndOneThatSparesTheDurabilityCostsNothing) {
  Spawn();
  auto& shooter = ComponentOf<Tarq_Controller>("Foe");
  // The shooter is switched off while its abilities are replaced and on again afterwards, so that
  // it sets itself up with the new list.
  shooter.object().SetActive(false);
  shooter.Abilities = {MakeAbility("Bolt", 1, 10, R"({"key": "J", "reduceWeaponBlockDurability": false})"),
                       MakeAbility("Breaker", 2, 10, R"({"key": "K", "overrideWeaponBlocking": true})")};
  shooter.object().SetActive(true);
  shooter.object().LookAt({});
  Settle();
  HoldBlock(true);

  const auto shoot = [&](KeyCode key) {
    const float before = me->healthValue();
    Press(key);
    RunFor(1);
    return before - me->healthValue();
  };
  // J is softened to 7 and leaves the durability at its full 500. K ignores the block, takes 10
  // and ends it although B is still down.
  EXPECT_EQ(shoot(KeyCode::J), 7);
  EXPECT_EQ(me->blockDurability(), 500);
  EXPECT_TRUE(me->IsWeaponBlocking());
  EXPECT_EQ(shoot(KeyCode::K), 10);
  EXPECT_FALSE(me->IsWeaponBlocking());
}

TEST_F(DefenceTest, TheFirstBarToEndLetsBlockingStartAgain) {
  Spawn();
  me->PreventWeaponBlockingForDuration(4);
  HoldBlock(true);
  RunFor(1);
  // The second bar is set at 1 second and ends at 1.7, long before the first one at 4. The checks
  // fall at about 1.6 and 1.8 seconds, so blocking comes back with the shorter bar.
  me->PreventWeaponBlockingForDuration(0.7F);
  RunFor(0.6);
  EXPECT_FALSE(me->IsWeaponBlocking());
  RunFor(0.2);
  EXPECT_TRUE(me->IsWeaponBlocking()) << "while the longer bar still runs";
}

TEST_F(DefenceTest, ABlockedBlowStillHurtsButMakesNoFlinch) {
  // The clip has to exist before the state manager is given its name as the hit animation.
  engine::ClipMaker("Flinch", 1).Hold("Spine", 30).Create();
  Spawn();
  GiveHeroAnAnimator();
  Configure(ComponentOf<Tarq_StateManager>("Hero"), R"({"HitAnimations": [{"hitAnimationRunnerClips": ["Flinch"]}]})");
  for (const bool blocking : {false, true}) {
    SCOPED_TRACE(blocking);
    HoldBlock(blocking);
    EXPECT_EQ(Strike(AbilityType::Melee, {}, true), blocking ? 7 : 10);
    const RunnerHandle runner = me->animationRunner();
    EXPECT_EQ(runner->animationClip ? runner->animationClip->name() : "none", blocking ? "none" : "Flinch");
    // Clears the flinch of the unblocked turn; otherwise it could still be playing when the
    // blocked turn expects no clip.
    runner->InterruptCurrentAnimation();
  }
}

TEST_F(DefenceTest, OnlyHitsFromInFrontAreBlockedAndOneWithoutAPointComesFromTheAttacker) {
  sword->weaponBlockPreventProjectileEffects = true;
  Spawn();
  // From z = 1 the world origin lies behind the hero and the foe in front. A pointless hit read
  // literally as {0, 0, 0} would therefore come from behind and get through.
  hero->object().SetPosition({0, 0, 1});
  HoldBlock(true);
  EXPECT_EQ(Strike(AbilityType::Projectile), 0);
  // Seen from the hero the first point is {1, 0, 0.2}, just far enough forward to be blocked. The
  // next is {1, 0, 0}, exactly sideways, which costs the full 10 and also breaks the block for
  // about a second.
  EXPECT_EQ(Strike(AbilityType::Projectile, {1, 0, 1.2F}), 0);
  EXPECT_EQ(Strike(AbilityType::Projectile, {1, 0, 1}), 10);
  RunFor(0.8);
  EXPECT_FALSE(me->IsWeaponBlocking());
  RunFor(0.4);
  EXPECT_TRUE(me->IsWeaponBlocking());
}

TEST_F(DefenceTest, ABlockCanTurnToTheBlowStaggerTheAttackerAndCounter) {
  Configure(*sword, R"({"weaponBlockFaceAbilityRequired": false, "weaponBlockTurnToAbilityHitPoint": true,
    "interruptBlockedMeleeAttack": true, "activateAbilityAfterBlocking": true, "abilityIDToActivateAfterBlocking": 1})");
  Spawn(R"({"hitsPreventCasting": false})", {MakeAbility("Counter", 1)});
  // Facing right, the hero has the foe at his side. The block works because facing the blow is not
  // required, and it turns him forward to where the foe stands.
  hero->object().LookAlong(Vector3::Right());
  HoldBlock(true);
  EXPECT_EQ(Strike(), 7);
  EXPECT_THAT(hero->object().forward(), IsNear(Vector3::Forward()));
  EXPECT_TRUE(foe->abilityActivationHitRestricted());
  Settle();
  // Strike hurts the hero alone, so the foe's lost health comes from the counter that the block
  // set off.
  EXPECT_EQ(foe->healthValue(), 480);
}

TEST_F(DefenceTest, ACounterOfferedAgainByALaterBlockLastsTheLatersTime) {
  Configure(*sword, R"({"enableAbilitiesAfterBlocking": true, "abilityIDsToEnableAfterBlocking": [1]})");
  Spawn(R"({"hitsPreventCasting": false})", {MakeAbility("Riposte", 1, 20, R"({"abilityEnabled": false})")});
  HoldBlock(true);
  Strike();
  RunFor(0.6);
  Strike();
  // About 1.2 seconds after the first block its one-second lend is over, but the second block,
  // made halfway, has renewed it. Half a second later that one has run out too.
  RunFor(0.6);
  EXPECT_TRUE(me->IsAbilityEnabled(1)) << "taken away when the first block's time was up";
  RunFor(0.5);
  EXPECT_FALSE(me->IsAbilityEnabled(1));

  // A lend that a load cuts off takes nothing back, nor holds off the end of one made since.
  me->EnableAbilityForDuration(1, 10);
  hero->RestoreFromJson(engine::ToJson(*hero));
  hero->Reload();
  Settle();
  Strike();
  RunFor(1.2);
  EXPECT_FALSE(me->IsAbilityEnabled(1));
}

TEST_F(DefenceTest, AHitThatOverridesTheDefenceOrComesFromTheSideGetsThrough) {
  sword->weaponParryFaceAbilityRequired = true;
  Spawn();
  const auto parries = [&](Vector3 point, bool overrides) {
    return hero->ActivateCurrentEquippedWeaponParryHandler(foe, AbilityType::Melee, point, overrides);
  };
  Press(KeyCode::V);
  RunFor(0.3);
  // The refused attempts must leave the window open for the third call. The forward shares of the
  // side points are about 0.19 / 1.018 = 0.187 and 0.22 / 1.024 = 0.215, so the limit lies between
  // them.
  EXPECT_FALSE(parries({0, 0, 1}, true));
  EXPECT_FALSE(parries({1, 0, 0.19F}, false));
  EXPECT_TRUE(parries({1, 0, 0.22F}, false));

  Settle();
  HoldBlock(true);
  ExpectProtected(true);
  // A hit that overrides the block is not stopped and breaks it; with B held it is still down 0.9
  // seconds later.
  EXPECT_FALSE(hero->ActivateCurrentEquippedWeaponBlockHandler(foe, AbilityType::Melee, {0, 0, 1}, true, false));
  RunFor(0.9);
  ExpectProtected(false);
}

TEST_F(DefenceTest, WhateverTakesTheWeaponAwayEndsItsBlock) {
  Spawn(R"({"enableIdleModeToggle": true})");
  // The block is started by a call rather than the key, so no key release can end it and the loss
  // of the weapon has to. There is no step between taking the weapon and the check: stat and
  // mitigation must be restored within the call itself. Undoing the stance and enabling the sword
  // again at the top of the loop makes the turns independent.
  const std::pair<const char*, std::function<void()>> ways[] = {
      {"switch", [&] { me->EquipWeapon(2, true); }},
      {"unequip", [&] { hero->StartRoutine(hero->UnEquipCurrentEquippedWeapon(true)); }},
      {"enable another", [&] { me->EnableWeapon(2, true); }},
      {"disable", [&] { me->DisableWeapon(1); }},
      {"drop", [&] { hero->StartRoutine(hero->DropCurrentWeapon(true)); }},
      {"idle stance", [&] { hero->StartRoutine(hero->ToggleIdleMode(true, true)); }},
      {"death", [&] { DieAndRevive(); }},
  };
  for (const auto& [way, takeAway] : ways) {
    SCOPED_TRACE(way);
    hero->StartRoutine(hero->ToggleIdleMode(false, true));
    me->EnableWeapon(1, true);
    Settle();
    me->ActivateWeaponBlock(0, 0);
    Step(2);
    ExpectProtected(true);
    takeAway();
    ExpectProtected(false);
  }
}

TEST_F(DefenceTest, AnAutomaticBlockEndsByItselfAndThenCoolsDown) {
  Spawn();
  // One second of block, then two of cooldown. B is held from about 1.1 seconds on but takes
  // effect after 3: still nothing at 2.8, protected at 3.1.
  me->ActivateWeaponBlock(1, 2);
  RunFor(0.9);
  ExpectProtected(true);
  RunFor(0.2);
  HoldBlock(true);
  RunFor(1.7);
  ExpectProtected(false);
  RunFor(0.3);
  ExpectProtected(true);
}

TEST_F(DefenceTest, AnAutomaticBlockWithoutADurationLastsUntilAnotherEnds) {
  Spawn();
  me->ActivateWeaponBlock(0, 0);
  RunFor(5);
  ExpectProtected(true);
  // A duration of 0 sets no end, so five seconds change nothing. The later call with one second
  // ends the block that was already running.
  me->ActivateWeaponBlock(1, 0);
  RunFor(0.9);
  ExpectProtected(true);
  RunFor(0.2);
  ExpectProtected(false);
}

TEST_F(DefenceTest, AnOpenParryWindowAndABlockKeepEachOtherOut) {
  Spawn();
  // The window opens after a short delay, so 0.3 seconds pass before it is expected to be open.
  Press(KeyCode::V);
  RunFor(0.3);
  ASSERT_TRUE(sword->IsWeaponParrying());
  HoldBlock(true);
  EXPECT_FALSE(sword->IsWeaponBlocking());
  HoldBlock(false);

  // Long enough for the window and the cooldown to pass; otherwise the next press would fail for
  // that reason and not because of the block.
  RunFor(2);
  HoldBlock(true);
  ASSERT_TRUE(sword->IsWeaponBlocking());
  Press(KeyCode::V);
  RunFor(0.3);
  EXPECT_FALSE(sword->IsWeaponParrying());
  EXPECT_TRUE(sword->IsWeaponBlocking());
  HoldBlock(false);

  // A block that starts while the parry waits out its delay keeps the window shut.
  Configure(*sword, R"({"weaponParryDelay": 0.3, "weaponParryDuration": 1})");
  Press(KeyCode::V);
  Step(2);
  ASSERT_FALSE(sword->IsWeaponParrying());
  HoldBlock(true);
  ASSERT_TRUE(sword->IsWeaponBlocking());
  RunFor(0.4);
  EXPECT_FALSE(sword->IsWeaponParrying());
  EXPECT_TRUE(sword->IsWeaponBlocking());
}

TEST_F(DefenceTest, ASecondPressDuringAParrysDelayOpensNoSecondWindow) {
  // The first press opens the window from 0.4 to 0.5 seconds. If the press at 0.2 counted, it
  // would open another from 0.6 to 0.7, inside the cooldown, so the loop watches until 0.9 and
  // notes the times of such openings for the failure message.
  Configure(*sword, R"({"weaponParryDelay": 0.4, "weaponParryDuration": 0.1, "weaponParryCooldown": 3})");
  Spawn();
  const double start = Time::now();
  Press(KeyCode::V);
  RunFor(0.2);
  Press(KeyCode::V);
  bool opened = false;
  std::string openInCooldown;
  while (Time::now() - start < 0.9) {
    Step();
    if (!sword->IsWeaponParrying()) continue;
    opened = true;
    if (hero->weaponParryingDisabled) openInCooldown += fmt::format("{:.2f} ", Time::now() - start);
  }
  EXPECT_TRUE(opened);
  EXPECT_EQ(openInCooldown, "");
  EXPECT_TRUE(hero->weaponParryingDisabled);
  // The parry's cooldown bars parrying and leaves blocking free.
  HoldBlock(true);
  EXPECT_TRUE(sword->IsWeaponBlocking());
  HoldBlock(false);

  // Once the cooldown is over the next press parries again.
  RunFor(3);
  Press(KeyCode::V);
  RunFor(0.45);
  EXPECT_TRUE(sword->IsWeaponParrying());
}

TEST_F(DefenceTest, AParryWhoseWeaponIsTakenAwayDuringItsDelayNeverOpensAndLeavesTheNextWeaponDrawn) {
  Configure(*sword, R"({"weaponParryDelay": 0.2, "weaponParryDuration": 0.5})");
  Spawn();
  const std::pair<const char*, std::function<void()>> ways[] = {
      {"switch", [&] { Press(KeyCode::N); }},
      {"drop", [&] { Press(KeyCode::G); }},
      {"disable", [&] { me->DisableWeapon(1); }},
  };
  for (const auto& [way, takeAway] : ways) {
    SCOPED_TRACE(way);
    me->EnableWeapon(1, true);
    // Outlasts the cooldown and any switch left from the turn before; the assertion then confirms
    // the sword is out.
    RunFor(3);
    ASSERT_EQ(InHand(), TextList{"SwordModel"});
    Press(KeyCode::V);
    takeAway();
    RunFor(0.3);
    EXPECT_FALSE(sword->IsWeaponParrying());
    RunFor(3);
    EXPECT_EQ(hero->CurrentEquippedWeapon(), bow);
    EXPECT_TRUE(bow->isDrawn);
    EXPECT_EQ(InHand(), TextList{"BowModel"});
  }
}

// A weapon deleted from the list stays in hand; with none left in the list, the key is no longer watched.
TEST_F(DefenceTest, ABlockWhoseWeaponIsDeletedIsOverOnceItsKeyIsLetGo) {
  for (const bool allOfThem : {false, true}) {
    SCOPED_TRACE(allOfThem ? "every weapon deleted" : "the blocking weapon deleted");
    StartOver();
    Configure(*sword, R"({"enableWeaponBlock": true,
      "weaponBlockStatModifications": [{"statName": "Defence", "modificationValue": 15}]})");
    Spawn();
    HoldBlock(true);
    // Down from 500 to 400. At 1.1 seconds after the release one step of 10 has grown back, which
    // would not happen if the block still counted as running.
    me->AdjustBlockDurability(-100);
    me->DeleteWeapon("Sword");
    if (allOfThem) {
      me->DeleteWeapon(2);
      me->DeleteWeapon(3);
    }
    HoldBlock(false);
    ExpectProtected(false);
    RunFor(1.1);
    EXPECT_EQ(me->blockDurability(), 410) << "it grows back once the block is over";
  }
}

TEST_F(DefenceTest, NeitherBlockNorParryStartsInTheIdleStance) {
  Spawn(R"({"enableIdleModeToggle": true})");
  hero->StartRoutine(hero->ToggleIdleMode(true, true));
  Settle();
  // B stays down through the stance, so leaving it starts the block without a fresh press, whereas
  // the press of V is not made up for.
  HoldBlock(true);
  Press(KeyCode::V);
  RunFor(0.3);
  EXPECT_FALSE(sword->IsWeaponBlocking());
  EXPECT_FALSE(sword->IsWeaponParrying());

  hero->StartRoutine(hero->ToggleIdleMode(false, true));
  Settle();
  EXPECT_TRUE(sword->IsWeaponBlocking()) << "the key is still held";
}

TEST_F(DefenceTest, TheIdleStanceTakenDuringAParryPutsTheWeaponAwayOnceTheWindowCloses) {
  Spawn(R"({"enableIdleModeToggle": true})");
  Press(KeyCode::V);
  RunFor(0.3);
  ASSERT_TRUE(sword->IsWeaponParrying());
  // The stance is asked for while the window is open and has to wait for it to close before the
  // sword goes away. Drawing it again afterwards shows that nothing is left waiting.
  hero->StartRoutine(hero->ToggleIdleMode(true, true));
  Settle();
  EXPECT_TRUE(hero->inIdleMode);
  EXPECT_EQ(InHand(), TextList{});

  hero->StartRoutine(hero->ToggleIdleMode(false, true));
  Settle();
  EXPECT_EQ(InHand(), TextList{"SwordModel"});
}

TEST_F(DefenceTest, AComputerControlledEntityBlocksAndParriesOnlyAsItsRulesSay) {
  Spawn(R"({"enableAI": true})");
  // With the AI switched on neither key does anything, but a direct call still blocks for its half
  // second.
  HoldBlock(true);
  Press(KeyCode::V);
  RunFor(0.3);
  EXPECT_FALSE(sword->IsWeaponBlocking());
  EXPECT_FALSE(sword->IsWeaponParrying());
  HoldBlock(false);

  me->ActivateWeaponBlock(0.5F, 0);
  Step(2);
  EXPECT_TRUE(sword->IsWeaponBlocking());
  RunFor(0.6);
  EXPECT_FALSE(sword->IsWeaponBlocking());
}

TEST_F(DefenceTest, AParryCancelsOnlyMeleeBlowsInsideItsWindow) {
  Configure(*sword, R"({"enableAbilitiesAfterParrying": true, "abilityIDsToEnableAfterParrying": [1]})");
  Spawn(R"({"hitsPreventCasting": false})", {MakeAbility("Riposte", 1, 20, R"({"abilityEnabled": false})")});
  Press(KeyCode::V);
  EXPECT_EQ(Strike(), 10) << "too early";
  RunFor(0.2);
  EXPECT_EQ(Strike(AbilityType::Projectile), 10);
  EXPECT_EQ(Strike(), 0);
  EXPECT_TRUE(foe->abilityActivationHitRestricted());
  EXPECT_TRUE(me->IsAbilityEnabled(1));
  EXPECT_THAT(hero->diagnosticLog, Contains(EndsWith("Hero parried Foe Melee ability")));
  // While the window is open a switch of weapons is refused, even one that would otherwise happen
  // at once.
  me->EquipWeapon(2, true);
  EXPECT_EQ(hero->CurrentEquippedWeapon(), sword);

  RunFor(0.4);
  // This press falls into the cooldown and is lost, not kept for later. After Settle a new one
  // works.
  Press(KeyCode::V);
  RunFor(0.3);
  EXPECT_EQ(Strike(), 10) << "too late, and cooling down";
  Settle();
  Press(KeyCode::V);
  RunFor(0.3);
  EXPECT_EQ(Strike(), 0);
}

TEST_F(DefenceTest, AnEntityThatDiesWhileParryingCanParryWhenRevived) {
  Spawn();
  Press(KeyCode::V);
  RunFor(0.3);
  ASSERT_TRUE(sword->IsWeaponParrying());
  DieAndRevive();
  EXPECT_FALSE(sword->IsWeaponParrying());
  // Pressed right after the revival, with no wait: the cut-off parry may leave neither an open
  // window nor a cooldown behind.
  Press(KeyCode::V);
  RunFor(0.3);
  EXPECT_EQ(Strike(), 0);
}

TEST_F(DefenceTest, BlockEffectsComeFromAPoolThatLeavesNothingBehind) {
  SceneObject::CreateTemplate("Sparks");
  Configure(*sword, R"({"useWeaponBlockAesthetics": true, "weaponBlockEffectGraphic": "Sparks",
    "weaponBlockEffectStartPosition": "CameraCenter", "weaponBlockEffectAestheticDuration": 1})");
  Spawn();
  HoldBlock(true);
  // The four blows follow within a few steps while a spark stays for a second, so none can be
  // reused and four exist at once.
  for (int blow = 0; blow < 4; ++blow) Strike();
  EXPECT_EQ(Scene::FindAll("Sparks").size(), 4U);
  EXPECT_THAT(Scene::Find("Sparks")->position(), IsNear({})) << "without a camera, at the owner";

  // The pool is cleared near the end of the sparks' second, so ones due back at that moment must
  // be removed too.
  RunFor(0.9);
  sword->ClearObjectPools();
  Settle();
  EXPECT_THAT(Scene::FindAll("Sparks", engine::Among::Scenes), testing::IsEmpty());
}

TEST_F(DefenceTest, AnEffectPoolThatWasNeverBuiltGrowsByOneForEachEffectItShows) {
  SceneObject::CreateTemplate("Sparks");
  Spawn();
  // The effect is switched on after the spawn, when the time for filling the pool has passed, so
  // the first spark has to create its own entry.
  Configure(*sword, R"({"useWeaponBlockAesthetics": true, "weaponBlockEffectGraphic": "Sparks"})");
  HoldBlock(true);
  Strike();
  EXPECT_EQ(sword->weaponBlockEffectPool.size(), 1U);
}

}  // namespace
}  // namespace tarq

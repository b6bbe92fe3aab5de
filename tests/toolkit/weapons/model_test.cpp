/*
 * Drives a spawned hero through drawing, stowing, hiding, dropping and freezing weapons, then
 * looks at which models hang on it, where they are and whether they render. Each test changes the
 * weapons' settings and templates first and calls Spawn afterwards, except where a setting has to
 * name the hero itself. Key presses and direct calls then start routines, and Step, RunFor and
 * Settle let time pass before the result is read. Since stowed models are pooled and come back
 * later, much of the checking is about state that a model might carry through its time away.
 */
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "weapon_test.h"

namespace tarq {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

using WeaponModelTest = WeaponTest;

TEST_F(WeaponModelTest, AWeaponWithoutModelsHasNothingToAnimateOrTrailButStillHasDetails) {
  sword->weaponGraphics.clear();
  Spawn();
  EXPECT_THAT(sword->GetWeaponAnimationRunners(), IsEmpty());
  EXPECT_THAT(sword->GetWeaponAnimators(), IsEmpty());
  // No expectation follows the trail call: the test asks just that it copes with an empty list of
  // models and a null last argument.
  hero->ActivateWeaponTrailOnCurrentEquippedWeapon(1, 0, 0, nullptr);
  Step();
  EXPECT_EQ(sword->GetWeaponDetails(me)["Name"], "Sword");
  // A weapon built on the spot, never set up for an entity, still answers with every entry; its
  // description is one space, not an empty text.
  EXPECT_THAT(Weapon().GetWeaponDetails(me).entries,
              ElementsAre(Pair("Name", ""), Pair("ID", "0"), Pair("Description", " ")));
}

// The flag given to the routine is the quick toggle. With false, the delay of 2 s holds the model
// at 1.9 s and has let it go at 2.1 s; with true, a single step is enough.
TEST_F(WeaponModelTest, AnUnequipDelayKeepsTheModelInHandUnlessTheToggleIsQuick) {
  sword->weaponGraphics[0]->unequipDelay = 2;
  Spawn();
  hero->StartRoutine(hero->UnEquipCurrentEquippedWeapon(false));
  RunFor(1.9);
  EXPECT_THAT(InHand(), ElementsAre("SwordModel"));
  RunFor(0.2);
  EXPECT_THAT(InHand(), IsEmpty());

  me->EquipWeapon(1, true);
  ASSERT_THAT(InHand(), ElementsAre("SwordModel"));
  hero->StartRoutine(hero->UnEquipCurrentEquippedWeapon(true));
  Step();
  EXPECT_THAT(InHand(), IsEmpty());
}

// The sword is put away while the hero is hidden, so it is not on the hero when the stealth ends.
TEST_F(WeaponModelTest, AModelPutAwayDuringStealthShowsWhenItIsDrawnAgain) {
  // With the bow disabled, N goes from the sword to the axe and from the axe back to the sword, so
  // two presses bring back the model that was put away.
  bow->weaponEnabled = false;
  // The renderers go on the source graphics before Spawn, so that the models made from them carry
  // one; the lambda below uses the renderer without checking for null.
  for (const WeaponPtr& weapon : {sword, axe}) {
    weapon->weaponGraphics[0]->weaponObjMainGraphic.GameObject()->AddComponent<engine::MeshRenderer>();
  }
  Spawn();
  const auto shows = [](const WeaponPtr& weapon) {
    return weapon->GetWeaponGraphics()[0]->GetComponent<Renderer>()->enabled();
  };
  Hit(me, {MakeEffect("ToggleVisibility", 0, R"({"miscellaneousProperty": "false", "effectDuration": 2,
    "hitStopsMovement": false})")},
      nullptr);
  Step(3);
  ASSERT_FALSE(shows(sword));
  Press(KeyCode::N);
  Settle();
  ASSERT_THAT(InHand(), ElementsAre("AxeModel"));
  // Three more seconds outlast the effect's 2 s, so the stealth has ended while the sword is still
  // stowed.
  RunFor(3);
  EXPECT_TRUE(shows(axe));

  Press(KeyCode::N);
  Settle();
  ASSERT_THAT(InHand(), ElementsAre("SwordModel"));
  EXPECT_TRUE(shows(sword));
}

// The sword goes back to its pool while the hero is hidden, so the hero has nothing left hidden when the bow is drawn;
// the bow is hidden all the same, and shows with the hero.
TEST_F(WeaponModelTest, AModelDrawnDuringStealthStaysHiddenUntilTheStealthEnds) {
  for (const WeaponPtr& weapon : {sword, bow, axe}) {
    weapon->weaponGraphics[0]->weaponObjMainGraphic.GameObject()->AddComponent<engine::MeshRenderer>();
  }
  Spawn();
  // Looks below the hero alone, so a model that is back in its pool is not counted, whatever the
  // state of its renderer.
  const auto shown = [&] {
    TextList names;
    for (const Handle<Renderer>& renderer : hero->object().GetComponentsBelow<Renderer>()) {
      if (renderer->enabled()) names.push_back(renderer->object().name());
    }
    return names;
  };
  // Called directly, without an effect that has a duration, so the hero stays hidden until the
  // matching call with true.
  me->ToggleVisibility(false);
  Press(KeyCode::N);
  Settle();
  ASSERT_THAT(InHand(), ElementsAre("BowModel"));
  EXPECT_THAT(shown(), IsEmpty()) << "the bow gives the hidden hero away";

  me->ToggleVisibility(true);
  EXPECT_THAT(shown(), ElementsAre("BowModel"));
  Press(KeyCode::N);
  Settle();
  EXPECT_THAT(shown(), ElementsAre("AxeModel")) << "a model drawn after the stealth stays hidden";
}

// The position type asks for an object but none is given. The model is then parented to the hero,
// and the offset of 1 upwards is still applied.
TEST_F(WeaponModelTest, AModelMeantForAnObjectThatIsNotSetGoesToTheOwner) {
  Configure(*sword->weaponGraphics[0], R"({"weaponObjEnabledPositionType": "OnObject",
    "weaponEnabledPositionOffset": [0, 1, 0]})");
  Spawn();
  const ObjectHandle model = sword->GetWeaponGraphics()[0];
  EXPECT_EQ(model->parent(), &hero->object());
  EXPECT_THAT(model->position(), IsNear({0, 1, 0}));
}

// Nothing else would take them off it while the fallen hero is out of play.
TEST_F(WeaponModelTest, ModelsOnAnotherObjectGoWhileTheirOwnerIsOutOfPlayAndComeBackWithIt) {
  const SceneObject& rack = CreateAt("Rack", {3, 0, 3});
  // Both the drawn and the stowed position are on the rack, and stowed weapons are shown, so the
  // sword in use and the two others add up to three models.
  for (const WeaponPtr& weapon : {sword, bow, axe}) {
    WeaponObj& entry = *weapon->weaponGraphics[0];
    entry.weaponEnabledPositionOnObject.Set(rack);
    entry.weaponDisabledPositionOnObject.Set(rack);
    entry.showWeaponWhenDisabled = true;
  }
  Spawn();
  // Asks for activeInHierarchy because a model may stay a child of the rack while it is switched
  // off.
  const auto onTheRack = [&] {
    int shown = 0;
    for (const SceneObject* model : rack.children()) shown += model->activeInHierarchy() ? 1 : 0;
    return shown;
  };
  ASSERT_EQ(onTheRack(), 3);

  me->AdjustHealth(-10000);
  ASSERT_TRUE(RunUntil([&] { return !hero->object().activeSelf(); }));
  RunFor(1);
  EXPECT_EQ(onTheRack(), 0);

  hero->object().SetActive(true);
  Settle();
  EXPECT_EQ(onTheRack(), 3);
}

// A duration of 0 means that the effect is not taken back. Five blocked blows must therefore leave
// five Sparks; if one were reused, the count would stay lower.
TEST_F(WeaponModelTest, WhatIsShownForGoodIsNeverTakenBackSoEachRequestMakesAnother) {
  SceneObject::CreateTemplate("Sparks");
  SceneObject::CreateTemplate("Crate");
  Configure(*sword,
            R"({"enableWeaponBlock": true, "useWeaponBlockAesthetics": true, "weaponBlockEffectGraphic": "Sparks",
    "weaponBlockEffectAestheticDuration": 0, "enableWeaponDrop": true, "useWeaponDropObject": true,
    "weaponDropObject": "Crate", "weaponDropObjectDelay": 0})");
  Spawn();
  me->ActivateWeaponBlock(0, 0);
  Step(2);
  for (int blow = 0; blow < 5; ++blow) {
    ASSERT_TRUE(hero->ActivateCurrentEquippedWeaponBlockHandler(nullptr, AbilityType::Melee, {0, 1, 1}, false, false));
    Step();
  }
  RunFor(3);
  EXPECT_EQ(Scene::FindAll("Sparks").size(), 5U);

  for (int drop = 0; drop < 2; ++drop) {
    // A drop takes the sword out of use, so it is enabled again before each one; otherwise the
    // second round would have no sword to drop.
    me->EnableWeapon(1, true);
    Settle();
    hero->StartRoutine(hero->DropCurrentWeapon(true));
    RunFor(2);
  }
  EXPECT_EQ(Scene::FindAll("Crate").size(), 2U);
}

// Each copy of the hero sets up its own sword, whose drop object names that copy.
TEST_F(WeaponModelTest, AWeaponDroppingItsOwnerMakesOneCopyOfIt) {
  Spawn();
  // The drop object is the hero, which must exist first, so this setup comes after Spawn.
  // Switching the hero off and on then makes it take up the new settings.
  Configure(*sword, R"({"enableWeaponDrop": true, "useWeaponDropObject": true, "weaponDropObjectDelay": 0})");
  sword->weaponDropObject.Set(hero->object());
  hero->object().SetActive(false);
  hero->object().SetActive(true);
  Settle();
  // Two are the hero and its one copy. The copy's own attempt to copy itself is refused, and the
  // refusal is reported as a problem.
  EXPECT_EQ(Scene::FindAll("Hero", engine::Among::AllLoaded).size(), 2U);
  EXPECT_THAT(TakeProblems(), testing::Contains(testing::HasSubstr("is not copied while a copy of it is being made")));
}

// A hit stop freezes the sword and the spell's talisman; both are put away before it ends and are still to move
// when they come back.
TEST_F(WeaponModelTest, AModelPutAwayDuringAHitStopMovesAgainWhenItComesBack) {
  AnimateTheSwordAndATalisman();
  const AbilityPtr spell = MakeAbility("Spell", 1, 20, R"({"scrollAbility": true, "useScrollAbilityAesthetics": true,
    "scrollAbilityGraphic": "Talisman", "scrollAbilityAestheticDurationType": "Persistant", "scrollSwapDuration": 0})");
  const AbilityPtr charm = MakeAbility("Charm", 2, 20, R"({"scrollAbility": true, "scrollSwapDuration": 0})");
  Spawn("{}", {spell, charm});
  const Animator& own = GiveHeroAnAnimator();
  const Handle<Animator> talisman = spell->GetCurrentScrollAbilityAnimator(me);
  ASSERT_TRUE(talisman);
  const EntityPtr foe = EntityOf(AddFighter("Foe", {0, 0, 2}));
  const AbilityPtr blow = MakeAbility("Blow", 9, 0, R"({"abilityType": "Melee", "enableHitStopOnImpact": true,
    "hitStopOnImpactDuration": 1.5, "hitStopOnImpactEntityHitDelay": 0})");
  // Freezes both animators for 1.5 s. The speeds of 0 are asserted first, as the final checks
  // would prove nothing if the freeze had not reached them.
  Tarq_Utilities::RunOnHost(blow->ActivateHitStop(me, foe));
  Step();
  ASSERT_EQ(sword->GetWeaponAnimators().at(0)->speed, 0);
  ASSERT_EQ(talisman->speed, 0);

  Press(KeyCode::N);
  me->EquipScrollAbilityByID(charm->abilityID);
  // Three seconds are twice the length of the hit stop, so it ends while the sword and the
  // talisman are away. The hero's own animator, back at speed 1, confirms that.
  RunFor(3);
  ASSERT_THAT(InHand(), ElementsAre("BowModel"));
  ASSERT_EQ(me->currentScrollAbility(), charm);
  ASSERT_EQ(own.speed, 1);
  Press(KeyCode::P);
  me->EquipScrollAbilityByID(spell->abilityID);
  RunFor(1);
  ASSERT_THAT(InHand(), ElementsAre("SwordModel"));
  // The same animator must come back: a newly made talisman would run at speed 1 without ever
  // having been thawed.
  ASSERT_EQ(spell->GetCurrentScrollAbilityAnimator(me), talisman);
  EXPECT_EQ(sword->GetWeaponAnimators().at(0)->speed, 1);
  EXPECT_EQ(talisman->speed, 1);
}

}  // namespace
}  // namespace tarq

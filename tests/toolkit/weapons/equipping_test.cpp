/*
 * Checks how a fighter draws, puts away, switches, drops and loses weapons, and what comes and
 * goes with them: models, abilities, groups, icons, animation overrides, hand targets and speed.
 * The tests use the shared fixture with a sword, a bow and an axe, IDs 1 to 3, and normally start
 * with the sword in hand. They ask by key, by a call on the entity or by a routine run on the
 * hero, and compare the equipped weapon with the models that InHand lists, since the two can
 * differ during a switch. Many cut a switch, a drop or a stance off partway with a load, a death,
 * an import or another request. Their waits therefore depend on the default durations for putting
 * away and drawing.
 */
#include <limits>

#include "engine/assets/resources.h"
#include "engine/ui/image.h"
#include "toolkit/animation/animations_runner.h"
#include "toolkit/animation/ik_controller.h"
#include "toolkit/controller/ability_group.h"
#include "toolkit/entity/global_element.h"
#include "toolkit/movement/movement_controller.h"
#include "weapon_test.h"

namespace tarq {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

using EquippingTest = WeaponTest;

TEST_F(EquippingTest, CyclingWrapsAndSkipsWeaponsThatAreDisabledOrLeftOut) {
  bow->weaponEnabled = false;
  Configure(*axe, R"({"enableWeaponOnInput": true, "weaponEnableKey": "X"})");
  Spawn();
  // Compares the equipped record and the visible model after a full switch, as either could be
  // right without the other.
  const auto expectAfter = [&](KeyCode key, const WeaponPtr& weapon) {
    Press(key);
    Settle();
    EXPECT_EQ(hero->CurrentEquippedWeapon(), weapon);
    EXPECT_THAT(InHand(), ElementsAre(weapon->weaponName + "Model"));
  };
  EXPECT_THAT(InHand(), ElementsAre("SwordModel"));
  // The bow is disabled, so next goes from sword to axe and then wraps to the sword, and previous
  // wraps back to the axe. Once the axe has left the cycle the sword is the one weapon remaining,
  // so next finds the sword itself. Its own key still reaches the axe.
  expectAfter(KeyCode::N, axe);
  expectAfter(KeyCode::N, sword);
  expectAfter(KeyCode::P, axe);
  axe->enableWeaponOnCycle = false;
  expectAfter(KeyCode::P, sword);
  expectAfter(KeyCode::N, sword);
  expectAfter(KeyCode::X, axe);
  EXPECT_THAT(hero->diagnosticLog, Contains(EndsWith("Hero UnEquipping Sword")));
}

TEST_F(EquippingTest, CyclingDrawsTheOnlyCyclingWeaponAgainOrWithNoneJustPutsTheWeaponAway) {
  axe->weaponEnabled = false;
  bow->enableWeaponOnCycle = false;
  Spawn();
  // With nothing else to cycle to, the sword is put away and drawn again, which is why the hand is
  // empty after 0.1 seconds.
  Press(KeyCode::N);
  RunFor(0.1);
  EXPECT_THAT(InHand(), IsEmpty());
  Settle();
  EXPECT_THAT(InHand(), ElementsAre("SwordModel"));

  sword->enableWeaponOnCycle = false;
  Press(KeyCode::N);
  Settle();
  EXPECT_THAT(InHand(), IsEmpty());
  // The weapon has been put away, yet it still counts as the equipped one; an unequip, by
  // contrast, leaves null.
  EXPECT_EQ(hero->CurrentEquippedWeapon(), sword);
}

TEST_F(EquippingTest, AfterTheEquippedWeaponIsDeletedPreviousFindsNothingAndNextStartsAtTheFront) {
  Spawn();
  hero->DeleteWeapon(1);
  // The deleted sword has no place in the list any more. Previous puts it away and finds no
  // successor, while next begins with the first of the remaining weapons, the bow.
  Press(KeyCode::P);
  Settle();
  EXPECT_THAT(InHand(), IsEmpty());
  EXPECT_EQ(hero->CurrentEquippedWeapon(), sword);
  Press(KeyCode::N);
  Settle();
  EXPECT_THAT(InHand(), ElementsAre("BowModel"));
}

TEST_F(EquippingTest, OfNextAndPreviousInOneFrameOnlyNextGetsThrough) {
  Spawn();
  // Both keys go down in one step and up in the next. If previous also got through, the switch
  // would not end at the bow, the sword's next neighbour.
  for (const bool down : {true, false}) {
    input().SetKey(KeyCode::N, down);
    input().SetKey(KeyCode::P, down);
    Step();
  }
  Settle();
  EXPECT_EQ(hero->CurrentEquippedWeapon(), bow);
  EXPECT_THAT(InHand(), ElementsAre("BowModel"));
}

TEST_F(EquippingTest, ADropWithoutADurationOrWithANegativeOneStillWaitsABriefMomentBeforeTheNextWeapon) {
  // NaN is tried as well because it fails every ordered comparison, so a plain test for a value
  // below some minimum would let it pass. In all three cases the hand is empty at 0.05 seconds and
  // holds the bow at 0.15.
  for (const float duration : {0.0F, -1.0F, std::numeric_limits<float>::quiet_NaN()}) {
    SCOPED_TRACE(duration);
    StartOver();
    Configure(*sword, R"({"enableWeaponDrop": true})");
    sword->weaponDropDuration = duration;
    Spawn();
    Press(KeyCode::G);
    RunFor(0.05);
    EXPECT_THAT(InHand(), IsEmpty());
    RunFor(0.1);
    EXPECT_THAT(InHand(), ElementsAre("BowModel"));
    EXPECT_EQ(hero->CurrentEquippedWeapon(), bow);
  }
}

TEST_F(EquippingTest, AWeaponPickedDuringADropsWaitStaysInHandWhenTheWaitEnds) {
  for (const bool sameFrame : {false, true}) {
    SCOPED_TRACE(sameFrame ? "drop and next in one frame" : "next during the drop");
    StartOver();
    sword->enableWeaponDrop = true;
    sword->weaponDropDuration = 1;
    Spawn();
    if (sameFrame) {
      PressTogether(KeyCode::N, KeyCode::G);
    } else {
      Press(KeyCode::G);
      RunFor(0.2);
      Press(KeyCode::N);
    }
    // In the slower case this is 0.8 seconds after the drop, so the bow is already out before the
    // drop's one second is up. The further two seconds go past that end, which must not touch the
    // weapon picked meanwhile.
    RunFor(0.6);
    EXPECT_THAT(InHand(), ElementsAre("BowModel"));
    RunFor(2);
    EXPECT_EQ(hero->CurrentEquippedWeapon(), bow);
    EXPECT_THAT(InHand(), ElementsAre("BowModel"));
  }
}

TEST_F(EquippingTest, AskingForAMissingDisabledOrEquippedWeaponChangesNothing) {
  axe->weaponEnabled = false;
  Spawn();
  // 9 belongs to no weapon, 3 is the disabled axe and 1 is already in hand. One step is enough to
  // see that no switch was begun.
  for (const int weaponID : {9, 3, 1}) {
    SCOPED_TRACE(weaponID);
    me->EquipWeapon(weaponID, false);
    Step();
    EXPECT_FALSE(hero->weaponBeingToggled);
    EXPECT_EQ(hero->CurrentEquippedWeapon(), sword);
    EXPECT_THAT(InHand(), ElementsAre("SwordModel"));
  }
}

TEST_F(EquippingTest, ASwitchTakesItsTimeAndDropsOtherRequests) {
  Spawn();
  me->EquipWeapon("Bow", false);
  RunFor(0.2);
  EXPECT_THAT(InHand(), IsEmpty());
  EXPECT_FALSE(hero->AbilityActivationPermitted());
  // The request for the axe comes in the middle of the switch and is dropped, not queued, even
  // though it asks for an immediate change. Abilities are barred until the bow is out.
  me->EquipWeapon(3, true);
  Settle();
  EXPECT_THAT(InHand(), ElementsAre("BowModel"));
  EXPECT_TRUE(hero->AbilityActivationPermitted());
}

TEST_F(EquippingTest, AModelMovesBetweenGripAndHolsterAndOnlyTheLatestRequestActs) {
  // The model takes the grip's place plus the offset, 1 + 0.5 = 1.5 in height, and the turns add
  // up to 30 + 10 = 40 degrees.
  SceneObject& grip = CreateAt("Grip", {1, 1, 0});
  grip.SetEulerAngles({0, 30, 0});
  Configure(*sword->weaponGraphics[0], R"({
    "weaponEnabledPositionOnObject": "Grip", "weaponEnabledPositionOffset": [0, 0.5, 0],
    "weaponEnabledStartingRotation": [0, 10, 0], "weaponEnabledSetEulerRotation": true,
    "showWeaponWhenDisabled": true, "weaponObjDisabledPositionType": "Self", "unequipDelay": 2})");
  Spawn();
  const ObjectHandle model = sword->GetWeaponGraphics()[0];
  EXPECT_THAT(model->position(), IsNear({1, 1.5F, 0}));
  EXPECT_THAT(model->localRotation().ToEuler(), IsNear({0, 40, 0}, 0.01F));

  me->EquipWeapon(2, false);
  Settle();
  // The sword is drawn again after having been put away with a two-second holster delay. A move to
  // the holster left over from before must not pull the model off the grip.
  me->EquipWeapon(1, true);
  RunFor(2);
  EXPECT_EQ(model->parent(), &grip);
  me->EquipWeapon(2, true);
  // The sword is shown when disabled as well, so its model stays listed beside the bow's.
  EXPECT_THAT(InHand(), ElementsAre("SwordModel", "BowModel"));
}

TEST_F(EquippingTest, AbilitiesAndGroupsFollowTheWeapon) {
  // The entry " 1 " is trimmed and read as an ID, "Lunge" as a name. At the start Shot is off
  // because it goes with the bow, which is not in hand, and Heal is on because the axe takes it
  // away only while equipped.
  Configure(*sword, R"({"enableAbilitiesWhenEquipped": true, "enableAbilityStrings": [" 1 ", "Lunge"],
    "enableWeaponDrop": true, "weaponDropAction": "DeleteWeapon"})");
  Configure(*bow, R"({"enableAbilitiesWhenEquipped": true, "enableAbilityIDs": [3],
    "enableAbilityGroupsWhenEquipped": true, "enableAbilityGroupNames": ["Ranged"],
    "disableAllOtherGroupsNotListed": true})");
  Configure(*axe, R"({"disableAbilitiesWhenEquipped": true, "disableAbilityStrings": ["Heal"],
    "enableAllOtherAbilitiesNotListed": true})");
  Spawn(R"({"AbilityGroups": [{"groupID": 1, "groupName": "Ranged"}, {"groupID": 2, "groupName": "Close"}]})",
        {MakeAbility("Cut", 1), MakeAbility("Lunge", 2), MakeAbility("Shot", 3), MakeAbility("Heal", 4)});
  EXPECT_THAT(hero->GetAllAbilityNames(true), ElementsAre("Cut", "Lunge", "Heal"));

  // Both groups are set to the opposite of what the bow wants, so the checks show that the switch
  // changed them: Ranged is listed and comes on, Close is not and goes off.
  me->ToggleAbilityGroup(1, false);
  me->ToggleAbilityGroup(2, true);
  me->EquipWeapon(2, true);
  Settle();
  EXPECT_THAT(hero->GetAllAbilityNames(true), ElementsAre("Shot", "Heal"));
  EXPECT_TRUE(hero->FindAbilityGroup(1)->groupEnabled);
  EXPECT_FALSE(hero->FindAbilityGroup(2)->groupEnabled);

  me->EquipWeapon(3, true);
  // The axe turns off Heal and turns on everything it does not list, including the sword's and the
  // bow's abilities.
  EXPECT_THAT(hero->GetAllAbilityNames(true), ElementsAre("Cut", "Lunge", "Shot"));

  me->EquipWeapon(1, true);
  Press(KeyCode::G);
  // Disabled abilities are asked for too, so the missing Cut and Lunge were deleted along with the
  // sword and not just turned off.
  EXPECT_THAT(hero->GetAllAbilityNames(false), ElementsAre("Shot", "Heal"));
  EXPECT_THAT(hero->CurrentWeapons(), ElementsAre(bow, axe));
}

TEST_F(EquippingTest, TheSwitchesForTheOthersActOnlyWithTheirMainSwitch) {
  // The bow lists abilities and groups both ways but lacks the settings that put those lists into
  // force. Equipping it must leave Cut and the first two groups on, and Heal and the third group
  // off.
  Configure(*bow, R"({"enableAbilityIDs": [3], "disableAllOtherAbilitiesNotListed": true,
    "disableAbilityIDs": [1], "enableAllOtherAbilitiesNotListed": true,
    "enableAbilityGroupIDs": [1], "disableAllOtherGroupsNotListed": true,
    "disableAbilityGroupIDs": [2], "enableAllOtherGroupsNotListed": true})");
  Configure(*axe, R"({"enableAbilitiesWhenEquipped": true, "enableAbilityIDs": [2]})");
  Spawn(R"({"AbilityGroups": [{"groupID": 1, "groupEnabled": true}, {"groupID": 2, "groupEnabled": true},
    {"groupID": 3}]})",
        {MakeAbility("Cut", 1), MakeAbility("Shot", 2, 20, R"({"abilityEnabled": false})"),
         MakeAbility("Heal", 3, 20, R"({"abilityEnabled": false})")});
  me->EquipWeapon(2, true);
  Settle();
  EXPECT_THAT(hero->GetAllAbilityNames(true), ElementsAre("Cut"));
  EXPECT_TRUE(hero->FindAbilityGroup(1)->groupEnabled);
  EXPECT_TRUE(hero->FindAbilityGroup(2)->groupEnabled);
  EXPECT_FALSE(hero->FindAbilityGroup(3)->groupEnabled);
}

TEST_F(EquippingTest, GroupNamesCountAsListedWhateverTheirCaseButAreEnabledOnlyByTheirExactName) {
  // " ranged " is close enough to count as listed, so Ranged is spared from being disabled, but it
  // does not match well enough to be enabled and keeps its earlier state. Abilities are stricter:
  // "cut" does not cover Cut, which goes off with the unlisted ones.
  Configure(*bow, R"({"enableAbilitiesWhenEquipped": true, "enableAbilityStrings": ["cut", "Shot"],
    "disableAllOtherAbilitiesNotListed": true, "enableAbilityGroupsWhenEquipped": true,
    "enableAbilityGroupNames": [" ranged ", "Close"], "disableAllOtherGroupsNotListed": true})");
  Spawn(R"({"AbilityGroups": [{"groupID": 1, "groupName": "Ranged"}, {"groupID": 2, "groupName": "Close"},
    {"groupID": 3, "groupName": "Magic"}]})",
        {MakeAbility("Cut", 1), MakeAbility("Shot", 2)});
  for (const bool rangedBefore : {true, false}) {
    SCOPED_TRACE(rangedBefore);
    me->ToggleAbilityGroup(1, rangedBefore);
    me->ToggleAbilityGroup(2, false);
    me->ToggleAbilityGroup(3, true);
    me->EquipWeapon(1, true);
    Settle();
    me->EquipWeapon(2, true);
    Settle();
    EXPECT_EQ(hero->FindAbilityGroup(1)->groupEnabled, rangedBefore);
    EXPECT_TRUE(hero->FindAbilityGroup(2)->groupEnabled);
    EXPECT_FALSE(hero->FindAbilityGroup(3)->groupEnabled);
    EXPECT_THAT(hero->GetAllAbilityNames(true), ElementsAre("Shot"));
    // Undoes the loss of Cut, so the second turn starts with it on and has to disable it again.
    me->EnableAbility(1);
  }
}

TEST_F(EquippingTest, AnUnequipLeavesTheAbilitiesAndGroupsAsTheyAre) {
  Configure(*sword, R"({"enableAbilitiesWhenEquipped": true, "enableAbilityIDs": [1],
    "enableAbilityGroupsWhenEquipped": true, "enableAbilityGroupIDs": [1]})");
  Spawn(R"({"AbilityGroups": [{"groupID": 1, "groupEnabled": false}]})",
        {MakeAbility("Cut", 1, 20, R"({"abilityEnabled": false})")});
  // Cut started disabled, so equipping the sword must have turned it on. An unequip, unlike a
  // switch to another weapon, does not take it back.
  ASSERT_TRUE(me->IsAbilityEnabled(1));
  hero->StartRoutine(hero->UnEquipCurrentEquippedWeapon(false));
  Settle();
  EXPECT_EQ(hero->CurrentEquippedWeapon(), nullptr);
  EXPECT_TRUE(me->IsAbilityEnabled(1));
  EXPECT_TRUE(hero->FindAbilityGroup(1)->groupEnabled);
}

TEST_F(EquippingTest, AWeaponWithoutAnIconShowsAnEmptyPicture) {
  auto& picture = Add<RawImage>(CreateAt("Picture", {}));
  Spawn(R"({"weaponImageGUI": "Picture"})");
  EXPECT_TRUE(picture.enabled());
  // The picture stays enabled but fully transparent; without a texture it could otherwise appear
  // as a plain block of colour.
  EXPECT_EQ(picture.color.a, 0);
  EXPECT_EQ(picture.texture, nullptr);
}

TEST_F(EquippingTest, AnEquipRequestForADisabledWeaponWaitsUntilItIsEnabled) {
  bow->weaponEnabled = false;
  Spawn();
  // The flag is a standing request. It stays set while the bow is disabled and is cleared when the
  // switch is carried out.
  bow->inspectorEquipWeapon = true;
  RunFor(0.5);
  EXPECT_EQ(hero->CurrentEquippedWeapon(), sword);
  EXPECT_TRUE(bow->inspectorEquipWeapon);
  // Enables the bow without asking for it to be equipped, so it is the waiting flag that causes
  // the switch.
  me->EnableWeapon(2, false);
  Settle();
  EXPECT_EQ(hero->CurrentEquippedWeapon(), bow);
  EXPECT_FALSE(bow->inspectorEquipWeapon);
  EXPECT_THAT(InHand(), ElementsAre("BowModel"));
}

TEST_F(EquippingTest, EveryWayOfLosingTheWeaponUndoesWhatEquippingDid) {
  auto& picture = Add<RawImage>(CreateAt("Picture", {}));
  SceneObject& handle = CreateAt("Handle", {});
  engine::ClipMaker("SwordIdle", 1).Loop().Hold("Head", 20).Create();
  Configure(*sword, R"({"enableWeaponDrop": true, "useWeaponAnimatorOverrides": true, "weaponMoveSpeedModification": 2,
    "weaponAnimatorClipRunnerOverrides": [{"animatorClipNamesToOverride": ["Idle"], "animationRunnerClip": "SwordIdle"}],
    "weaponLeftHandIKTargetType": "OnObject", "weaponLeftHandIKOnObject": "Handle",
    "weaponToggleObjectsOnEquipStateChange": true, "weaponToggleGameObjectNames": ["Sheath"]})");
  Spawn(R"({"weaponImageGUI": "Picture", "navAIEnabled": true})");
  GiveHeroAnAnimator();
  SceneObject& sheath = CreateAt("Sheath", {});
  sheath.SetParent(hero->object());

  // Collects everything the sword brings with it, so a way of losing it that forgets one item
  // fails here. The same list is checked with the sword in hand, which proves that each item was
  // there to be undone.
  const auto expectInForce = [&](bool inForce) {
    EXPECT_EQ(hero->navWeaponSpeedAdjustment, inForce ? 2 : 0);
    EXPECT_EQ(me->animationRunner()->GetClipOverrideMatchingCurrentAnimatorAnimation() != nullptr, inForce);
    EXPECT_EQ(me->ikController()->leftHandTarget == &handle, inForce);
    EXPECT_EQ(sheath.activeSelf(), inForce);
    EXPECT_EQ(picture.enabled(), inForce);
    EXPECT_EQ(sword->GetWeaponGraphics()[0]->activeInHierarchy(), inForce);
  };
  const auto drop = [&] { hero->StartRoutine(hero->DropCurrentWeapon(true)); };
  // The last entry changes the sword's drop action for good, so it has to stay last or the plain
  // drops would no longer be tested with the original action.
  const std::pair<const char*, std::function<void()>> ways[] = {
      {"unequip", [&] { hero->StartRoutine(hero->UnEquipCurrentEquippedWeapon(false)); }},
      {"disable", [&] { sword->Disable(me, false); }},
      {"drop", drop},
      {"drop while drawing",
       [&] {
         // Drops the sword in the same moment as its drawing starts; the unfinished drawing must
         // not put its effects back afterwards.
         hero->StartRoutine(hero->ToggleWeapon(sword, WeaponState::Equip, false));
         drop();
       }},
      {"drop and keep",
       [&] {
         sword->weaponDropAction = WeaponDropAction::None;
         drop();
       }},
  };
  for (const auto& [way, lose] : ways) {
    SCOPED_TRACE(way);
    me->EnableWeapon(1, true);
    Settle();
    expectInForce(true);
    lose();
    Settle();
    expectInForce(false);
  }
}

TEST_F(EquippingTest, AHandReachesForTheTaggedPartOfTheWeaponJustDrawnNotOfOneHolstered) {
  for (const WeaponPtr& weapon : {sword, bow}) {
    SceneObject& grip = SceneObject::CreateTemplate(weapon->weaponName + "Grip");
    grip.SetTag("Grip");
    grip.SetParent(weapon->weaponGraphics[0]->weaponObjMainGraphic.GameObject());
    // Keeps the holstered model in the scene, so two objects carry the tag at once and the search
    // must pick the one on the weapon being drawn.
    weapon->weaponGraphics[0]->showWeaponWhenDisabled = true;
    Configure(*weapon, R"({"weaponLeftHandIKTargetType": "OnSelfTag", "weaponLeftHandIKOnTag": "Grip"})");
  }
  Spawn();
  GiveHeroAnAnimator();
  // The hero starts with the sword, so the bow goes first and both turns are real switches.
  for (const WeaponPtr& weapon : {bow, sword}) {
    me->EquipWeapon(weapon->weaponID, false);
    Settle();
    const ObjectHandle target = me->ikController()->leftHandTarget;
    ASSERT_TRUE(target);
    EXPECT_EQ(target->name(), weapon->weaponName + "Grip");
  }
}

TEST_F(EquippingTest, EnablingAnotherWeaponTakesTheOldOneOutOfTheHand) {
  bow->weaponEnabled = false;
  Spawn();
  EXPECT_TRUE(me->EnableWeapon("Bow", true));
  EXPECT_THAT(InHand(), ElementsAre("BowModel"));
  // Disabling the weapon in hand brings out another enabled one, here the sword.
  me->DisableWeapon(2);
  EXPECT_THAT(InHand(), ElementsAre("SwordModel"));
}

TEST_F(EquippingTest, WeaponsSwitchedBeforeTheirFighterFirstComesIntoPlayAreAsSwitchedOnItsEntry) {
  axe->weaponEnabled = false;
  Spawn();
  // The original is switched off before it is copied so that the copy starts inactive too. The
  // changes are made before it first runs, and its setup on entry must keep them.
  hero->object().SetActive(false);
  SceneObject& copy = hero->object().Instantiate();
  const EntityPtr waiting = Tarq_Utilities::GetStaticTarqEntity(copy);
  EXPECT_TRUE(waiting->DisableWeapon(1));
  EXPECT_TRUE(waiting->EnableWeapon(3, true));
  copy.SetActive(true);
  Settle();
  EXPECT_FALSE(waiting->IsWeaponEnabled(1));
  EXPECT_TRUE(waiting->IsWeaponEnabled(3));
  EXPECT_EQ(waiting->currentEquippedWeapon()->weaponID, 3);
}

TEST_F(EquippingTest, AWeaponSwitchedOnWhileItsFighterIsSwitchedOffIsOnAtItsReturn) {
  axe->weaponEnabled = false;
  Spawn();
  // This fighter has already been in play, so the case is about coming back, where the earlier
  // setup must not overwrite the change made meanwhile.
  hero->object().SetActive(false);
  EXPECT_TRUE(me->EnableWeapon(3, true));
  hero->object().SetActive(true);
  Settle();
  EXPECT_TRUE(me->IsWeaponEnabled(3));
  EXPECT_EQ(me->currentEquippedWeapon()->weaponID, 3);
}

TEST_F(EquippingTest, AfterDroppingOneOfTwoNothingCyclesToTheOtherWhichCannotBeDropped) {
  axe->weaponEnabled = false;
  sword->enableWeaponDrop = bow->enableWeaponDrop = true;
  Spawn();
  Press(KeyCode::G);
  // With the axe disabled one usable weapon remains, and neither the end of the drop nor the next
  // key moves on to it. It has to be asked for by ID, and being the last one it cannot be dropped.
  EXPECT_EQ(hero->CurrentEquippedWeapon(), nullptr);
  RunFor(1.5);
  EXPECT_THAT(InHand(), IsEmpty());
  Press(KeyCode::N);
  Settle();
  EXPECT_THAT(InHand(), IsEmpty());

  me->EquipWeapon(2, true);
  Settle();
  Press(KeyCode::G);
  EXPECT_EQ(hero->CurrentEquippedWeapon(), bow);
}

TEST_F(EquippingTest, AReplacedRecordGivesWayButADeletedOneStaysEquipped) {
  Spawn();
  const WeaponPtr copy = sword->Clone();
  // The getter answers with the record now in the list, so replacing the entry changes the result
  // at once. With no matching entry left it keeps the last record it had.
  hero->_currentWeapons[0] = copy;
  EXPECT_EQ(hero->CurrentEquippedWeapon(), copy);
  hero->DeleteWeapon(1);
  EXPECT_EQ(hero->CurrentEquippedWeapon(), copy);
}

TEST_F(EquippingTest, AnEquipInTheIdleStanceLeavesItAndDraws) {
  Spawn(R"({"enableIdleModeToggle": true, "idleToggleDelay": 0})");
  hero->StartRoutine(hero->ToggleIdleMode(true, true));
  Settle();
  EXPECT_THAT(InHand(), IsEmpty());
  // The stance does not refuse the request: the equip ends it and then draws the bow, without a
  // separate toggle.
  me->EquipWeapon(2, false);
  Settle();
  EXPECT_FALSE(hero->inIdleMode);
  EXPECT_THAT(InHand(), ElementsAre("BowModel"));
}

// The stance is taken as asked whether the weapon going away or the one coming out is on its way, and has none out.
TEST_F(EquippingTest, TheIdleStanceTakenDuringASwitchOfWeaponsPutsAwayTheOneThatCameOut) {
  // At 0.1 seconds the sword is still being put away, at 0.45 the bow is coming out. In both cases
  // the switch counts as done, since leaving the stance draws the bow.
  for (const float seconds : {0.1F, 0.45F}) {
    SCOPED_TRACE(seconds);
    StartOver();
    Spawn(R"({"idleToggleDelay": 0})");
    Press(KeyCode::N);
    RunFor(seconds);
    Press(KeyCode::End);
    Settle();
    EXPECT_TRUE(hero->inIdleMode);
    EXPECT_THAT(InHand(), IsEmpty());
    Press(KeyCode::End);
    Settle();
    EXPECT_FALSE(hero->inIdleMode);
    EXPECT_THAT(InHand(), ElementsAre("BowModel"));
  }
}

TEST_F(EquippingTest, ADropDisablesOrDeletesTheGroupsAndIconsThatGoWithTheWeapon) {
  for (const WeaponPtr& weapon : {sword, bow}) {
    weapon->enableWeaponDrop = weapon->enableAbilityGroupsWhenEquipped = true;
    weapon->enableAbilityGroupIDs = {weapon->weaponID};
  }
  // The sword keeps the default drop action and the bow is deleted, so one loop covers both
  // outcomes.
  bow->weaponDropAction = WeaponDropAction::DeleteWeapon;
  Spawn(R"({"AbilityGroups": [{"groupID": 1}, {"groupID": 2}], "IconUIs": [
    {"iconID": 11, "iconType": "WeaponEquip", "iconUIWeaponID": 1},
    {"iconID": 12, "iconType": "WeaponEquip", "iconUIWeaponID": 2}]})");
  ASSERT_TRUE(hero->FindAbilityGroup(1)->groupEnabled);
  // Dropping the sword brings out the bow. After the bow just the axe is left, and a single
  // remaining weapon is not drawn by itself.
  for (const WeaponPtr& next : {bow, WeaponPtr()}) {
    Press(KeyCode::G);
    RunFor(2);
    ASSERT_EQ(hero->CurrentEquippedWeapon(), next);
  }
  // The sword's group is merely turned off and its icon kept; the bow's group and icon are gone.
  EXPECT_FALSE(hero->FindAbilityGroup(1)->groupEnabled);
  EXPECT_TRUE(hero->FindIconUI(11));
  EXPECT_FALSE(hero->FindAbilityGroup(2));
  EXPECT_FALSE(hero->FindIconUI(12));
}

TEST_F(EquippingTest, EachToggleStopsMovementForItsOwnDuration) {
  Configure(*sword, R"({"enableDuration": 0.2, "disableDuration": 0.6})");
  Spawn();
  const auto& movement = Add<Tarq_MovementController>(hero->object());
  for (const auto& [state, seconds] :
       {std::pair(WeaponState::UnEquip, 0.6), {WeaponState::Equip, 0.2}, {WeaponState::Reload, 1.0}}) {
    hero->StartRoutine(hero->ToggleWeapon(sword, state, false));
    // Looks 0.05 seconds before and after the expected end, so a duration borrowed from another
    // kind of toggle would show. Putting away comes first and drawing second, which leaves the
    // sword in hand for the reload.
    RunFor(seconds - 0.05);
    EXPECT_FALSE(movement.allowMovement) << seconds;
    RunFor(0.1);
    EXPECT_TRUE(movement.allowMovement) << seconds;
  }
  EXPECT_THAT(InHand(), ElementsAre("SwordModel"));
}

TEST_F(EquippingTest, AGlobalWeaponThatALoadOrADeathTakesAwayLeavesNothingInForce) {
  auto& element = Resources::Create<Tarq_GlobalElement>("Spear");
  element.ElementWeapon = MakeWeapon("Spear", 9);
  Configure(*element.ElementWeapon, R"({"weaponEnabled": false, "useWeaponAnimatorOverrides": true,
    "weaponMoveSpeedModification": 2, "weaponToggleObjectsOnEquipStateChange": true,
    "weaponToggleGameObjectNames": ["Sheath"]})");
  // The axe's entry takes its weapon from the global element, so the fighter gets the spear with
  // ID 9. The spear starts disabled and has to be enabled in each turn.
  axe->globalWeapon = element;
  Spawn(R"({"navAIEnabled": true})");
  SceneObject& sheath = CreateAt("Sheath", {});
  sheath.SetParent(hero->object());

  // Saved while the sword is in hand and the spear disabled, so loading it takes the spear away.
  const std::string saved = engine::ToJson(*hero);
  const auto load = [&] {
    hero->RestoreFromJson(saved);
    hero->Reload();
  };
  const std::pair<const char*, std::function<void()>> ways[] = {{"load", load}, {"death", [&] { DieAndRevive(); }}};
  for (const auto& [way, takeAway] : ways) {
    SCOPED_TRACE(way);
    me->EnableWeapon(9, true);
    ASSERT_EQ(hero->navWeaponSpeedAdjustment, 2);
    takeAway();
    EXPECT_THAT(InHand(), ElementsAre("SwordModel"));
    EXPECT_EQ(hero->navWeaponSpeedAdjustment, 0);
    EXPECT_FALSE(sheath.activeSelf());
  }
}

TEST_F(EquippingTest, AnEntityThatDiesWhileSwitchingWorksWhenRevived) {
  Spawn();
  // The two moments fall into different parts of the switch. Each revival brings back the sword,
  // so the next turn starts from the same state.
  for (const double moment : {0.1, 0.4}) {
    Press(KeyCode::N);
    RunFor(moment);
    DieAndRevive();
    EXPECT_THAT(InHand(), ElementsAre("SwordModel"));
    EXPECT_TRUE(hero->AbilityActivationPermitted());
  }
  // A toggle left marked as running would make this switch fail.
  Press(KeyCode::N);
  Settle();
  EXPECT_THAT(InHand(), ElementsAre("BowModel"));
}

TEST_F(EquippingTest, AnImportDuringASwitchLeavesOnlyTheNewWeaponDrawn) {
  auto& element = Resources::Create<Tarq_GlobalElement>("Spear");
  element.ElementWeapon = MakeWeapon("Spear", 9);
  // The spear arrives disabled, so the import itself has no reason to change what is in hand and
  // the running switch decides.
  element.ElementWeapon->weaponEnabled = false;
  Spawn();
  Press(KeyCode::N);
  RunFor(0.1);
  Tarq_Utilities::RunOnHost(hero->AddGlobalElementAtRunTime(element, false, false, GameType::Action));
  Settle();
  EXPECT_THAT(InHand(), ElementsAre("BowModel"));
  EXPECT_EQ(hero->CurrentEquippedWeapon(), bow);
  EXPECT_FALSE(sword->isDrawn);
}

// Both while the old weapon is put away and while the global one is drawn, which the import replaces by a fresh copy.
TEST_F(EquippingTest, AnImportDuringASwitchToAGlobalWeaponLeavesNoOldCopyInHand) {
  auto& element = Resources::Create<Tarq_GlobalElement>("Spear");
  element.ElementWeapon = MakeWeapon("Spear", 9);
  auto& other = Resources::Create<Tarq_GlobalElement>("Shield");
  other.ElementWeapon = MakeWeapon("Shield", 8);
  other.ElementWeapon->weaponEnabled = false;
  axe->globalWeapon = element;
  Spawn();
  for (const float moment : {0.1F, 0.45F}) {
    SCOPED_TRACE(moment);
    // The spear is asked for again in the second turn, which is why each turn ends by going back
    // to the sword.
    me->EquipWeapon(9, false);
    RunFor(moment);
    Tarq_Utilities::RunOnHost(hero->AddGlobalElementAtRunTime(other, false, false, GameType::Action));
    Settle();
    EXPECT_THAT(InHand(), ElementsAre("SpearModel"));
    EXPECT_TRUE(hero->CurrentEquippedWeapon()->isDrawn);
    // Putting the spear away also shows a leftover model: one belonging to the replaced copy would
    // stay visible beside the sword.
    me->EquipWeapon(1, true);
    Settle();
    EXPECT_THAT(InHand(), ElementsAre("SwordModel"));
  }
}

// A reload stops the putting away, as a load does, and sets the weapon up again: the switch that a script asked for
// ends with it, as one asked for by a key does.
TEST_F(EquippingTest, AReloadWhileTheOldWeaponIsPutAwayLeavesItAloneInHand) {
  Spawn();
  me->EquipWeapon(2, false);
  RunFor(0.1);
  hero->Reload();
  Settle();
  // The bow had not come out when the reload struck, so the sword remains both the equipped weapon
  // and the one shown.
  EXPECT_THAT(InHand(), ElementsAre("SwordModel"));
  EXPECT_EQ(hero->CurrentEquippedWeapon(), sword);
  EXPECT_FALSE(bow->isDrawn);
}

TEST_F(EquippingTest, ALoadDuringADropsWaitKeepsTheLoadedWeapon) {
  sword->enableWeaponDrop = true;
  sword->weaponDropDuration = 1;
  Spawn();
  const std::string saved = engine::ToJson(*hero);
  Tarq_Utilities::RunOnHost(me->DropCurrentWeapon(false));
  // The load comes 0.3 seconds into a wait of one second. Sword in hand shortly after proves the
  // load worked, and two more seconds go past the time when the old wait would have ended.
  RunFor(0.3);
  hero->RestoreFromJson(saved);
  hero->Reload();
  RunFor(0.2);
  ASSERT_THAT(InHand(), ElementsAre("SwordModel"));
  RunFor(2);
  EXPECT_EQ(hero->CurrentEquippedWeapon(), sword);
  EXPECT_THAT(InHand(), ElementsAre("SwordModel"));
}

TEST_F(EquippingTest, AnUnequipDuringASwitchWaitsForItAndPutsTheNewWeaponAway) {
  Spawn();
  me->EquipWeapon("Bow", false);
  // By now the bow already counts as equipped although its drawing is not finished; the two
  // assertions make sure that the unequip really arrives at that point.
  RunFor(0.45);
  ASSERT_TRUE(hero->weaponBeingToggled);
  ASSERT_EQ(hero->CurrentEquippedWeapon(), bow);
  Tarq_Utilities::RunOnHost(me->UnEquipCurrentEquippedWeapon(false));
  Settle();
  EXPECT_EQ(hero->CurrentEquippedWeapon(), nullptr);
  EXPECT_THAT(InHand(), IsEmpty());
  // A later equip must still work, so the unequip that waited may not leave the toggle marked as
  // running.
  me->EquipWeapon(1, false);
  Settle();
  EXPECT_THAT(InHand(), ElementsAre("SwordModel"));
}

TEST_F(EquippingTest, ALoadWhileAnUnequipWaitsForASwitchKeepsTheLoadedWeapon) {
  Spawn();
  const std::string saved = engine::ToJson(*hero);
  me->EquipWeapon("Bow", false);
  RunFor(0.45);
  Tarq_Utilities::RunOnHost(me->UnEquipCurrentEquippedWeapon(false));
  // The load strikes while the unequip is still waiting for the switch. If it went on afterwards,
  // it would put away the sword that the load has just restored.
  hero->RestoreFromJson(saved);
  hero->Reload();
  Settle();
  EXPECT_EQ(hero->CurrentEquippedWeapon(), sword);
  EXPECT_THAT(InHand(), ElementsAre("SwordModel"));
}

TEST_F(EquippingTest, AnEquipWhileTheStanceIsTakenDrawsOnlyThatWeaponOnLeavingIt) {
  AddAnimator(SceneObject::CreateTemplate("Talisman"));
  const AbilityPtr spell = MakeAbility("Spell", 1, 20, R"({"scrollAbility": true, "useScrollAbilityAesthetics": true,
    "scrollAbilityGraphic": "Talisman", "scrollAbilityAestheticDurationType": "Persistant"})");
  Spawn(R"({"enableIdleModeToggle": true, "idleToggleDelay": 0})", {spell});
  hero->StartRoutine(hero->ToggleIdleMode(true, false));
  // Comes directly after the request for the stance, with no time in between, so both are under
  // way together. Leaving the stance must then show the bow alone, without the sword or the
  // spell's lasting graphic.
  me->EquipWeapon(2, false);
  Settle();
  hero->StartRoutine(hero->ToggleIdleMode(false, false));
  Settle();
  EXPECT_FALSE(hero->inIdleMode);
  EXPECT_EQ(hero->CurrentEquippedWeapon(), bow);
  EXPECT_THAT(InHand(), ElementsAre("BowModel"));
}

// The copy sets up its weapons afresh: the models that its original shows, in the hand or put away, are not its own.
TEST_F(EquippingTest, ACopyOfAFighterShowsOnlyTheModelsOfItsOwnWeapons) {
  // The put-away sword stays visible, so at the moment of copying the original carries two models
  // that the copy could wrongly take over.
  sword->weaponGraphics[0]->showWeaponWhenDisabled = true;
  Spawn();
  Press(KeyCode::N);
  RunFor(2);
  ASSERT_THAT(InHand(), UnorderedElementsAre("SwordModel", "BowModel"));
  SceneObject& copy = hero->object().Instantiate();
  RunFor(2);
  // Walks through everything below one fighter, so the models of the copy and of the original are
  // counted apart.
  const auto shownOn = [](const SceneObject& fighter) {
    TextList names;
    for (const ObjectHandle& part : fighter.SelfAndDescendants()) {
      if (part->name().ends_with("Model")) names.push_back(part->name());
    }
    return names;
  };
  EXPECT_THAT(shownOn(copy), UnorderedElementsAre("SwordModel")) << "drawn again from the start, the bow put away";
  EXPECT_THAT(shownOn(hero->object()), UnorderedElementsAre("SwordModel", "BowModel"));
  EXPECT_EQ(EntityOf(*copy.GetComponent<Tarq_Controller>())->currentEquippedWeapon()->weaponID, 1);
}

}  // namespace
}  // namespace tarq

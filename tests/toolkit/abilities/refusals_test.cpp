/*
 * Checks when a fighter refuses to start an ability, and what it then says in the diagnostics and
 * on the screen. The tests set up the reasons through JSON settings, fields of the ability or
 * calls on the controller, then either ask CanCast directly or press a key and read what fired.
 * Logged text builds up between calls, so a test clears it before the step it judges. Blocking
 * with a weapon is covered from both sides: a block that holds off a key press, and an activation
 * that holds off the block.
 */
#include "toolkit/abilities/activation_fixture.h"
#include "toolkit/weapons/weapon.h"

namespace tarq {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using RefusalTest = ActivationTest;

// The ability begins with every reason of the table against it. A round mends only its own reason,
// so the next one can show only if its check comes next in the order.
TEST_F(RefusalTest, GivesTheFirstReasonOfManyInAFixedOrder) {
  Tarq_Ability& bolt = Give("Bolt", R"({
      "abilityEnabled": false, "requireCrossHairOverride": true, "LandOrAir": "Air",
      "startingPosition": "OnObject", "travelType": "NearestTag", "noTargetStillTravel": false,
      "selectedTargetRestrictTargets": true, "selectedTargetOnlyCastOnTag": ["Enemy"], "useRange": true,
      "selectedTargetRangeLessThan": 10, "targetFacing": true, "includeSurroundingObject": true,
      "surroundingObjectTags": true, "surroundingObjectTagRequired": true, "manaCost": 501, "statCost": 51,
      "UseAmmo": true, "ammoCount": 0, "scrollAbility": true, "autoReloadWhenRequired": false})");
  // The raider stands 12.5 away and behind the fighter, so it fails the range check and then the
  // facing check. Raising the limit to exactly 12.5 is enough to mend the range, so the limit
  // itself still counts as in range.
  SceneObject& raider = AddTarget("Raider", {0, 0, -12.5F}).object();
  bolt.abilityOnCooldown = bolt.reloadRequired = true;
  self->ToggleAbilityActivation(false);
  self->HitRestrictAbilityActivation();
  Configure(*hero, R"({"crosshairEnabled": true, "showCrossHairOnKey": true})");

  // Empty texts mark a reason that refuses in silence. Some mends lead straight into the next
  // reason: OnTag replaces OnObject but has no object either, and ToWorld replaces NearestTag but
  // has no point picked yet.
  const struct {
    std::string diagnostic;
    std::string onScreen;
    std::function<void()> mend;
  } reasons[] = {
      {"", "", [&] { bolt.abilityEnabled = true; }},
      {"", "", [&] { bolt.abilityOnCooldown = false; }},
      {"", "", [&] { self->ToggleAbilityActivation(true); }},
      {"", "", [&] { bolt.requireCrossHairOverride = false; }},
      {"", "", [&] { bolt.LandOrAir = AbilityLandOrAir::Land; }},
      {"", "", [&] { bolt.castableDuringHitPrevention = true; }},
      {"Can't spawn Bolt OnObject as it doesn't exist", "Can't spawn OnObject as it doesn't exist",
       [&] { bolt.startingPosition = StartingPosition::OnTag; }},
      {"No tagged targets are in range to activate Bolt", "No tagged targets are in range to activate Bolt",
       [&] { bolt.travelType = TravelType::ToWorld; }},
      {"Can't spawn Bolt OnTag as it doesn't exist", "Can't spawn OnTag as it doesn't exist",
       [&] { bolt.startingPosition = StartingPosition::Self; }},
      {"Need to pick a world location to activate Bolt", "Need to pick a world location to start this ability",
       [&] { bolt.travelType = TravelType::SelectedTarget; }},
      {"Unable to active Bolt a target needs selecting first", "Need to select a target first",
       [&] { hero->targetObject = raider; }},
      {"Target Restriction is on. Unable to cast Bolt on Raider", "Unable to cast Bolt on Raider",
       [&] { raider.SetTag("Enemy"); }},
      {"Not in range to activate Bolt. Current Range: 12.5", "Not in range to activate Bolt",
       [&] { bolt.selectedTargetRangeLessThan = 12.5F; }},
      {"Not facing target so unable to activate Bolt", "Not facing target", [&] { self->TurnTo(raider); }},
      {"Surrounding Object(s) required and none found to activate Bolt",
       "Surrounding Object(s) required and none found to activate Bolt",
       [&] { bolt.surroundingObjectTagRequired = false; }},
      {"Not enough mana to use Bolt", "Not enough mana to use Bolt", [&] { bolt.manaCost = 500; }},
      {"Not enough stamina to use Bolt", "Not enough stamina to use Bolt", [&] { bolt.statCost = 50; }},
      {"Not enough Ammo to use Bolt", "No more ammo. Unable to use Bolt", [&] { bolt.currentAmmoClipCount = 3; }},
      {"Bolt needs reloading", "Bolt needs reloading.", [&] { bolt.reloadFillClip = true; }},
  };
  for (const auto& reason : reasons) {
    SCOPED_TRACE(&reason - reasons);
    ClearLogs();
    ASSERT_FALSE(CanCast(bolt));
    EXPECT_EQ(Diagnostics(), reason.diagnostic.empty() ? TextList() : TextList{reason.diagnostic});
    EXPECT_EQ(Screen(), reason.onScreen.empty() ? "" : reason.onScreen + "\n");
    reason.mend();
  }
  // reloadRequired is still set here. With reloadFillClip on, the 3 units in the clip can be fired
  // although the reload is not finished.
  EXPECT_TRUE(CanCast(bolt));
}

TEST_F(RefusalTest, EachSilentReasonIsEnoughOnItsOwn) {
  const std::function<void(Tarq_Ability&)> reasons[] = {
      [&](Tarq_Ability& bolt) { bolt.abilityEnabled = false; },
      [&](Tarq_Ability& bolt) { bolt.abilityOnCooldown = true; },
      [&](Tarq_Ability& /*bolt*/) { self->ToggleAbilityActivation(false); },
      [&](Tarq_Ability& /*bolt*/) { Configure(*hero, R"({"crosshairEnabled": true, "showCrossHairOnKey": true})"); },
      [&](Tarq_Ability& /*bolt*/) {
        hero->object().SetPosition({0, 1.5F, 0});
      },
      [&](Tarq_Ability& /*bolt*/) { self->HitRestrictAbilityActivation(); },
  };
  // CanCast must be true before the arrangement and false after it, with no frame run in between,
  // so the refusal can come only from that one reason.
  for (const auto& arrange : reasons) {
    StartOver();
    Tarq_Ability& bolt = Give("Bolt", R"({"LandOrAir": "Land", "requireCrossHairOverride": true})");
    ASSERT_TRUE(CanCast(bolt));
    arrange(bolt);
    EXPECT_FALSE(CanCast(bolt)) << &arrange - reasons;
  }
}

TEST_F(RefusalTest, BlockingBarsTheTriggerButGivesWayToAnAutoCast) {
  Configure(*hero, R"({"enableWeaponBlock": true, "weaponBlockKey": "B",
      "Weapons": [{"weaponName": "Shield", "weaponID": 1, "enableWeaponBlock": true}]})");
  Give("Bolt", R"({"key": "F"})");
  RunFor(3);
  input().SetKey(KeyCode::B, true);
  // The block key stays down to the end. The press of F is therefore refused by the block, and the
  // block ends because of the triggered cast, not because the key was let go.
  Step(2);
  Press(KeyCode::F);
  EXPECT_EQ(Fired(), "");
  self->TriggerAbility(1);
  Step(3);
  EXPECT_EQ(Fired(), "Bolt");
  EXPECT_FALSE(self->IsWeaponBlocking());
}

TEST_F(RefusalTest, EvenAnInterruptedActivationKeepsTheShieldDownForAMoment) {
  Configure(*hero, R"({"enableWeaponBlock": true, "weaponBlockKey": "B",
      "Weapons": [{"weaponName": "Shield", "weaponID": 1, "enableWeaponBlock": true}]})");
  Tarq_Ability& bolt = Give("Bolt", R"({"prepareTime": 2})");
  RunFor(3);
  Cast(bolt);
  RunFor(0.5);
  // The interruption comes 0.5 s into a preparation of 2 s. The block key goes down 0.3 s later
  // without effect, and while it is still held the block begins within the next 0.8 s, with no new
  // press.
  bolt.InterruptAbilityActivation(self, false);
  RunFor(0.3);
  input().SetKey(KeyCode::B, true);
  Step(2);
  EXPECT_FALSE(self->IsWeaponBlocking());
  RunFor(0.8);
  EXPECT_TRUE(self->IsWeaponBlocking());
}

TEST_F(RefusalTest, OnlyATriggeredAbilityComplainsAndOnlyWhereItIsWanted) {
  Give("Dart", R"({"key": "F", "UseAmmo": true, "ammoCount": 0})");
  ClearLogs();
  Step(5);
  EXPECT_THAT(Diagnostics(), IsEmpty());

  Press(KeyCode::F);
  // With both settings off, the second press adds neither a diagnostic nor a line on the screen,
  // so the single entries expected below come from the first press.
  hero->logAmmoInformation = hero->enableDiagnosticLogging = false;
  Press(KeyCode::F);
  EXPECT_THAT(Diagnostics(), ElementsAre("Not enough Ammo to use Dart"));
  EXPECT_EQ(Screen(), "You have run out of Dart\n");
}

}  // namespace
}  // namespace tarq

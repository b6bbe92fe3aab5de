/*
 * Follows an ability of the fixture's hero from its cast through preparation, delay and firing to
 * its cooldown, and through the ways in which that can be cut short. Most tests give the hero
 * abilities from JSON, cast one, run the world for a time chosen to fall between two expected
 * events, and then look at the mana, the diagnostic log and whether it can be cast again.
 * Identifiers follow the order of giving, from 1, and links between abilities rely on that. Where
 * a test starts over for another case, abilities have to be given anew, as the hero is a new one.
 */
#include "toolkit/abilities/activation_fixture.h"

namespace tarq {
namespace {

using testing::Contains;
using testing::ElementsAre;

TEST_F(ActivationTest, PaysWhenItFiresAndThenCoolsDown) {
  Tarq_Ability& bolt = Give("Bolt", R"({
      "manaCost": 30, "statCost": 5, "UseAmmo": true, "ammoCount": 3, "abilityRecast": 4,
      "delayBetweenInitiatingAndProjectile": 1.5, "abilityActivationRaiseEvent": true,
      "abilityActivationCompleteRaiseEvent": true})");
  // An adjustment of 50 halves the recast: 4 s becomes 2 s.
  hero->globalAbilityCoolDownAdjustment = 50;
  TextList events;
  hero->onAbilityActivation.Subscribe(*hero, [&](auto& name, int) { events.push_back(name + " started"); });
  hero->onAbilityActivationComplete.Subscribe(*hero, [&](auto&, int) { events.emplace_back("ended"); });

  ASSERT_TRUE(Cast(bolt));
  // The cast has been accepted, but nothing is paid until the ability fires 1.5 s later. The
  // fixture turns mana regeneration off, so the amounts can be compared exactly.
  EXPECT_EQ(self->manaValue(), 500);
  EXPECT_FALSE(CanCast(bolt));
  EXPECT_NEAR(SecondsUntilFired(), 1.5, 0.05);
  EXPECT_EQ(self->manaValue(), 470);
  EXPECT_EQ(self->GetStatValue("stamina", TarqIntegrationType::Tarq, BVStatType::Stat), 45);
  EXPECT_EQ(bolt.GetAmmoCount(), 2);

  RunFor(1);
  EXPECT_THAT(events, ElementsAre("Bolt started", "ended"));
  // Asked for as a percentage: 1 s of the 2 s has passed since it fired, which leaves 50. Another
  // 1.1 s makes 2.1 s and ends it.
  EXPECT_NEAR(bolt.GetRemainingCooldown(self, true), 50, 1);
  EXPECT_FALSE(CanCast(bolt));
  RunFor(1.1);
  EXPECT_TRUE(CanCast(bolt));
}

TEST_F(ActivationTest, ACooldownFromEachObjectsEndRunsFromTheLastAndNoEarlierOneCutsItShort) {
  Tarq_Ability& bolt = Give("Bolt", R"({"abilityRecast": 3, "startRecastAfterAbilityEnd": true, "duration": 0.5,
      "additionalStartingPositions": [{"startingDelay": 1}]})");
  ASSERT_TRUE(Cast(bolt));
  // Counts of 3 s from those ends run out at 3.5 and 4.5. So 3.7 lies between them, where the
  // first must not have freed the ability, and 4.7 lies past both.
  RunFor(3.7);  // the first object ended at 0.5, and the second at 1.5
  EXPECT_FALSE(CanCast(bolt));
  RunFor(1);
  ASSERT_TRUE(CanCast(bolt));

  // The second round has the same times, 4 s and 4.7 s after its cast, and shows that nothing left
  // over from the first round ends the cooldown early.
  ASSERT_TRUE(Cast(bolt));
  RunFor(4);  // its first object's count is over, its second's not
  // One name for each cast, though each sends out two objects: the log tells of activations, not
  // of objects.
  EXPECT_EQ(Fired(), "BoltBolt");
  EXPECT_FALSE(CanCast(bolt));
  RunFor(0.7);
  EXPECT_TRUE(CanCast(bolt));
}

TEST_F(ActivationTest, AnObjectEndingAfterAnEarlierCountRanOutPutsTheCooldownBackOn) {
  Tarq_Ability& bolt = Give("Bolt", R"({"abilityRecast": 0.4, "startRecastAfterAbilityEnd": true, "duration": 0.5,
      "additionalStartingPositions": [{"startingDelay": 1}]})");
  ASSERT_TRUE(Cast(bolt));
  RunFor(1.2);  // the first object ended at 0.5 and its count at 0.9; the second has met the ground since
  EXPECT_FALSE(CanCast(bolt));
  // More than 0.1 s left of 0.4 s at 1.2 means that this count began after 0.9, when the first had
  // already run out.
  EXPECT_GT(bolt.GetRemainingCooldown(self, false), 0.1F);
  // A count begun by 1.2 is over by 1.6, and this goes on to 1.7.
  RunFor(0.5);
  EXPECT_TRUE(CanCast(bolt));
  EXPECT_EQ(bolt.GetRemainingCooldown(self, false), 0);
}

TEST_F(ActivationTest, ACooldownThatWaitsForAnObjectStartsAtOnceWhenNoneIsFired) {
  // With a limit of -1 no object may be out, so there is none whose end could start the cooldown.
  // The ability still counts as fired, and its 0.5 s are running at 0.3 and over at 0.8.
  Tarq_Ability& bolt = Give("Bolt", R"({"abilityRecast": 0.5, "startRecastAfterAbilityEnd": true,
      "limitActiveAtOnce": true, "maxActiveAtOnce": -1})");
  ASSERT_TRUE(Cast(bolt));
  RunFor(0.3);
  EXPECT_EQ(Fired(), "Bolt");
  EXPECT_TRUE(bolt.abilityOnCooldown);
  RunFor(0.5);
  EXPECT_FALSE(bolt.abilityOnCooldown);
  EXPECT_TRUE(CanCast(bolt));
}

TEST_F(ActivationTest, AnInterruptionCostsNothingAndStillEnablesWhatWaitsForIt) {
  Tarq_Ability& bolt = Give("Bolt", R"({"manaCost": 30, "abilityRecast": 9, "prepareTime": 2,
      "abilityActivationCompleteRaiseEvent": true, "hitPreventionWontInterruptActivation": true})");
  // Bolt was given first and so has the identifier 1 that this one waits for.
  Tarq_Ability& next =
      Give("Next", R"({"abilityEnabled": false, "enableAfterEvent": true, "enableAfterAbilityIDsActivated": [1]})");
  int completions = 0;
  hero->onAbilityActivationComplete.Subscribe(*hero, [&](auto&, int) { ++completions; });

  Cast(bolt);
  // The second argument marks an interruption by hit prevention, which the ability's settings tell
  // it to ignore. The two that follow are ordinary ones, and the repeated one must not report a
  // second completion.
  bolt.InterruptAbilityActivation(self, true);
  EXPECT_FALSE(bolt.AbilityActivationInterrupted());
  bolt.InterruptAbilityActivation(self, false);
  bolt.InterruptAbilityActivation(self, false);
  RunFor(0.5);

  EXPECT_THAT(Diagnostics(), Contains("Preparation interrupted Bolt will not activate"));
  EXPECT_EQ(Fired(), "");
  EXPECT_EQ(self->manaValue(), 500);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(next.isEnabled());
  // The recast is 9 s and only 0.5 s have passed, so being castable means that no cooldown was
  // started.
  EXPECT_TRUE(CanCast(bolt));
}

TEST_F(ActivationTest, ALongDelayBeforeTheObjectIsSatOutInSecondsAndGivenUpAtAnInterruption) {
  Tarq_Ability& bolt = Give("Bolt", R"({"manaCost": 30, "delayBetweenInitiatingAndProjectile": 2.5})");
  Cast(bolt);
  EXPECT_NEAR(SecondsUntilFired(), 2.5, 0.05);
  // Lets the first activation end, so that the second cast is accepted.
  RunFor(1);

  Cast(bolt);
  RunFor(1.2);
  bolt.InterruptAbilityActivation(self, false);
  // This is 2.05 s after the cast, short of the 2.5 s delay, so the ability can only be free
  // because the wait was given up. The mana shows the one payment of the first cast.
  RunFor(0.85);
  EXPECT_TRUE(CanCast(bolt)) << "the activation is over";
  EXPECT_EQ(Fired(), "Bolt");
  EXPECT_EQ(self->manaValue(), 470);
}

TEST_F(ActivationTest, AnInterruptedActivationStaysCutShortWhenTheAbilityStartsAgainBeforeItsEnd) {
  const struct {
    const char* startsAgain;
    const char* fired;
  } rows[] = {{"forced", "Bolt"}, {"linked", "BurstBolt"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.startsAgain);
    StartOver();
    Tarq_Ability& bolt = Give("Bolt", R"({"manaCost": 30, "delayBetweenInitiatingAndProjectile": 2})");
    Tarq_Ability& burst = Give("Burst", R"({"forceActivation": true, "forceActivationInterruptCurrentActivation": true,
        "enableAbilityActivationLinks": true, "activationLinkAbilityIDs": [1]})");
    ASSERT_TRUE(Cast(bolt));
    RunFor(0.3);
    // Compared as a string_view, since == on two plain C strings would compare their addresses.
    if (row.startsAgain == std::string_view("forced")) {
      self->InterruptAbilityActivation();
      self->ForceAbilityActivation(bolt.abilityID);
    } else {
      ASSERT_TRUE(Cast(burst));
    }
    // Long enough for the delays of both activations. Had the first come back to life, Bolt would
    // have fired twice and left 440 mana. Burst costs nothing, so it does not show in the mana.
    RunFor(4);
    EXPECT_EQ(Fired(), row.fired);
    EXPECT_EQ(self->manaValue(), 470) << "only the second activation pays";
  }
}

TEST_F(ActivationTest, AForcedAbilityCutsIn) {
  Tarq_Ability& slow = Give("Slow", R"({"prepareTime": 1})");
  Tarq_Ability& dodge =
      Give("Dodge", R"({"forceActivation": true, "forceActivationInterruptCurrentActivation": true})");
  Cast(slow);
  EXPECT_TRUE(Cast(dodge));
  // Twice the preparation time of Slow, so its absence from the log means it was stopped and not
  // merely late.
  RunFor(2);
  EXPECT_EQ(Fired(), "Dodge");
}

TEST_F(ActivationTest, LinksInACircleActivateEachAbilityOnce) {
  // A is 1, B is 2 and C is 3, so A links to itself, to B and to an identifier that nobody has.
  // The unknown one must pass without a warning, as the fixture fails on any that is logged.
  Tarq_Ability& a = Give("A", R"({"enableAbilityActivationLinks": true, "activationLinkAbilityIDs": [1, 2, 99]})");
  Give("B", R"({"enableAbilityActivationLinks": true, "activationLinkAbilityIDs": [3]})");
  Give("C", R"({"enableAbilityActivationLinks": true, "activationLinkAbilityIDs": [1, 2]})");
  for (int round = 0; round < 2; ++round) {
    Cast(a);
    RunFor(0.5);
  }
  // Linked abilities fire before the one that links to them: A leads to B and B to C, so C comes
  // first. The second round shows that the record of what has been activated does not outlast a
  // cast.
  EXPECT_EQ(Fired(), "CBACBA");
}

TEST_F(ActivationTest, EndsQuietlyAtAnyStageWhenTheOriginatorIsDestroyed) {
  // Each entry holds the activation up in a different wait, so that half a second after the cast
  // it has not fired yet.
  for (const char* stage : {
           R"({"abilityBeforeTarget": true, "travelType": "ToWorld"})",
           R"({"prepareTime": 1, "moveInteruptPreparation": true, "usePreparingAesthetics": true})",
           R"({"waitForKeyBeforeInitiating": true})",
           R"({"delayBetweenInitiatingAndProjectile": 1, "useInitiatingAesthetics": true, "initiatingGraphic": "Spark",
               "initiatingAestheticDelay": 1, "initiatingAnimationRunnerClip": "Swing", "stopMovementOnInitiate": true})",
       }) {
    SCOPED_TRACE(stage);
    StartOver();
    // Shared ownership keeps the ability alive after its hero is gone, so that it can still be
    // looked at.
    AbilityPtr bolt = Give("Bolt", stage).shared_from_this();
    bolt->UseAmmo = true;
    ASSERT_TRUE(Cast(*bolt));
    RunFor(0.5);
    hero->object().Destroy();
    RunFor(2);
    // No ammunition was spent, as the ability never got to fire.
    EXPECT_EQ(bolt->ammoCount, 100);
    EXPECT_THAT(Shown(bolt->abilityPool), testing::IsEmpty());
    // A routine that still ran would hold a pointer of its own; a count of 1 leaves just the one
    // in this test.
    EXPECT_EQ(bolt.use_count(), 1) << "a routine is still running";
  }
}

TEST_F(ActivationTest, HandIKComesBackOnEveryWayOut) {
  const struct {
    const char* settings;
    bool interrupted;
  } ways[] = {
      {R"({"prepareTime": 0.5})", false},
      {R"({"prepareTime": 0.5})", true},
      {R"({"waitForKeyBeforeInitiating": true})", true},
      {R"({"useInitiatingAesthetics": true, "initiatingAnimationRunnerClip": "Swing"})", false},
      {R"({"useInitiatingAesthetics": true, "initiatingAnimationRunnerClip": "Swing", "abilityToggle": "OnOff",
           "canCastWhenToggled": false, "delayBetweenInitiatingAndProjectile": 1})",
       true},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.settings);
    StartOver();
    Cast(Give("Bolt", way.settings));
    // Inside the shortest of the waits, the preparation of 0.5 s, so the hand IK has to be off in
    // all the cases.
    RunFor(0.3);
    EXPECT_FALSE(self->ikController()->enableIK);
    if (way.interrupted) self->InterruptAbilityActivation();
    // Makes 2.3 s since the cast, past the 2 s of the Swing clip, the longest that an
    // uninterrupted case takes.
    RunFor(2);
    EXPECT_TRUE(self->ikController()->enableIK);
  }
}

TEST_F(ActivationTest, PersistentHandIKStaysOnThroughTheActivation) {
  Tarq_Ability& bolt = Give("Bolt", R"({"persistIK": true, "prepareTime": 0.5, "useInitiatingAesthetics": true,
      "initiatingAnimationRunnerClip": "Swing"})");
  Cast(bolt);
  // Looks at 0.3, 0.6, 0.9 and 1.2 s: once during the preparation and then three times after it.
  for (int i = 0; i < 4; ++i) {
    RunFor(0.3);
    EXPECT_TRUE(self->ikController()->enableIK) << i;
  }
}

TEST_F(ActivationTest, EnablingAgainExtendsALimitedEnabling) {
  Tarq_Ability& bolt = Give("Bolt", R"({"abilityEnabled": false, "enableDuration": 5})");
  // Enabled after a delay of 2 s and for 5 s, this would end at 7. The second call comes at 5 and
  // moves the end to 10, so the ability is on at 9.9 and off at 10.1.
  Tarq_Utilities::RunOnHost(bolt.Enable(2, self));
  RunFor(1.9);
  EXPECT_FALSE(bolt.isEnabled());
  RunFor(3.1);
  Tarq_Utilities::RunOnHost(bolt.Enable(0, nullptr));
  RunFor(4.9);
  EXPECT_TRUE(bolt.isEnabled());
  RunFor(0.2);
  EXPECT_FALSE(bolt.isEnabled());
}

TEST_F(ActivationTest, DetailsAreWholeNumbersWithTheAdjustedRecast) {
  hero->globalAbilityCoolDownAdjustment = 50;
  const TextMap details =
      Give("Bolt", R"({"manaCost": 12.9, "statCost": -3.7, "abilityRecast": 5})").GetAbilityDetails(self);
  EXPECT_EQ(details["Mana"], "12");
  // Cut off towards zero, where rounding down would give -4. The recast of 5 s keeps its fraction
  // once it is halved to 2.5.
  EXPECT_EQ(details["StatCost"], "-3");
  EXPECT_EQ(details["Recast"], "2.5");
}

// Each row gives the settings before, the game type, and the settings that may differ afterwards;
// "{}" means that the conversion leaves the ability as it was. An offset of 1.2 has to survive in
// the MOBA row, while the TPS row sets 1.21 back to 0.
TEST_F(ActivationTest, ConversionChangesOnlyWhatTheGameTypeNeeds) {
  const struct {
    const char* before;
    GameType gameType;
    const char* changes;
  } conversions[] = {
      {R"({"travelType": "Forward", "abilityType": "Melee"})", GameType::MOBA, "{}"},
      {R"({"travelType": "NoTravel"})", GameType::Action, "{}"},
      {R"({"travelType": "ToWorld"})", GameType::FPS, R"({"abilityBeforeTarget": true})"},
      {R"({"travelType": "Crosshair"})", GameType::Action,
       R"({"travelType": "SelectedTarget", "rotateToSelectedTarget": true, "selectedTargetOffset": [0, 1.21, 0]})"},
      {R"({"travelType": "SelectedTarget", "selectedTargetOffset": [0, 1.21, 0]})", GameType::TPS,
       R"({"travelType": "Crosshair", "continuouslyTurnToDestination": false, "selectedTargetOffset": [0, 0, 0],
           "crossHairRaycastReturnDistancePointOnly": true})"},
      {R"({"travelType": "SelectedTarget", "selectedTargetOffset": [0, 1.2, 0]})", GameType::MOBA,
       R"({"travelType": "MouseTarget", "rotateToSelectedTarget": true, "mouseForwardLockY": true,
           "continuouslyTurnToDestination": false, "abilityBeforeTarget": true})"},
      {R"({"travelType": "NoTravel", "abilityType": "Melee", "useRange": true, "noTargetStillTravel": false})",
       GameType::Action, R"({"rotateToSelectedTarget": true})"},
      {R"({"travelType": "NoTravel", "abilityType": "Melee", "selectedTargetOnlyCastOnTag": ["Enemy"]})",
       GameType::RPGMMO,
       R"({"abilityType": "Projectile", "travelType": "SelectedTarget", "noTargetStillTravel": false,
           "affectOnlyTarget": true, "rotateToSelectedTarget": true, "targetTravel": false, "useRange": true,
           "selectedTargetRangeLessThan": 7, "selectedTargetRestrictTargets": true,
           "selectedTargetOffset": [0, 1.21, 0]})"},
  };
  for (const auto& conversion : conversions) {
    const AbilityPtr converted = MakeAbility("Bolt", 1, 20, conversion.before);
    // Cloned before the conversion. Both are compared as whole documents, so a change that the row
    // does not list fails as well as one that is missing.
    const AbilityPtr expected = converted->Clone();
    Configure(*expected, conversion.changes);
    converted->ConvertToGameType(conversion.gameType);
    EXPECT_TRUE(engine::ToJson(*converted) == engine::ToJson(*expected)) << conversion.before;
  }

  const AbilityPtr strike = MakeAbility("Strike", 1, 20, R"({"travelType": "NoTravel", "abilityType": "Melee"})");
  strike->ConvertToGameType(GameType::RPGMMO);
  strike->abilityBeforeTarget = true;
  // The first pass made it a projectile aimed at the selected target, so this one takes another
  // path and clears the flag set in between. The tag filled in by the first pass must still be
  // there just once.
  strike->ConvertToGameType(GameType::RPGMMO);  // now as the projectile that it has become
  EXPECT_THAT(strike->selectedTargetOnlyCastOnTag, ElementsAre("Enemy"));
  EXPECT_FALSE(strike->abilityBeforeTarget);
}

TEST_F(ActivationTest, ANewAbilityIsAnEnabledForwardProjectileThatCostsNothingAndStartsAtOnce) {
  // Constructed directly, as MakeAbility would put in a name, an offset and a damage effect of its
  // own.
  const Tarq_Ability fresh;
  EXPECT_TRUE(fresh.abilityEnabled);
  EXPECT_TRUE(fresh.loggingEnabled);
  EXPECT_EQ(fresh.abilityType, AbilityType::Projectile);
  EXPECT_EQ(fresh.travelType, TravelType::Forward);
  EXPECT_EQ(fresh.startingPosition, StartingPosition::Self);
  EXPECT_EQ(fresh.manaCost + fresh.statCost + fresh.abilityRecast + fresh.prepareTime, 0);
  EXPECT_EQ(fresh.abilityInitiatingBaseSpeedAdjustment, 100);
  EXPECT_EQ(fresh.description, " ");
  EXPECT_EQ(fresh.statCostName, "stamina");
  EXPECT_EQ(fresh.currentAmmoClipCount, -1);
}

}  // namespace
}  // namespace tarq

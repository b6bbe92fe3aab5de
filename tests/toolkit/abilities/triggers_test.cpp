/*
 * Checks which input fires which ability, from single keys, buttons and key combinations to scroll
 * abilities, linked keys and combo chains. Abilities have short names because Fired() strings them
 * together in order of firing, so one comparison covers order and number. Where a test addresses
 * an ability by number, the numbers follow the order in which Give was called, starting at 1.
 * ComboTest adds GiveChain, which sets up three steps on one key, and Play, which turns a string
 * of letters into timed presses.
 */
#include <limits>

#include "toolkit/abilities/activation_fixture.h"

namespace tarq {
namespace {

using TriggerTest = ActivationTest;

// F stays down for both seconds, yet P fires once. H fires while its button is held and its recast
// allows: at about 0, 0.4 and 0.8 seconds.
TEST_F(TriggerTest, APressFiresOnceAndAHoldAgainAndAgain) {
  Give("P", R"({"key": "F"})");
  Give("H", R"({"keyInputType": "Button", "keyButton": "Fire", "onKeyDown": true, "abilityRecast": 0.4})");
  input().SetKey(KeyCode::F, true);
  RunFor(1);
  input().SetButton("Fire", true);
  RunFor(1);
  EXPECT_EQ(Fired(), "PHHH");
}

TEST_F(TriggerTest, AnAdditionalKeyAndMovementNarrowTheTrigger) {
  Give("Running", R"({"key": "F", "enableMovementValidation": true})");
  Give("Heavy", R"({"key": "F", "requireAdditionalKeyInput": true, "additionalKey": "LeftShift",
      "additionalOnKeyPress": false, "additionalOnKeyDown": true})");
  Give("Standing", R"({"key": "F", "enableMovementValidation": true, "movementValidation": "TriggerOnlyIfNotMoving"})");
  // Nothing moves and Shift is up, so only Standing fits. With Shift down Heavy fits as well and,
  // given earlier, it is the one that fires.
  Press(KeyCode::F);
  input().SetKey(KeyCode::LeftShift, true);
  RunFor(0.5);
  Press(KeyCode::F);
  EXPECT_EQ(Fired(), "StandingHeavy");
}

TEST_F(TriggerTest, AKeyCombinationFiresOnceAndCanBeCarriedOn) {
  Tarq_Ability& two = Give("Two", R"({"triggerType": "InputCombo", "keyInputCombo": ["A", "B"]})");
  Give("Three", R"({"triggerType": "InputCombo", "keyInputCombo": ["A", "B", "C"]})");
  // Has no keys in its combination, so it would count as complete at any time if an empty one were
  // allowed to fire.
  Give("Empty", R"({"triggerType": "InputCombo"})");
  EXPECT_EQ(two.GetKey(), "A B");
  Press(KeyCode::A);
  Press(KeyCode::B);
  RunFor(0.3);
  EXPECT_EQ(Fired(), "Two");
  // C alone completes A B C, although A B has already been used to fire Two. The long wait
  // afterwards shows that nothing fires twice.
  Press(KeyCode::C);
  RunFor(2);
  EXPECT_EQ(Fired(), "TwoThree");
}

// The keyboard is the player's: what the player types while a fighter is under computer control is no combination of
// its own once it is handed back.
TEST_F(TriggerTest, AKeyCombinationTypedUnderComputerControlDoesNotFireOnceTheFighterIsHandedBack) {
  Give("Two", R"({"triggerType": "InputCombo", "keyInputCombo": ["A", "B"]})");
  hero->enableAI = true;
  Press(KeyCode::A);
  Press(KeyCode::B);
  hero->enableAI = false;
  // Leaves time for a late firing before the same keys are typed again to show that the
  // combination still works.
  RunFor(0.5);
  EXPECT_EQ(Fired(), "");
  Press(KeyCode::A);
  Press(KeyCode::B);
  RunFor(0.3);
  EXPECT_EQ(Fired(), "Two");
}

TEST_F(TriggerTest, AScrollAbilityFiresFromTheScrollButtonOnlyWhileItIsCurrent) {
  Tarq_Ability& staff = Give("Staff", R"({"key": "F", "scrollAbility": true, "scrollSwapDuration": 0,
      "abilityRecast": 0})");
  Give("Wand", R"({"key": "F", "scrollAbility": true, "scrollSwapDuration": 0, "abilityRecast": 0})");
  self->EquipScrollAbilityByID(staff.abilityID);
  RunFor(0.5);
  // Staff is current first: F does nothing and X fires it. N moves on to Wand, F again does
  // nothing and X fires Wand.
  for (const KeyCode key : {KeyCode::F, KeyCode::X, KeyCode::N, KeyCode::F, KeyCode::X}) {
    Press(key);
    RunFor(0.5);
  }
  EXPECT_EQ(Fired(), "StaffWand");
  // Fires Staff without a key, although Wand was the current one.
  staff.autoCast = true;
  RunFor(0.5);
  EXPECT_EQ(Fired(), "StaffWandStaff");
}

TEST_F(TriggerTest, TriggerLinksPassAKeyAllRoundACircle) {
  // The links go from 1 to 2 and from 2 back to 1 and on to 3. No ability here has the number 99,
  // so that link must be passed over.
  Tarq_Ability& a = Give("A", R"({"key": "F", "enableAbilityTriggerLinks": true, "triggerLinkAbilityIDs": [2, 99]})");
  Give("B", R"({"enableAbilityTriggerLinks": true, "triggerLinkAbilityIDs": [1, 3]})");
  Tarq_Ability& c = Give("C");
  // C was given no key: F reaches it from A by way of B.
  EXPECT_EQ(c.GetKey(), "F");
  // Set in the middle, the key has to travel both ways, and the walk must stop when it comes back
  // to where it began.
  self->SetAbilityKey(2, "Fire");
  EXPECT_EQ(a.GetKey(), "Fire");
  EXPECT_EQ(c.GetKey(), "Fire");
}

class ComboTest : public ActivationTest {
 public:
  // The settings passed in change only A, the first step.
  void GiveChain(std::string_view firstStep = "{}") {
    // The duration of 0.4 is shorter than the half second Play waits, so a step is over before the
    // next letter.
    constexpr const char* kStep = R"({"key": "F", "abilityCombo": true, "duration": 0.4})";
    Configure(Give("A", kStep), firstStep);
    Give("B", kStep);
    Give("C", kStep);
  }
  /// Types a key, then waits half a second, for each letter. A dot only waits.
  std::string Play(std::string_view keys) {
    // Any letter other than F presses G.
    for (const char key : keys) {
      if (key != '.') Press(key == 'F' ? KeyCode::F : KeyCode::G);
      RunFor(0.5);
    }
    // Holds everything fired since the start, not just what this call fired.
    return Fired();
  }
};

// In the first row the fourth F comes half a second after C and fires nothing; after the pause the
// chain starts over with A and B. In the second, B still follows A after 1.5 seconds, but after
// 2.5 more the chain is lost. The last row has no target to hit: the F at 0.5 seconds falls within
// A's 0.8 and is refused, and the one at 1 second starts A again.
TEST_F(ComboTest, StepsFollowOneAnotherUntilTheChainIsBroken) {
  const struct {
    const char* firstStep;
    const char* other;
    const char* keys;
    const char* fired;
  } cases[] = {
      {"{}", "{}", "FFFF..FF", "ABCAB"},
      {"{}", "{}", "F..F....F", "ABA"},
      {R"({"comboNextActivateTime": 0.7})", "{}", "F..FF", "AAB"},
      {"{}", R"({"key": "G"})", "FGF", "AGA"},
      {"{}", R"({"key": "G", "abilityCombo": true})", "FGGF", "AGGA"},
      {"{}", R"({"key": "G", "neverResetOtherCombos": true})", "FGF", "AGB"},
      {R"({"abilityEnabled": false})", "{}", "FF", "BC"},
      {R"({"LandOrAir": "Air"})", "{}", "FF", "BC"},
      {R"({"comboHitRequired": true, "duration": 0.8})", "{}", "FFF", "AA"},
  };
  for (const auto& played : cases) {
    StartOver();
    GiveChain(played.firstStep);
    Give("G", played.other);
    EXPECT_EQ(Play(played.keys), played.fired) << played.firstStep << played.other << played.keys;
  }
}

TEST_F(ComboTest, AChainOnAButtonIsBrokenByAnotherButton) {
  constexpr const char* kStep = R"({"keyInputType": "Button", "keyButton": "Fire", "abilityCombo": true,
      "duration": 0.4})";
  Give("A", kStep);
  Give("B", kStep);
  Give("C", kStep);
  Give("K", R"({"keyInputType": "Button", "keyButton": "Kick", "abilityCombo": true})");
  // Kick breaks the chain after B, so the next three presses give A, B and C. The last press comes
  // too soon after C and fires nothing.
  for (const char* button : {"Fire", "Fire", "Kick", "Fire", "Fire", "Fire", "Fire"}) {
    Press(button);
    RunFor(0.5);
  }
  EXPECT_EQ(Fired(), "ABKABC");
}

TEST_F(ComboTest, AHitFreesTheNextStep) {
  AddTarget("Raider", {0, 0, 3});
  GiveChain(R"({"comboHitRequired": true})");
  EXPECT_EQ(Play("FF"), "AB");
}

TEST_F(ComboTest, AStrikesHitStopLengthensTheWaitForTheNextStep) {
  for (const bool hitStop : {false, true}) {
    SCOPED_TRACE(hitStop);
    StartOver();
    AddTarget("Raider", {0, 0, 1.5F});
    GiveChain(R"({"comboNextActivateTime": 0.7, "abilityType": "Melee", "travelType": "NoTravel",
        "startingPositionForwardOffset": 1.5, "hitStopOnImpactDuration": 1.2, "hitStopOnImpactEntityHitDelay": 0})");
    self->FindAbility(1)->enableHitStopOnImpact = hitStop;
    // The second F comes 1.5 seconds after the first. A wait of 0.7 is over by then and A starts
    // again; with the 1.2 of the hit stop added it lasts at least 1.9, so B follows.
    EXPECT_EQ(Play("F..F"), hitStop ? "AB" : "AA");
  }
}

TEST_F(ComboTest, AStepWhoseWaitIsNotANumberLetsTheChainStartOver) {
  GiveChain();
  self->FindAbility(1)->comboNextActivateTime = std::numeric_limits<float>::quiet_NaN();
  // Presses are three seconds apart. A comparison with NaN is false, so a wait checked that way
  // might never run out and leave the chain stuck after A.
  EXPECT_EQ(Play("F.....F.....F.....F....."), "AAAA");
}

TEST_F(ComboTest, AutoCastingTheFirstStepWalksTheChain) {
  GiveChain();
  for (int cast = 0; cast < 4; ++cast) {
    // Asks for the first step each time, and the chain turns that into the step that is due. The
    // fourth request comes too soon after C and fires nothing.
    self->TriggerAbility(1);
    RunFor(0.5);
  }
  EXPECT_EQ(Fired(), "ABC");
}

TEST_F(ComboTest, TheComputerGetsMoreTimeExceptToStartOver) {
  GiveChain();
  Play("F.......");
  // Four seconds after A a player's chain would be lost, but the computer may still go on to B,
  // and so may not yet go back to A.
  EXPECT_FALSE(self->FindAbility(2)->IsComboBlocked(self, true, true));
  EXPECT_TRUE(self->FindAbility(1)->IsComboBlocked(self, true, true));
  Play("FFF......");
  // About 3.5 seconds after C the first step is free: the extra time does not delay a new start
  // after the last step.
  EXPECT_FALSE(self->FindAbility(1)->IsComboBlocked(self, true, true));
}

}  // namespace
}  // namespace tarq

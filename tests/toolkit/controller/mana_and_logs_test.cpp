/*
 * Checks a controller's mana, its block durability, and the displays and logs that go with it, by
 * building a hero from JSON settings, changing a value and letting game time run. Displays are
 * created before the controllers whose settings name them, and a changed value is read from them
 * after a step. Two aliases of one fixture class give the mana tests and the log tests a suite
 * each, with the same hero and helpers.
 */
#include "hero_test.h"

namespace tarq {
namespace {

using testing::ElementsAre;
using ControllerMana = HeroTest;
using ControllerLogs = HeroTest;

TEST_F(ControllerMana, RegenerationHoldsManaBetweenZeroAndTheMaximum) {
  AddHero();
  // Each row sets all three inputs itself, so none depends on the one before. One second adds the
  // rate: 100 + 3 = 103, while 499 + 3 is cut to 500. Mana of 1500 comes down to the maximum, a
  // rate of -3 takes nothing away, and a maximum of -100 counts as 0.
  const struct {
    float maximum, mana, regeneration, expected;
  } ticks[] = {{500, 100, 3, 103}, {500, 499, 3, 500}, {500, 1500, 3, 500}, {500, 100, -3, 100}, {-100, 50, 3, 0}};
  for (const auto& tick : ticks) {
    hero->maxMana = tick.maximum;
    hero->manaTarq = tick.mana;
    hero->manaRegenPerSecond = tick.regeneration;
    RunFor(1);
    EXPECT_EQ(hero->currentMana(), tick.expected) << tick.mana << " of " << tick.maximum;
  }
}

// Mana starts at 500, so 1000 more makes 1500: an adjustment may go past the maximum. Downwards,
// both the amount and the rate stop at 0.
TEST_F(ControllerMana, AdjustmentsStopAtZeroOnly) {
  AddHero();
  hero->AdjustMana(1000);
  EXPECT_EQ(hero->currentMana(), 1500);
  hero->AdjustMana(-2000);
  hero->AdjustManaRegen(-5);
  EXPECT_EQ(std::pair(hero->currentMana(), hero->manaRegenPerSecond), std::pair(0.0F, 0.0F));
  // Besides raising the maximum from 500 to 600, the call fills the empty mana up to it.
  // Durability keeps its 500.
  hero->AdjustMaxMana(100, true);
  EXPECT_EQ(hero->currentMana(), 600);
  EXPECT_EQ(hero->currentBlockDurability(), 500);
}

TEST_F(ControllerMana, DurabilityWaitsForABlockToEndWhenItIsSetTo) {
  AddHero(R"({"enableWeaponBlock": true, "weaponBlockKey": "B", "Weapons": [{"enableWeaponBlock": true}]})");
  // The key stays down for the whole test, so both seconds pass during a block. In the first, 500
  // - 400 = 100 stays as it is; with the flag cleared, the second adds 10.
  input().SetKey(KeyCode::B, true);
  hero->AdjustBlockDurability(-400);
  RunFor(1);
  EXPECT_EQ(hero->currentBlockDurability(), 100);
  hero->blockDurabilityRegenWhenNotBlocking = false;
  RunFor(1);
  EXPECT_EQ(hero->currentBlockDurability(), 110);
}

TEST_F(ControllerMana, AnOutsidePackageHoldsTheValueInPlaceOfTheController) {
  using enum TarqIntegrationType;
  AddHero();
  const struct {
    TarqIntegrationType source;
    float read, own;
  } cases[] = {{Brevant, 0, 500}, {Brevant2, 1, 500}, {Quorrin, 400, 400}};
  // Order matters, because the hero's own fields carry over. The first two sources leave them at
  // 500 and read as 0 and 1 instead; the third does use them, so its row sees 500 - 100 = 400 and
  // has to come last.
  for (const auto& [source, read, own] : cases) {
    hero->manaIntergrationType = hero->blockDurabilityIntergrationType = source;
    hero->AdjustMana(-100);
    hero->AdjustBlockDurability(-100);
    EXPECT_EQ(std::pair(hero->currentMana(), hero->manaTarq), std::pair(read, own));
    EXPECT_EQ(std::pair(hero->currentBlockDurability(), hero->blockDurabilityTarq), std::pair(read, own));
  }
}

TEST_F(ControllerMana, AFullOutsideValueIsNotWrittenAgainEachSecond) {
  AddHero();
  hero->manaIntergrationType = hero->blockDurabilityIntergrationType = TarqIntegrationType::Brevant2;
  const auto writes = [this] {
    return std::ranges::count(infoLines(), std::string("Brevant Stats Integration is not correctly setup."));
  };
  // Each write is counted by the message it logs. Earlier lines do not matter, as a repeated write
  // would show as growth over the next three seconds.
  const auto before = writes();
  RunFor(3);
  EXPECT_EQ(writes(), before);
}

TEST_F(ControllerMana, DisplaysFollowManaWhileTheyAreShown) {
  const Text& text = AddText("Amount");
  const Slider& bar = AddSlider("Bar");
  AddHero(R"({"maxMana": 512.5, "ManaGUIList": [{"manaText": "Amount", "manaSlider": "Bar",
                                                 "onlyShowSliderWhenSelected": true}]})");
  EXPECT_FALSE(bar.object().activeSelf());
  hero->SetCurrentMana(99.9F);
  hero->ShowManaGUI(true);
  Step();
  // The amount is cut to a whole number, 99.9 to 99, while the maximum keeps its fraction. The
  // slider gets both values uncut.
  EXPECT_EQ(text.text, "99/512.5");
  EXPECT_TRUE(bar.object().activeSelf());
  EXPECT_EQ(std::pair(bar.value, bar.maxValue), std::pair(99.9F, 512.5F));
}

// One mana bar and one group display may show whichever foe is selected: another foe that shares them and is sent in
// again leaves them to the selected one, but starts them hidden when nobody shows them.
TEST_F(ControllerMana, AFoeSwitchedOnLeavesTheSharedDisplaysToTheSelectedOne) {
  const Slider& bar = AddSlider("Bar");
  const Text& amount = AddText("Amount");
  const Slider& points = AddSlider("Points");
  const Text& left = AddText("Left");
  constexpr auto kShared = R"({"maxMana": 200, "ManaGUIList": [{"manaSlider": "Bar", "onlyShowSliderWhenSelected": true,
      "manaText": "Amount", "onlyShowTextWhenSelected": true}],
      "AbilityGroups": [{"groupID": 1, "groupPointSlider": "Points", "onlyShowSliderWhenSelected": true,
                         "groupEnableDurationText": "Left", "onlyShowEnableDurationTextWhenSelected": true}]})";
  Tarq_Controller& boss = AddFighter("Boss", {0, 0, 8}, kShared);
  Tarq_Controller& guard = AddFighter("Guard", {3, 0, 8}, kShared);
  AddHero(R"({"targetSelectType": "Mouse"})");
  boss.SetCurrentMana(120);
  hero->SetNewTarget(boss.object());
  Step();
  // The duration text is hidden by switching off its component, the other three displays by
  // switching off their objects, hence the two kinds of check. A second lambda is needed because
  // "not all shown" would pass with three displays left on.
  const auto anyShown = [&] {
    return bar.object().activeSelf() || amount.object().activeSelf() || points.object().activeSelf() || left.enabled();
  };
  const auto allShown = [&] {
    return bar.object().activeSelf() && amount.object().activeSelf() && points.object().activeSelf() && left.enabled();
  };
  ASSERT_TRUE(allShown());

  guard.object().SetActive(false);
  guard.object().SetActive(true);
  Step();
  EXPECT_TRUE(allShown());
  EXPECT_EQ(amount.text, "120/200");
  EXPECT_EQ(bar.value, 120);

  hero->RemoveTarget(true);
  guard.ShowManaGUI(true);
  guard.ShowAbilityGroupsGUI(true);
  // The guard has shown the displays itself here, with nobody selecting it. They must be hidden at
  // once, as no step runs before the check.
  guard.object().SetActive(false);
  guard.object().SetActive(true);
  EXPECT_FALSE(anyShown());
}

// The selected foe's mana bar and group display are shared: once the foe is destroyed nothing is left to show on them,
// also when it was switched off in the same frame, as a pool takes back and clears its member, before anyone let go.
TEST_F(ControllerMana, ADestroyedFoeTakesTheSharedDisplaysOfItsSelectionAlong) {
  AddHero(R"({"targetSelectType": "Mouse"})");
  for (const bool switchedOffFirst : {false, true}) {
    SCOPED_TRACE(switchedOffFirst ? "switched off first" : "destroyed");
    const Slider& bar = AddSlider("Bar");
    const Text& amount = AddText("Amount");
    const Slider& points = AddSlider("Points");
    Tarq_Controller& boss = AddFighter("Boss", {0, 0, 8}, R"({"maxMana": 200,
        "ManaGUIList": [{"manaSlider": "Bar", "onlyShowSliderWhenSelected": true,
                         "manaText": "Amount", "onlyShowTextWhenSelected": true}],
        "AbilityGroups": [{"groupID": 1, "groupPointSlider": "Points", "onlyShowSliderWhenSelected": true}]})");
    Settle();
    hero->SetNewTarget(boss.object());
    Step();
    ASSERT_TRUE(bar.object().activeSelf() && amount.object().activeSelf() && points.object().activeSelf());

    if (switchedOffFirst) boss.object().SetActive(false);
    boss.object().Destroy();
    RunFor(0.5);
    EXPECT_FALSE(bar.object().activeSelf());
    EXPECT_FALSE(amount.object().activeSelf());
    EXPECT_FALSE(points.object().activeSelf());
    // The hero stays for the second pass, but the displays are made anew under the same names, so
    // the old ones have to go first.
    for (const char* name : {"Bar", "Amount", "Points"}) Named(name).Destroy();
    Step();
  }
}

// A foe whose controller is off, as a stun leaves it, still has its displays: letting go of it hides them.
TEST_F(ControllerMana, AFoeLetGoOfWhileItsControllerIsOffTakesDownTheSharedDisplays) {
  const Slider& bar = AddSlider("Bar");
  const Slider& points = AddSlider("Points");
  Tarq_Controller& boss = AddFighter("Boss", {0, 0, 8}, R"({"maxMana": 200,
      "ManaGUIList": [{"manaSlider": "Bar", "onlyShowSliderWhenSelected": true}],
      "AbilityGroups": [{"groupID": 1, "groupPointSlider": "Points", "onlyShowSliderWhenSelected": true}]})");
  AddHero(R"({"targetSelectType": "Mouse"})");
  hero->SetNewTarget(boss.object());
  Step();
  ASSERT_TRUE(bar.object().activeSelf() && points.object().activeSelf());

  boss.SetEnabled(false);
  hero->RemoveTarget(true);
  Step();
  EXPECT_FALSE(bar.object().activeSelf());
  EXPECT_FALSE(points.object().activeSelf());
}

TEST_F(ControllerLogs, TheAbilityLogKeepsItsNewestLinesAndHidesAfterTheLast) {
  const Text& log = AddText("Log");
  AddHero(R"({"abilityLogGUIText": "Log", "abilityLogMaxLines": 2, "abilityLogUseDuration": true})");
  for (const char* line : {"a", "b", "c"}) hero->meEntity->AddToAbilityLog(line);
  EXPECT_EQ(log.text, "b\nc\n");

  // Each entry restarts the wait, even with the same text: the log is still shown 9 seconds after
  // the first. It goes between 3 and 4.1 seconds after the last.
  for (int repeat = 0; repeat < 3; ++repeat) {
    hero->meEntity->AddToAbilityLog("same");
    RunFor(3);
    EXPECT_TRUE(log.enabled());
  }
  RunFor(1.1);
  EXPECT_FALSE(log.enabled());

  // A limit of 0 still leaves the newest line. The text is emptied by hand so that nothing from
  // the earlier limit is left in it.
  hero->abilityLogMaxLines = 0;
  ComponentOf<Text>("Log").text.clear();
  for (const char* line : {"a", "b"}) hero->meEntity->AddToAbilityLog(line);
  EXPECT_EQ(log.text, "b\n");
}

TEST_F(ControllerLogs, AnAbilityLogEntryOfSeveralLinesDropsAsManyOfTheOldest) {
  const Text& log = AddText("Log");
  AddHero(R"({"abilityLogGUIText": "Log", "abilityLogMaxLines": 3})");
  // The limit counts lines, not entries: the third entry makes five lines, a to e, and the oldest
  // two go.
  for (const char* entry : {"a", "b\nc", "d\ne"}) hero->meEntity->AddToAbilityLog(entry);
  EXPECT_EQ(log.text, "c\nd\ne\n");
}

TEST_F(ControllerLogs, WithoutADurationTheAbilityLogStaysShown) {
  const Text& log = AddText("Log");
  AddHero(R"({"abilityLogGUIText": "Log"})");
  hero->meEntity->AddToAbilityLog("a");
  RunFor(10);
  EXPECT_TRUE(log.enabled());
  EXPECT_EQ(log.text, "a\n");
}

TEST_F(ControllerLogs, DiagnosticsGoWhereTheirSwitchesSay) {
  AddHero(R"({"logDiagnosticToConsole": true})");
  hero->AddToDiagnosticLog("echoed");
  hero->logDiagnosticToConsole = false;
  hero->enableDiagnosticLogging = true;
  hero->AddToDiagnosticLog("kept");
  EXPECT_EQ(infoLines().back(), "echoed") << "the engine's log gives the time itself";
  // The single element shows that the echoed line was not kept, and the last info line above shows
  // that the kept one was not echoed.
  EXPECT_THAT(hero->diagnosticLog, ElementsAre(testing::MatchesRegex("[-0-9]+ [:0-9]+: kept")));
}

}  // namespace
}  // namespace tarq

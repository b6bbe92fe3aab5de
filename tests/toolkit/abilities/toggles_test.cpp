/*
 * Plays toggled abilities through key states and simulated time, and checks that what a toggle
 * holds comes on with it and is let go when it ends. GiveAura builds the ability, a test switches
 * it on and ends it in some way, and most tests then leave the last check to ExpectAllOver. Tests
 * that loop over cases call StartOver before they give abilities, so a reference from GiveAura is
 * used only within its own pass. Expected firings are read from Fired(), which adds one name per
 * activation and nothing for switching off.
 */
#include "toolkit/abilities/activation_fixture.h"
#include "toolkit/animation/animations_runner.h"

namespace tarq {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

class ToggleTest : public ActivationTest {
 public:
  /// A toggle that holds the hero still, with a clip and a graphic, for as long as it is on.
  Tarq_Ability& GiveAura(std::string_view json) {
    // With the durations at 0 nothing here runs out by itself: the toggle and its hold last until
    // something ends them.
    Tarq_Ability& aura = Give("Aura", R"({"key": "F", "abilityToggle": "OnOff", "travelType": "NoTravel",
        "duration": 0, "useInitiatingAesthetics": true, "initiatingAnimationRunnerClip": "Swing",
        "initiatingGraphic": "Spark", "initiatingAestheticDuration": 0, "stopMovementOnInitiate": true,
        "stopMovementOnInitiateDuration": 0, "stopMovementOnInitiateFreezePosition": true})");
    // Applied on top of the settings above, so a test's json can replace one of them, as "Hold"
    // does with "OnOff".
    Configure(aura, json);
    return aura;
  }

  // Call it after the end was set off, or when it is due within two seconds. The wait comes first
  // because an end may take a while to clear up. No trigger may be able to switch the ability on
  // again meanwhile.
  void ExpectAllOver(Tarq_Ability& aura) {
    RunFor(2);
    EXPECT_FALSE(aura.isToggled());
    EXPECT_THAT(Shown(aura.abilityPool), IsEmpty());
    EXPECT_THAT(Shown(aura.initiatingPool), IsEmpty());
    EXPECT_FALSE(Frozen());
    EXPECT_FALSE(self->animationRunner()->animationClip);
    EXPECT_TRUE(self->ikController()->enableIK);
    EXPECT_TRUE(self->abilityActivationPermitted());
  }
};

// The ways to end are the ability's own key with and without others being barred, the cancel key,
// and a duration running out.
TEST_F(ToggleTest, HoldsTheHeroUntilItEndsHoweverItEnds) {
  const struct {
    const char* settings;
    std::function<void()> end;
  } ways[] = {
      {"{}", [&] { Press(KeyCode::F); }},
      {R"({"canCastWhenToggled": false})", [&] { Press(KeyCode::F); }},
      {R"({"canCastWhenToggled": false, "repeatInitiatingAnimationWhilstToggled": false})",
       [&] { Press(KeyCode::Escape); }},
      {R"({"canCastWhenToggled": false, "duration": 3.5})", [] {}},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.settings);
    StartOver();
    Tarq_Ability& aura = GiveAura(way.settings);
    Press(KeyCode::F);
    RunFor(3);
    EXPECT_TRUE(aura.isToggled());
    EXPECT_TRUE(Frozen());
    EXPECT_THAT(Shown(aura.initiatingPool), SizeIs(1));
    // The expected values are read back from the ability, so a row that changes a setting changes
    // what is checked here: others may activate only if canCastWhenToggled is set, and the clip
    // keeps playing only if it is not set and the repeat is on.
    EXPECT_EQ(self->abilityActivationPermitted(), aura.canCastWhenToggled);
    EXPECT_EQ(static_cast<bool>(self->animationRunner()->animationClip),
              !aura.canCastWhenToggled && aura.repeatInitiatingAnimationWhilstToggled);

    // Does nothing in the row with a duration: three of its 3.5 seconds have passed, and it ends
    // by itself during the two seconds that ExpectAllOver waits.
    way.end();
    ExpectAllOver(aura);
    // The exact text also shows that the press which ended the toggle started no second
    // activation.
    EXPECT_EQ(Screen(), "Activating Aura\nAura toggled on\nAura toggled off\n");
  }
}

// The press that switches a toggle off is used up by that: the next ability on the key is not offered it.
TEST_F(ToggleTest, ThePressThatSwitchesAToggleOffFiresNothingElse) {
  for (const char* settings : {"{}", R"({"canCastWhenToggled": false})"}) {
    SCOPED_TRACE(settings);
    StartOver();
    Tarq_Ability& aura = GiveAura(settings);
    // Shares the key with the aura and is given after it, so it would be next in line for a press
    // the aura did not use up.
    Give("Bolt", R"({"key": "F"})");
    Press(KeyCode::F);
    RunFor(0.5);
    ASSERT_TRUE(aura.isToggled());
    Press(KeyCode::F);
    RunFor(0.5);
    EXPECT_FALSE(aura.isToggled());
    // Two presses, one name: the second neither cast the aura again nor reached the bolt.
    EXPECT_EQ(Fired(), "Aura");
    Press(KeyCode::F);
    RunFor(0.5);
    EXPECT_TRUE(aura.isToggled());
    // The third press goes to the aura again, still ahead of the bolt.
    EXPECT_EQ(Fired(), "AuraAura");
  }
}

// A trigger that fires while it is held would otherwise switch the toggle straight back on in the next frame.
TEST_F(ToggleTest, AToggleSwitchedOffWhileItsTriggerIsHeldStaysOffUntilItIsLetGo) {
  const struct {
    const char* settings;
    KeyCode off;
  } ways[] = {
      {R"({"onKeyDown": true})", KeyCode::F},
      {R"({"onKeyDown": true, "abilityToggle": "Hold"})", KeyCode::Escape},
  };
  for (const auto& [settings, off] : ways) {
    SCOPED_TRACE(settings);
    StartOver();
    Tarq_Ability& aura = GiveAura(settings);
    input().SetKey(KeyCode::F, true);
    RunFor(1);
    // An on-off toggle needs its key let go and pressed again to end, and that second press is
    // then kept down. A hold ends by Escape while its key has never been let go. In both cases F
    // is down when the toggle goes off.
    if (off == KeyCode::F) {
      input().SetKey(KeyCode::F, false);
      RunFor(0.5);
      ASSERT_TRUE(aura.isToggled());
      input().SetKey(KeyCode::F, true);
    } else {
      ASSERT_TRUE(aura.isToggled());
      Press(off);
    }
    // A full second with F still down, time enough for a held trigger to fire again if it were not
    // barred.
    RunFor(1);
    EXPECT_FALSE(aura.isToggled());

    input().SetKey(KeyCode::F, false);
    RunFor(0.5);
    input().SetKey(KeyCode::F, true);
    RunFor(1);
    EXPECT_TRUE(aura.isToggled()) << "a new press after letting go";
    EXPECT_EQ(Fired(), "AuraAura");
    input().SetKey(KeyCode::F, false);
  }
}

TEST_F(ToggleTest, AHoldLastsWhileTheKeyIsDownAndItsObjectEndsOnce) {
  Tarq_Ability& aura = GiveAura(R"({"abilityToggle": "Hold", "abilityActivationCompleteRaiseEvent": true,
      "abilityActivationCompleteEventType": "AbilityDestroyed"})");
  int endings = 0;
  // Subscribed before the key goes down, so endings counts from the start. ExpectAllOver waits two
  // seconds before the count is checked, which leaves room for a second event to show.
  hero->onAbilityActivationComplete.Subscribe(*hero, [&](auto&, int) { ++endings; });
  input().SetKey(KeyCode::F, true);
  RunFor(2);
  EXPECT_TRUE(aura.isToggled());
  input().SetKey(KeyCode::F, false);
  ExpectAllOver(aura);
  EXPECT_EQ(endings, 1);
}

// The aim is needed to switch such a toggle on, not off: let go of first, it would keep the toggle on until the next
// aim.
TEST_F(ToggleTest, AToggleThatNeedsTheAimEndsByItsHeldKeyOrTheCancelAfterTheAimIsLetGo) {
  struct Way {
    const char* settings;
    std::function<void()> end;
    // Whether the action above switches the toggle off although the aim is already gone.
    bool ends;
  };
  const Way ways[] = {
      {R"({"abilityToggle": "Hold"})", [&] { input().SetKey(KeyCode::F, false); }, true},
      {R"({"abilityToggle": "Hold"})", [&] { Press(KeyCode::Escape); }, true},
      {R"({"abilityToggle": "OnOff"})", [&] { Press(KeyCode::Escape); }, true},
      {R"({"abilityToggle": "OnOff"})", [&] { Press(KeyCode::F); }, false},  // its press counts during the aim
  };
  for (const auto& [settings, end, ends] : ways) {
    SCOPED_TRACE(settings);
    StartOver();
    hero->crosshairEnabled = true;
    hero->showCrossHairOnKey = true;
    Tarq_Ability& aura = GiveAura(settings);
    // Set on the ability itself, while the hero's two crosshair settings above make the aim follow
    // a key.
    aura.requireCrossHairOverride = true;
    input().SetKey(KeyCode::Mouse1, true);
    // Gives the aim a frame of its own before the trigger key goes down.
    Step();
    input().SetKey(KeyCode::F, true);
    RunFor(1);
    // An on-off toggle stays on without its key, and the later press has to be a new one. A hold
    // keeps F down, since letting go would end it too early.
    if (aura.abilityToggle == AbilityToggle::OnOff) input().SetKey(KeyCode::F, false);
    RunFor(1);
    ASSERT_TRUE(aura.isToggled());
    input().SetKey(KeyCode::Mouse1, false);
    Step();
    end();
    RunFor(2);
    // The two must differ: a row that ends leaves the toggle off, and the last row leaves it on.
    // In the row where Escape ends a hold, F stays down all this time and must not switch it on
    // again.
    EXPECT_NE(aura.isToggled(), ends);
    input().SetKey(KeyCode::F, false);
  }
}

// Once the controller is off nothing hears the key let go, so a held toggle ends with the controller.
TEST_F(ToggleTest, AHoldEndsWhenTheControllerIsSwitchedOffOrTheHeroDeactivated) {
  const std::pair<const char*, std::function<void()>> ways[] = {
      {"switched off", [&] { hero->SetEnabled(false); }}, {"deactivated", [&] { hero->object().SetActive(false); }}};
  for (const auto& [way, switchOff] : ways) {
    SCOPED_TRACE(way);
    StartOver();
    Tarq_Ability& aura = GiveAura(R"({"abilityToggle": "Hold", "canCastWhenToggled": false})");
    input().SetKey(KeyCode::F, true);
    RunFor(2);
    ASSERT_TRUE(aura.isToggled());
    switchOff();
    // Let go only after the switch-off, so the release cannot be what ended the toggle.
    input().SetKey(KeyCode::F, false);
    RunFor(3);
    EXPECT_FALSE(aura.isToggled());
    EXPECT_FALSE(Frozen());
    EXPECT_THAT(Shown(aura.abilityPool), IsEmpty());
    EXPECT_THAT(Shown(aura.initiatingPool), IsEmpty());
    // Each row switched off just one of the two. Switching both on serves either row.
    hero->object().SetActive(true);
    hero->SetEnabled(true);
    RunFor(2);
    // Checked only once the hero is back, to show that the barring toggle left no bar behind.
    EXPECT_TRUE(self->abilityActivationPermitted());
  }
}

TEST_F(ToggleTest, WhatNeverTogglesOnHoldsNothingForEver) {
  // A ray cast with the toggle setting still does not toggle, so the zero durations must not make
  // its hold last without end.
  Tarq_Ability& ray = GiveAura(R"({"abilityType": "RayCast", "canCastWhenToggled": false})");
  Press(KeyCode::F);
  EXPECT_TRUE(Frozen());
  ExpectAllOver(ray);

  StartOver();
  Tarq_Ability& aura = GiveAura(R"({"canCastWhenToggled": false, "delayBetweenInitiatingAndProjectile": 0.5})");
  Press(KeyCode::F);
  // Comes within the half second between the start and the toggle going on, so there is no toggle
  // whose end could release the hold.
  self->InterruptAbilityActivation();
  ExpectAllOver(aura);
}

// The activation cut short ends late, after the ability has started again: what it tidies up is the newer one's.
TEST_F(ToggleTest, AnInterruptedActivationThatEndsLateLeavesTheNewerOneItsHoldAndGraphic) {
  Tarq_Ability& aura = GiveAura(R"({"canCastWhenToggled": false, "delayBetweenInitiatingAndProjectile": 2})");
  ASSERT_TRUE(Cast(aura));
  RunFor(0.3);
  self->InterruptAbilityActivation();
  // Starts the second activation at 0.3 seconds, while the first one's two-second delay would
  // still be running.
  self->ForceAbilityActivation(aura.abilityID);
  RunFor(0.2);
  EXPECT_TRUE(Frozen());
  EXPECT_THAT(Shown(aura.initiatingPool), SizeIs(1));
  // At about 3.5 seconds both delays are over, the first at 2 and the second at 2.3, so a late
  // clean-up by the first would have shown.
  RunFor(3);
  EXPECT_TRUE(aura.isToggled());
  EXPECT_TRUE(Frozen()) << "the newer activation's hold";
  EXPECT_THAT(Shown(aura.initiatingPool), SizeIs(1)) << "the newer activation's graphic";
  Press(KeyCode::F);
  ExpectAllOver(aura);
}

// Both kinds follow the shared scroll button; a held one takes no notice of the ability's own key.
TEST_F(ToggleTest, AScrollToggleFollowsTheScrollButton) {
  for (const char* toggle : {"Hold", "OnOff"}) {
    SCOPED_TRACE(toggle);
    StartOver();
    Tarq_Ability& aura = GiveAura(R"({"scrollAbility": true, "scrollSwapDuration": 0})");
    // The toggle kind is spliced into a second piece of json, as the first is the same for both
    // passes.
    Configure(aura, std::string(R"({"abilityToggle": ")") + toggle + "\"}");
    const bool held = aura.abilityToggle == AbilityToggle::Hold;
    self->EquipScrollAbilityByID(aura.abilityID);
    RunFor(0.5);
    input().SetKey(KeyCode::X, true);
    RunFor(1);
    ASSERT_TRUE(aura.isToggled());
    // F is the key GiveAura sets. Its press must leave a held scroll toggle on.
    if (held) Press(KeyCode::F);
    RunFor(0.5);
    EXPECT_TRUE(aura.isToggled());

    input().SetKey(KeyCode::X, false);
    RunFor(0.5);
    // Letting X go ends the hold but not the on-off toggle, which needs the second press of X
    // below.
    EXPECT_EQ(aura.isToggled(), !held);
    if (!held) Press(KeyCode::X);
    ExpectAllOver(aura);
    EXPECT_EQ(Fired(), "Aura");
  }
}

TEST_F(ToggleTest, ScrollingAwayEndsAToggleThatBarsOthers) {
  Tarq_Ability& aura = GiveAura(R"({"scrollAbility": true, "canCastWhenToggled": false})");
  Give("Other", R"({"scrollAbility": true})");
  RunFor(1.1);
  Press(KeyCode::X);
  RunFor(0.5);
  ASSERT_TRUE(aura.isToggled());
  // Neither X nor F is touched here: the change of the current ability alone has to end the
  // toggle, even though the toggle bars other activations.
  self->EquipNextScrollAbility(false);
  ExpectAllOver(aura);
}

}  // namespace
}  // namespace tarq

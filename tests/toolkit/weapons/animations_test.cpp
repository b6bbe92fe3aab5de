/*
 * Checks how a weapon's settings drive animation on its owner and on its own model: clips,
 * animator parameters, hand IK and playback speed. Tests write JSON settings into the sword, the
 * bow or an ability, then trigger an action and step simulated time to points just inside and just
 * past a configured duration. A clip is recognised by asking the hero's runner or by the head
 * pitch it holds, a parameter by the value of "Pose". The speed tests mostly leave the hero
 * without an animator, so that the sword's model is where the fighter's speed shows. There the
 * order of putting away, hitting and drawing again is what is under test, and preconditions are
 * asserted between the steps.
 */
#include <fmt/format.h>

#include <string_view>

#include "toolkit/animation/animations_runner.h"
#include "toolkit/animation/ik_controller.h"
#include "toolkit/movement/movement_controller.h"
#include "weapon_test.h"

namespace tarq {
namespace {

class WeaponAnimationsTest : public WeaponTest {
 public:
  /// Gives the sword's settings that begin with `prefix` a clip of that name, and has them set "Pose" to `value`.
  Handle<AnimationClip> Animate(const std::string& prefix, int value = 1) const {
    // The clip lasts one second and loops, so it is still running at a late check unless something
    // stopped it. The head held at 10 gives tests a pitch to measure on a model that the hero's
    // runner does not cover.
    Handle<AnimationClip> clip = engine::ClipMaker(prefix, 1).Loop().Hold("Head", 10).Create();
    // Doubled braces are fmt's escape for literal JSON braces, and {0} repeats the prefix. With
    // "weaponBlock" and 2 this yields "weaponBlockAnimatorOnValue": "2" and an off value of "0".
    // Callers set other switches on the sword beforehand and depend on them staying as they were.
    Configure(*sword, fmt::format(R"({{"{0}AnimationRunnerClip": "{0}", "{0}AnimatorParameter": "Pose",
      "{0}AnimatorOnValue": "{1}", "{0}AnimatorOffValue": "0"}})",
                                  prefix, value));
    return clip;
  }

  // Asks only the hero's own runner; a clip sent to the weapon model or the scroll graphic has to
  // be checked on that animator instead.
  bool Plays(const Handle<AnimationClip>& clip) const { return me->animationRunner()->IsAnimationRunning(clip); }

  /// A swing whose wind-up sets "Pose" for `seconds` and runs the animators at twice their speed, given to a hero with
  /// the animated sword and no animator of its own. `more` adds settings.
  AbilityPtr SpawnWithADoubleSpeedWindUp(int seconds, std::string_view more = "") {
    AnimateTheSwordAndATalisman();
    // `more` is pasted in as raw JSON members without braces, and the comma is added only when
    // there is something to paste. Passing "prepareTime": 1 makes the text end in 200,
    // "prepareTime": 1 and the closing brace. The adjustment of 200 is what callers see as a model
    // speed of 2.
    AbilityPtr swing = MakeAbility("Swing", 1, 20,
                                   fmt::format(R"({{"useInitiatingAesthetics": true,
      "initiatingAnimatorParameter": "Pose", "initiatingAnimatorOnValue": "1", "initiatingAnimatorOffValue": "0",
      "initiatingAnimatorDuration": {}, "abilityInitiatingBaseSpeedAdjustment": 200{}{}}})",
                                               seconds, more.empty() ? "" : ", ", more));
    Spawn("{}", {swing});
    return swing;
  }

  /// A block held with the sword, whose reaction to a blocked hit comes 0.1 s after it for 0.6 s; the hero's animator.
  const Animator& HoldTheBlockWithItsReaction() {
    // The clip and the parameter of the reaction have separate timings: the clip runs from 0.1 s
    // to 0.7 s after the blow, while the parameter has a duration of its own, 0.5 s.
    Configure(*sword, R"({"enableWeaponBlock": true, "useWeaponBlockAesthetics": true,
      "weaponBlockReactionAnimationRunnerClipDelay": 0.1, "weaponBlockReactionAnimationRunnerClipDuration": 0.6,
      "weaponBlockReactionAnimatorDuration": 0.5})");
    Spawn();
    const Animator& animator = GiveHeroAnAnimator();
    // The block has to outlast the waits of the calling tests. The test of each state passes 1
    // here and expects its block clip to be gone 3.2 s later, hence the larger number.
    me->ActivateWeaponBlock(9, 0);
    Settle();
    return animator;
  }

  /// The sword's animator, sped up by the swing's wind-up under way, after the sword is put away meanwhile.
  const Animator& PutTheSwordAwayInTheWindUpOf(const AbilityPtr& swing) {
    const Animator& model = *sword->GetWeaponAnimators().at(0);
    // EXPECT rather than ASSERT, because GoogleTest's fatal assertions return without a value and
    // so cannot be used in a function that returns one.
    EXPECT_TRUE(swing->Activate(me, true, true, true, true));
    RunFor(0.2);
    EXPECT_EQ(model.speed, 2);
    // Only starts the switch to the other weapon. Callers must let time pass, and check that the
    // bow is in hand, before they rely on the sword being away.
    Press(KeyCode::N);
    return model;
  }

  /// The sword, put away while something sped it up or froze it, is drawn again and goes at normal speed.
  void ExpectTheSwordDrawnAgainAtNormalSpeed(const Animator& model) {
    Press(KeyCode::P);
    RunFor(2);
    // Fatal, since the speed says nothing about drawing if the sword is not back in hand. It
    // leaves only this helper, so callers make it their last step.
    ASSERT_EQ(hero->CurrentEquippedWeapon(), sword);
    EXPECT_EQ(model.speed, 1);
  }
};

// The rows share one hero and run in order, each building on the state the one before left: the
// sword is put away, drawn again, then used, and dropped last because no later row could use it.
TEST_F(WeaponAnimationsTest, EachStatePlaysItsOwnClipAndParameterAndEndsThem) {
  Configure(*sword, R"({"UseWeaponAmmo": true, "useWeaponReload": true, "useReloadWeaponAesthetics": true,
    "enableWeaponBlock": true, "useWeaponBlockAesthetics": true, "enableWeaponParry": true, "weaponParryDelay": 0,
    "useWeaponParryAesthetics": true, "useWeaponMeleeAttackReflectedAnimations": true, "enableWeaponDrop": true})");
  Spawn();
  const Animator& animator = GiveHeroAnAnimator();
  const auto toggle = [&](WeaponState state) { hero->StartRoutine(hero->ToggleWeapon(sword, state, false)); };
  const std::pair<std::string, std::function<void()>> states[] = {
      {"weaponDisable", [&] { toggle(WeaponState::UnEquip); }},
      {"weaponEnable", [&] { toggle(WeaponState::Equip); }},
      {"reloadWeapon", [&] { me->AdjustEquippedWeaponAmmo(-50, false); }},
      {"weaponBlock", [&] { me->ActivateWeaponBlock(1, 0); }},
      {"weaponParry", [&] { hero->ActivateWeaponParry(); }},
      {"weaponMeleeAttackReflected", [&] { me->ActivateCurrentEquippedWeaponMeleeAttackBlockedReaction(); }},
      {"weaponDrop", [&] { Press(KeyCode::G); }},
  };
  // Counts up so that each row expects a different "Pose", from 1 to 7; a value left over from an
  // earlier row cannot pass for the current one.
  int value = 0;
  for (const auto& [prefix, begin] : states) {
    SCOPED_TRACE(prefix);
    const Handle<AnimationClip> clip = Animate(prefix, ++value);
    begin();
    // The first look comes 0.8 s into the state and the second 3.2 s after its start. As the clip
    // loops, its absence at the second look means that it was ended, not that it ran out.
    RunFor(0.8);
    EXPECT_TRUE(Plays(clip));
    EXPECT_EQ(animator.GetFloat("Pose"), value);
    RunFor(2.4);
    EXPECT_FALSE(Plays(clip));
    EXPECT_EQ(animator.GetFloat("Pose"), 0);
    EXPECT_TRUE(me->ikController()->enableIK);
  }
}

TEST_F(WeaponAnimationsTest, AfterTheReactionToAHitTheBlockIsHeldAgain) {
  const Handle<AnimationClip> hold = Animate("weaponBlock");
  // The reaction writes 2 and the hold writes 1, so "Pose" tells which of them is in charge.
  const Handle<AnimationClip> reaction = Animate("weaponBlockReaction", 2);
  const Animator& animator = HoldTheBlockWithItsReaction();

  ASSERT_TRUE(hero->ActivateCurrentEquippedWeaponBlockHandler(nullptr, AbilityType::Melee, {0, 1, 1}, false, false));
  // No time has passed since the blow: the delay of 0.1 s holds back the clip, not the parameter.
  EXPECT_EQ(animator.GetFloat("Pose"), 2);
  // Looks at 0.65 s and then 0.75 s after the blow, on either side of the reaction's end at 0.7 s.
  RunFor(0.65);
  EXPECT_TRUE(Plays(reaction));
  RunFor(0.1);
  EXPECT_TRUE(Plays(hold));
  Settle();
  EXPECT_TRUE(Plays(hold));
  EXPECT_EQ(animator.GetFloat("Pose"), 1);
}

TEST_F(WeaponAnimationsTest, TheHoldWaitsForTheReactionToTheLatestOfTwoBlockedHits) {
  const Handle<AnimationClip> hold = Animate("weaponBlock");
  const Handle<AnimationClip> reaction = Animate("weaponBlockReaction", 2);
  HoldTheBlockWithItsReaction();

  for (int blow = 0; blow < 2; ++blow) {
    ASSERT_TRUE(hero->ActivateCurrentEquippedWeaponBlockHandler(nullptr, AbilityType::Melee, {0, 1, 1}, false, false));
    RunFor(0.3);
  }
  // The blows fall at 0 s and 0.3 s, and the loop ends at 0.6 s. This look is at 0.75 s, after the
  // first reaction would have ended at 0.7 s but before the second ends at 1.0 s. If the first
  // one's end were still obeyed, the hold would already be back. The last look is at 1.05 s.
  RunFor(0.15);
  EXPECT_TRUE(Plays(reaction)) << "the second reaction runs until 0.7 s after its blow";
  RunFor(0.3);
  EXPECT_TRUE(Plays(hold));
}

TEST_F(WeaponAnimationsTest, TheSwitchesSendAnAnimationToTheModelOrTheScrollGraphic) {
  AnimateTheSwordAndATalisman();
  Animate("weaponMeleeAttackReflected");
  // Both switches for the entity are off, so the hero's own runner and animator must stay
  // untouched in both passes below.
  Configure(*sword, R"({"useWeaponMeleeAttackReflectedAnimations": true,
    "weaponMeleeAttackReflectedAnimationRunnerOnEntity": false, "weaponMeleeAttackReflectedAnimateOnEntity": false})");
  const AbilityPtr spell = MakeAbility("Spell", 1, 20, R"({"scrollAbility": true, "useScrollAbilityAesthetics": true,
    "scrollAbilityGraphic": "Talisman", "scrollAbilityAestheticDurationType": "Persistant"})");
  Spawn("{}", {spell});
  const Animator& own = GiveHeroAnAnimator();
  const Animator& model = *sword->GetWeaponAnimators().at(0);
  const Handle<Animator> talisman = spell->GetCurrentScrollAbilityAnimator(me);
  ASSERT_TRUE(talisman);

  // The head pitch shows that the clip reached this animator and "Pose" that the parameter did, so
  // the two routes are checked separately. The pitch gets a tolerance because it is read back from
  // a posed model.
  const auto expectAnimated = [](const Animator& animator, bool animated) {
    EXPECT_NEAR(PitchOf(animator, "Head"), animated ? 10 : 0, 0.1) << animator.name();
    EXPECT_EQ(animator.GetFloat("Pose"), animated ? 1 : 0) << animator.name();
  };
  // The second pass turns all four switches round, so each target is seen once animated and once
  // left alone.
  for (const bool onModel : {true, false}) {
    sword->weaponMeleeAttackReflectedAnimationRunnerOnWeapon = onModel;
    sword->weaponMeleeAttackReflectedAnimateOnWeapon = onModel;
    sword->weaponMeleeAttackReflectedAnimationRunnerOnScrollGraphic = !onModel;
    sword->weaponMeleeAttackReflectedAnimateOnScrollGraphic = !onModel;
    sword->ActivateMeleeAttackReflectedReaction(me);
    RunFor(0.5);
    EXPECT_FALSE(me->animationRunner()->animationClip);
    EXPECT_EQ(own.GetFloat("Pose"), 0);
    expectAnimated(model, onModel);
    expectAnimated(*talisman, !onModel);
    // Lets the reaction finish. Otherwise the model would carry its pitch and "Pose" into the next
    // pass, which expects both to be 0.
    RunFor(3);
  }
}

TEST_F(WeaponAnimationsTest, AClipIsConvertedByTheFirstOverrideThatNamesAPartOfIt) {
  // For "RunFast" the first entry fails because "run" differs in case. The second matches through
  // "Fast", the later of its two names, and its exactNameRequired does not prevent that. The third
  // would match too but comes later, so the result is index 1.
  Configure(*sword, R"({"weaponAnimatorClipRunnerOverrides": [{"animatorClipNamesToOverride": ["run"]},
    {"animatorClipNamesToOverride": ["Walk", "Fast"], "exactNameRequired": true},
    {"animatorClipNamesToOverride": ["Run"]}]})");
  const Handle<AnimationClip> clip = engine::ClipMaker("RunFast", 1).Create();
  // With useWeaponAnimatorOverrides off the list is not consulted, although it already holds a
  // matching entry.
  EXPECT_EQ(sword->ConvertClipIntoOverrideClip(clip), nullptr);
  sword->useWeaponAnimatorOverrides = true;
  EXPECT_EQ(sword->ConvertClipIntoOverrideClip(clip), &sword->weaponAnimatorClipRunnerOverrides[1]);
}

TEST_F(WeaponAnimationsTest, TheEquipAnimationPausesHandIkEvenWhenItsValueDoesNotParse) {
  const Handle<AnimationClip> clip = engine::ClipMaker("DrawBow", 1).Hold("Head", 10).Create();
  // Only the off value, "oops", is not a number. The on value still has to arrive, and the hand IK
  // still has to come back after the duration of 1 s.
  Configure(*bow, R"({"weaponEnableAnimationRunnerClip": "DrawBow", "weaponEnableAnimatorParameter": "Pose",
    "weaponEnableAnimatorOnValue": "1", "weaponEnableAnimatorOffValue": "oops", "weaponEnableAnimatorDuration": 1})");
  Spawn();
  const Animator& animator = GiveHeroAnAnimator();

  me->EquipWeapon(2, false);
  RunFor(0.5);
  EXPECT_TRUE(me->animationRunner()->IsAnimationRunning(clip));
  EXPECT_EQ(animator.GetFloat("Pose"), 1);
  RunFor(2);

  // Going to the sword and straight back makes the bow be equipped afresh, this time by the quick
  // way, which plays no clip. That separates the IK pause from the clip: it must happen on account
  // of the parameter alone.
  me->EquipWeapon(1, true);
  me->EquipWeapon(2, true);
  Step();
  EXPECT_FALSE(me->animationRunner()->IsAnimationRunning(clip));
  EXPECT_FALSE(me->ikController()->enableIK);
  // Just past weaponEnableAnimatorDuration, which is 1.
  RunFor(1.1);
  EXPECT_TRUE(me->ikController()->enableIK);
}

TEST_F(WeaponAnimationsTest, AQuickEquipDrivesTheParameterButPlaysNoClipAndStillHoldsTheOwnerBack) {
  const Handle<AnimationClip> clip = Animate("weaponEnable");
  // The parameter is held for 0.5 s, movement and abilities for 0.6 s. One step after the equip
  // all three are in force, and after a further 0.7 s all must be over.
  Configure(*sword, R"({"weaponEnableAnimatorDuration": 0.5, "enableDuration": 0.6,
    "disableAbilityActivationDuration": 0.6})");
  Spawn();
  const Animator& animator = GiveHeroAnAnimator();
  const auto& movement = Add<Tarq_MovementController>(hero->object());
  // Takes the bow first and settles, so that equipping the sword below is a real change of weapon
  // with nothing left over from the spawn.
  me->EquipWeapon(2, true);
  Settle();

  me->EquipWeapon(1, true);
  Step();
  EXPECT_THAT(InHand(), testing::ElementsAre("SwordModel"));
  EXPECT_FALSE(Plays(clip));
  EXPECT_EQ(animator.GetFloat("Pose"), 1);
  EXPECT_FALSE(movement.allowMovement);
  EXPECT_FALSE(hero->AbilityActivationPermitted());
  RunFor(0.7);
  EXPECT_EQ(animator.GetFloat("Pose"), 0);
  EXPECT_TRUE(movement.allowMovement);
  EXPECT_TRUE(hero->AbilityActivationPermitted());
}

TEST_F(WeaponAnimationsTest, AParameterIsHeldForItsStatesWaitWithHandIkOffAndLetGoAsItsOffValueSays) {
  struct Case {
    const char* name;
    WeaponState state;
    const char* settings;
    const char* parameter;
    // Seconds from the start until the parameter is let go and the hand IK returns.
    float wait;
    // False where the parameter keeps its on value after the wait, as no off value is written.
    bool offWritten;
    bool pausesIk;
  };
  // Order matters: the unblock row brings no settings and uses those the block row left on the
  // sword. Several rows also carry a decoy. The block sets two durations of 3 and still waits 1 s;
  // the reload sets weaponReloadDuration to 4 and still waits 2 s.
  const Case cases[] = {
      {"a block waits one second", WeaponState::Block, R"({"weaponBlockAnimatorParameter": "Pose",
        "weaponBlockAnimatorOnValue": "1", "weaponBlockAnimatorOffValue": "0", "weaponBlockAnimationRunnerClipDuration": 3,
        "weaponBlockReactionAnimatorDuration": 3})",
       "Pose", 1, true, true},
      {"so does an unblock", WeaponState::UnBlock, "{}", "Pose", 1, true, true},
      {"a reload waits for its aesthetics", WeaponState::Reload, R"({"reloadWeaponAnimatorParameter": "Pose",
        "reloadWeaponAnimatorOnValue": "1", "reloadWeaponAnimatorOffValue": "0", "weaponReloadDuration": 4})",
       "Pose", 2, true, true},
      {"a trigger has nothing to write at the end", WeaponState::Parry, R"({"weaponParryAnimatorParameter": "Cue",
        "weaponParryAnimatorParameterType": "Trigger", "weaponParryAnimatorDuration": 1})",
       "Cue", 1, false, true},
      {"an empty off value leaves the on value", WeaponState::Drop, R"({"weaponDropAnimatorParameter": "Pose",
        "weaponDropAnimatorOnValue": "1", "weaponDropAnimatorDuration": 1})",
       "Pose", 1, false, true},
      {"an equip needs its parameter", WeaponState::Equip, R"({"weaponEnableAnimatorParameter": "Missing",
        "weaponEnableAnimatorOnValue": "1", "weaponEnableAnimatorDuration": 1})",
       "Missing", 1, false, false},
  };
  Spawn();
  // Built by hand because the trigger row needs a "Cue" parameter. The one state has no transition
  // that could consume the trigger, so once set it stays set until the loop clears it.
  Animator& animator = engine::MakeHumanoid(hero->object(), engine::MakeStateMachine(R"({
      "parameters": [{"name": "Pose"}, {"name": "Cue", "kind": "Trigger"}], "states": [{"name": "Idle"}]})"));
  me->ReSetupEntity();
  Settle();
  const auto ikOn = [&] { return me->ikController()->enableIK; };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    Configure(*sword, each.settings);
    // Clears what the previous row left, since some rows end with their parameter still on.
    animator.SetFloat("Pose", 0);
    animator.SetBool("Cue", false);
    Tarq_Utilities::RunOnHost(sword->StartAndStopAnimation(each.state, animator, WeaponAnimationType::StartAndStop));
    const bool written = each.parameter != std::string_view("Missing");
    // Samples 0.1 s before and 0.1 s after the end of the wait: for a wait of 1 s, at 0.9 s and
    // 1.1 s. An off value written early or late by more than that fails one of the two.
    RunFor(each.wait - 0.1F);
    EXPECT_EQ(animator.GetBool(each.parameter), written);
    EXPECT_EQ(ikOn(), !each.pausesIk);
    RunFor(0.2);
    EXPECT_EQ(animator.GetBool(each.parameter), written && !each.offWritten);
    EXPECT_TRUE(ikOn());
  }
}

TEST_F(WeaponAnimationsTest, AStartRestartsARunningEquipClipAndAStopLeavesAnotherClipAlone) {
  engine::ClipMaker("Draw", 2).Loop().Hold("Head", 10).Create();
  Configure(*sword, R"({"weaponEnableAnimationRunnerClip": "Draw", "weaponDisableAnimationRunnerClip": "Idle"})");
  Spawn();
  GiveHeroAnAnimator();
  const RunnerHandle runner = me->animationRunner();
  sword->StartAndStopAnimationRunner(WeaponState::Equip, runner, WeaponAnimationType::Start);
  RunFor(1);
  // One second into a clip of two seconds is a progress of about 50.
  ASSERT_GT(runner->GetCurrentAnimationProgress(), 40);
  sword->StartAndStopAnimationRunner(WeaponState::Equip, runner, WeaponAnimationType::Start);
  RunFor(0.2);
  // A restarted clip is at about 10 after 0.2 s; one that had merely been left running would be at
  // about 60.
  EXPECT_LT(runner->GetCurrentAnimationProgress(), 20);

  // The stop for UnEquip names "Idle" while "Draw" is running, so it must not end what the runner
  // plays.
  sword->StartAndStopAnimationRunner(WeaponState::UnEquip, runner, WeaponAnimationType::Stop);
  RunFor(1);
  ASSERT_TRUE(runner->animationClip);
  EXPECT_EQ(runner->animationClip->name(), "Draw");
}

TEST_F(WeaponAnimationsTest, AimingKeepsOneClipRunningHoweverOftenItIsAskedFor) {
  const Handle<AnimationClip> clip = engine::ClipMaker("Aim", 2).Loop().Hold("Head", 10).Create();
  Configure(*sword, R"({"useWeaponCrosshairOverrideAnimations": true,
    "weaponCrosshairOverrideAnimationRunnerClip": "Aim", "weaponCrosshairOverrideAnimatorParameter": "Pose",
    "weaponCrosshairOverrideAnimatorOnValue": "1", "weaponCrosshairOverrideAnimatorOffValue": "0"})");
  Spawn();
  const Animator& animator = GiveHeroAnAnimator();
  for (int frame = 0; frame < 60; ++frame) {
    sword->ToggleCrosshairOverrideAnimation(me, true);
    Step();
  }
  // Sixty steps come to about one second, half of the two-second clip. Had each call restarted the
  // clip, the progress would be stuck near 0.
  EXPECT_NEAR(me->animationRunner()->GetCurrentAnimationProgress(), 50, 10);
  EXPECT_EQ(animator.GetFloat("Pose"), 1);

  sword->ToggleCrosshairOverrideAnimation(me, false);
  Step(3);
  EXPECT_FALSE(me->animationRunner()->IsAnimationRunning(clip));
  EXPECT_EQ(animator.GetFloat("Pose"), 0);
}

TEST_F(WeaponAnimationsTest, AWeaponTakenAwayWhileAimingEndsItsAimClipAndTheNextAimsWithItsOwn) {
  const struct {
    const char* way;
    KeyCode key;
    bool bowAims;
  } rows[] = {
      {"switch", KeyCode::N, false}, {"drop", KeyCode::G, false}, {"switch to a bow that aims", KeyCode::N, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.way);
    // Each row starts from a fresh scene, so clips, settings and the dropped sword of one row do
    // not reach the next.
    StartOver();
    const Handle<AnimationClip> swordAim = engine::ClipMaker("Aim", 2).Loop().Hold("Head", 10).Create();
    const Handle<AnimationClip> bowAim = engine::ClipMaker("BowAim", 2).Loop().Hold("Head", 10).Create();
    Configure(*sword, R"({"enableWeaponDrop": true, "useWeaponCrosshairOverrideAnimations": true,
      "weaponCrosshairOverrideAnimationRunnerClip": "Aim"})");
    if (row.bowAims) {
      Configure(*bow, R"({"useWeaponCrosshairOverrideAnimations": true,
        "weaponCrosshairOverrideAnimationRunnerClip": "BowAim"})");
    }
    Spawn(R"({"crosshairEnabled": true, "showCrossHairOnKey": true, "showCrossHairKey": "M",
      "useCrossHairOverrideAesthetics": true})");
    GiveHeroAnAnimator();
    // The key stays down through the change of weapon. The sword's aim clip must therefore end
    // because the sword is gone, not because aiming stopped, and a bow with a clip of its own must
    // take up the aim.
    input().SetKey(KeyCode::M, true);
    RunFor(1);
    ASSERT_TRUE(Plays(swordAim));

    Press(row.key);
    RunFor(2);
    ASSERT_EQ(hero->CurrentEquippedWeapon(), bow);
    EXPECT_FALSE(Plays(swordAim));
    EXPECT_EQ(Plays(bowAim), row.bowAims);
    // Releasing the key has to end the bow's clip as well, and must not bring the sword's back.
    input().SetKey(KeyCode::M, false);
    RunFor(2);
    EXPECT_FALSE(Plays(swordAim));
    EXPECT_FALSE(Plays(bowAim));
  }
}

TEST_F(WeaponAnimationsTest, SlowingTheEntitySlowsItsWeaponAndScrollGraphicEvenWithoutAnAnimatorOfItsOwn) {
  AnimateTheSwordAndATalisman();
  const AbilityPtr spell = MakeAbility("Spell", 1, 20, R"({"scrollAbility": true, "useScrollAbilityAesthetics": true,
    "scrollAbilityGraphic": "Talisman", "scrollAbilityAestheticDurationType": "Persistant"})");
  Spawn("{}", {spell});
  const Animator& model = *sword->GetWeaponAnimators().at(0);
  const Handle<Animator> talisman = spell->GetCurrentScrollAbilityAnimator(me);
  ASSERT_TRUE(talisman);

  me->ModifyAnimatorSpeed(1, 0.2F);
  // Read without a step in between: the speed must have reached the graphics by the time the call
  // returns.
  EXPECT_EQ(model.speed, 0.2F);
  EXPECT_EQ(talisman->speed, 0.2F);
  const Animator& own = GiveHeroAnAnimator();
  me->ModifyAnimatorSpeed(2, 0.5F);
  // The cast gives the list a single element type, which a range-for over a braced list needs in
  // order to deduce it.
  for (const Animator* animator : {&own, &model, static_cast<const Animator*>(talisman.Get())})
    EXPECT_EQ(animator->speed, 0.5F) << animator->name();
}

TEST_F(WeaponAnimationsTest, AWeaponPutAwayDuringAWindUpComesBackAtNormalSpeed) {
  const AbilityPtr swing = SpawnWithADoubleSpeedWindUp(2);
  const Animator& model = PutTheSwordAwayInTheWindUpOf(swing);
  // The wind-up lasts 2 s and 0.2 s of it had passed, so it ends in this wait, while the sword is
  // away.
  RunFor(2);
  ASSERT_EQ(hero->CurrentEquippedWeapon(), bow);
  ExpectTheSwordDrawnAgainAtNormalSpeed(model);
}

// A newer activation takes the wind-up over, and with it the duty to give back normal speed at its end.
TEST_F(WeaponAnimationsTest, AWeaponPutAwayDuringAWindUpThatANewerActivationTakesOverComesBackAtNormalSpeed) {
  // Eight seconds keep the first wind-up open until the bow is in hand, which the wait below
  // allows up to 2 s for, so the second activation really meets a wind-up under way.
  const AbilityPtr swing = SpawnWithADoubleSpeedWindUp(8);
  const Animator& model = PutTheSwordAwayInTheWindUpOf(swing);
  ASSERT_TRUE(RunUntil([&] { return hero->CurrentEquippedWeapon() == bow; }, 2));
  ASSERT_TRUE(swing->Activate(me, true, true, true, true));
  RunFor(6);
  ExpectTheSwordDrawnAgainAtNormalSpeed(model);
}

// A newer activation cut short before its own wind-up ends the one it took over, and gives normal speed back to the
// weapon that the older one sped up and that was put away meanwhile.
TEST_F(WeaponAnimationsTest, AWeaponPutAwayDuringAWindUpThatANewerActivationCutShortEndsComesBackAtNormalSpeed) {
  const AbilityPtr swing = SpawnWithADoubleSpeedWindUp(8, R"("prepareTime": 1)");
  const Animator& model = *sword->GetWeaponAnimators().at(0);
  ASSERT_TRUE(swing->Activate(me, true, true, true, true));
  // With a prepareTime the wind-up does not begin at once, so the test waits for the doubled speed
  // instead of assuming a moment for it.
  ASSERT_TRUE(RunUntil([&] { return model.speed == 2; }, 2));

  Press(KeyCode::N);
  ASSERT_TRUE(RunUntil([&] { return hero->CurrentEquippedWeapon() == bow; }, 2));
  const float firstActivation = swing->abilityActivationTime;
  ASSERT_TRUE(swing->Activate(me, true, true, true, true));
  // A later abilityActivationTime shows that the second activation has begun. Interrupting 0.3 s
  // after that falls inside its prepareTime of 1, before it has a wind-up of its own.
  ASSERT_TRUE(RunUntil([&] { return swing->abilityActivationTime > firstActivation; }, 1));
  RunFor(0.3);
  swing->InterruptAbilityActivation(me, false);
  RunFor(1);
  // The case counts only if the interruption closed the wind-up that was taken over; one still
  // open would rightly keep its doubled speed.
  ASSERT_FALSE(swing->initiatingAnimationOpen);
  ExpectTheSwordDrawnAgainAtNormalSpeed(model);
}

TEST_F(WeaponAnimationsTest, AHitStopFreezesTheWeaponOfAStrikerWithoutAnAnimatorOfItsOwn) {
  AnimateTheSwordAndATalisman();
  Spawn();
  AddTarget("Victim", {0, 0, 2});
  const Animator& model = *sword->GetWeaponAnimators().at(0);
  const AbilityPtr blow = MakeAbility("Blow", 1, 0, R"({"abilityType": "Melee", "enableHitStopOnImpact": true,
    "hitStopOnImpactDuration": 0.5, "hitStopOnImpactEntityHitDelay": 0})");
  Tarq_Utilities::RunOnHost(blow->ActivateHitStop(me, EntityOf("Victim")));
  // The stop lasts 0.5 s; the looks are at 0.2 s and 0.7 s.
  RunFor(0.2);
  EXPECT_EQ(model.speed, 0);
  RunFor(0.5);
  EXPECT_EQ(model.speed, 1);
}

// Without an animator of its own the fighter's speed is its weapon's: a hit stop inside a sped-up wind-up gives that
// speed back, not normal speed, until the wind-up is over.
TEST_F(WeaponAnimationsTest, AHitStopInsideAWindUpGivesTheWeaponOfAFighterWithoutAnAnimatorTheWindUpsSpeedBack) {
  const AbilityPtr swing = SpawnWithADoubleSpeedWindUp(4);
  AddTarget("Striker", {0, 0, 2});
  constexpr const char* kBlow = R"({"enableHitStopOnImpact": true, "hitStopOnImpactDuration": 0.3,
    "hitStopOnImpactEntityHitDelay": 0})";
  const AbilityPtr blows[] = {MakeAbility("Blow", 2, 0, kBlow), MakeAbility("Kick", 3, 0, kBlow)};
  const Animator& model = *sword->GetWeaponAnimators().at(0);
  ASSERT_TRUE(swing->Activate(me, true, true, true, true));
  RunFor(0.2);
  ASSERT_EQ(model.speed, 2);

  for (int strike = 0; strike < 2; ++strike) {
    SCOPED_TRACE(strike == 0 ? "one hit stop" : "two that overlap");
    Tarq_Utilities::RunOnHost(blows[0]->ActivateHitStop(EntityOf("Striker"), me));
    // The second stop starts 0.1 s into the first, when the model is already at 0. If it took that
    // 0 for the speed to give back, the weapon would stay frozen. The stops end 0.3 s and 0.4 s
    // after the first blow, and the look at 0.6 s expects 2.
    if (strike == 1) {
      RunFor(0.1);
      Tarq_Utilities::RunOnHost(blows[1]->ActivateHitStop(EntityOf("Striker"), me));
    }
    RunFor(0.1);
    ASSERT_EQ(model.speed, 0);
    RunFor(0.4);
    EXPECT_EQ(model.speed, 2) << "the wind-up is still under way";
  }
  // The strikes took about 1.3 s of the 4 s wind-up, so this wait runs past its end.
  RunFor(3);
  EXPECT_EQ(model.speed, 1);
}

// Without an animator of its own the fighter's speed is its weapon's, and the weapon put away during a hit stop still
// hears the wind-up's end through it: drawn again, it goes at normal speed.
TEST_F(WeaponAnimationsTest,
       AWeaponPutAwayDuringAHitStopInsideAWindUpOfAFighterWithoutAnAnimatorComesBackAtNormalSpeed) {
  const AbilityPtr swing = SpawnWithADoubleSpeedWindUp(2);
  AddTarget("Striker", {0, 0, 2});
  const AbilityPtr blow = MakeAbility("Blow", 2, 0, R"({"enableHitStopOnImpact": true, "hitStopOnImpactDuration": 4,
    "hitStopOnImpactEntityHitDelay": 0})");
  const Animator& model = *sword->GetWeaponAnimators().at(0);
  ASSERT_TRUE(swing->Activate(me, true, true, true, true));
  RunFor(0.2);
  ASSERT_EQ(model.speed, 2);
  Tarq_Utilities::RunOnHost(blow->ActivateHitStop(EntityOf("Striker"), me));
  RunFor(0.1);
  ASSERT_EQ(model.speed, 0);
  Press(KeyCode::N);
  ASSERT_TRUE(RunUntil([&] { return hero->CurrentEquippedWeapon() == bow; }, 2));
  ASSERT_TRUE(swing->initiatingAnimationOpen) << "the wind-up ends during the hit stop";
  // The stop began at 0.2 s and lasts 4 s, to 4.2 s. This wait starts at 0.3 s or later, so both
  // the wind-up and the stop are over when it ends.
  RunFor(4);
  ExpectTheSwordDrawnAgainAtNormalSpeed(model);
}

// Two hit stops of one fighter without an animator, each holding another of its graphics, both open as the wind-up
// ends: the one that holds the weapon drawn now gives back normal speed.
TEST_F(WeaponAnimationsTest, TheEndOfAWindUpReachesEachHitStopThatHoldsAFighterWithoutAnAnimator) {
  AnimateTheSwordAndATalisman();
  // Built here rather than by the helper, which spawns the hero with the swing alone; this case
  // needs the talisman's spell as well.
  const AbilityPtr swing = MakeAbility("Swing", 1, 20, R"({"useInitiatingAesthetics": true,
    "initiatingAnimatorParameter": "Pose", "initiatingAnimatorOnValue": "1", "initiatingAnimatorOffValue": "0",
    "initiatingAnimatorDuration": 4, "abilityInitiatingBaseSpeedAdjustment": 200})");
  const AbilityPtr spell = MakeAbility("Spell", 2, 20, R"({"scrollAbility": true, "useScrollAbilityAesthetics": true,
    "scrollAbilityGraphic": "Talisman", "scrollAbilityAestheticDurationType": "Persistant"})");
  Spawn("{}", {swing, spell});
  AddTarget("Striker", {0, 0, 2});
  // Six seconds against a wind-up of four, so each stop is still holding its graphic when the
  // wind-up ends.
  constexpr const char* kBlow = R"({"enableHitStopOnImpact": true, "hitStopOnImpactDuration": 6,
    "hitStopOnImpactEntityHitDelay": 0})";
  const AbilityPtr blows[] = {MakeAbility("Blow", 3, 0, kBlow), MakeAbility("Kick", 4, 0, kBlow)};
  const Animator& model = *sword->GetWeaponAnimators().at(0);
  const Handle<Animator> talisman = spell->GetCurrentScrollAbilityAnimator(me);
  ASSERT_TRUE(talisman);
  ASSERT_TRUE(swing->Activate(me, true, true, true, true));
  RunFor(0.2);
  ASSERT_EQ(model.speed, 2);
  ASSERT_EQ(talisman->speed, 2);

  // The first holds the talisman while the sword is put away, the second the sword drawn again without the talisman.
  Press(KeyCode::N);
  ASSERT_TRUE(RunUntil([&] { return hero->CurrentEquippedWeapon() == bow; }, 2));
  Tarq_Utilities::RunOnHost(blows[0]->ActivateHitStop(EntityOf("Striker"), me));
  RunFor(0.1);
  ASSERT_EQ(talisman->speed, 0);
  // Takes the talisman away from the fighter before the second stop begins, so that the two stops
  // hold different graphics.
  hero->SetCurrentScrollAbility(nullptr);
  RunFor(0.5);  // the switch to the bow is over
  Press(KeyCode::P);
  ASSERT_TRUE(RunUntil([&] { return hero->CurrentEquippedWeapon() == sword; }, 2));
  // The sword comes back during the wind-up and so must still run at 2. That is the speed the
  // second stop finds, and it would wrongly give it back if the wind-up's end reached only the
  // first stop.
  ASSERT_EQ(model.speed, 2);
  Tarq_Utilities::RunOnHost(blows[1]->ActivateHitStop(EntityOf("Striker"), me));
  RunFor(0.1);
  ASSERT_EQ(model.speed, 0);
  ASSERT_TRUE(swing->initiatingAnimationOpen) << "the wind-up ends during both hit stops";

  // Outlasts the wind-up and both stops, the later of which began 0.1 s before this wait.
  RunFor(7);
  EXPECT_EQ(model.speed, 1);
}

}  // namespace
}  // namespace tarq

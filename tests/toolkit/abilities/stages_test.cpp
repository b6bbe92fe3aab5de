/*
 * Checks what an ability goes through between being cast and firing: the preparation, the wait for
 * a key, the wind-up animation and the delay before the projectile, with the graphics, movement
 * stops, hit stops and camera effects tied to them. A test gives the fixture's hero an ability
 * described in JSON, casts it, steps simulated time forward and compares what shows or has fired
 * with times worked out from the settings. Many tests run a table of rows and call StartOver at
 * the top of each, so references to abilities and targets are fetched again after it. Probes are
 * placed just before and just after a moment of change, so altering a duration usually means
 * moving the RunFor calls around it.
 */
#include <fmt/core.h>

#include <limits>

#include "engine/render/camera.h"
#include "engine/ui/slider.h"
#include "toolkit/abilities/activation_fixture.h"
#include "toolkit/animation/animations_runner.h"
#include "toolkit/effects/camera_shake.h"

namespace tarq {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

// Holds the Swing parameter on for 2 s at normal speed. Speed adjustments are percentages that
// divide this time, so 200 makes it 1 s and 50 makes it 4 s. Tests lay their own settings over it
// with Configure.
constexpr const char* kSwingParameter = R"({
    "useInitiatingAesthetics": true, "initiatingAnimatorParameter": "Swing", "initiatingAnimatorParameterType": "Bool",
    "initiatingAnimatorOnValue": "True", "initiatingAnimatorOffValue": "False", "initiatingAnimatorDuration": 2})";

// The helpers here put the caster at a known point of a wind-up. A fatal assertion inside a helper
// returns from that helper only, so the calling test carries on and fails on its own checks as
// well.
class StagesTest : public ActivationTest {
 public:
  /// A bolt whose wind-up plays the state machine's swing at twice the animator's speed.
  Tarq_Ability& GiveBoltWoundUpAtTwiceTheSpeed() {
    UseStateMachine();
    Tarq_Ability& bolt = Give("Bolt", kSwingParameter);
    // At 200 percent the 2 s swing is over in 1 s of game time, and the animator's speed reads 2
    // meanwhile. The callers choose their waits from that 1 s.
    Configure(bolt, R"({"abilityInitiatingBaseSpeedAdjustment": 200})");
    return bolt;
  }

  /// The bolt wound up at twice the speed, and 0.3 s into its wind-up a hit stop of that length on its caster from
  /// another's blow.
  void HitStopInsideAWindUp(float seconds) {
    Tarq_Ability& bolt = GiveBoltWoundUpAtTwiceTheSpeed();
    AddTarget("Attacker", {0, 0, 3});
    Cast(bolt);
    RunFor(0.3);
    // Makes sure that the hit stop meets a wind-up in progress: 0.3 s of its 1 s have gone by, so
    // about 0.7 s are left for the stop to outlast or to fall within.
    ASSERT_EQ(self->animator()->speed, 2);
    // The text goes through fmt, so the doubled braces come out as the single braces of the JSON
    // object and the lone pair takes the length of the stop.
    const AbilityPtr blow = MakeAbility("Blow", 9, 0,
                                        fmt::format(R"({{"enableHitStopOnImpact": true, "hitStopOnImpactDuration": {},
                                    "hitStopOnImpactEntityHitDelay": 0}})",
                                                    seconds));
    Tarq_Utilities::RunOnHost(blow->ActivateHitStop(EntityOf("Attacker"), self));
  }

  /// Casts, and runs on to just after the wind-up, before its speed is put back.
  void CastToJustAfterTheWindUp(Tarq_Ability& ability) {
    Cast(ability);
    // The flag drops when the wind-up ends, and the short run after it has to stay inside the gap
    // before the animator is put back to normal. A longer run would close that gap and leave the
    // callers nothing to test.
    RunUntil([&] { return !ability.initiatingAnimationOpen; }, 3);
    RunFor(0.03);
  }

  /// Casts, and answers the one initiating graphic that shows at once.
  ObjectHandle CastShowingOneGraphic(Tarq_Ability& ability) {
    // One frame is enough for a graphic without a delay to appear. The count is checked with
    // EXPECT because ASSERT cannot be used in a function that returns a value; callers must
    // therefore test the handle, which is null when nothing shows.
    Cast(ability);
    Step();
    const ObjectList shown = Shown(ability.initiatingPool);
    EXPECT_THAT(shown, SizeIs(1));
    return shown.empty() ? nullptr : shown.front();
  }
};

// Preparation adjustments stretch time, while initiating adjustments are speeds that divide it. A
// global 300 turns 0.5 s of preparation into 1.5 s. An ability speed of 200 under a global speed
// of 200 runs four times as fast, so a delay of 2 s takes 0.5 s. The stamina row doubles the speed
// and halves 2 s to 1 s, and the row that divides by luck leaves its 1 s as it was.
TEST_F(StagesTest, AdjustmentsScaleTheTimeToFiring) {
  const struct {
    const char* ability;
    const char* controller;
    double seconds;
  } cases[] = {
      {R"({"prepareTime": 0.5})", R"({"globalAbilityPrepareTimeAdjustment": 300})", 1.5},
      {R"({"prepareTime": 0.5, "ignoreGlobalPrepareTimeAdjustments": true})",
       R"({"globalAbilityPrepareTimeAdjustment": 300})", 0.5},
      {R"({"delayBetweenInitiatingAndProjectile": 2, "abilityInitiatingBaseSpeedAdjustment": 200})",
       R"({"globalAbilityInitiationSpeedAdjustment": 200})", 0.5},
      {R"({"delayBetweenInitiatingAndProjectile": 2, "modifyAbilityInitiatingBaseSpeedByStat": true,
           "abilityInitiatingBaseSpeedStatModification": {"statName": "stamina", "percentageValue": 200}})",
       "{}", 1},
      {R"({"delayBetweenInitiatingAndProjectile": 1, "modifyAbilityInitiatingBaseSpeedByStat": true,
           "abilityInitiatingBaseSpeedStatModification": {"statName": "luck", "arithmeticOperator": "Divide"}})",
       "{}", 1},
  };
  for (const auto& timed : cases) {
    StartOver();
    Configure(*hero, timed.controller);
    Cast(Give("Bolt", timed.ability));
    EXPECT_NEAR(SecondsUntilFired(), timed.seconds, 0.06) << timed.ability;
  }
}

TEST_F(StagesTest, ThePreparationAndTheDelayLastTheirGameTimeHoweverLongTheFramesAre) {
  // A frame at these speeds covers 1/60, 1/12, 7/60 and 1/2 s of game time, which does not always divide the steps
  // that the waits are counted in: 0.2 s for the preparation, 1 s for the delay.
  const struct {
    const char* ability;
    float seconds;
    int framesOver;  // a preparation ends in the frame after its time, and fires in the one after
  } cases[] = {{R"({"prepareTime": 1})", 1, 2}, {R"({"delayBetweenInitiatingAndProjectile": 4})", 4, 1}};
  for (const auto& [ability, seconds, framesOver] : cases) {
    for (const float speed : {1.0F, 5.0F, 7.0F, 30.0F}) {
      SCOPED_TRACE(fmt::format("{} at {}", ability, speed));
      StartOver();
      Tarq_Ability& bolt = Give("Bolt", ability);
      Time::SetTimeScale(speed);
      Cast(bolt);
      // The allowance grows with the frame. At speed 30 a frame covers 0.5 s, so the preparation
      // may be 1 s out and the delay 0.5 s; at speed 1 that shrinks to about 0.033 s and 0.017 s.
      // The last 1e-3 takes up float rounding.
      EXPECT_NEAR(SecondsUntilFired(), seconds, (framesOver * speed * kFrame) + 1e-3);
      Time::SetTimeScale(1);
    }
  }
}

TEST_F(StagesTest, AHeldPreparationLastsUntilTheTriggerIsLetGo) {
  Slider& bar = Add<Slider>(SceneObject::Create("Bar"));
  Configure(*hero, R"({"preparingAbilityGUIBar": "Bar"})");
  Tarq_Ability& bow =
      Give("Bow", R"({"key": "F", "prepareTime": 2, "prepareTriggerHoldRequied": true, "showPrepareTimeOnGUI": true})");

  // One hold is shorter than the prepare time of 2 s and one is longer. Either way the bow fires
  // once on release, and the seconds prepared are those actually held, so 5 s is reported as 5 and
  // not cut down to 2.
  for (const double held : {0.9, 5.0}) {
    input().SetKey(KeyCode::F, true);
    RunFor(held);
    // The bar counts in percent of the prepare time: 0.9 s of 2 s is 45, hence the factor of 50. A
    // hold of 5 s would come to 250, so the expected value is capped just short of 100.
    EXPECT_NEAR(bar.value, std::min(held * 50, 99.99), 2);
    EXPECT_TRUE(bar.live());
    input().SetKey(KeyCode::F, false);
    RunFor(1);
    EXPECT_NEAR(bow.GetCurrentAbilitySecondsPrepared(), held, 0.2);
    EXPECT_FALSE(bar.live());
  }
  EXPECT_EQ(Fired(), "BowBow");

  // Activated from code with these flags, the bow has no key held down for it and fires once its
  // full 2 s are over, instead of breaking off early as a released key would make it.
  bow.Activate(self, true, false, false, true);
  EXPECT_NEAR(SecondsUntilFired(), 2, 0.1);
}

TEST_F(StagesTest, TheGraphicOfAHeldPreparationStaysUntilThePreparationEnds) {
  Tarq_Ability& bow = Give("Bow", R"({"key": "F", "prepareTime": 1, "prepareTriggerHoldRequied": true,
      "usePreparingAesthetics": true, "preparingGraphic": "Spark", "abilityRecast": 0})");
  // The graphic must neither vanish when the 1 s prepare time runs out under a 2.5 s hold nor
  // linger when the key is let go after 0.6 s. The recast time of 0 and the extra second at the
  // end of each pass leave the bow ready for the next hold.
  for (const double held : {2.5, 0.6}) {  // past the prepare time, and short of it
    input().SetKey(KeyCode::F, true);
    RunFor(held);
    EXPECT_EQ(Shown(bow.preparingPool).size(), 1U) << held;
    input().SetKey(KeyCode::F, false);
    RunFor(0.5);
    EXPECT_EQ(Shown(bow.preparingPool).size(), 0U) << held;
    RunFor(1);
  }
  EXPECT_EQ(Fired(), "BowBow");
}

TEST_F(StagesTest, AScrollAbilityIsHeldWithTheScrollButton) {
  Tarq_Ability& bow = Give("Bow", R"({"scrollAbility": true, "scrollSwapDuration": 0, "prepareTime": 0.5,
      "prepareTriggerHoldRequied": true})");
  // The swap has no duration, and the five frames let it settle, so that the bow is the equipped
  // scroll ability by the time its button goes down.
  self->EquipScrollAbilityByID(bow.abilityID);
  Step(5);

  input().SetKey(KeyCode::X, true);
  // Two seconds is four times the prepare time, so an empty record here shows that the bow waits
  // for the release and not for the preparation to be complete.
  RunFor(2);
  EXPECT_EQ(Fired(), "");
  input().SetKey(KeyCode::X, false);
  RunFor(0.5);
  EXPECT_EQ(Fired(), "Bow");
  EXPECT_NEAR(bow.GetCurrentAbilitySecondsPrepared(), 2, 0.1);
}

TEST_F(StagesTest, MovingBreaksOffAPreparationWithAllThatItShows) {
  Add<Slider>(SceneObject::Create("Bar"));
  const Text& label = Add<Text>(SceneObject::Create("Label"));
  Configure(*hero, R"({"preparingAbilityGUIBar": "Bar", "preparingAbilityGUIText": "Label"})");
  Tarq_Ability& bolt = Give("Bolt", R"({"prepareTime": 3, "moveInteruptPreparation": true,
      "distanceInteruptPreparation": 1, "showPrepareTimeOnGUI": true, "usePreparingAesthetics": true,
      "preparingGraphic": "Spark", "preparingAestheticsPositionForwardOffset": 2,
      "preparingAnimationRunnerClip": "Swing"})");
  Cast(bolt);
  // A step of 0.9 stays under the limit of 1, so the preparation goes on and its graphic follows
  // the hero: 0.9 to the side, with the forward offset of 2 along z.
  hero->object().MoveBy({0.9F, 0, 0});
  RunFor(0.5);
  ASSERT_THAT(Shown(bolt.preparingPool), SizeIs(1));
  EXPECT_THAT(Shown(bolt.preparingPool)[0]->position(), IsNear({0.9F, 0, 2}));
  EXPECT_TRUE(self->animationRunner()->animationClip);
  EXPECT_EQ(label.text, "Bolt");

  // This step is only 0.2, but it brings the hero 1.1 from where the preparation began. The
  // distance is measured from that starting point, not from one frame to the next, and it is now
  // over the limit of 1.
  hero->object().MoveBy({0.2F, 0, 0});
  RunFor(0.3);
  EXPECT_THAT(Shown(bolt.preparingPool), IsEmpty());
  EXPECT_EQ(label.text, "Activation interrupted!!");
  // A negative answer means that the bolt did not fire while it was being waited for.
  EXPECT_LT(SecondsUntilFired(), 0);
  EXPECT_FALSE(self->animationRunner()->animationClip);
}

TEST_F(StagesTest, TheInitiatingKeyNeedsATargetAndTakesTheNewestOne) {
  SceneObject& first = AddTarget("First", {0, 0, 9}).object();
  SceneObject& second = AddTarget("Second", {9, 0, 0}).object();
  Tarq_Ability& bolt = Give("Bolt", R"({"waitForKeyBeforeInitiating": true, "travelType": "SelectedTarget"})");
  self->SetNewTarget(first);
  Cast(bolt);
  RunFor(1);
  self->RemoveTarget();
  // With no target selected the key does not fire the bolt and does not end the wait either; it
  // only asks for a target. The exact match on the screen text below shows that it asks once, and
  // that selecting a target afterwards is not enough without a second press.
  Press(KeyCode::Return);
  self->SetNewTarget(second);
  RunFor(1);
  EXPECT_EQ(Screen(), "Please select new target\n");

  Press(KeyCode::Return);
  EXPECT_EQ(Fired(), "Bolt");
  // The target at the moment of the key press counts, not the one that was selected when the bolt
  // was cast.
  EXPECT_EQ(bolt.target, &second);
}

TEST_F(StagesTest, TheInitiatingKeyCountsWhenPressedOrWhenLetGoAsTheTriggerDoes) {
  const struct {
    bool onKeyPress;
    bool onKeyDown;
    std::string firedWhen;
  } ways[] = {{true, false, "pressed"}, {false, true, "let go"}, {false, false, ""}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.firedWhen);
    StartOver();
    Tarq_Ability& bolt = Give("Bolt", R"({"waitForKeyBeforeInitiating": true})");
    bolt.onKeyPress = way.onKeyPress;
    bolt.onKeyDown = way.onKeyDown;
    // Return is already down when the bolt is cast. This separates the two ways: a bolt that wants
    // a press must ignore the key being held and wait for a fresh press, while the other takes the
    // release of this same hold.
    input().SetKey(KeyCode::Return, true);
    Step();
    Cast(bolt);
    std::string firedWhen;
    RunFor(1);
    // Only the first moment of firing is recorded, since each later step writes only while the
    // text is still empty. No row expects "held", so firing while the key is simply down fails in
    // each of them.
    if (!Fired().empty()) firedWhen = "held";
    input().SetKey(KeyCode::Return, false);
    Step(2);
    if (firedWhen.empty() && !Fired().empty()) firedWhen = "let go";
    RunFor(1);
    Press(KeyCode::Return);
    if (firedWhen.empty() && !Fired().empty()) firedWhen = "pressed";
    EXPECT_EQ(firedWhen, way.firedWhen) << way.onKeyPress << way.onKeyDown;

    RunFor(1);
    // A bolt that has fired can be cast again. In the row where neither way is set no key ends the
    // wait, so the ability stays occupied until the interruption below, which must leave the other
    // two rows castable as well.
    EXPECT_EQ(CanCast(bolt), !way.firedWhen.empty()) << "the wait goes on until it is interrupted";
    bolt.InterruptAbilityActivation(self, false);
    Step(3);
    EXPECT_TRUE(CanCast(bolt));
  }
}

TEST_F(StagesTest, TheInitiatingKeyIsNotHeardUntilItsDelayIsOver) {
  Tarq_Ability& bolt = Give("Bolt", R"({"waitForKeyBeforeInitiating": true, "waitForKeyBeforeInitiatingDelay": 1})");
  Cast(bolt);
  RunFor(1);
  // A press at the end of the 1 s delay still comes too early, and it is not remembered: the bolt
  // fires only on the second press, 0.2 s later.
  Press(KeyCode::Return);
  EXPECT_EQ(Fired(), "");
  RunFor(0.2);
  Press(KeyCode::Return);
  EXPECT_EQ(Fired(), "Bolt");
}

TEST_F(StagesTest, InitiatingPlaysAtItsSpeedWaitsOutAHitStopAndPutsEverythingBack) {
  UseStateMachine();
  Tarq_Ability& slash = Give("Slash", kSwingParameter);
  Configure(slash, R"({"abilityInitiatingBaseSpeedAdjustment": 200, "stopMovementOnInitiate": true,
      "stopMovementOnInitiateFreezePosition": true, "stopMovementOnInitiateDuration": 0})");
  const auto swinging = [&] { return self->animator()->currentState().name == "Swing"; };

  Cast(slash);
  RunFor(0.5);
  EXPECT_EQ(self->animator()->speed, 2);
  EXPECT_TRUE(Frozen());
  // Set by hand, so that only the effect of the flag on the wind-up is seen. Half of the 1 s
  // wind-up has gone by; the next second does not count towards it, 0.4 s more bring it to 0.9 s
  // and it still swings, and another 0.7 s take it past its end.
  slash.hitStopCurrentlyActive = true;
  RunFor(1);
  // The stop of the hero's movement does not wait for the hit stop. By now 1.5 s have passed since
  // the cast and the hero is free again, though the swing itself has about half its time to go.
  EXPECT_FALSE(Frozen());
  slash.hitStopCurrentlyActive = false;
  RunFor(0.4);
  EXPECT_TRUE(swinging());
  RunFor(0.7);
  EXPECT_FALSE(swinging());
  EXPECT_EQ(self->animator()->speed, 1);
}

// Whether the hit stop outlasts the wind-up or falls inside it, the animator ends at normal speed.
TEST_F(StagesTest, AWindUpLastsItsGameTimeHoweverLongTheFramesAre) {
  for (const float speed : {1.0F, 5.0F, 30.0F}) {
    SCOPED_TRACE(speed);
    StartOver();
    UseStateMachine();
    Tarq_Ability& slash = Give("Slash", kSwingParameter);
    Time::SetTimeScale(speed);
    const float start = Time::now();
    Cast(slash);
    // The wind-up has to be seen open before its end is waited for. If the flag were still down
    // right after the cast, the second wait would be over at once and would measure nothing.
    ASSERT_TRUE(RunUntil([&] { return slash.initiatingAnimationOpen; }, 1));
    ASSERT_TRUE(RunUntil([&] { return !slash.initiatingAnimationOpen; }, 5));
    // The end can only be noticed on a frame, so the result may be one frame out: 0.5 s at speed
    // 30, about 0.017 s at speed 1.
    EXPECT_NEAR(Time::now() - start, 2, speed * kFrame + 1e-3);
    Time::SetTimeScale(1);
  }
}

// The stop begins 0.3 s into a wind-up of 1 s. One of 2 s lasts until about 2.3 s, so the probe at
// 1.5 s finds the wind-up over and the animator still at 0. One of 0.1 s is over by the probe at
// 0.5 s, where the animator must be back at the wind-up's own speed of 2, not at 1.
TEST_F(StagesTest, AHitStopTakenWhileInitiatingStillLeavesTheAnimatorAtNormalSpeed) {
  const struct {
    const char* what;
    float hitStop;
    double frozen;  // seconds into the hit stop, when it still holds
    double later;   // seconds after that
    float speedLater;
  } cases[] = {
      {"outlasting the wind-up, which has ended while it holds on", 2, 0.2, 1, 0},
      {"begun and ended within the wind-up, which goes on at its own speed", 0.1F, 0.05, 0.15, 2},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.what);
    StartOver();
    HitStopInsideAWindUp(row.hitStop);
    RunFor(row.frozen);
    EXPECT_EQ(self->animator()->speed, 0);
    RunFor(row.later);
    EXPECT_EQ(self->animator()->speed, row.speedLater);
    RunFor(6);
    EXPECT_EQ(self->animator()->speed, 1);
  }
}

// The wind-up is over but its speed is not yet back to normal when the caster's own blow lands.
TEST_F(StagesTest, AHitStopJustAfterInitiatingHoldsForItsWholeLength) {
  Tarq_Ability& bolt = GiveBoltWoundUpAtTwiceTheSpeed();
  AddTarget("Victim", {0, 0, 3});
  CastToJustAfterTheWindUp(bolt);
  ASSERT_EQ(self->animator()->speed, 2);
  const AbilityPtr blow = MakeAbility("Blow", 9, 0, R"({"abilityType": "Melee", "enableHitStopOnImpact": true,
      "hitStopOnImpactDuration": 1, "hitStopOnImpactEntityHitDelay": 0})");
  Tarq_Utilities::RunOnHost(blow->ActivateHitStop(self, EntityOf("Victim")));
  // The bolt still owes the animator its return to normal speed. If that cut in, the speed here
  // would be 1 and the hit stop would look broken off. Once the 1 s stop is over the speed must be
  // 1, not the 2 at which the stop found it.
  RunFor(0.5);
  EXPECT_EQ(self->animator()->speed, 0);
  RunFor(2);
  EXPECT_EQ(self->animator()->speed, 1);
}

TEST_F(StagesTest, AWindUpStartedJustAfterAnotherKeepsItsOwnSpeed) {
  Tarq_Ability& bolt = GiveBoltWoundUpAtTwiceTheSpeed();
  Tarq_Ability& slash = Give("Slash", kSwingParameter);
  Configure(slash, R"({"abilityInitiatingBaseSpeedAdjustment": 400})");
  CastToJustAfterTheWindUp(bolt);
  ASSERT_TRUE(Cast(slash));
  // At 400 percent the 2 s swing lasts 0.5 s, so this looks at its middle. A speed of 1 here would
  // mean that the end of the bolt's wind-up had put the animator back under the new one.
  RunFor(0.25);
  EXPECT_EQ(self->animator()->speed, 4);
}

// The clip plays on only when both conditions hold: onKeyDown is set and the interval adjustment
// is negative. The other two rows leave out one of them each, and the repeat then starts the clip
// from its beginning.
TEST_F(StagesTest, RapidFireLetsItsInitiatingClipPlayOnUntilNearlyDone) {
  const struct {
    bool onKeyDown;
    float intervalAdjustment;
    bool playsOn;
  } cases[] = {{true, -0.5F, true}, {false, -0.5F, false}, {true, 0, false}};
  for (const auto& repeat : cases) {
    StartOver();
    Tarq_Ability& burst = Give("Burst", R"({"useInitiatingAesthetics": true, "initiatingAnimationRunnerClip": "Swing",
        "initiatingAnimationRunnerClipDuration": 2})");
    burst.onKeyDown = repeat.onKeyDown;
    burst.tempAbilityActivationIntervalAdjustment = repeat.intervalAdjustment;
    const RunnerHandle runner = self->animationRunner();
    Cast(burst);
    RunFor(1);
    // Half of the 2 s clip has played by now. After the repeat a clip that plays on reads a little
    // more than this, while one that was started again drops back to almost nothing, so a single
    // comparison tells them apart.
    const float before = runner->GetCurrentAnimationProgress();
    ASSERT_TRUE(Cast(burst));
    Step();
    EXPECT_EQ(runner->GetCurrentAnimationProgress() > before, repeat.playsOn)
        << repeat.onKeyDown << " " << repeat.intervalAdjustment << ": " << before << " then "
        << runner->GetCurrentAnimationProgress();
  }
}

// A clip that does not loop holds its last pose once played through: it is done, though its progress begins anew.
TEST_F(StagesTest, RapidFireStartsAgainAnInitiatingClipThatHasPlayedThrough) {
  Tarq_Ability& burst = Give("Burst", R"({"useInitiatingAesthetics": true, "initiatingAnimationRunnerClip": "Swing",
      "initiatingAnimationRunnerClipDuration": 4})");
  burst.onKeyDown = true;
  burst.tempAbilityActivationIntervalAdjustment = -0.5F;
  const RunnerHandle runner = self->animationRunner();
  Cast(burst);
  // The clip runs for 2 s but the wind-up is set to 4 s, so after 2.5 s the clip is finished while
  // its wind-up is still open.
  RunFor(2.5);
  ASSERT_TRUE(Cast(burst));
  Step(2);
  // Two frames into a fresh start of a 2 s clip is under 2 percent. Progress that had merely begun
  // anew after the first pass would stand near 25 percent by now, well over the limit.
  EXPECT_LT(runner->GetCurrentAnimationProgress(), 10);
}

TEST_F(StagesTest, ARepeatThatIsCutShortEndsTheAnimationThatItTookOver) {
  for (const char* stage : {R"({"prepareTime": 1})", R"({"abilityBeforeTarget": true, "travelType": "ToWorld"})"}) {
    SCOPED_TRACE(stage);
    StartOver();
    UseStateMachine();
    Tarq_Ability& slash = Give("Slash", kSwingParameter);
    // At half speed the swing lasts 4 s. It is therefore still running when the repeat takes over
    // at 0.5 s, and would still be running at the final checks, 2 s after the first cast, if
    // nothing ended it.
    slash.abilityInitiatingBaseSpeedAdjustment = 50;
    Cast(slash);
    RunFor(0.5);
    // Gives the repeat a stage that comes before its own wind-up, a preparation in one pass and
    // the choice of a target in the other. The interruption then falls while the animation on show
    // is still the one the first cast started.
    Configure(slash, stage);
    ASSERT_TRUE(Cast(slash));
    RunFor(0.5);
    self->InterruptAbilityActivation();
    RunFor(1);
    EXPECT_EQ(self->animator()->currentState().name, "Idle");
    EXPECT_EQ(self->animator()->speed, 1);
    EXPECT_TRUE(self->ikController()->enableIK);
  }
}

TEST_F(StagesTest, EachStageRaisesItsMovementAndGravityEventsInPairsAndTakesItsStep) {
  const char* const stages[] = {
      R"({"prepareTime": 1, "usePreparingAesthetics": true, "stopMovementOnPreparingRaiseEvent": true,
          "stopMovementOnPreparingDuration": 0, "defyGravityPreparing": true, "defyGravityPreparingRaiseEvent": true,
          "defyGravityPreparingDelay": 0.1, "defyGravityPreparingDuration": 0.3,
          "moveSelfWhenPreparing": true, "moveSelfPreparingForwardOffset": 4, "moveSelfPreparingDuration": 0.5})",
      R"({"useInitiatingAesthetics": true, "stopMovementOnInitiateRaiseEvent": true, "stopMovementOnInitiateDuration": 1,
          "defyGravityInitiating": true, "defyGravityInitiatingRaiseEvent": true, "defyGravityInitiatingDelay": 0.1,
          "defyGravityInitiatingDuration": 0.3,
          "moveSelfWhenInitiating": true, "moveSelfInitiatingForwardOffset": 4, "moveSelfInitiatingDuration": 0.5})"};
  // Declared outside the loop because the listeners write to it by reference, so it has to outlive
  // each row's subscriptions.
  std::string events;
  for (const char* settings : stages) {
    StartOver();
    events.clear();
    auto& state = ComponentOf<Tarq_StateManager>("Hero");
    state.onDisableMovement.Subscribe(state, [&] { events += "stop "; });
    state.onEnableMovement.Subscribe(state, [&] { events += "go "; });
    state.onDisableGravity.Subscribe(state, [&] { events += "hover "; });
    state.onEnableGravity.Subscribe(state, [&] { events += "fall "; });
    Cast(Give("Leap", settings));
    RunFor(1.5);
    // In both stages the stop begins at once, the hover comes after 0.1 s and ends 0.3 s later,
    // and the stop ends last, at about 1 s. The preparing stop has a duration of 0, which ties it
    // to the 1 s preparation, while the initiating one has 1 s of its own.
    EXPECT_EQ(events, "stop hover fall go ") << settings;
    EXPECT_NEAR(hero->object().position().z, 4, 0.7) << settings;
  }
}

TEST_F(StagesTest, APreparingStopHoldsForItsDurationOrUntilPreparingEnds) {
  const struct {
    float duration;
    bool frozenAfterAQuarter;
    bool frozenAfterThreeQuarters;
  } rows[] = {{0, true, true}, {0.5F, true, false}};
  // A duration of 0 holds until the preparation ends at 1 s, and one of 0.5 s lets go earlier. The
  // looks at 0.25, 0.75 and 1.25 s fall on either side of both moments.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.duration);
    StartOver();
    Tarq_Ability& bolt = Give("Bolt", R"({"prepareTime": 1, "usePreparingAesthetics": true,
        "stopMovementOnPreparing": true, "stopMovementOnPreparingFreezePosition": true,
        "stopMovementOnPreparingDisableComponents": false})");
    bolt.stopMovementOnPreparingDuration = row.duration;
    Cast(bolt);
    RunFor(0.25);
    EXPECT_EQ(Frozen(), row.frozenAfterAQuarter);
    RunFor(0.5);
    EXPECT_EQ(Frozen(), row.frozenAfterThreeQuarters);
    RunFor(0.5);
    EXPECT_FALSE(Frozen());
  }
}

// A negative speed turns a stop's time negative, which would otherwise hold the originator for good.
TEST_F(StagesTest, AStopWhoseTimeComesOutNegativeIsStillReleased) {
  constexpr const char* kPreparingStop = R"({"prepareTime": 1, "usePreparingAesthetics": true,
      "stopMovementOnPreparing": true, "stopMovementOnPreparingFreezePosition": true,
      "stopMovementOnPreparingDisableComponents": false})";
  constexpr const char* kInitiatingStop = R"({"useInitiatingAesthetics": true, "stopMovementOnInitiate": true,
      "stopMovementOnInitiateFreezePosition": true, "stopMovementOnInitiateDisableComponents": false,
      "stopMovementOnInitiateDuration": 1, "abilityInitiatingBaseSpeedAdjustment": -100})";
  // The negative times arise in different ways: given directly as -1 s, from 0.5 s at a speed of
  // -100 percent, which is -0.5 s, and from 1 s at that same speed, which is -1 s. Each must still
  // freeze the hero at first and be over well within the 6 s that follow.
  const struct {
    const char* settings;
    const char* more;
  } rows[] = {
      {kPreparingStop, R"({"stopMovementOnPreparingDuration": -1})"},
      {kPreparingStop, R"({"stopMovementOnPreparingDuration": 0.5, "abilityInitiatingBaseSpeedAdjustment": -100})"},
      {kInitiatingStop, "{}"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.more);
    StartOver();
    Tarq_Ability& bolt = Give("Bolt", row.settings);
    Configure(bolt, row.more);
    Cast(bolt);
    RunFor(0.3);
    EXPECT_TRUE(Frozen());
    RunFor(6);
    EXPECT_FALSE(Frozen());
  }
}

TEST_F(StagesTest, AWindUpWhoseTimeComesOutNegativeOrUnknownStillEnds) {
  const auto state = [&] { return self->animator()->currentState().name; };
  const struct {
    const char* settings;
    float duration;
    bool playsAtFirst;  // a time that is still not a length ends the animation at once
  } rows[] = {
      {R"({"abilityInitiatingBaseSpeedAdjustment": -100})", 2, true},
      {"{}", std::numeric_limits<float>::quiet_NaN(), false},
  };
  // At -100 percent the 2 s swing comes out as -2 s; it is seen to play and must be over within
  // the 6 s. The other row has no usable time at all: each ordered comparison with a NaN is false,
  // so a wait for that many seconds to pass could go on for ever.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.duration);
    StartOver();
    UseStateMachine();
    Tarq_Ability& slash = Give("Slash", kSwingParameter);
    Configure(slash, row.settings);
    // Set on the field because JSON has no way to write a NaN.
    slash.initiatingAnimatorDuration = row.duration;
    Cast(slash);
    RunFor(0.5);
    EXPECT_EQ(state() == "Swing", row.playsAtFirst);
    RunFor(6);
    EXPECT_EQ(state(), std::string("Idle"));
  }
}

// A time of 0 is a pose, which lasts until something ends it.
TEST_F(StagesTest, AWindUpOfNoLengthStaysOn) {
  const struct {
    const char* settings;
    bool clip;
    const char* state;  // of the state machine, whose Swing follows the parameter
  } rows[] = {
      {R"({"useInitiatingAesthetics": true, "initiatingAnimationRunnerClip": "Swing",
          "initiatingAnimationRunnerClipDuration": 0})",
       true, "Idle"},
      {kSwingParameter, false, "Swing"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.settings);
    StartOver();
    UseStateMachine();
    Tarq_Ability& cast = Give("Cast", row.settings);
    // Replaces the 2 s that the Swing settings bring along. The clip row has its own duration of 0
    // and moves only the runner, so there the state machine is expected to stay in Idle.
    cast.initiatingAnimatorDuration = 0;
    ASSERT_TRUE(Cast(cast));
    RunFor(0.6);
    EXPECT_EQ(self->animator()->currentState().name, std::string(row.state));
    const auto& clip = self->animationRunner()->animationClip;
    EXPECT_EQ(clip ? clip->name() : "", std::string(row.clip ? "Swing" : ""));
  }
}

// Each activation has its own: an earlier one of the same ability that ends meanwhile does not turn it away.
TEST_F(StagesTest, AnObjectSentAheadAfterADelayOutlastsTheEndOfAnEarlierActivation) {
  Tarq_Ability& bolt = Give("Bolt", R"({"delayBetweenInitiatingAndProjectile": 2, "useProjectileToStartPosition": true,
      "projectileToStartType": "Initiating", "projToStartPosGraphic": "Spark", "projToStartDelay": 1,
      "projToStartPosDuration": 0})");
  Tarq_Ability& burst = Give("Burst", R"({"forceActivation": true, "forceActivationInterruptCurrentActivation": true,
      "enableAbilityActivationLinks": true, "activationLinkAbilityIDs": [1]})");
  ASSERT_TRUE(Cast(bolt));
  RunFor(0.3);
  // The burst breaks off the first bolt and its link casts the bolt anew, about 0.3 s in. The
  // object of the new activation is due 1 s later, at about 1.3 s, and its bolt fires at about 2.3
  // s. The look at 1.5 s falls between the two.
  ASSERT_TRUE(Cast(burst));
  RunFor(1.2);
  EXPECT_TRUE(self->IsActivatingAbility(bolt.shared_from_this()));
  EXPECT_THAT(Shown(bolt.projectileToStartPool), SizeIs(1));
  RunFor(3);
  // One bolt only: the first activation was broken off and did not fire at its own 2 s.
  EXPECT_EQ(Fired(), "BurstBolt");
  EXPECT_THAT(Shown(bolt.projectileToStartPool), IsEmpty());
}

// The strike begins after 0.1 s, but its object would be sent ahead only at 0.5 s. By then there
// is no start left to travel to, so it must not appear, nor stay behind in the list of projectiles
// activated beforehand. The 5 s run passes both the 0.5 s and the end of the 1 s strike.
TEST_F(StagesTest, AnOriginalObjectSentAheadTooLateForItsStrikeStaysAway) {
  Tarq_Ability& cut = Give("Cut", R"({"abilityType": "Melee", "duration": 1, "travelType": "NoTravel",
      "useProjectileToStartPosition": true, "useOriginalProjectilePTS": true, "projectileToStartType": "Initiating",
      "projToStartDelay": 0.5, "delayBetweenInitiatingAndProjectile": 0.1})");
  ASSERT_TRUE(Cast(cut));
  RunFor(0.3);
  EXPECT_EQ(Fired(), "Cut");
  RunFor(5);
  EXPECT_THAT(Shown(cut.abilityPool), IsEmpty());
  EXPECT_THAT(cut.preActivatedProjectiles, IsEmpty());
}

TEST_F(StagesTest, InitiatingSlowsTimeAndShakesTheCameraOnlyForAnOriginatorWithTheTag) {
  SceneObject& camera = CreateAt("Camera", {0, 5, -9});
  camera.SetTag("MainCamera");
  Add<Camera>(camera);
  Tarq_Ability& quake = Give("Quake", R"({"globalImpactRequiredTag": ["Player"], "shakeCameraOnInitiation": true,
      "modifyGameSpeedOnInitiation": true, "modifyGameSpeedOnInitiationDelay": 0})");
  // The order of the passes matters, as there is no fresh start between them. The untagged cast
  // must leave time and camera alone; after the tagged one, time is slowed and the shake sits on
  // the camera, and an untagged pass could no longer be judged.
  for (const bool tagged : {false, true}) {
    if (tagged) hero->object().SetTag("Player");
    ASSERT_TRUE(Cast(quake));
    Step(5);
    EXPECT_EQ(Time::timeScale() < 1, tagged);
    EXPECT_EQ(static_cast<bool>(camera.GetComponent<Tarq_CameraShake>()), tagged);
  }
}

TEST_F(StagesTest, InitiatingSlowsTimeAndShakesTheCameraByItsOwnAmountsAfterItsOwnDelays) {
  SceneObject& camera = CreateAt("Camera", {0, 5, -9});
  camera.SetTag("MainCamera");
  Add<Camera>(camera);
  Cast(Give("Quake", R"({"modifyGameSpeedOnInitiation": true, "modifyGameSpeedOnInitiationDelay": 0.3,
      "modifyGameSpeedOnInitiationSpeedFactor": 0.4, "modifyGameSpeedOnInitiationDuration": 2,
      "shakeCameraOnInitiation": true, "shakeCameraOnInitiationDelay": 0.3, "shakeCameraOnInitiationSpeed": 7,
      "shakeCameraOnInitiationDuration": 3})"));
  RunFor(0.2);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(camera.GetComponent<Tarq_CameraShake>());
  // Crosses the 0.3 s delay that both effects share: nothing had happened at 0.2 s, and at 0.4 s
  // both are under way. The time scale is allowed from 0.39 to 0.51, which takes in the factor of
  // 0.4 and rules out normal speed.
  RunFor(0.2);
  EXPECT_NEAR(Time::timeScale(), 0.45F, 0.06F);
  ASSERT_TRUE(camera.GetComponent<Tarq_CameraShake>());
  EXPECT_EQ(camera.GetComponent<Tarq_CameraShake>()->shakeSpeed, 7);
  EXPECT_GT(camera.GetComponent<Tarq_CameraShake>()->shakeDuration, 2);
}

TEST_F(StagesTest, InterruptedInitiatingTakesBackItsGraphicsEvenThoseNotYetShown) {
  Tarq_Ability& volley = Give("Volley", R"({"useInitiatingAesthetics": true, "initiatingGraphic": "Spark",
      "initiatingAnimationRunnerClip": "Swing", "delayBetweenInitiatingAndProjectile": 1,
      "additionalStartingPositions": [{"repeatInitiatingGraphic": true, "repeatInitiatingGraphicDelay": 0.8}]})");
  Cast(volley);
  Step();
  EXPECT_THAT(Shown(volley.initiatingPool), SizeIs(1));
  self->InterruptAbilityActivation();
  // Runs past 0.8 s, when the repeated graphic was due, and past the 1 s delay after which the
  // volley would have fired. A graphic still waiting at the interruption would have shown itself
  // by now.
  RunFor(1.2);
  EXPECT_THAT(Shown(volley.initiatingPool), IsEmpty());
  EXPECT_THAT(Shown(volley.initiatingAdditionalPool), IsEmpty());
  EXPECT_THAT(Screen(), HasSubstr("initiating interupted Volley will not fire"));
}

TEST_F(StagesTest, EachInitiatingGraphicLastsItsOwnTime) {
  for (const char* settings : {
           R"({"initiatingAestheticDuration": 1})",
           R"({"abilityType": "Melee", "travelType": "NoTravel", "initiatingAestheticActivateWithAbility": true,
               "duration": 1})",
       }) {
    SCOPED_TRACE(settings);
    StartOver();
    Tarq_Ability& slash = Give("Slash", R"({"useInitiatingAesthetics": true, "initiatingGraphic": "Spark"})");
    Configure(slash, settings);
    // Starts from a pool of one, so that the second activation comes while the only graphic is in
    // use.
    slash.initiatingPool.resize(1);
    Cast(slash);
    RunFor(0.5);
    self->ForceAbilityActivation(slash.abilityID);
    // The first graphic's second is up at 1 s and the other's at 1.5 s. At 1.4 s exactly one must
    // show: if the end of the first took the newer one with it there would be none, and if the
    // first stayed on there would be two.
    RunFor(0.9);
    EXPECT_THAT(Shown(slash.initiatingPool), SizeIs(1));
    RunFor(0.3);
    EXPECT_THAT(Shown(slash.initiatingPool), IsEmpty());
  }
}

// One that stays is put away only by the next activation, which a fighter that has gone will never make; one with a
// time of its own finishes it.
TEST_F(StagesTest, AnInitiatingGraphicOnAnotherObjectThatStaysGoesWithItsFighter) {
  // A duration of -1 means that the graphic stays, while 3 s is a time of its own. The hero leaves
  // 1 s in. Half a second later only the timed graphic may still show, and at 3.5 s that one is
  // over too.
  for (const float duration : {-1.0F, 3.0F}) {
    for (const bool destroyed : {true, false}) {
      SCOPED_TRACE(fmt::format("{} s, {}", duration, destroyed ? "destroyed" : "out of play"));
      StartOver();
      CreateAt("Banner", {3, 0, 3});
      Tarq_Ability& bolt = Give("Bolt", R"({"useInitiatingAesthetics": true, "initiatingGraphic": "Spark",
          "initiatingStartPosition": "OnObject", "initiatingPositionOnObject": "Banner"})");
      bolt.initiatingAestheticDuration = duration;
      Cast(bolt);
      RunFor(1);
      ASSERT_THAT(Shown(bolt.initiatingPool), SizeIs(1));
      // After the hero has left, the checks go through this handle and not through the bolt's
      // pool. They also allow for the graphic having been destroyed instead of switched off.
      const ObjectHandle graphic = Shown(bolt.initiatingPool).front();
      ASSERT_EQ(graphic->parent(), &Named("Banner"));

      TakeTheHeroOutOfPlay(destroyed);
      RunFor(0.5);
      EXPECT_EQ(graphic && graphic->activeInHierarchy(), duration > 0);
      RunFor(2);
      EXPECT_TRUE(!graphic || !graphic->activeInHierarchy());
    }
  }
}

// A graphic that waits out its delay is inactive, like a free one, but taken.
TEST_F(StagesTest, GraphicsThatWaitOutTheirDelayAreEachTheirOwn) {
  Tarq_Ability& flash = Give("Flash", R"({"useInitiatingAesthetics": true, "initiatingGraphic": "Spark",
      "initiatingAestheticDelay": 0.5, "initiatingAestheticDuration": 2})");
  // With one graphic in the pool the second request has to make another. Were the first taken for
  // free because it is inactive, both requests would get the same object and only one would show
  // after the delay.
  flash.initiatingPool.resize(1);
  const ObjectHandle first = flash.ActivateGraphic(self, AbilityGraphicType::Initiating, false, 0);
  const ObjectHandle second = flash.ActivateGraphic(self, AbilityGraphicType::Initiating, false, 0);
  EXPECT_NE(first, second);
  RunFor(0.6);
  EXPECT_THAT(Shown(flash.initiatingPool), SizeIs(2));

  const std::string repeat = R"({"repeatInitiatingGraphic": true, "repeatInitiatingGraphicDelay": 0.3})";
  Tarq_Ability& volley = Give("Volley", R"({"useInitiatingAesthetics": true, "initiatingGraphic": "Spark",
      "initiatingAestheticDuration": 3, "delayBetweenInitiatingAndProjectile": 2, "additionalStartingPositions": [)" +
                                            repeat + "," + repeat + "," + repeat + "," + repeat + "]}");
  // The four repeats all wait out the same 0.3 s, so they are all inactive at the same time, and
  // four must show at 0.5 s.
  Cast(volley);
  RunFor(0.5);
  EXPECT_THAT(Shown(volley.initiatingAdditionalPool), SizeIs(4));
}

TEST_F(StagesTest, AGraphicHandedBackDuringItsDelayStaysAwayAndItsNextUseLastsItsTime) {
  Tarq_Ability& flash = Give("Flash", R"({"useInitiatingAesthetics": true, "initiatingGraphic": "Spark",
      "initiatingAestheticDelay": 1, "initiatingAestheticDuration": 2})");
  flash.initiatingPool.resize(1);
  Cast(flash);
  RunFor(0.3);
  // The second activation puts the waiting graphic back and uses it again, now due at about 1.3 s
  // instead of 1 s. At 1.1 s nothing may show, so the first due time has been dropped, and at 1.5
  // s it does.
  self->ForceAbilityActivation(flash.abilityID);
  Step();
  RunFor(0.8);
  EXPECT_THAT(Shown(flash.initiatingPool), IsEmpty());
  RunFor(0.4);
  EXPECT_THAT(Shown(flash.initiatingPool), SizeIs(1));
  // This ends just past 3 s, when the first use would have run out with its 1 s delay and 2 s
  // duration. The second use lasts until about 3.3 s, so the graphic must still show here and be
  // gone by 3.6 s.
  RunFor(1.5);
  EXPECT_THAT(Shown(flash.initiatingPool), SizeIs(1));
  RunFor(0.6);
  EXPECT_THAT(Shown(flash.initiatingPool), IsEmpty());
}

TEST_F(StagesTest, AnInitiatingGraphicLetsGoOfItsHolderAfterItsDetachDelay) {
  Tarq_Ability& slash = Give("Slash", R"({"useInitiatingAesthetics": true, "initiatingGraphic": "Spark",
      "initiatingAestheticDuration": 1, "initiatingAestheticDetachFromParentAfterDelay": true,
      "initiatingAestheticDetachDelay": 0.5})");
  const ObjectHandle graphic = CastShowingOneGraphic(slash);
  ASSERT_TRUE(graphic);
  // Counted in steps of 0.2 seconds: the first that finds no more than the duration left lets go.
  RunFor(0.7);
  EXPECT_TRUE(graphic->IsWithin(hero->object()));
  RunFor(0.2);
  EXPECT_FALSE(graphic->IsWithin(hero->object()));
  // The time on the holder comes on top of the duration: 0.5 s and then 1 s make about 1.5 s in
  // all. The graphic is therefore still active at 1.4 s, though no longer attached, and gone at
  // 1.6 s.
  RunFor(0.5);
  EXPECT_TRUE(graphic->activeInHierarchy());
  RunFor(0.2);
  EXPECT_FALSE(graphic->activeInHierarchy());
}

TEST_F(StagesTest, AStrikesGraphicComesAtOnceAndGoesWithTheStrike) {
  Tarq_Ability& slash = Give("Slash", R"({"abilityType": "Melee", "travelType": "NoTravel", "duration": 1,
      "useInitiatingAesthetics": true, "initiatingGraphic": "Spark", "initiatingAestheticDelay": 0.5,
      "initiatingAestheticActivateWithAbility": true})");
  // Tied to the strike, the graphic ignores its own 0.5 s delay, and the helper already finds it
  // one frame after the cast. It then stays on the hero through the strike's 1 s and is gone
  // shortly after.
  const ObjectHandle graphic = CastShowingOneGraphic(slash);
  ASSERT_TRUE(graphic);
  RunFor(0.95);
  EXPECT_TRUE(graphic->IsWithin(hero->object()));
  RunFor(0.15);
  EXPECT_FALSE(graphic->activeInHierarchy());
}

TEST_F(StagesTest, ALungeStopsShortOfItsTarget) {
  Tarq_Ability& lunge =
      Give("Lunge", R"({"abilityType": "Melee", "travelType": "NoTravel", "rotateToSelectedTarget": true,
      "useInitiatingAesthetics": true, "moveSelfToTargetWhenInitiating": true,
      "moveSelfToTargetInitiatingStopDistance": 2})");
  self->SetNewTarget(AddTarget("Raider", {8, 0, 0}).object());
  Cast(lunge);
  RunFor(1);
  // The raider stands at 8 and the stop distance is 2, so the hero should end near 6, already
  // turned along x to face it.
  EXPECT_THAT(hero->object().position(), IsNear({6, 0, 0}, 0.6F));
  EXPECT_THAT(hero->object().forward(), IsNear({1, 0, 0}, 0.01F));
}

TEST_F(StagesTest, APreparationClosesInOnATargetThatIsNotWithinReach) {
  const struct {
    bool approach;
    float targetX;
    float endX;
  } cases[] = {{true, 8, 6}, {false, 8, 0}, {true, 2.4F, 0}};
  // From 8 the hero closes in to 6, which leaves the stop distance of 2, and without the approach
  // it stays at 0. A raider at 2.4 counts as near enough already, so the hero is not expected to
  // set out.
  for (const auto& charge : cases) {
    StartOver();
    Tarq_Ability& ability = Give("Charge", R"({"prepareTime": 1.5, "usePreparingAesthetics": true,
        "moveSelfToTargetPreparingStopDistance": 2, "moveSelfToTargetPreparingDuration": 0.8})");
    ability.moveSelfToTargetWhenPreparing = charge.approach;
    self->SetNewTarget(AddTarget("Raider", {charge.targetX, 0, 0}).object());
    Cast(ability);
    RunFor(1.2);
    EXPECT_THAT(hero->object().position(), IsNear({charge.endX, 0, 0}, 0.6F))
        << charge.approach << " towards " << charge.targetX;
  }
}

// A listener of a stage's stop or hover may take the fighter out of play: the stage must not go on to close in on the
// target for a fighter that is gone or off.
TEST_F(StagesTest, AStageWhoseEventTakesTheFighterOutOfPlayClosesInOnNothing) {
  const char* const stages[] = {
      R"({"prepareTime": 1, "usePreparingAesthetics": true, "stopMovementOnPreparingRaiseEvent": true,
          "moveSelfToTargetWhenPreparing": true, "moveSelfToTargetPreparingDuration": 0.5})",
      R"({"prepareTime": 1, "usePreparingAesthetics": true, "defyGravityPreparing": true,
          "defyGravityPreparingRaiseEvent": true, "defyGravityPreparingDuration": 0.3,
          "moveSelfToTargetWhenPreparing": true, "moveSelfToTargetPreparingDuration": 0.5})",
      R"({"useInitiatingAesthetics": true, "stopMovementOnInitiateRaiseEvent": true, "stopMovementOnInitiateDuration": 1,
          "moveSelfToTargetWhenInitiating": true, "moveSelfToTargetInitiatingDuration": 0.5})"};
  for (const char* settings : stages) {
    for (const auto& [name, takeOut] : WaysOutOfPlay()) {
      SCOPED_TRACE(name);
      StartOver();
      self->SetNewTarget(AddTarget("Raider", {8, 0, 0}).object());
      auto& state = ComponentOf<Tarq_StateManager>("Hero");
      // Taken before the cast, since the hero may be out of play by the time the listener runs.
      SceneObject& fighter = hero->object();
      int heard = 0;
      // One listener serves both events, but takes the fighter out only on the first. Later calls
      // are merely counted, and the expected count of 1 shows that the stage raised nothing more
      // once the fighter had left. The way out is copied into the capture by name because it comes
      // from a structured binding.
      const auto leave = [&heard, &fighter, takeOut = takeOut] {
        if (heard++ == 0) takeOut(fighter);
      };
      state.onDisableMovement.Subscribe(state, leave);
      state.onDisableGravity.Subscribe(state, leave);
      Cast(Give("Charge", settings));
      RunFor(2);
      EXPECT_EQ(heard, 1) << settings;
      EXPECT_THAT(TakeProblems(), IsEmpty()) << settings;
      // Only a fighter that was switched off can be brought back. Switched on again, it must still
      // stand at its starting place: a move towards the raider that had been left pending would
      // carry it along in these 2 s.
      if (name != std::string_view("switched off")) continue;
      fighter.SetActive(true);
      RunFor(2);
      EXPECT_THAT(fighter.position(), IsNear({0, 0, 0}, 0.1F)) << settings;
    }
  }
}

TEST_F(StagesTest, APreparationMayAnimateOnlyWhenItClosesIn) {
  const struct {
    bool onlyWhenMoving;
    float targetX;
    bool animates;
  } cases[] = {{true, 2.4F, false}, {true, 8, true}, {false, 2.4F, true}};
  // At 2.4 the hero is near enough not to move, so the restricted animation is left out; at 8 it
  // moves and animates, and without the restriction it animates even standing still. The setting
  // governs the animation alone, as the graphic shows in each row.
  for (const auto& charge : cases) {
    SCOPED_TRACE(charge.targetX);
    StartOver();
    Tarq_Ability& ability = Give("Charge", R"({"prepareTime": 1.5, "usePreparingAesthetics": true,
        "moveSelfToTargetWhenPreparing": true, "moveSelfToTargetPreparingStopDistance": 2,
        "moveSelfToTargetPreparingDuration": 0.8, "preparingAnimationRunnerClip": "Swing",
        "preparingGraphic": "Spark"})");
    ability.moveSelfToTargetActivatePreparingAnimationOnlyWhenMoving = charge.onlyWhenMoving;
    self->SetNewTarget(AddTarget("Raider", {charge.targetX, 0, 0}).object());
    Cast(ability);
    RunFor(0.3);
    EXPECT_EQ(self->animationRunner()->animationClip != nullptr, charge.animates) << charge.onlyWhenMoving;
    EXPECT_THAT(Shown(ability.preparingPool), SizeIs(1));
  }
}

TEST_F(StagesTest, AWaitForAnAnimationPercentageAlwaysEnds) {
  constexpr const char* kClip = R"({"useInitiatingAesthetics": true, "initiatingAnimationRunnerClip": "Swing",
      "initiatingAnimationRunnerClipDuration": 4})";
  const struct {
    const char* animation;
    const char* changes;
    double seconds;
  } cases[] = {
      {kClip, "{}", 1.8},
      {kClip, R"({"initiatingAnimationRunnerClipDelay": 0.5})", 2.3},
      {kClip, R"({"initiatingProjectileDelayAnimationPercentage": 100})", 2},
      {kClip, R"({"initiatingAnimationRunnerOnEntity": false})", 0},
      {kSwingParameter, "{}", 1.8},
      {kSwingParameter, R"({"initiatingProjectileDelayAnimationPercentage": 100, "initiatingAnimatorDuration": 4})", 2},
  };
  // The percentage is taken of the Swing itself, which runs for 2 s, and not of the configured
  // duration of 4 s. So 90 percent is 1.8 s, a late start of 0.5 s makes it 2.3 s, and 100 percent
  // is reached at 2 s. With the runner's animation switched off for the entity there is nothing to
  // wait for, and the bolt fires at once.
  for (const auto& timed : cases) {
    StartOver();
    UseStateMachine();
    Tarq_Ability& bolt = Give("Bolt", timed.animation);
    Configure(bolt, R"({"intiatingProjectileDelayType": "AtAnimationPercentage",
        "initiatingProjectileDelayAnimationPercentage": 90})");
    // Applied last, so that a row can replace the 90 percent set just above.
    Configure(bolt, timed.changes);
    const float start = Time::now();
    Cast(bolt);
    RunUntil([&] { return Fired() == "Bolt"; });
    EXPECT_NEAR(Time::now() - start, timed.seconds, 0.1) << timed.animation << timed.changes;
  }
}

TEST_F(StagesTest, AHoldIsFeltOnlyAfterItsFirstMomentsAndOnlyWhenThereIsSomethingToPrepare) {
  const struct {
    float prepareTime;
    double prepared;
  } cases[] = {{2, 0.4}, {0, 0}};
  for (const auto& held : cases) {
    StartOver();
    Tarq_Ability& bow = Give("Bow", R"({"key": "F", "prepareTriggerHoldRequied": true, "usePreparingAesthetics": true,
        "preparingGraphic": "Spark", "preparingAestheticDurationUsePrepareTime": false, "preparingAestheticDuration": 5})");
    bow.prepareTime = held.prepareTime;
    // With a time to prepare, the missing hold is noticed only after about 0.4 s, and those 0.4 s
    // are what the bow reports as prepared. With a prepare time of 0 the stage is passed over: no
    // wait, no message and no graphic.
    Cast(bow);  // the trigger is never held
    EXPECT_NEAR(SecondsUntilFired(), held.prepared, 0.05) << held.prepareTime;
    EXPECT_NEAR(bow.GetCurrentAbilitySecondsPrepared(), held.prepared, 0.02) << held.prepareTime;
    // Turns the match into a bool, so that the same line demands the message when there is
    // something to prepare and its absence when there is not.
    EXPECT_EQ(testing::Value(Diagnostics(), testing::Contains("Preparing to activate Bow")), held.prepareTime > 0);
    EXPECT_EQ(Shown(bow.preparingPool).size(), held.prepareTime > 0 ? 1U : 0U) << held.prepareTime;
  }
}

TEST_F(StagesTest, EachHalfOfTheInitiatingAnimationEndsOnItsCountAndTheStopOutlastsThemBoth) {
  const struct {
    const char* settings;
    double parameterEnds;
    double stopEnds;
  } cases[] = {
      {R"({"initiatingAnimationRunnerClip": "Swing", "initiatingAnimationRunnerClipDuration": 0.1,
           "initiatingAnimatorDuration": 0.5})",
       0.4, 0.57},
      {R"({"initiatingAnimationRunnerClip": "Swing", "initiatingAnimationRunnerClipDuration": 1,
           "initiatingAnimatorDuration": 0.5})",
       0.5, 1.07},
      {R"({"initiatingAnimatorDuration": 1, "abilityInitiatingBaseSpeedAdjustment": 200})", 0.5, 0.535},
  };
  // The stop ends 0.07 s after the longer of the two halves: 0.5 s gives 0.57 s and 1 s gives 1.07
  // s. The speed shortens that margin too, so at 200 percent the third row comes to half of 1.07
  // s, which is 0.535 s.
  for (const auto& timed : cases) {
    SCOPED_TRACE(timed.settings);
    StartOver();
    UseStateMachine();
    Tarq_Ability& slash = Give("Slash", kSwingParameter);
    Configure(slash, R"({"stopMovementOnInitiate": true, "stopMovementOnInitiateFreezePosition": true,
        "stopMovementOnInitiateDuration": 0})");
    Configure(slash, timed.settings);
    const float start = Time::now();
    Cast(slash);
    ASSERT_TRUE(Frozen());
    const auto swinging = [&] { return self->animator()->currentState().name == "Swing"; };
    // The swing has to be seen to start first. Straight after the cast the state machine may not
    // have moved yet, and the wait for the swing to end would then be over at once.
    ASSERT_TRUE(RunUntil(swinging, 0.1));
    ASSERT_TRUE(RunUntil([&] { return !swinging(); }, 3));
    EXPECT_NEAR(Time::now() - start, timed.parameterEnds, 0.03);
    ASSERT_TRUE(RunUntil([&] { return !Frozen(); }, 3));
    EXPECT_NEAR(Time::now() - start, timed.stopEnds, 0.03);
  }
}

TEST_F(StagesTest, ABoolValueSpeltOtherwiseIsComplainedOfAndStillSet) {
  for (const char* on : {"true", " TRUE "}) {
    SCOPED_TRACE(on);
    StartOver();
    UseStateMachine();
    Tarq_Ability& slash = Give("Slash", kSwingParameter);
    slash.initiatingAnimatorOnValue = on;
    const auto complaints = [&] {
      return std::ranges::count_if(infoLines(), [](const std::string& line) {
        return line.find("Animation unable to start for Boolean type - Make sure on and off are True/False values") !=
               std::string::npos;
      });
    };
    // Counted before the cast and compared as a difference, so lines logged earlier do not matter
    // and the complaint must come exactly once. The value still works, whatever its case and the
    // spaces around it.
    const auto before = complaints();
    Cast(slash);
    Step(2);
    EXPECT_EQ(self->animator()->currentState().name, "Swing");
    EXPECT_EQ(complaints(), before + 1);
  }
}

TEST_F(StagesTest, AGraphicWaitsForItsDelayUnlessToldNotToAndTheEmptyPoolGrows) {
  Tarq_Ability& flash = Give(
      "Flash", R"({"useInitiatingAesthetics": true, "initiatingGraphic": "Spark", "initiatingAestheticDelay": 1})");
  flash.initiatingPool.resize(1);
  // The third argument skips the delay. This request takes the only graphic in the pool, so the
  // next one has to add a second, which waits out its 1 s unseen.
  const ObjectHandle now = flash.ActivateGraphic(self, AbilityGraphicType::Initiating, true, 0);
  const ObjectHandle later = flash.ActivateGraphic(self, AbilityGraphicType::Initiating, false, 0);
  EXPECT_TRUE(now->activeInHierarchy());
  EXPECT_FALSE(later->activeInHierarchy());
  EXPECT_NE(now, later);
  EXPECT_THAT(flash.initiatingPool, SizeIs(2));
  RunFor(1.05);
  EXPECT_TRUE(later->activeInHierarchy());
}

TEST_F(StagesTest, AGraphicWhoseAnchorIsMissingAppearsOnTheOriginatorWithoutItsOffsets) {
  // Turned by 90 degrees the hero faces along x, so for Self the forward offset of 2 and the
  // upward 1 lead from 5 to (7, 1, 0). The other starts have no anchor in this scene; their
  // graphic lands on the hero at (5, 0, 0) with neither offset, and is attached to it all the
  // same.
  hero->object().SetPositionAndRotation({5, 0, 0}, Quaternion::FromEuler(0, 90, 0));
  const std::pair<const char*, Vector3> starts[] = {
      {"Self", {7, 1, 0}},         {"Target", {5, 0, 0}}, {"OnObject", {5, 0, 0}},  {"OnWorld", {5, 0, 0}},
      {"CameraCenter", {5, 0, 0}}, {"OnTag", {5, 0, 0}},  {"OnSelfTag", {5, 0, 0}},
  };
  for (const auto& [start, position] : starts) {
    SCOPED_TRACE(start);
    Tarq_Ability& charge = Give("Charge", R"({"usePreparingAesthetics": true, "preparingGraphic": "Spark",
        "preparingAestheticsPositionForwardOffset": 2, "preparingAestheticsPositionOffset": [0, 1, 0],
        "preparingPositionOnTag": "Nowhere"})");
    Configure(charge, std::string(R"({"preparingStartPosition": ")") + start + "\"}");
    const ObjectHandle graphic = charge.ActivateGraphic(self, AbilityGraphicType::Preparing, true, 0);
    EXPECT_THAT(graphic->position(), IsNear(position));
    EXPECT_EQ(graphic->parent(), &hero->object());
  }
}

TEST_F(StagesTest, APreparingGraphicOutlastsThePreparationByAMoment) {
  Tarq_Ability& charge =
      Give("Charge", R"({"prepareTime": 2, "usePreparingAesthetics": true, "preparingGraphic": "Spark"})");
  Cast(charge);
  // The graphic is still there 0.25 s after the 2 s preparation and gone by 0.35 s.
  RunFor(2.25);
  EXPECT_THAT(Shown(charge.preparingPool), SizeIs(1));
  RunFor(0.1);
  EXPECT_THAT(Shown(charge.preparingPool), IsEmpty());
}

TEST_F(StagesTest, APreparingGraphicThatStaysIsHandedBackWhenPreparingEnds) {
  Tarq_Ability& bolt = Give("Bolt", R"({"prepareTime": 0.5, "usePreparingAesthetics": true, "preparingGraphic": "Spark",
      "preparingAestheticDurationUsePrepareTime": false, "preparingAestheticDuration": -1})");
  // The pool's size before any cast. A graphic that was not handed back would force later casts to
  // make new ones, and the pool would have grown by the end.
  const std::size_t made = bolt.preparingPool.size();
  Cast(bolt);
  RunFor(0.3);
  EXPECT_THAT(Shown(bolt.preparingPool), SizeIs(1));
  // Each pass first lets the previous cast finish and checks that its graphic is gone, then casts
  // again. The last cast is checked after the loop.
  for (int cast = 0; cast < 5; ++cast) {
    RunFor(1.5);
    EXPECT_THAT(Shown(bolt.preparingPool), IsEmpty());
    Cast(bolt);
  }
  RunFor(1.5);
  EXPECT_THAT(Shown(bolt.preparingPool), IsEmpty());
  EXPECT_EQ(bolt.preparingPool.size(), made);
}

}  // namespace
}  // namespace tarq

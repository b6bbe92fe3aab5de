/*
 * Plays clips through an animation runner on a posed humanoid and judges the outcome by the pitch
 * of head and leg, the runner's reported progress and the logged clip events. Tests ask for a
 * clip, let frames pass with Step or RunFor, then compare the pose with the fixed angles of the
 * fixture. Where a mask covers the head alone, the leg shows what the animator does beneath the
 * clip. Moments are picked just before, within or after a blend, so a change to a delay or a
 * clip's length means working those sums out again.
 */
#include <algorithm>

#include "runner_test.h"
#include "toolkit/animation/clip_group.h"

namespace tarq {
namespace {

using PlaybackTest = RunnerTest;

TEST_F(PlaybackTest, AClipCutsInAndBlendsOutHalfASecondBeforeItsDelayIsOver) {
  const ClipGroup group{slash, nullptr, 1, 0};
  ASSERT_TRUE(group.Start(runner));
  Step();
  ExpectPose(kSlash, kSlash);
  // Slash is still on, so this request must be refused, and ending aim after it must leave slash
  // alone. The same request succeeds at the end, once the group has let go of the runner.
  EXPECT_FALSE(runner->StartAnimation(aim, 0, 1, nullptr, false));
  runner->EndAnimation(aim);

  // A delay of 2 s puts the start of the blend at 1.5 s. The checks fall at 1.45 s (still full
  // slash), 1.65 s (head between 15 and 55) and 1.9 s (idle again).
  group.End(runner, 2);
  RunFor(1.45);
  ExpectPose(kSlash, kSlash);
  RunFor(0.2);
  EXPECT_THAT(head(), testing::AllOf(testing::Gt(kIdle + 5), testing::Lt(kSlash - 5)));
  EXPECT_TRUE(group.IsRunningOn(runner));
  RunFor(0.25);
  ExpectPose(kIdle, kIdle);
  EXPECT_FALSE(group.IsRunningOn(runner));
  EXPECT_TRUE(runner->StartAnimation(aim, 0, 1, nullptr, false));
}

TEST_F(PlaybackTest, OutsideAMaskTheBodyFollowsTheAnimator) {
  runner->StartAnimation(slash, 0, 1, upperBody);
  Step();
  ExpectPose(kSlash, kIdle);

  animator->SetBool("Go", true);
  // The transition to Run has duration 0 in the state machine, so a leg angle between 11 and 19
  // must come from a blend outside it. A leg that jumped straight to 20 would fail the next check.
  ASSERT_TRUE(RunUntil([&] { return leg() > kIdle + 1; }, 0.2));
  EXPECT_LT(leg(), kRun - 1);
  RunFor(0.2);
  ExpectPose(kSlash, kRun);

  runner->EndAnimation(slash);
  RunFor(0.15);
  EXPECT_THAT(head(), testing::AllOf(testing::Gt(kRun + 5), testing::Lt(kSlash - 5)));
  EXPECT_NEAR(leg(), kRun, 0.1);
  RunFor(0.3);
  ExpectPose(kRun, kRun);
}

TEST_F(PlaybackTest, OfTwoRequestsInAFrameTheSecondPlaysAfterAShortWait) {
  runner->debugMode = true;
  runner->StartAnimation(slash);
  runner->StartAnimation(aim);
  // Three frames on, the first clip still holds the head; after six the second has it. The later
  // request thus waits a moment instead of being dropped or cutting in at once.
  Step(3);
  EXPECT_NEAR(head(), kSlash, 0.1);
  Step(3);
  EXPECT_NEAR(head(), kAim, 0.1);
  EXPECT_THAT(infoLines(), testing::IsSupersetOf({testing::HasSubstr("From: Slash"), testing::HasSubstr("To: Aim")}));
}

TEST_F(PlaybackTest, ProgressFollowsTheSpeedsOfClipAndAnimator) {
  const Handle<AnimationClip> twoSeconds = Pose("Long", 0, 2).Create();
  struct Case {
    float clipSpeed;
    float animatorSpeed;
    Handle<BodyMask> mask;
    float afterHalfASecond;
  };
  // Progress is half a second times both speeds, over the clip's 2 s: 2 times 0.5 gives 25
  // percent, and a mask halves that to 12.5. A clip speed of 0 counts as 1, hence 25, and 6 brings
  // no more than 2 does, hence 50.
  for (const Case& each : {Case{2, 1, nullptr, 50}, Case{2, 0.5F, nullptr, 25}, Case{2, 0.5F, upperBody, 12.5F},
                           Case{0, 1, nullptr, 25}, Case{6, 1, nullptr, 50}}) {
    animator->speed = each.animatorSpeed;
    runner->StartAnimation(twoSeconds, 0, each.clipSpeed, each.mask);
    Step(31);
    EXPECT_NEAR(runner->GetCurrentAnimationProgress(), each.afterHalfASecond, 0.1) << each.clipSpeed;
  }
  EXPECT_FALSE(runner->RunnerSpeedIsFrozen());
  animator->speed = 0.1F;
  // A clip without length offers nothing to divide the elapsed time by, so its progress must read
  // as exactly 100.
  runner->StartAnimation(Pose("Still", 0, 0).Create());
  Step(2);
  EXPECT_EQ(runner->GetCurrentAnimationProgress(), 100);
  EXPECT_TRUE(runner->RunnerSpeedIsFrozen());
}

TEST_F(PlaybackTest, ANegativeAnimatorSpeedHoldsTheClipStill) {
  animator->speed = -1;
  runner->StartAnimation(aim);
  Step(30);
  EXPECT_GE(runner->GetCurrentAnimationProgress(), 0);
  EXPECT_NEAR(head(), kAim, 0.1);
}

TEST_F(PlaybackTest, AClipEndedWhileItIsHeldBackNeverShows) {
  // At -50 this clip would pull the head far below idle's 10. The least angle over all 40 frames
  // is kept because a brief dip would be over by the last one.
  const Handle<AnimationClip> cut = Pose("Cut", -50).Event(0, "CutStart").Create();
  EventLog& log = Named("Hero").AddComponent<EventLog>();
  runner->StartAnimation(slash);
  Step();
  runner->StartAnimation(cut);
  runner->EndAnimation(cut);
  float least = head();
  for (int frame = 0; frame < 40; ++frame) {
    Step();
    least = std::min(least, head());
  }
  EXPECT_GT(least, kIdle - 1);
  EXPECT_THAT(log.events, testing::IsEmpty());
  EXPECT_FALSE(runner->animationClip);
}

TEST_F(PlaybackTest, TheAnimatorsOwnEventsComeOnceWhileAClipBlendsOut) {
  struct Case {
    std::string name;
    bool masked;
    bool ends;
  };
  float x = 5;
  for (const Case& each :
       {Case{"masked, ended", true, true}, Case{"masked, kept", true, false}, Case{"whole body, ended", false, true}}) {
    EventLog& log = AddWalker(each.name, {x += 2, 0, 0});
    const RunnerHandle own = EntityOf(each.name)->animationRunner();
    // The walk raises its event at 0.5 s of each 1 s round. The log is cleared at about 1.3 s and
    // read at 1.9 s, so just the event at 1.5 s falls in between, and a second one would mean that
    // the walk was heard twice.
    RunFor(0.3);
    own->StartAnimation(slash, 0, 1, each.masked ? upperBody : nullptr);
    RunFor(1);
    log.events.clear();
    if (each.ends) own->EndAnimation(slash);
    RunFor(0.6);
    EXPECT_THAT(log.events, testing::ElementsAre("Step")) << each.name;
  }
}

TEST_F(PlaybackTest, AClipPlayedOnceFiresItsEventsOnceWhetherOrNotItLoops) {
  // In 1.5 s a looping clip of 0.5 s would go round three times and fire three events; played
  // once, it must stop after the first round.
  for (const bool loops : {false, true}) {
    engine::ClipMaker maker(loops ? "CastLoop" : "CastOnce", 0.5F);
    maker.Hold("Head", kSlash).Event(0.02F, "Release");
    if (loops) maker.Loop();
    const Handle<AnimationClip> cast = maker.Create();
    EventLog& log = Named("Hero").AddComponent<EventLog>();
    runner->PlayAnimation(cast);
    RunFor(1.5);
    EXPECT_THAT(log.events, testing::ElementsAre("Release")) << loops;
    ExpectPose(kIdle, kIdle);
    // The log goes before the next round adds its own to the same object.
    log.Destroy();
    RunFor(0.5);
  }
}

TEST_F(PlaybackTest, ProgressIsZeroWhileTheNextClipWaits) {
  runner->StartAnimation(slash);
  RunFor(0.6);
  runner->StartAnimation(aim, 0.5F);
  RunFor(0.4);
  // By now slash has run its full second, yet the figure must be that of the waiting clip. At 0.7
  // s aim is 0.2 s past its delay of 0.5 s, which makes 20 percent of its 1 s.
  EXPECT_EQ(runner->GetCurrentAnimationProgress(), 0);
  RunFor(0.3);
  EXPECT_NEAR(runner->GetCurrentAnimationProgress(), 20, 4);
}

TEST_F(PlaybackTest, AClipEndedOrInterruptedInItsDelayNeverStarts) {
  runner->StartAnimation(slash, 1);
  runner->EndAnimation(slash);
  EXPECT_FALSE(RunUntil([&] { return head() > kIdle + 1; }, 2));
  EXPECT_FALSE(runner->animationClip);

  runner->StartAnimation(slash, 1);
  runner->InterruptCurrentAnimation();
  EXPECT_FALSE(runner->animationClip);
  EXPECT_FALSE(RunUntil([&] { return head() > kIdle + 1; }, 2));

  runner->StartAnimation(slash, 0.5F);
  // An end with a delay of its own does not cancel the waiting start: slash is on at 1 s and gone
  // by 2 s, both counted from here.
  runner->EndAnimation(slash, 2);
  RunFor(1);
  ExpectPose(kSlash, kSlash);
  RunFor(1);
  ExpectPose(kIdle, kIdle);
}

TEST_F(PlaybackTest, AfterDeactivationItIsIdleAndStillFollowsTheAnimator) {
  runner->StartAnimation(slash);
  Step(20);
  Named("Hero").SetActive(false);
  EXPECT_FALSE(runner->StartAnimation(aim));
  Named("Hero").SetActive(true);
  EXPECT_FALSE(runner->animationClip);

  runner->StartAnimation(aim, 0, 1, upperBody);
  animator->SetBool("Go", true);
  RunFor(0.4);
  ExpectPose(kAim, kRun);
}

TEST_F(PlaybackTest, MissingClipsAndAnimatorsAreSkipped) {
  EXPECT_FALSE(runner->StartAnimation(nullptr));
  runner->PlayAnimation(nullptr);
  // A speed of 0 must not leave the clip on for good: it is over within 1.5 s, as at normal speed.
  runner->PlayAnimation(slash, 0, 0);
  EXPECT_TRUE(RunUntil([&] { return !runner->animationClip; }, 1.5));

  // Without an animator the runner reports one problem but still keeps time: slash lasts 1 s, so
  // it runs at 0.5 s and is cleared by 1.1 s.
  auto& lone = Add<Tarq_AnimationsRunner>(CreateAt("Lone", {}), R"({"animationClip": "Slash", "Play": true})");
  EXPECT_THAT(TakeProblems(), testing::ElementsAre(testing::HasSubstr("Animator not found on object")));
  RunFor(0.5);
  EXPECT_TRUE(lone.IsAnimationRunning(slash));
  RunFor(0.6);
  EXPECT_FALSE(lone.animationClip);
}

TEST_F(PlaybackTest, OutsideAMaskTheAnimatorsClipGoesOnFromWhereItWas) {
  // The leg turns 20 degrees a second, so its pitch tells the clip's time: about 10 at 0.5 s, 20
  // at 1 s and 30 at 1.5 s. The whole test stays inside the first 2 s round, where the angle does
  // not jump back.
  engine::ClipMaker("Sway", 2).Loop().Hold("Head", kIdle).Pitch("LeftUpperLeg", 0, 40).Create();
  SceneObject& dancer = AddTarget("Dancer", {5, 0, 0}).object();
  const Animator& swaying =
      engine::MakeHumanoid(dancer, engine::MakeStateMachine(R"({"states": [{"name": "Sway", "clip": "Sway"}]})"));
  EntityOf("Dancer")->ReSetupEntity();
  const RunnerHandle own = EntityOf("Dancer")->animationRunner();
  RunFor(0.5);
  const float before = PitchOf(swaying, "LeftUpperLeg");
  ASSERT_NEAR(before, 10, 1);

  own->StartAnimation(slash, 0, 1, upperBody);
  Step();
  EXPECT_NEAR(PitchOf(swaying, "Head"), kSlash, 0.1);
  EXPECT_NEAR(PitchOf(swaying, "LeftUpperLeg"), before, 1);
  RunFor(0.5);
  EXPECT_NEAR(PitchOf(swaying, "LeftUpperLeg"), before + 10, 1);

  own->EndAnimation(slash);
  RunFor(0.5);
  EXPECT_NEAR(PitchOf(swaying, "Head"), kIdle, 0.1);
  EXPECT_NEAR(PitchOf(swaying, "LeftUpperLeg"), before + 20, 1);
}

}  // namespace
}  // namespace tarq

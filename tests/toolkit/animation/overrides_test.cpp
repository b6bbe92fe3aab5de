/*
 * Checks clips that a runner plays in place of the animator's own, chosen by the name of the clip
 * the animator is in. AimInPlaceOf makes a list with one such override, tests hand it to a runner
 * and then move the animator between states through "Go". ExpectPose compares the head first and
 * the legs second, so an upper-body mask shows as two different values. Time is counted in steps
 * where a blend is caught halfway.
 */
#include <fmt/format.h>

#include <cmath>

#include "runner_test.h"
#include "toolkit/animation/animator_clip_runner_override.h"
#include "toolkit/controller/controller.h"

namespace tarq {
namespace {

class OverridesTest : public RunnerTest {
 protected:
  // Returns a list of one, which tests edit or extend before handing it over. Without a mask the
  // aim takes the whole body, and unless exact is set a name need not match the clip's name in
  // full.
  Tarq_AnimationsRunner::OverrideList AimInPlaceOf(TextList names, Handle<BodyMask> mask = nullptr,
                                                   bool exact = false) const {
    AnimatorClipRunnerOverride made;
    made.animatorClipNamesToOverride = std::move(names);
    made.exactNameRequired = exact;
    made.animationRunnerClip.SetAnimationClip(aim);
    made.animationRunnerMask.SetAvatarMask(std::move(mask));
    return {made};
  }
};

TEST_F(OverridesTest, AMaskedOverrideBlendsInAndStopsWhenTheAnimatorMovesOn) {
  animator->SetBool("Go", true);
  runner->AddAnimatorClipOverrides(AimInPlaceOf({"Run"}, upperBody, true));
  RunFor(0.5);
  // An exact "Run" does not match the state's clip, so the run goes on untouched. The same name
  // without the exact match takes effect below.
  ExpectPose(kRun, kRun);

  runner->AddAnimatorClipOverrides(AimInPlaceOf({"Run"}, upperBody));
  // An empty list must leave the override just added in place.
  runner->AddAnimatorClipOverrides({});
  Step(10);
  // Halfway through the blend after ten steps and complete after twenty, with the legs running all
  // along.
  EXPECT_NEAR(head(), (kRun + kAim) / 2, 4);
  Step(10);
  ExpectPose(kAim, kRun);
  EXPECT_TRUE(runner->IsAnimationClipOverrideRunning());

  animator->SetBool("Go", false);
  Step(2);
  ExpectPose(kIdle, kIdle);
}

TEST_F(OverridesTest, TheAnimatorsOwnEventsComeOnceWhileAMaskedOverrideBlendsIn) {
  EventLog& log = AddWalker("Walker", {5, 0, 0});
  RunFor(0.3);
  EntityOf("Walker")->animationRunner()->AddAnimatorClipOverrides(AimInPlaceOf({"Walk"}, upperBody));
  RunFor(0.6);
  // The walk goes on beneath the masked aim, so its event has to come, but not a second time from
  // the blend.
  EXPECT_THAT(log.events, testing::ElementsAre("Step"));
}

// However the fade of layer 0 meets the walk's event, it fires once.
TEST_F(OverridesTest, TheAnimatorsOwnEventsComeOnceWhenOverridesChangeUnderAMaskedClip) {
  struct Case {
    float at;  // of the walk's play when the overrides change
    bool installedBefore;
  };
  // Walkers from earlier rows stay in the scene, so each new one gets its own place and its own
  // name to be looked up by.
  float x = 5;
  for (const Case& each : {Case{0.40F, false}, Case{0.44F, false}, Case{0.46F, false}, Case{0.44F, true}}) {
    const std::string name = fmt::format("Walker {} {}", each.at, each.installedBefore);
    EventLog& log = AddWalker(name, {x += 2, 0, 0});
    const RunnerHandle own = EntityOf(name)->animationRunner();
    const Handle<Animator> walking = Named(name).GetComponent<Animator>();
    // With the override installed first, the change under the slash is its removal; otherwise it
    // is its arrival.
    if (each.installedBefore) own->AddAnimatorClipOverrides(AimInPlaceOf({"Walk"}, upperBody));
    RunFor(0.3);
    own->StartAnimation(slash, 0, 1, upperBody);
    RunFor(0.3);
    ASSERT_TRUE(RunUntil(
        [&] {
          // normalizedTime keeps growing with each loop of the walk, so its fraction is the place
          // within the current one: 2.45 gives 0.45, which fits the rows at 0.44.
          const float share = std::fmod(walking->currentState().normalizedTime, 1.0F);
          return share > each.at && share < each.at + 0.03F;
        },
        2));
    // Drops the steps taken before the change, so the count covers only what follows it.
    log.events.clear();
    if (each.installedBefore) {
      own->ClearAnimatorClipOverrides();
    } else {
      own->AddAnimatorClipOverrides(AimInPlaceOf({"Walk"}, upperBody));
    }
    RunFor(0.5);
    EXPECT_THAT(log.events, testing::ElementsAre("Step")) << name;
  }
}

// A copy has the settings of its original, not its run.
TEST_F(OverridesTest, ACopyMadeDuringAClipTakesOverridesOfItsOwn) {
  runner->StartAnimation(slash);
  // Far enough into the slash for the copy to be made while it plays.
  Step(5);
  SceneObject& copy = Named("Hero").Instantiate(Vector3{4, 0, 0}, Quaternion());
  Step(2);
  const Handle<Tarq_AnimationsRunner> own = copy.GetComponent<Tarq_AnimationsRunner>();
  own->AddAnimatorClipOverrides(AimInPlaceOf({"Idle"}));
  const Animator& copied = *copy.GetComponent<Animator>();
  // Ten steps reach the middle of the blend. Had the copy taken over the slash, it would start
  // from that pose and not from idle.
  Step(10);
  EXPECT_NEAR(PitchOf(copied, "Head"), (kIdle + kAim) / 2, 4);  // from the animator's clip, which is all it showed
  Step(20);
  EXPECT_NEAR(PitchOf(copied, "Head"), kAim, 0.1);
}

TEST_F(OverridesTest, WhileAKeyIsHeldAStateMustSettleFirst) {
  runner->AddAnimatorClipOverrides(AimInPlaceOf({"Run"}));
  input().SetKey(KeyCode::W, true);
  animator->SetBool("Go", true);
  // After four steps with the key down the new state does not yet count as settled, and after
  // eight it does.
  Step(4);
  EXPECT_FALSE(runner->animationClip);
  Step(4);
  EXPECT_EQ(runner->animationClip, aim);
}

// The keyboard is the player's: a computer fighter's state need not settle while the player holds a key.
TEST_F(OverridesTest, OnlyAFighterThatReadsThePlayersInputWaitsForItsStateToSettleWhileAKeyIsHeld) {
  input().SetKey(KeyCode::W, true);
  float x = 0;
  struct Row {
    const char* name;
    bool computer;
    bool controllerOff;  // under a stun, say
  };
  for (const Row row : {Row{"Player", false, false}, Row{"Computer", true, false}, Row{"Stunned", true, true}}) {
    SCOPED_TRACE(row.name);
    const bool computer = row.computer;
    const std::string name = row.name;
    SceneObject& fighter = AddFighter(name, {x += 3, 0, 0}, computer ? R"({"enableAI": true})" : "{}").object();
    Animator& own = engine::MakeHumanoid(fighter, animator->stateMachine);
    // Runs after the animator is added and before the runner is fetched from the entity.
    EntityOf(name)->ReSetupEntity();
    const RunnerHandle ownRunner = EntityOf(name)->animationRunner();
    Settle();
    // A computer fighter with its controller off must still count as one, and not fall back to the
    // player's rule.
    if (row.controllerOff) fighter.GetComponent<Tarq_Controller>()->SetEnabled(false);
    ownRunner->AddAnimatorClipOverrides(AimInPlaceOf({"Run"}));
    own.SetBool("Go", true);
    Step(4);
    // After four steps a computer fighter already plays the aim and the player's does not; after
    // eight both do.
    EXPECT_EQ(ownRunner->animationClip == aim, computer);
    Step(4);
    EXPECT_EQ(ownRunner->animationClip, aim);
  }
}

TEST_F(OverridesTest, AnotherClipPlaysOverItAndHandsBackWithTheLegsStillFollowing) {
  // Names both states, so the aim is wanted before and after the switch to Run.
  runner->AddAnimatorClipOverrides(AimInPlaceOf({"Idle", "Run"}, upperBody));
  // First a slash on the upper body only, then one on the whole body, where the legs also have to
  // be handed back.
  for (const Handle<BodyMask>& mask : {upperBody, Handle<BodyMask>()}) {
    animator->SetBool("Go", false);
    RunFor(0.5);
    runner->PlayAnimation(slash, 0, 1, 0, mask);
    RunFor(0.5);
    ExpectPose(kSlash, mask ? kIdle : kSlash);
    // RunUntil has to fail: at no time in that second may the head sink more than 1 below the
    // slash, as it would if the idle pose showed through between the two clips.
    EXPECT_FALSE(RunUntil([&] { return head() < kSlash - 1; }, 1));
    EXPECT_TRUE(runner->IsAnimationRunning(aim));

    animator->SetBool("Go", true);
    RunFor(0.3);
    ExpectPose(kAim, kRun);
  }
}

TEST_F(OverridesTest, AQuickStartSkipsTheBlend) {
  runner->StartAnimation(slash);
  // Added while the slash plays, so it takes over only when the slash is interrupted.
  runner->AddAnimatorClipOverrides(AimInPlaceOf({"Idle"}));
  RunFor(0.5);
  runner->InterruptCurrentAnimation(true);
  // One step is enough for the full aim, where the usual blend takes about twenty.
  Step();
  ExpectPose(kAim, kAim);
}

TEST_F(OverridesTest, AQuickStartThatFoundNoOverrideDoesNotCutALaterClipOff) {
  runner->StartAnimation(slash);
  runner->AddAnimatorClipOverrides(AimInPlaceOf({"Run"}));
  RunFor(0.5);
  // Asks for a quick start, but the animator is in Idle and the list only covers Run, so there is
  // nothing to start.
  runner->InterruptCurrentAnimation(true);
  Step();
  runner->StartAnimation(slash);
  // Now an override does match. If the earlier request were still pending, it would replace the
  // slash that began since.
  animator->SetBool("Go", true);
  RunFor(0.5);
  ExpectPose(kSlash, kSlash);
}

TEST_F(OverridesTest, ANewListEndsTheClipOfTheOldOne) {
  runner->AddAnimatorClipOverrides(AimInPlaceOf({"Idle"}));
  RunFor(0.5);
  auto next = AimInPlaceOf({"Run"});
  next[0].animationRunnerClip.SetAnimationClip(slash);
  runner->AddAnimatorClipOverrides(next);
  Step(2);
  // The new list has nothing for Idle, so the aim must go and the animator's own pose return
  // within two steps.
  ExpectPose(kIdle, kIdle);
}

TEST_F(OverridesTest, RunnersGivenOneListAreClearedOneByOne) {
  Animator& second = engine::MakeHumanoid(CreateAt("Second", {}), animator->stateMachine);
  auto& other = second.object().AddComponent<Tarq_AnimationsRunner>();
  const auto list = AimInPlaceOf({"Idle"});
  runner->AddAnimatorClipOverrides(list);
  // Both runners get the same list object, so whatever a runner keeps about its playing override
  // must not be shared through it.
  other.AddAnimatorClipOverrides(list);
  RunFor(0.5);

  runner->ClearAnimatorClipOverrides();
  Step(2);
  EXPECT_NEAR(head(), kIdle, 0.1);
  EXPECT_NEAR(PitchOf(second, "Head"), kAim, 0.1);
  other.ClearAnimatorClipOverrides();
  Step(2);
  EXPECT_NEAR(PitchOf(second, "Head"), kIdle, 0.1);
}

TEST_F(OverridesTest, AnOverridePlaysAtItsOwnSpeedAfterItsOwnDelay) {
  auto list = AimInPlaceOf({"Idle"});
  list[0].animationRunnerClipSpeed = 0.5F;
  list[0].animationRunnerClipDelay = 0.3F;
  runner->AddAnimatorClipOverrides(list);
  RunFor(0.25);
  ExpectPose(kIdle, kIdle);
  // The delay of 0.3 is not over yet, so the progress is still 0.
  EXPECT_EQ(runner->GetCurrentAnimationProgress(), 0);
  RunFor(0.5);
  ExpectPose(kAim, kAim);
  // Of the 0.75 seconds so far 0.3 were delay. The other 0.45 at half speed make 0.225 of a
  // one-second clip, which is 22.5 percent.
  EXPECT_NEAR(runner->GetCurrentAnimationProgress(), 22.5, 3);
}

TEST_F(OverridesTest, WhenTheAnimatorMovesToAnotherOverriddenClipItsOverrideTakesOver) {
  auto list = AimInPlaceOf({"Idle"});
  list.push_back(AimInPlaceOf({"Run"})[0]);
  list[1].animationRunnerClip.SetAnimationClip(slash);
  runner->AddAnimatorClipOverrides(list);
  RunFor(0.5);
  ExpectPose(kAim, kAim);
  // There and back, so that either override has to take over from the other.
  for (const bool go : {true, false}) {
    animator->SetBool("Go", go);
    RunFor(0.5);
    EXPECT_EQ(runner->animationClip, go ? slash : aim);
    ExpectPose(go ? kSlash : kAim, go ? kSlash : kAim);
  }
}

}  // namespace
}  // namespace tarq

/*
 * Checks which flinch a struck humanoid plays, what holds it back and how long it lasts. The
 * fixture builds one fighter with three clips of length 1. Each test fills the state's
 * HitAnimations through Use, then starts a flinch directly on the state manager or by sending an
 * AbilityHit through the entity. The outcome is read from the runner's current clip and from the
 * animator parameter Hurt, so both ways of playing a flinch are covered.
 */
#include <set>

#include "support/animation_fixture.h"
#include "support/toolkit/toolkit_test.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/animation/animations_runner.h"
#include "toolkit/animation/ik_controller.h"
#include "toolkit/controller/controller.h"
#include "toolkit/state/state_manager.h"

namespace tarq {
namespace {

using testing::ElementsAre;

class HitAnimationsTest : public ToolkitTest {
 protected:
  // The members below are initialised before this body runs, so the fighter and its animator
  // already exist here. The animator was added to a finished fighter, which is why the entity is
  // set up again.
  HitAnimationsTest() {
    AddGround();
    for (const char* name : {"Left", "Right", "Tumble"}) engine::ClipMaker(name, 1).Hold("Spine", 30).Create();
    entity->ReSetupEntity();
    Settle();
  }

  // Takes the inside of a JSON array, one object or several joined by commas, and replaces what an
  // earlier call put there.
  void Use(const std::string& hitAnimations) {
    state.HitAnimations.clear();
    Configure(state, R"({"HitAnimations": [)" + hitAnimations + "]}");
  }
  /// The clip that the runner has been given, which it then forgets.
  std::string TakeClip() const {
    const RunnerHandle runner = entity->animationRunner();
    std::string name = runner->animationClip ? runner->animationClip->name() : "none";
    // Without this the clip of one hit would still be there when the next hit is read.
    runner->InterruptCurrentAnimation();
    return name;
  }
  // The set drops repeats and sorts, so expectations list names alphabetically. Were two clips
  // equally likely, thirty hits would miss one of them with a chance of 2 * 0.5^30, about two in a
  // billion.
  std::set<std::string> ClipsOfManyHits(bool preferAir = false) {
    std::set<std::string> names;
    for (int hit = 0; hit < 30; ++hit) {
      state.ActivateHitAnimation(preferAir);
      names.insert(TakeClip());
    }
    return names;
  }

  // Declaration order matters: the state is looked up on the fighter, the animator is put on the
  // state's object and the entity is found from the state.
  Tarq_Controller& controller = AddFighter("Hero");
  Tarq_StateManager& state = ComponentOf<Tarq_StateManager>("Hero");
  Animator& animator = MakeHumanoid(
      state.object(), engine::MakeStateMachine(R"({"parameters": [{"name": "Hurt"}], "states": [{"name": "Idle"}]})"));
  EntityPtr entity = EntityOf(state);
};

TEST_F(HitAnimationsTest, ARandomOneIsPickedByDiceAmongThoseThatFit) {
  const std::string never = R"({"hitAnimationRunnerClips": ["Left", "Right"], "hitAnimationProbabilityMaxValue": -1})";
  const std::string aerial = R"({"hitAnimationRunnerClips": ["Right"], "hitAnimationAirRunnerClips": ["Tumble"]})";
  const std::string plain = R"({"hitAnimationRunnerClips": ["Left"]})";

  Use(never);
  EXPECT_THAT(ClipsOfManyHits(), ElementsAre("Left", "Right")) << "a lone one needs no roll";
  // With two candidates the dice are rolled, and a maximum of -1 lets neither pass. Alone, the
  // same entry was played above.
  Use(never + "," + never);
  EXPECT_THAT(ClipsOfManyHits(), ElementsAre("none"));

  // Without randomising, the first entry that fits is played. When air is preferred the plain one
  // does not fit, as it has no air clips, so the second gets its turn.
  Use(plain + "," + aerial);
  EXPECT_THAT(ClipsOfManyHits(), ElementsAre("Left"));
  EXPECT_THAT(ClipsOfManyHits(true), ElementsAre("Tumble"));
  state.randomizeHitAnimations = true;
  EXPECT_THAT(ClipsOfManyHits(), ElementsAre("Left", "Right"));
  // Three units above the ground the entity counts as airborne although preferAir is false, so
  // just the entry with air clips is left.
  state.object().SetPosition({0, 3, 0});
  EXPECT_THAT(ClipsOfManyHits(), ElementsAre("Tumble"));
}

TEST_F(HitAnimationsTest, AHitPlaysItsOwnClipANamedAnimationOrARandomOne) {
  // The spaces around the name are deliberate: "Big" must still find it. As this entry answers to
  // effects only, a random pick can yield nothing but Left.
  Use(R"({"hitAnimationName": " Big ", "hitAnimationActivateFromEffectOnly": true, "hitAnimationRunnerClips": ["Right"]},
         {"hitAnimationRunnerClips": ["Left"]})");
  AbilityHit hit;
  hit.ability = MakeAbility("Blow", 1);
  const auto clipOfHit = [&] {
    entity->AddEffectsToEntity(hit);
    Step(2);
    return TakeClip();
  };
  EXPECT_EQ(clipOfHit(), "none");
  hit.activateAnimationFromHit = true;
  EXPECT_EQ(clipOfHit(), "Left");
  hit.specificAnimationToActivate = "Big";
  EXPECT_EQ(clipOfHit(), "Right");
  // A name that matches no entry falls back to the random pick.
  hit.specificAnimationToActivate = "Unknown";
  EXPECT_EQ(clipOfHit(), "Left");
  // The unknown name is still set on the hit, so this also shows that the hit's own clip comes
  // before any name.
  hit.activateAnimationFromHitClip = engine::ClipMaker("Own", 1).Hold("Spine", 9).Create();
  EXPECT_EQ(clipOfHit(), "Own");
}

TEST_F(HitAnimationsTest, AnAttackingEntityDoesNotFlinch) {
  Use(R"({"hitAnimationRunnerClips": ["Left"]})");
  const AbilityPtr swing = MakeAbility("Swing", 1);
  // An ability in this list is enough to hold the flinch back; interrupting the activation below
  // lifts that.
  controller.AddToActivatingAbilities(swing);
  state.ActivateRandomHitAnimationEffect();
  EXPECT_EQ(TakeClip(), "none");

  controller.InterruptAbilityActivation(false);
  state.ActivateRandomHitAnimationEffect();
  EXPECT_EQ(TakeClip(), "Left");
}

// A flinch that comes after the fall, from a hit that felled the entity or landed just before, or from an effect that
// still runs, would cut the fall short, which would then start again from the top.
TEST_F(HitAnimationsTest, TheFallenDoNotFlinch) {
  engine::ClipMaker("Fall", 2).Hold("Spine", 80).Create();
  Use(R"({"hitAnimationRunnerClips": ["Left"], "hitAnimationAnimatorParameter": "Hurt",
          "hitAnimationAnimatorOnValue": "1", "hitAnimationAnimatorOffValue": "0"})");
  // The duration and the disable delay of 5 keep the fall running and the entity switched on
  // throughout the checks, which end about half a second in.
  Configure(state, R"({"zeroHealthAnimationRunnerClip": "Fall", "zeroHealthAnimationRunnerClipDuration": 5,
                      "disableDelay": 5})");
  AbilityHit blow;
  blow.ability = MakeAbility("Blow", 1, 600);
  blow.effects = blow.ability->effects;
  blow.originator = EntityOf(AddFighter("Foe", {0, 0, 5}));
  blow.objectHit = state.object();
  blow.activateAnimationFromHit = true;
  // At 0.2 seconds the entity has fallen but its flinch is still due; at 0.5 the flinch's time has
  // passed.
  blow.activateAnimationFromHitDelay = 0.3F;
  entity->AddEffectsToEntity(blow);
  RunFor(0.2);
  ASSERT_TRUE(state.entityZeroHealthReached);

  const RunnerHandle runner = entity->animationRunner();
  const auto stillFalling = [&] {
    // Progress above zero rules out a fall that has just started again from the top.
    return runner->animationClip && runner->animationClip->name() == "Fall" &&
           runner->GetCurrentAnimationProgress() > 0 && animator.GetFloat("Hurt") == 0;
  };
  RunFor(0.3);
  EXPECT_TRUE(stillFalling()) << "the blow's own flinch";
  state.ActivateRandomHitAnimationEffect();
  state.ActivateHitAnimationEffect("");
  Step();
  EXPECT_TRUE(stillFalling()) << "an effect's";
}

// Each flinch lasts its own time: the end of an earlier one must not cut short a later one of the same clip or
// parameter.
TEST_F(HitAnimationsTest, AFlinchLastsItsTimeThoughAnEarlierOneEndsMeanwhile) {
  Use(R"({"hitAnimationRunnerClips": ["Left"], "hitAnimationAnimatorParameter": "Hurt",
          "hitAnimationAnimatorOnValue": "1", "hitAnimationAnimatorOffValue": "0", "hitAnimationAnimatorDuration": 1})");
  const RunnerHandle runner = entity->animationRunner();
  // The first flinch would end at 1.0 and the second, begun at 0.6, at 1.6. The checks at 1.2 and
  // 1.8 lie just after each of these ends.
  state.ActivateHitAnimation(false);
  RunFor(0.6);
  state.ActivateHitAnimation(false);
  RunFor(0.6);
  EXPECT_TRUE(runner->IsAnimationRunning(runner->animationClip));
  EXPECT_EQ(runner->animationClip ? runner->animationClip->name() : "none", "Left");
  EXPECT_EQ(animator.GetFloat("Hurt"), 1);
  RunFor(0.6);
  EXPECT_FALSE(runner->animationClip);
  EXPECT_EQ(animator.GetFloat("Hurt"), 0);
}

// Hit animations may share one parameter, each with a value of its own, or one clip: the end of an earlier flinch must
// not cut short a later one of another.
TEST_F(HitAnimationsTest, AFlinchLastsItsTimeThoughAnEarlierOneOfAnotherOnTheSameParameterOrClipEndsMeanwhile) {
  Use(R"({"hitAnimationName": "Jab", "hitAnimationRunnerClips": ["Left"], "hitAnimationAnimatorParameter": "Hurt",
          "hitAnimationAnimatorOnValue": "1", "hitAnimationAnimatorOffValue": "0", "hitAnimationAnimatorDuration": 1},
         {"hitAnimationName": "Hook", "hitAnimationRunnerClips": ["Left"], "hitAnimationAnimatorParameter": "Hurt",
          "hitAnimationAnimatorOnValue": "2", "hitAnimationAnimatorOffValue": "0", "hitAnimationAnimatorDuration": 1})");
  const RunnerHandle runner = entity->animationRunner();
  state.ActivateHitAnimation("Jab", false, false);
  RunFor(0.6);
  state.ActivateHitAnimation("Hook", false, false);
  RunFor(0.6);
  // The value 2 belongs to Hook. Jab's end at 1.0 would have written the shared off value 0 by
  // now, at 1.2.
  EXPECT_EQ(animator.GetFloat("Hurt"), 2);
  EXPECT_EQ(runner->animationClip ? runner->animationClip->name() : "none", "Left");
  RunFor(0.6);
  EXPECT_EQ(animator.GetFloat("Hurt"), 0);
  EXPECT_FALSE(runner->animationClip);
}

TEST_F(HitAnimationsTest, AHitStopDoesNotCountTowardsItsDurationAndHandIkReturnsAfterIt) {
  Use(R"({"hitAnimationAnimatorParameter": "Hurt", "hitAnimationAnimatorOnValue": "1",
          "hitAnimationAnimatorOffValue": "0", "hitAnimationAnimatorDuration": 1})");
  state.ActivateHitAnimation(false);
  // Two seconds at speed 0 are twice the flinch's duration, yet use up none of it: it is still on
  // after 0.7 seconds of normal speed and off after 1.1.
  animator.speed = 0;
  RunFor(2);
  animator.speed = 1;
  RunFor(0.7);
  EXPECT_EQ(animator.GetFloat("Hurt"), 1);
  RunFor(0.4);
  EXPECT_EQ(animator.GetFloat("Hurt"), 0);
  // Hand IK comes back later than the parameter's reset, within the next half second.
  EXPECT_FALSE(entity->ikController()->enableIK);
  RunFor(0.5);
  EXPECT_TRUE(entity->ikController()->enableIK);
}

TEST_F(HitAnimationsTest, HandIkReturnsWhenNoClipCouldBePlayed) {
  // On the ground an entry with air clips alone has nothing to play, but hand IK must not stay off
  // because of that.
  Use(R"({"hitAnimationAirRunnerClips": ["Tumble"]})");
  state.ActivateHitAnimation(false);
  EXPECT_EQ(TakeClip(), "none");
  RunFor(0.5);
  EXPECT_TRUE(entity->ikController()->enableIK);
}

}  // namespace
}  // namespace tarq

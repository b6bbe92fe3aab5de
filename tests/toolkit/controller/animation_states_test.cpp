/*
 * Checks how a controller state starts and ends its animation, either as a clip on the entity's
 * animation runner or as a parameter on an Animator. Each test configures the state in JSON, gives
 * the hero a humanoid body, then calls the start and end functions directly and reads the runner's
 * clip and progress or the Animator's values.
 */
#include "hero_test.h"
#include "toolkit/animation/animations_runner.h"

namespace tarq {
namespace {

using State = ControllerAnimationState;

class ControllerAnimationStates : public HeroTest {
 public:
  ControllerAnimationStates() { MakeClips(); }

  static void MakeClips() {
    engine::ClipMaker("Walk", 2).Loop().Pitch("Head", 0, 40).Create();
    engine::ClipMaker("ArmedWalk", 2).Loop().Hold("Head", -30).Create();
  }

  RunnerHandle runner() const { return hero->meEntity->animationRunner(); }
  // Reports "nothing" when the runner holds no clip, so the tests can compare names without
  // checking for an empty handle.
  std::string playing() const { return runner()->animationClip ? runner()->animationClip->name() : "nothing"; }
};

TEST_F(ControllerAnimationStates, ANavigationClipRunsOnWhileTheCrosshairsStartsOver) {
  AddHero(R"({"wanderAnimationRunnerClip": "Walk", "crossHairOverrideAnimationRunnerClip": "Walk"})");
  GiveHeroASkeleton();
  hero->StartAnimationRunner(State::AINavWander, runner());
  RunFor(1);
  // Walk lasts 2 seconds, so 1 second is 50 percent. The repeated start must not rewind it: 0.2
  // seconds later it stands near 60, where a restart would show 10.
  hero->StartAnimationRunner(State::AINavWander, runner());
  RunFor(0.2);
  EXPECT_GT(runner()->GetCurrentAnimationProgress(), 50);

  hero->StartAnimationRunner(State::CrossHairOverride, runner());
  RunFor(0.2);
  // The crosshair state does rewind the same clip: 0.2 of 2 seconds is 10 percent, below the limit
  // of 20.
  EXPECT_LT(runner()->GetCurrentAnimationProgress(), 20);
}

TEST_F(ControllerAnimationStates, TheWeaponsClipStandsInOutsideTheIdleStance) {
  AddHero(R"({"toDestinationAnimationRunnerClip": "Walk",
              "toDestinationAnimationRunnerEnableWeaponAnimationOverrides": true,
              "Weapons": [{"useWeaponAnimatorOverrides": true, "weaponAnimatorClipRunnerOverrides": [
                  {"animatorClipNamesToOverride": ["Walk"], "animationRunnerClip": "ArmedWalk"}]}]})");
  GiveHeroASkeleton();
  hero->StartAnimationRunner(State::AINavMoveToDestination, runner());
  EXPECT_EQ(playing(), "ArmedWalk");
  // Ending names the state, not the clip, yet has to stop the weapon's ArmedWalk. The second that
  // follows gives the clip time to go.
  hero->EndAnimationRunner(State::AINavMoveToDestination, runner(), 0);
  RunFor(1);
  EXPECT_EQ(playing(), "nothing");

  // In the idle stance the weapon's override is left out and the configured Walk plays.
  hero->inIdleMode = true;
  hero->StartAnimationRunner(State::AINavMoveToDestination, runner());
  EXPECT_EQ(playing(), "Walk");
}

TEST_F(ControllerAnimationStates, AStateEndsTheClipItStartedWhateverChangedSince) {
  // Each change alters which clip the state would choose if it were asked again. Ending must
  // therefore stop the clip that was started: with the stance taken meanwhile, a fresh choice
  // would give Walk while ArmedWalk is still playing.
  const struct {
    const char* name;
    bool idleAtTheStart;
    std::function<void(Tarq_Controller&)> change;
  } cases[] = {
      {"the idle stance taken", false, [](Tarq_Controller& hero) { hero.inIdleMode = true; }},
      {"the idle stance left", true, [](Tarq_Controller& hero) { hero.inIdleMode = false; }},
      {"the weapon put away", false,
       [](Tarq_Controller& hero) { hero.Weapons[0]->useWeaponAnimatorOverrides = false; }},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    // Restart comes before the clips and the hero are made again, so that each case begins from
    // its own setup.
    Restart();
    MakeClips();
    AddHero(R"({"toDestinationAnimationRunnerClip": "Walk",
                "toDestinationAnimationRunnerEnableWeaponAnimationOverrides": true,
                "Weapons": [{"useWeaponAnimatorOverrides": true, "weaponAnimatorClipRunnerOverrides": [
                    {"animatorClipNamesToOverride": ["Walk"], "animationRunnerClip": "ArmedWalk"}]}]})");
    GiveHeroASkeleton();
    hero->inIdleMode = row.idleAtTheStart;
    hero->StartAnimationRunner(State::AINavMoveToDestination, runner());
    ASSERT_EQ(playing(), row.idleAtTheStart ? "Walk" : "ArmedWalk");
    row.change(*hero);
    hero->EndAnimationRunner(State::AINavMoveToDestination, runner(), 0);
    RunFor(1);
    EXPECT_EQ(playing(), "nothing");
  }
}

TEST_F(ControllerAnimationStates, AWeaponsClipComesWithItsOwnMaskDelayAndSpeed) {
  engine::MakeBodyMask("Upper", {engine::BodyPart::Head});
  AddHero(R"({"toDestinationAnimationRunnerClip": "Walk",
              "toDestinationAnimationRunnerEnableWeaponAnimationOverrides": true,
              "Weapons": [{"useWeaponAnimatorOverrides": true, "weaponAnimatorClipRunnerOverrides": [
                  {"animatorClipNamesToOverride": ["Walk"], "animationRunnerClip": "ArmedWalk",
                   "animationRunnerMask": "Upper", "animationRunnerClipDelay": 0.5,
                   "animationRunnerClipSpeed": 2}]}]})");
  GiveHeroASkeleton();
  hero->StartAnimationRunner(State::AINavMoveToDestination, runner());
  EXPECT_EQ(playing(), "ArmedWalk");
  ASSERT_TRUE(runner()->avatarMask);
  EXPECT_EQ(runner()->avatarMask->name(), "Upper");
  RunFor(0.4);
  // At 0.4 seconds the delay of 0.5 still holds the clip at its start.
  EXPECT_EQ(runner()->GetCurrentAnimationProgress(), 0);
  RunFor(0.6);
  // At 1 second, 0.5 seconds have played at double speed. That is 1 second of a 2-second clip, or
  // 50 percent.
  EXPECT_NEAR(runner()->GetCurrentAnimationProgress(), 50, 3);
}

TEST_F(ControllerAnimationStates, FallingStartsOnlyInTheAir) {
  AddHero(R"({"aiFallAnimationRunnerClip": "Walk", "aiFallAnimatorParameter": "Pace", "aiFallAnimatorOnValue": "2.5",
              "aiFallAnimatorOffValue": "1"})");
  Animator& animator = GiveHeroASkeleton();
  // Tries both the parameter and the clip, so one call shows whether the state started in either
  // form.
  const auto fall = [&] {
    hero->StartAnimation(State::AINavFalling, animator);
    hero->StartAnimationRunner(State::AINavFalling, runner());
    return std::pair(animator.GetFloat("Pace"), playing());
  };
  EXPECT_THAT(fall(), testing::Pair(0, "nothing"));
  // On the ground the start is refused and Pace stays 0. Raised to a height of 10, the same calls
  // set 2.5 and play Walk, and ending writes the off value of 1.
  hero->object().SetPosition({0, 10, 0});
  EXPECT_THAT(fall(), testing::Pair(2.5F, "Walk"));
  hero->EndAnimation(State::AINavFalling, animator);
  EXPECT_EQ(animator.GetFloat("Pace"), 1);
}

TEST_F(ControllerAnimationStates, ABoolInAnyCaseIsTakenButCalledOutAndATriggerHasNoEnd) {
  AddHero(R"({"enableDiagnosticLogging": true,
              "wanderAnimatorParameter": "Pose", "wanderAnimatorParameterType": "Bool",
              "wanderAnimatorOnValue": "true", "wanderAnimatorOffValue": "False",
              "moveBackAnimatorParameter": "Cue", "moveBackAnimatorParameterType": "Trigger"})");
  Animator& animator = engine::MakeHumanoid(hero->object(), engine::MakeStateMachine(R"({
      "parameters": [{"name": "Pose", "kind": "Bool"}, {"name": "Cue", "kind": "Trigger"}],
      "states": [{"name": "Stand"}]})"));
  // The on value "true" is not spelled "True": it still sets the parameter, but the mismatch is
  // logged.
  hero->StartAnimation(State::AINavWander, animator);
  EXPECT_TRUE(animator.GetBool("Pose"));
  ASSERT_FALSE(hero->diagnosticLog.empty());
  EXPECT_THAT(
      hero->diagnosticLog.back(),
      testing::EndsWith("Animation unable to start for Boolean type - Make sure on and off are True/False values"));
  // The count is kept to show that ending with the properly spelled "False" adds no log entry.
  const std::size_t entries = hero->diagnosticLog.size();
  hero->EndAnimation(State::AINavWander, animator);
  EXPECT_FALSE(animator.GetBool("Pose"));
  EXPECT_EQ(hero->diagnosticLog.size(), entries);

  // Ending a trigger state must not fire the trigger; starting it does.
  hero->EndAnimation(State::AINavMoveBack, animator);
  EXPECT_FALSE(animator.GetBool("Cue"));
  hero->StartAnimation(State::AINavMoveBack, animator);
  EXPECT_TRUE(animator.GetBool("Cue"));
}

}  // namespace
}  // namespace tarq

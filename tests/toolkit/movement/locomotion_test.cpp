/*
 * Checks how the hero gets up to speed, walks, sprints and stops on the ground, and how slows,
 * stops and gravity changes are undone. The stick and keys go in through Steer, Press and input(),
 * and the results are read as speed, velocity, animator values and the entity's isMoving().
 * Several tests carry state from one step or loop round to the next, such as a latched sprint or a
 * walk, so the order of their cases is part of the test. Others switch the component or the whole
 * object off halfway through a delay or an effect.
 */
#include <cfloat>
#include <vector>
#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"

#include "movement_test.h"
#include "toolkit/entity/utilities.h"

namespace tarq {
namespace {

using LocomotionTest = MovementTest;

TEST_F(LocomotionTest, ItRampsUpToARunAlongTheCamerasAxes) {
  view.SetEulerAngles({20, 90, 0});
  Steer(1, 1);
  // The first frame has a sixth of the full speed, 5 / 6, and the ramp ends at 5.
  EXPECT_NEAR(Speed(), 5.0 / 6, 0.01);
  RunFor(1.2);
  // With the camera turned by 90 degrees its forward is +x and its right is -z, so a push of (1,
  // 1) goes along (1, 0, -1). The diagonal is no faster than a straight push, and the camera's
  // pitch of 20 adds no height.
  EXPECT_THAT(Velocity(), IsNear(Vector3(1, 0, -1).Normalized() * 5, 0.01F));
  EXPECT_THAT(hero.forward(), IsNear(Vector3(1, 0, -1).Normalized()));
  EXPECT_NEAR(animator->GetFloat("Move"), 25, 0.01);
  EXPECT_TRUE(EntityOf("Hero")->isMoving());
  EXPECT_FALSE(animator->GetBool("MoveAccelerated"));
  RunFor(2.5);
  EXPECT_TRUE(animator->GetBool("MoveAccelerated"));

  Steer(0, 0);
  EXPECT_NEAR(Speed(), 0, 1e-3);
  EXPECT_FALSE(EntityOf("Hero")->isMoving());
  // A stop forgets the ramp: half a push starts again at a sixth of 2.5, which is 5 / 12.
  Steer(0.5F, 0);
  EXPECT_NEAR(Speed(), 5.0 / 12, 0.01);
}

TEST_F(LocomotionTest, EachPressOfTheWalkKeyTogglesHalfSpeed) {
  Steer(0, 1);
  for (const float expected : {2.5F, 5.0F, 2.5F}) {
    input().SetKey(KeyCode::Comma, true);
    // The key is held for several frames and must still toggle once.
    Step(4);
    input().SetKey(KeyCode::Comma, false);
    RunFor(1.5);
    EXPECT_NEAR(Speed(), expected, 0.01);
    EXPECT_EQ(animator->GetBool("Walking"), expected < 5);
  }
  // The walk is toggled on at this point, but outside the idle stance the option overrides it.
  movement->walkInIdleOnly = true;
  EXPECT_NEAR(Speed(), 5, 0.01);
}

TEST_F(LocomotionTest, ALightPushFromAStandWalksUntilItIsNearlyFull) {
  // The rounds follow on from one another without a stop. 0.17 starts a walk, 0.85 keeps it, 0.95
  // breaks into a run, and the same 0.17 then stays a run: 0.17 * 5 = 0.85 instead of 0.425.
  for (const auto& [push, walks] : {std::pair(0.17F, true), {0.85F, true}, {0.95F, false}, {0.17F, false}}) {
    Steer(0, push);
    RunFor(1.2);
    EXPECT_NEAR(Speed(), push * (walks ? 2.5 : 5), 0.01) << push;
  }
}

TEST_F(LocomotionTest, ASprintLatchesAndSurvivesOnlyAShortStop) {
  Steer(0, 1);
  Press("Sprint");
  RunFor(0.5);
  EXPECT_NEAR(Speed(), 7, 0.01);
  EXPECT_EQ(animator->GetFloat("Move"), 1000);
  // After 0.1 s without a push the sprint is still there at its full 7; after 0.3 s it is lost and
  // the run ramps up from its first sixth.
  for (const auto& [stop, speed] : {std::pair(0.1, 7.0), {0.3, 5.0 / 6}}) {
    Steer(0, 0);
    RunFor(stop);
    Steer(0, 1);
    EXPECT_NEAR(Speed(), speed, 0.01);
  }
  // With a target locked, holding the sprint button does not give a sprint.
  movement->LockOnTarget(CreateAt("Target", {0, 0, 50}));
  input().SetButton("Sprint", true);
  EXPECT_LT(Speed(), 5);
}

TEST_F(LocomotionTest, AnAbilityHoldsBackTheSprintAndTheAcceleratedRunForAWhile) {
  Steer(0, 1);
  RunFor(4);
  ASSERT_TRUE(animator->GetBool("MoveAccelerated"));

  controller->timeOfLastAbilityActivation = Time::now();
  input().SetKey(KeyCode::LeftShift, true);
  // The hold-back ends between 1.4 and 1.6 s after the ability. The key is down all the while, so
  // the sprint starts by itself then.
  RunFor(1.4);
  EXPECT_NEAR(Speed(), 5, 0.01);
  EXPECT_FALSE(animator->GetBool("MoveAccelerated"));
  RunFor(0.2);
  EXPECT_NEAR(Speed(), 7, 0.01);
  input().SetKey(KeyCode::LeftShift, false);
  // Long enough a stop to end the sprint and the accelerated run, so the count below starts
  // afresh.
  Steer(0, 0);
  RunFor(0.5);

  // Counted again from the end of the calm after the ability.
  controller->timeOfLastAbilityActivation = Time::now();
  Steer(0, 1);
  RunFor(3.9);
  EXPECT_FALSE(animator->GetBool("MoveAccelerated"));
  RunFor(0.2);
  EXPECT_TRUE(animator->GetBool("MoveAccelerated"));
}

TEST_F(LocomotionTest, TheSprintKeyAloneDoesNotSprint) {
  Configure(*movement, R"({"animateIntoSprint": true, "animateIntoSprintClip": "Stunt"})");
  input().SetKey(KeyCode::LeftShift, true);
  RunFor(0.5);
  EXPECT_EQ(RunnerClip(), "");
  Steer(0, 1);
  // The sprint has its full speed in the first frame, where a run would begin at 5 / 6.
  EXPECT_NEAR(Speed(), 7, 0.01);
  EXPECT_EQ(RunnerClip(), "Stunt");
}

TEST_F(LocomotionTest, OnlyTheIdleStanceWalksFromALightPushWhenSoSet) {
  movement->walkInIdleOnly = true;
  for (const bool idle : {false, true}) {
    controller->inIdleMode = idle;
    // A light push is judged from a stand, so each round stops first; otherwise the run of the
    // first round would carry over into the second.
    Steer(0, 0);
    Step();
    Steer(0, 0.17F);
    RunFor(1.2);
    EXPECT_NEAR(Speed(), 0.17 * (idle ? 2.5 : 5), 0.01) << idle;
  }
}

TEST_F(LocomotionTest, WithoutACharacterControllerItStillTurnsAndAnimatesButStaysPut) {
  hero.GetComponent<engine::CharacterController>()->SetEnabled(false);
  const Vector3 start = hero.position();
  Steer(1, 0);
  RunFor(1);
  EXPECT_THAT(hero.position(), IsNear(start));
  EXPECT_THAT(hero.forward(), IsNear(Vector3::Right()));
  EXPECT_GT(animator->GetFloat("Move"), 1);
}

TEST_F(LocomotionTest, ASprintShowsItsClipsAndGraphic) {
  // The template has to exist before the configuration refers to it by name.
  SceneObject::CreateTemplate("Gust");
  Configure(*movement, R"({"animateIntoSprint": true, "animateIntoSprintClip": "Stunt",
    "animateIntoSprintGraphic": "Gust", "animateAfterSprint": true, "animateAfterSprintClip": "Other"})");
  SwitchOffAndOn();
  Steer(0, 1);
  Press("Sprint");
  EXPECT_EQ(RunnerClip(), "Stunt");
  RunFor(0.2);
  ASSERT_TRUE(Scene::Find("Gust"));
  EXPECT_NEAR(Scene::Find("Gust")->position().y, 1.3, 0.05);
  RunFor(2);
  EXPECT_FALSE(Scene::Find("Gust"));
  Steer(0, 0);
  Step();
  EXPECT_EQ(RunnerClip(), "Other");
}

TEST_F(LocomotionTest, ASlowNeverReversesTheControls) {
  Steer(0, 1);
  EntityOf("Hero")->AdjustMovementSpeed(-4);
  // Here the run is meant to time out: the condition is the failure, a hero that goes backwards. 5
  // - 4 leaves 1 forward, and a second slow of 4 would make -3, which is held at 0.
  EXPECT_FALSE(RunUntil([&] { return hero.position().z < -1e-3; }, 1.2));
  EXPECT_THAT(Velocity(), IsNear({0, 0, 1}, 0.01F));
  EntityOf("Hero")->AdjustMovementSpeed(-4);
  EXPECT_NEAR(Speed(), 0, 1e-3);
}

// However large they are, adjustments taken back leave nothing behind.
TEST_F(LocomotionTest, HugeAdjustmentsTakenBackLeaveTheSpeedAsItWas) {
  // Summed in a single float, -3 and 1e30 make 1e30; taking back 1e30 leaves 0, and taking back -3
  // then leaves 3 where nothing is due. Twice FLT_MAX overflows to infinity, from which no
  // subtraction returns.
  const std::vector<std::vector<float>> cases = {{-3, 1e30F}, {FLT_MAX, FLT_MAX}, {-0.3F, FLT_MAX, 1e7F}};
  for (const auto& adds : cases) {
    for (const float each : adds) movement->AdjustMoveForce(each);
    for (auto each = adds.rbegin(); each != adds.rend(); ++each) movement->AdjustMoveForce(-*each);
    Steer(0, 1);
    RunFor(1.5);
    EXPECT_NEAR(Speed(), 5, 0.01) << adds.size();
    Steer(0, 0);
    RunFor(0.5);
  }
  movement->AdjustMoveForce(FLT_MAX);
  Steer(0, 1);
  EXPECT_GT(Speed(), 1e5) << "held to a speed at which it still moves";
}

TEST_F(LocomotionTest, ASlowCutShortByDeactivationLeavesOnlyTheWeaponsAdjustment) {
  Steer(0, 1);
  // The slow would last 30 s, far longer than this test, so only the deactivation can end it: 5 -
  // 2 = 3 before and 5 after.
  Hit(EntityOf("Hero"), {MakeEffect("AdjustMovementSpeed", -2, R"({"effectDuration": 30})")}, EntityOf("Hero"));
  RunFor(1.5);
  EXPECT_NEAR(Speed(), 3, 0.01);
  hero.SetActive(false);
  hero.SetActive(true);
  RunFor(1.5);
  EXPECT_NEAR(Speed(), 5, 0.01);

  EntityOf("Hero")->SetWeaponMovementSpeed(1);
  SwitchOffAndOn();
  EXPECT_NEAR(Speed(), 6, 0.01);
}

TEST_F(LocomotionTest, TheStateComponentSwitchesMovementAfterTheDelays) {
  Configure(*movement, R"({"disableMovementDelay": 0.2, "enableMovementDelay": 0.4})");
  Steer(0, 1);
  state->RaiseDisableMovementEvent();
  // Both events come at once, and after the longer delay of 0.4 s movement has to be on. The next
  // stop still waits its own 0.2 s, so the hero runs on at first.
  state->RaiseEnableMovementEvent();
  RunFor(0.5);
  state->RaiseDisableMovementEvent();
  EXPECT_GT(Speed(), 1);
  RunFor(0.25);
  EXPECT_EQ(Speed(), 0);
  EXPECT_EQ(animator->GetFloat("Move"), 0);
  EXPECT_FALSE(EntityOf("Hero")->isMoving());
  state->RaiseEnableMovementEvent();
  RunFor(0.3);
  EXPECT_EQ(Speed(), 0);
  RunFor(0.2);
  EXPECT_GT(Speed(), 1);
}

// The release would otherwise be lost with the routine that waits out its delay, and the character never move again.
TEST_F(LocomotionTest, AReleaseThatWaitsOutItsDelayOutlivesASwitchOff) {
  for (const bool wholeObject : {true, false}) {
    SCOPED_TRACE(wholeObject ? "object deactivated" : "component switched off");
    Configure(*movement, R"({"enableMovementDelay": 0.4})");
    state->RaiseDisableMovementEvent();
    Step();
    ASSERT_FALSE(movement->allowMovement);
    state->RaiseEnableMovementEvent();
    // Half of the delay has passed, so the release is still pending when the switch comes.
    RunFor(0.2);
    if (wholeObject) {
      hero.SetActive(false);
      hero.SetActive(true);
    } else {
      SwitchOffAndOn();
    }
    RunFor(2);
    EXPECT_TRUE(movement->allowMovement);
  }
}

// The facade and the abilities' conditions ask whether the character moves, also while the component is off.
TEST_F(LocomotionTest, ASwitchedOffControllerReportsNoMovement) {
  Steer(0, 1);
  RunFor(0.5);
  ASSERT_TRUE(EntityOf("Hero")->isMoving());
  movement->SetEnabled(false);
  // The stick is let go while the component is off, so it sees no frame in which to note the stop
  // itself.
  Steer(0, 0);
  RunFor(1);
  EXPECT_FALSE(EntityOf("Hero")->isMoving());
  Steer(0, 1);
  movement->SetEnabled(true);
  Step();
  EXPECT_TRUE(EntityOf("Hero")->isMoving());
}

TEST_F(LocomotionTest, FootstepsGoByTheGroundsTag) {
  Configure(*movement, R"({"movementAudioDefault": ["Sounds/Footstep1"],
    "movementAudioTagMaps": [{"StepTag": "Stone", "StepAudio": ["Sounds/Footstep2"]}]})");
  // The clip carries the footstep event at 0.02 s, and three frames, 0.05 s, are enough to pass
  // it. Stone has a sound of its own; Grass is not in the map and falls back to the default.
  const Handle<AnimationClip> step = engine::ClipMaker("Step", 0.1F).Event(0.02F, "TarqFootStep").Create();
  for (const auto& [tag, sound] : {std::pair("Stone", "Footstep2"), {"Grass", "Footstep1"}}) {
    Named("Ground").SetTag(tag);
    // Gives the sound of the round before time to end, since exactly one voice is expected below.
    RunFor(1);
    EntityOf("Hero")->animationRunner()->PlayAnimation(step);
    Step(3);
    const auto& voices = World::Service<engine::Audio>().voices();
    ASSERT_EQ(voices.size(), 1U);
    EXPECT_EQ(voices.front().clip->name(), sound);
  }
}

TEST_F(LocomotionTest, PresetsSetTheAimingAndTheFlourishes) {
  // The presets are applied to the same component one after another, so each must also clear what
  // the one before it set, such as FPSMode after the first.
  for (const GameType type : {GameType::FPS, GameType::TPS, GameType::MOBA}) {
    movement->ConvertToGameType(type);
    EXPECT_FALSE(movement->useLockOnMovement);
    EXPECT_EQ(movement->FPSMode, type == GameType::FPS);
    EXPECT_EQ(movement->enableCrosshairMovement, type != GameType::MOBA);
    EXPECT_EQ(movement->animateIntoSprint, type != GameType::FPS);
  }
}

TEST_F(LocomotionTest, AStopThatEndsWhileItIsInactiveIsOver) {
  const auto state = hero.GetComponent<Tarq_StateManager>();
  state->onDisableMovement.Raise();
  state->onDisableGravity.Raise();
  ASSERT_FALSE(movement->allowMovement || movement->allowGravity);
  hero.SetActive(false);
  // These are raised while the hero is inactive, so the component has to find out on its return
  // that the stops are over.
  state->onEnableMovement.Raise();
  state->onEnableGravity.Raise();
  hero.SetActive(true);
  EXPECT_TRUE(movement->allowMovement && movement->allowGravity);
}

TEST_F(LocomotionTest, GravityComesBackAfterAnAnnouncedDefianceOverlappedByAQuietOne) {
  // As a blow's defiance, which announces itself, and an ability's own hover, which does not.
  struct Quiet {
    float start, duration;
  };
  // The announced defiance runs from 0 to 0.5 s. The quiet one starts at 0.1 s and ends at 0.3 s,
  // inside it, or at 1.1 s, after it, so each of the two is the last to end once.
  for (const Quiet quiet : {Quiet{0.1F, 0.2F}, Quiet{0.1F, 1}}) {
    const EntityPtr entity = EntityOf("Hero");
    Tarq_Utilities::RunOnHost(entity->DefyOriginatorGravity(0.5F, 0, true));
    RunFor(quiet.start);
    Tarq_Utilities::RunOnHost(entity->DefyOriginatorGravity(quiet.duration, 0, false));
    RunFor(1.5);
    EXPECT_TRUE(movement->allowGravity) << quiet.duration;
    // The flag alone could be right while the hero still hangs, so it is dropped from 3 as well.
    hero.SetPosition({0, 3, 0});
    RunFor(1.5);
    EXPECT_LT(hero.position().y, 0.2F) << quiet.duration;
  }
}

}  // namespace
}  // namespace tarq

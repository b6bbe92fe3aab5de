/*
 * Checks which way the hero faces while it moves: at a locked target, with the camera, along its
 * steps, or through a turn clip. Most checks steer with the stick, let frames pass, then compare
 * the hero's forward axis with the target or the view, and read the animator's step floats.
 * Lock-on arrives through the controller's onTargetSet event, which the movement component listens
 * to, so the order in which the two are switched off or hear an event matters. Releases and
 * suspensions are timed, and the checks sit on both sides of their end.
 */
#include "movement_test.h"

namespace tarq {
namespace {

// The target stands 5 ahead of the hero's start. Facing it is judged within 2 degrees, facing with
// the camera within 0.1.
class FacingTest : public MovementTest {
 protected:
  bool FacesTarget() const { return Angle(hero.forward(), target->position() - hero.position()) < 2; }
  bool FacesWithCamera() const { return Angle(hero.forward(), view.forward()) < 0.1; }

  ObjectHandle target = CreateAt("Target", {0, 0, 5});
};

TEST_F(FacingTest, LockedOnItStrafesRoundTheTarget) {
  controller->onTargetSet.Raise(target);
  // Raising the event with the hero itself must not replace the lock: the hero has to go on facing
  // the target.
  controller->onTargetSet.Raise(hero);
  Steer(1, 0);
  // RunUntil calls this each frame, and it turns the view to the target as it goes. Steering is
  // relative to the camera, so without that a push to the right would run off in a straight line
  // instead of circling. From z 0 to z 8 round a centre at z 5 is about 127 degrees, or some 11 of
  // arc.
  const auto roundedToTheFarSide = [&] {
    view.LookAlong(target->position() - hero.position());
    return hero.position().z > 8;
  };
  ASSERT_TRUE(RunUntil(roundedToTheFarSide, 4));
  EXPECT_TRUE(FacesTarget());
  EXPECT_NEAR(Distance(hero.position(), target->position()), 5, 0.2);
  EXPECT_NEAR(animator->GetFloat("SideStep"), 125, 0.1);
  EXPECT_EQ(animator->GetFloat("Move"), 0);

  Steer(0, -1);
  Step();
  EXPECT_NEAR(animator->GetFloat("ForwardStep"), -125, 0.1);
  EXPECT_EQ(animator->GetFloat("SideStep"), 0);
}

// The release lasts more than 0.5 s and at most 0.8 s: the hero first faces the way it runs, then
// the target again. Switching the component off and on ends the release at once, and a target
// dropped during it must not come back when it ends.
TEST_F(FacingTest, ADodgeLetsGoOfTheTargetForAMomentUnlessItIsDropped) {
  controller->onTargetSet.Raise(target);
  Steer(1, 0);
  Press("Dodge");
  RunFor(0.5);
  EXPECT_THAT(hero.forward(), IsNear(Vector3::Right()));
  RunFor(0.3);
  EXPECT_TRUE(FacesTarget());

  Press("Dodge");
  SwitchOffAndOn();
  Step();
  EXPECT_TRUE(FacesTarget());
  EXPECT_GT(animator->GetFloat("SideStep"), 0);

  Press("Dodge");
  controller->onTargetSet.Raise(nullptr);
  RunFor(1);
  EXPECT_FALSE(movement->lockOnTarget);
}

// On a hero whose movement component comes first, it is switched off before the controller drops its target.
TEST_F(FacingTest, ASwitchOffThatDropsTheTargetEndsTheLockOn) {
  SceneObject& player = CreateAt("Player", {5, 0, 0});
  player.SetActive(false);
  engine::MakeHumanoid(player);
  Add<engine::CharacterController>(player, R"({"radius": 0.4, "height": 1.8})");
  // The walker is added before the fighter on purpose, since this order is what the test is about.
  // The object stays inactive until both are in place.
  const Handle<Tarq_MovementController> walker = Add<Tarq_MovementController>(player);
  Add<Tarq_StateManager>(player);
  const Handle<Tarq_Controller> fighter = Add<Tarq_Controller>(player, R"({"targetSelectRaiseEvent": true})");
  player.SetActive(true);
  RunFor(2.1);
  SceneObject& foe = AddTarget("Foe", {5, 0, 8}).object();
  ASSERT_TRUE(fighter->SetTarget(foe, false, true, true));
  ASSERT_EQ(walker->lockOnTarget, ObjectHandle(foe));

  // The walker is already off when the fighter drops its target here, so it cannot count on
  // hearing of it and must have let go by the time it is back.
  player.SetActive(false);
  EXPECT_FALSE(fighter->targetObject);
  player.SetActive(true);
  Step();
  EXPECT_FALSE(walker->lockOnTarget);
}

// A listener of the target that takes the fighter out of play lets that target go again, with an event that the
// character hears first: the character must not then lock on to the target that it is told of after.
TEST_F(FacingTest, ATargetLetGoByAListenerThatTakesTheFighterOutOfPlayIsNotLockedOn) {
  const std::pair<const char*, void (*)(Tarq_Controller&)> ways[] = {
      {"switched off", [](Tarq_Controller& fighter) { fighter.object().SetActive(false); }},
      {"controller switched off", [](Tarq_Controller& fighter) { fighter.SetEnabled(false); }},
  };
  controller->targetSelectRaiseEvent = true;
  SceneObject& foe = AddTarget("Foe", {0, 0, 8}).object();
  for (const auto& [name, takeOut] : ways) {
    SCOPED_TRACE(name);
    // The listener acts on a real target and ignores the empty one, which is raised in turn when
    // the target is let go. The pointer is copied into the lambda under its own name because C++17
    // does not let a structured binding be captured directly.
    controller->onTargetSet.Subscribe(*controller, [this, takeOut = takeOut](const ObjectHandle& set) {
      if (set) takeOut(*controller);
    });
    SwitchOffAndOn();  // so that the character hears it after that listener
    controller->SetTarget(foe, false, true, true);
    Step();
    EXPECT_FALSE(movement->lockOnTarget);

    controller->onTargetSet.Unsubscribe(*controller);
    // Each way switches off something different, so both are switched on again before the next
    // round.
    hero.SetActive(true);
    controller->SetEnabled(true);
    RunFor(1);
    EXPECT_FALSE(controller->targetObject);
    EXPECT_FALSE(movement->lockOnTarget) << "back in play";
  }
}

// Two seconds of holding outlast a single release, so the release has to be renewed while the
// button is down. The hero starts out facing the target, hence a frame or two is allowed.
TEST_F(FacingTest, HoldingTheDodgeKeepsLettingGoOfTheTarget) {
  controller->onTargetSet.Raise(target);
  Steer(1, 0);
  input().SetButton("Dodge", true);
  int framesFacingTarget = 0;
  for (int frame = 0; frame < 120; ++frame) {
    Step();
    if (FacesTarget()) ++framesFacingTarget;
  }
  EXPECT_LE(framesFacingTarget, 2);
  input().SetButton("Dodge", false);
  RunFor(1);
  EXPECT_TRUE(FacesTarget());
}

TEST_F(FacingTest, AimingFacesWithTheCameraExceptWhileSuspended) {
  movement->enableCrosshairMovement = true;
  view.SetEulerAngles({0, 40, 0});
  Steer(-1, 0);
  input().SetButton("Aim", true);
  Step();
  EXPECT_TRUE(FacesWithCamera());
  EXPECT_LT(animator->GetFloat("SideStep"), 0);

  // Aim stays held throughout: the sprint suspends the facing for between 0.5 and 0.8 s, and it
  // returns without a new press.
  Press("Sprint");
  RunFor(0.5);
  EXPECT_FALSE(FacesWithCamera());
  RunFor(0.3);
  EXPECT_TRUE(FacesWithCamera());

  Press("Sprint");
  SwitchOffAndOn();
  Step();
  EXPECT_TRUE(FacesWithCamera());
}

TEST_F(FacingTest, AStoppedCharacterTurnsAfterTheLeewayUnlessItsRotationStopsToo) {
  Steer(1, 0);
  for (const bool stopsToo : {true, false}) {
    movement->rotationToggleWithMovement = stopsToo;
    hero.SetRotation({});
    // The stick stays pushed to the right while movement is off. At 0.45 s the hero has not turned
    // in either case; by 0.95 s it has turned right if its rotation is not tied to its movement.
    movement->DisableMovement();
    RunFor(0.45);
    EXPECT_THAT(hero.forward(), IsNear(Vector3::Forward()));
    RunFor(0.5);
    EXPECT_THAT(hero.forward(), IsNear(stopsToo ? Vector3::Forward() : Vector3::Right()));
    movement->EnableMovement();
  }
}

TEST_F(FacingTest, InFirstPersonItFacesWithTheCameraExceptInTheIdleStance) {
  movement->FPSMode = true;
  view.SetEulerAngles({0, 40, 0});
  Steer(1, 0);
  // The idle round begins with the hero lined up with the camera from the round before, so it
  // passes only if the hero really turns away.
  for (const bool idle : {false, true}) {
    controller->inIdleMode = idle;
    RunFor(0.5);
    EXPECT_EQ(FacesWithCamera(), !idle);
    EXPECT_EQ(animator->GetFloat("SideStep") > 0, !idle);
  }
}

TEST_F(FacingTest, EachSharpTurnPlaysItsOwnClip) {
  animator->applyRootMotion = true;
  for (const auto& [name, yaw] : {std::pair("Skid", 180.0F), {"About", 180.0F}, {"Right", 90.0F}, {"Left", -90.0F}}) {
    engine::ClipMaker(name, 1).Travel({}, yaw).Create();
  }
  Configure(*movement, R"({"acceleratedRotationClip": "Skid", "advancedRotation180Clip": "About",
    "advancedRotationRightClip": "Right", "advancedRotationLeftClip": "Left"})");
  struct Case {
    float forwardBefore;
    Vector2 stick;
    const char* clip;
  };
  // Turning back while running and turning back from a stand have separate clips. A quarter turn
  // on the run has none, so movement stays allowed in the last case.
  for (const Case& each : {Case{1, {0, -1}, "Skid"}, Case{0, {0, -1}, "About"}, Case{0, {1, 0}, "Right"},
                           Case{0, {-1, 0}, "Left"}, Case{1, {1, 0}, ""}}) {
    hero.SetRotation({});
    Steer(0, each.forwardBefore);
    RunFor(1);
    Steer(each.stick.x, each.stick.y);
    Step();
    EXPECT_EQ(RunnerClip(), each.clip);
    EXPECT_EQ(movement->allowMovement, *each.clip == '\0');
    RunFor(0.4);
    EXPECT_TRUE(movement->allowMovement);
  }
}

TEST_F(FacingTest, ATurnEndsWithItsClipAndKeepsAStopOrderedMeanwhile) {
  Configure(*movement, R"({"advancedRotation180Clip": "Stunt", "advancedRotation180StopPercentage": 100})");
  Steer(0, -1);
  RunFor(0.4);
  EXPECT_FALSE(movement->allowMovement);
  RunFor(0.2);
  EXPECT_TRUE(movement->allowMovement);

  // The hero must come to a stand and face forward again, or the next push back would not be a
  // turn from a stand.
  Steer(0, 0);
  RunFor(1);
  hero.SetRotation({});
  Steer(0, -1);
  Step();
  ASSERT_EQ(RunnerClip(), "Stunt");
  // The turn and the stop both hold the same allowMovement flag, so the end of the clip must not
  // release what the stop has taken.
  state->RaiseDisableMovementEvent();
  RunFor(1);
  EXPECT_FALSE(movement->allowMovement);
}

}  // namespace
}  // namespace tarq

/*
 * Drives a camera rig with simulated input and fighter events, then checks where its pivot and
 * camera end up. The pivot follows the fighter and carries the orbit angles; the camera is its
 * child and keeps a distance along a line from it. Lock-on and waits for a target reach the rig
 * through events of the followed fighter, so many tests cut that link by destroying, replacing or
 * switching something off and check that no stale state is left. Settings and time persist between
 * steps, which makes the order of nudges and steps part of each test.
 */
#include "toolkit/camera/camera.h"

#include <fmt/core.h>

#include <limits>

#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "support/animation_fixture.h"
#include "support/toolkit/toolkit_test.h"
#include "toolkit/camera/camera_base.h"
#include "toolkit/controller/controller.h"
#include "toolkit/effects/camera_shake.h"

namespace tarq {
namespace {

using engine::CursorLock;

class CameraRigTest : public ToolkitTest {
 protected:
  CameraRigTest() {
    engine::MakeHumanoid(hero.object());
    // The view becomes the pivot's child before the components are added, so that its local
    // position is measured from the pivot.
    view.SetParent(pivot);
    // With this smoothing the tests expect the camera at its new distance after a single step.
    Add<Tarq_Camera>(view, R"({"smooth": 60, "IgnoreCollisionTags": ["Glass"]})");
    rig = Add<Tarq_CameraBase>(pivot, R"({"followTarget": "Hero", "followTargetOffset": [0, 1.5, 0],
      "enableTarqIntegration": true, "zoomButton": "Aim", "zoomTargetOffset": [1, 1.5, 2]})");
    Settle();
  }

  // The amount counts for one frame: later steps without a nudge leave the angle where it is.
  void Nudge(const char* axis, float amount) {
    input().AddToAxis(axis, amount);
    Step();
  }
  // Makes the angle signed, so that 345 degrees reads as -15 and can be compared with the pitch
  // limits.
  float pitch() const { return engine::AngleDifference(0, pivot.eulerAngles().x); }
  float yaw() const { return engine::AngleDifference(0, pivot.eulerAngles().y); }
  float distance() const { return view.localPosition().Length(); }
  static void AddPane(std::string name, std::string tag, float z) {
    // The box is 0.2 thick and centred 0.1 behind z, which puts the face towards the rig exactly
    // at z.
    SceneObject& pane = CreateAt(std::move(name), {0, 1, z - 0.1F});
    pane.SetTag(std::move(tag));
    Add<engine::BoxCollider>(pane, R"({"size": [9, 9, 0.2]})");
  }

  Tarq_Controller& hero = AddFighter("Hero");
  SceneObject& pivot = CreateAt("Rig", {});
  SceneObject& view = CreateAt("View", {0, 0, -2});
  Handle<Tarq_CameraBase> rig;
};

TEST_F(CameraRigTest, ItFollowsAndOrbitsWithinThePitchLimit) {
  hero.object().SetPosition({1, 0, 0});
  // At 30 degrees a unit the mouse gives 60 and the stick 30. Turned by 90 degrees, the camera
  // sits 5 behind the fighter along x: 1 - 5 = -4.
  Nudge("Mouse X", 2);
  Nudge("RightStickHorizontal", 1);
  EXPECT_THAT(view.position(), IsNear({-4, 1.5F, 0}, 0.01F));
  // The mouse gives 0.2 times 30, which is 6 degrees, and the stick adds 1.
  Nudge("Mouse Y", 0.2F);
  Nudge("RightStickVertical", 1);
  EXPECT_NEAR(pitch(), 7, 0.01);
  rig->invertYAxis = false;
  // Without the inversion, 5 units would mean -150 degrees; the limit stops it at -15.
  Nudge("Mouse Y", 5);
  EXPECT_NEAR(pitch(), -15, 0.01);

  // Neither this nudge under stopped time nor the next one without the mouse button may turn the
  // rig, so the yaw is still 90 before the button is held.
  Time::SetTimeScale(0);
  Nudge("Mouse X", 1);
  Time::SetTimeScale(1);
  rig->rotationOnMouseHold = true;
  Nudge("Mouse X", 1);
  EXPECT_NEAR(yaw(), 90, 0.01);
  input().SetKey(KeyCode::Mouse0, true);
  Nudge("Mouse X", 1);
  EXPECT_NEAR(yaw(), 120, 0.01);
}

// A bad value may hold the rig still while it is set, but must not make it flip, fly off or freeze for good.
TEST_F(CameraRigTest, BadSettingsLeaveTheRigSteadyAndWorkingOnceMended) {
  const struct {
    const char* name;
    float Tarq_CameraBase::*setting;
    float value;
  } cases[] = {{"clampAngle", &Tarq_CameraBase::clampAngle, -15},
               {"cameraFollowSpeed", &Tarq_CameraBase::cameraFollowSpeed, -10},
               {"inputSensitivity", &Tarq_CameraBase::inputSensitivity, std::numeric_limits<float>::quiet_NaN()},
               {"inputSensitivity", &Tarq_CameraBase::inputSensitivity, 1e38F}};
  for (const auto& [name, setting, value] : cases) {
    SCOPED_TRACE(testing::Message() << name << " = " << value);
    (*rig).*setting = value;
    hero.object().SetPosition({1, 0, 0});
    // Measured once the fighter has moved but before the rig reacts. With a bad follow speed the
    // rig may stand still, but it must not end up farther off than this.
    const float away = Distance(pivot.position(), {1, 1.5F, 0});
    Nudge("Mouse X", 0.1F);
    Nudge("Mouse Y", 0.1F);
    const float held = pitch();
    for (int frame = 0; frame < 5; ++frame) {
      Step();
      EXPECT_NEAR(pitch(), held, 0.01);
    }
    EXPECT_LE(std::abs(held), 15.01);
    RunFor(3);
    EXPECT_LE(Distance(pivot.position(), {1, 1.5F, 0}), away + 0.01F) << "it must not leave its fighter behind";

    Configure(*rig, R"({"clampAngle": 15, "cameraFollowSpeed": 120, "inputSensitivity": 30})");
    // Takes away whatever was reported about the bad value, so that it does not count against the
    // mended rig.
    TakeProblems();
    hero.object().SetPosition({5, 0, 0});
    RunFor(2);
    // The offset turns with the rig, and the pitch need not be zero here, so the expected point is
    // tilted in the same way.
    EXPECT_THAT(pivot.position(), IsNear(Vector3(5, 0, 0) + pivot.ToWorldDirection({0, 1.5F, 0}), 0.01F));
    const float yawBefore = yaw();
    const float pitchBefore = pitch();
    Nudge("Mouse X", 0.1F);
    // Goes down because the upward nudge under a huge sensitivity may have left the pitch at its
    // upper limit, where another one upwards would show nothing.
    Nudge("Mouse Y", -0.1F);
    // Takes the shorter way round, so that a turn from 179 to -178 degrees still counts as 3.
    EXPECT_NEAR(engine::AngleDifference(yawBefore, yaw()), 3, 0.1);
    EXPECT_NEAR(pitch(), pitchBefore - 3, 0.1);
  }
}

TEST_F(CameraRigTest, ZoomingEasesInWidensThePitchAndBendsTheSpine) {
  input().SetButton("Aim", true);
  Step();
  // The rig moves towards the zoom offset at 13 units a second. The way is about 2.24 long, so the
  // half second that follows is ample.
  EXPECT_NEAR(Distance(pivot.position(), {0, 1.5F, 0}), 13 * kFrame, 1e-3);
  RunFor(0.5);
  hero.object().SetPosition({10, 0, 0});
  // Once zoomed in, the rig must keep up with the fighter within one frame instead of easing after
  // it.
  Step();
  EXPECT_THAT(pivot.position(), IsNear({11, 1.5F, 2}));
  // 150 degrees are asked for; zoomed in, the limit is 30 instead of 15, and the spine takes 30 /
  // 3.5, about 8.6 of them.
  Nudge("Mouse Y", 5);
  Step(5);
  EXPECT_NEAR(pitch(), 30, 0.01);
  EXPECT_NEAR(PitchOf(*hero.object().GetComponent<Animator>(), "Spine"), 30 / 3.5, 0.01);
  Time::SetTimeScale(0);
  // Were each frame's bend put on top of the last, five more frames would take the spine to about
  // 51 degrees.
  Step(5);
  EXPECT_NEAR(PitchOf(*hero.object().GetComponent<Animator>(), "Spine"), 30 / 3.5, 0.01) << "the bend must not add up";
}

// Two rigs on one fighter, the second without the main camera: the spine is bent once, by the rig that is seen through.
TEST_F(CameraRigTest, OnlyTheRigOfTheMainCameraBendsTheSpine) {
  view.SetTag("MainCamera");
  view.AddComponent<Camera>();
  SceneObject& otherPivot = CreateAt("OtherRig", {});
  SceneObject& otherView = CreateAt("OtherView", {0, 0, -2});
  otherView.SetParent(otherPivot);
  otherView.AddComponent<Camera>();
  Add<Tarq_Camera>(otherView, R"({"smooth": 60})");
  Add<Tarq_CameraBase>(otherPivot, R"({"followTarget": "Hero", "followTargetOffset": [0, 1.5, 0],
      "zoomButton": "Aim", "zoomTargetOffset": [1, 1.5, 2]})");
  input().SetButton("Aim", true);
  RunFor(0.5);
  Nudge("Mouse Y", 5);
  Step(5);
  ASSERT_NEAR(pitch(), 30, 0.01);
  // Both rigs hear the same input, so if each bent the spine it would stand at about 17 degrees.
  EXPECT_NEAR(PitchOf(*hero.object().GetComponent<Animator>(), "Spine"), 30 / 3.5, 0.01);
}

// Beside the shoulder, the offsets would put the rig inside a thick wall or beyond a thin one, where the camera's own
// cast from the rig never meets it.
TEST_F(CameraRigTest, AWallAtTheShoulderKeepsTheRigAndTheCameraOnTheCharactersSide) {
  Configure(*rig, R"({"followTargetOffset": [0.7, 1.5, 0], "zoomTargetOffset": [0.9, 1.45, 1.2]})");
  constexpr float kNearFace = 0.55F;
  const struct {
    float thickness;
    const char* tag;
  } walls[] = {{0.05F, ""}, {3, ""}, {3, "Glass"}};
  for (const auto& [thickness, tag] : walls) {
    // The near face stays at 0.55 whatever the thickness. The thin wall ends at 0.6, so offsets of
    // 0.7 and 0.9 lie beyond it; the thick one reaches 3.55 and would hold the rig inside.
    SceneObject& wall = CreateAt("Wall", {kNearFace + thickness / 2, 1, 0});
    wall.SetTag(tag);
    // Doubled braces come out as single ones, and the empty pair takes the thickness.
    Add<engine::BoxCollider>(wall, fmt::format(R"({{"size": [{}, 9, 30]}})", thickness));
    for (const bool zoomed : {false, true}) {
      SCOPED_TRACE(testing::Message() << "thickness " << thickness << ", tag '" << tag << "', zoomed " << zoomed);
      input().SetButton("Aim", zoomed);
      RunFor(1);
      if (*tag != 0) {
        EXPECT_NEAR(pivot.position().x, zoomed ? 0.9 : 0.7, 1e-3) << "a wall seen through does not stop the rig";
        continue;
      }
      EXPECT_LT(pivot.position().x, kNearFace - 0.1F);
      EXPECT_LT(view.position().x, kNearFace - 0.1F);
      // The wall may hold the rig back sideways, but not lower it.
      EXPECT_NEAR(pivot.position().y, zoomed ? 1.45 : 1.5, 1e-3);
    }
    input().SetButton("Aim", false);
    wall.Destroy();
    Step();
  }
}

// The camera takes its line from where it is when it is switched on, which a shake must not have moved.
TEST_F(CameraRigTest, ARigSwitchedOffDuringAShakeKeepsItsLine) {
  const Vector3 line = view.localPosition().Normalized();
  view.AddComponent<Camera>();
  auto& shake = view.AddComponent<Tarq_CameraShake>();
  // Repeated because a line taken from a shaken position would drift a little more with each
  // round.
  for (int death = 0; death < 5; ++death) {
    shake.ActivateCameraShake(1, 1, 10);
    Step(10);
    pivot.SetActive(false);
    pivot.SetActive(true);
    RunFor(3);
  }
  EXPECT_THAT(view.localPosition().Normalized(), IsNear(line, 0.01F));

  pivot.SetActive(false);
  // Moved while the rig is off, the camera has a new line to keep: (0, 3, -4) has length 5, so its
  // direction is (0, 0.6, -0.8).
  view.SetLocalPosition({0, 3, -4});
  pivot.SetActive(true);
  RunFor(1);
  EXPECT_THAT(view.localPosition().Normalized(), IsNear({0, 0.6F, -0.8F}, 0.01F)) << "placed anew";
}

TEST_F(CameraRigTest, TheWheelStepsTheDistanceWithinItsLimits) {
  // A notch moves the camera by one unit whatever its size: 0.1 takes it from 5 to 4. The distance
  // stays between 3 and 6, so the further turns at either end change nothing.
  for (const auto& [wheel, expected] : {std::pair(0.1F, 4), {3, 3}, {1, 3}, {-1, 4}, {-1, 5}, {-1, 6}, {-1, 6}}) {
    Nudge("Mouse ScrollWheel", wheel);
    EXPECT_NEAR(distance(), expected, 1e-3);
  }
}

TEST_F(CameraRigTest, ItStaysInFrontOfAWallButSeesThroughWhatItIgnores) {
  AddPane("Window", "Glass", -1);
  // This pane has no ignored tag, just like the wall below, so it is the name that lets the camera
  // through.
  AddPane("Tarq*_Bolt", "", -2);
  Step();
  EXPECT_NEAR(distance(), 5, 1e-3);
  AddPane("Wall", "", -4);
  Step();
  // The wall's face is 4 behind the rig, and the camera must stop well short of it.
  EXPECT_NEAR(distance(), 2.28, 1e-3);
}

TEST_F(CameraRigTest, ItSeesThroughWhatAFighterWhoseTagItIgnoresHoldsOrWears) {
  view.GetComponent<Tarq_Camera>()->IgnoreCollisionTags.push_back("Player");
  hero.object().SetTag("Player");
  // The pack carries no ignored tag itself; the camera has to find the tag on the fighter that it
  // hangs from.
  SceneObject& pack = CreateAt("Pack", {0, 1.5F, -0.6F});  // on its back, between it and the camera
  pack.SetParent(hero.object());
  Add<engine::BoxCollider>(pack, R"({"size": [0.6, 0.6, 0.4]})");
  Step();
  EXPECT_NEAR(distance(), 5, 1e-3);
}

TEST_F(CameraRigTest, AfterALockOnTheOrbitGoesOnFromTheTarget) {
  SceneObject& target = CreateAt("Target", {10, 0, 0});
  rig->lockOnTargetOffset = {0, 3, 0};
  hero.onTargetSet.Raise(target);
  // The fighter named as its own target must not replace the lock-on, or the rig would turn away
  // from the point checked below.
  hero.onTargetSet.Raise(hero.object());
  Nudge("Mouse X", -1);
  Step(5);
  EXPECT_LT(Angle(view.forward(), Vector3(10, 3, 0) - view.position()), 0.1);
  const float lookingUp = pitch();
  ASSERT_LT(lookingUp, -5);

  hero.onTargetSet.Raise(nullptr);
  // The target lies at a yaw of 90, so one unit leads to 120. An orbit that had kept its old
  // angles, or stored the nudge made during the lock-on, would end elsewhere, and the upward pitch
  // would be lost.
  Nudge("Mouse X", 1);
  EXPECT_NEAR(pitch(), lookingUp, 0.1);
  EXPECT_NEAR(yaw(), 120, 0.1);
}

// Destroyed, or switched off as a fallen foe is.
TEST_F(CameraRigTest, ATargetThatGoesLeavesTheOrbitFacingWhereItWas) {
  for (const bool destroyed : {true, false}) {
    SCOPED_TRACE(destroyed ? "destroyed" : "switched off");
    SceneObject& target = CreateAt("Target", {10, 0, 0});
    rig->SetLockOnTarget(target);
    Step(5);
    ASSERT_NEAR(yaw(), 90, 1);
    if (destroyed) {
      target.Destroy();
    } else {
      target.SetActive(false);
    }
    Step(3);
    EXPECT_NEAR(yaw(), 90, 1);
    Nudge("Mouse X", 1);
    EXPECT_NEAR(yaw(), 120, 1);
    // A target that was merely switched off is still there and is removed before the next one of
    // the same name.
    if (!destroyed) target.Destroy();
    Step();
  }
}

TEST_F(CameraRigTest, AnotherFollowedFighterEndsTheLockOnWhetherItIsTheTargetOrNot) {
  for (const bool followTheTarget : {true, false}) {
    Tarq_Controller& second = AddFighter(followTheTarget ? "Second" : "Third", {8, 0, 0});
    SceneObject& target = followTheTarget ? second.object() : CreateAt("Target", {0, 0, 10});
    rig->SetFollowTarget(hero.object());
    hero.onTargetSet.Raise(target);
    Step(5);
    ASSERT_EQ(rig->lockOnTarget, ObjectHandle(target));
    rig->SetFollowTarget(second.object());
    // The fighter followed before drops its target, unheard.
    target.SetActive(false);
    hero.onTargetSet.Raise(nullptr);
    // No frame passes between off and on, so a check made each frame cannot notice it. The lock-on
    // must end because another fighter is followed.
    target.SetActive(true);
    RunFor(1);
    EXPECT_FALSE(rig->lockOnTarget) << followTheTarget;
    const float before = yaw();
    Nudge("Mouse X", 1);
    EXPECT_NEAR(yaw(), before + 30, 0.5) << followTheTarget;
  }
}

TEST_F(CameraRigTest, AFollowedFighterDestroyedWhileLockedOnEndsTheLockOn) {
  input().SetButton("Aim", true);
  SceneObject& target = CreateAt("Target", {10, 0, 0});
  hero.onTargetSet.Raise(target);
  Step(5);
  ASSERT_EQ(rig->lockOnTarget, ObjectHandle(target));
  // A wait holds the pitch, and the fighter that would announce its end is destroyed next, so the
  // rig has to drop the wait itself.
  hero.onAbilityBeforeTarget.Raise(1, true);
  hero.object().Destroy();
  RunFor(1);
  EXPECT_FALSE(rig->lockOnTarget);
  // The zoom is let go and given time to end, so that the angles below are those of the plain
  // orbit.
  input().SetButton("Aim", false);
  RunFor(1);
  const float yawBefore = yaw();
  const float pitchBefore = pitch();
  Nudge("Mouse X", 0.1F);
  Nudge("Mouse Y", 0.1F);
  EXPECT_NEAR(engine::AngleDifference(yawBefore, yaw()), 3, 0.1);
  EXPECT_NEAR(pitch(), pitchBefore + 3, 0.1) << "the end of the wait would go unheard";
}

// Destroyed while the rig is switched off, the fighter leaves the lock-on to the rig's return.
TEST_F(CameraRigTest, AFollowedFighterDestroyedWhileTheRigIsOffEndsTheLockOnAtItsReturn) {
  SceneObject& target = CreateAt("Target", {10, 0, 0});
  hero.onTargetSet.Raise(target);
  Step(3);
  ASSERT_EQ(rig->lockOnTarget, ObjectHandle(target));
  rig->SetEnabled(false);
  hero.object().Destroy();
  // Lets the destruction take effect while the rig is still off.
  Step(2);
  rig->SetEnabled(true);
  RunFor(1);
  EXPECT_FALSE(rig->lockOnTarget);
  const float yawBefore = yaw();
  Nudge("Mouse X", 0.1F);
  EXPECT_NEAR(engine::AngleDifference(yawBefore, yaw()), 3, 0.1);
}

// A zoom offset too large for a float to measure the way back must not leave the rig out there once it is mended.
TEST_F(CameraRigTest, AHugeZoomOffsetOnceMendedLetsTheRigComeBack) {
  const Vector3 offset = rig->zoomTargetOffset;
  // Squared, 1e30 is far above the largest float, about 3.4e38, so a length worked out from it in
  // floats becomes infinite and gives no usable direction.
  rig->zoomTargetOffset = {0, 0, 1e30F};
  input().SetButton("Aim", true);
  RunFor(1);
  // Without this the return below would prove nothing, as the rig might not have left.
  ASSERT_GT(Distance(pivot.position(), {0, 1.5F, 0}), 1e20F);
  rig->zoomTargetOffset = offset;
  input().SetButton("Aim", false);
  RunFor(2);
  EXPECT_LT(Distance(pivot.position(), {0, 1.5F, 0}), 1);
}

// In first person the rig follows the head, but being told to follow the same fighter again changes nothing.
// A listener of the fighter's target that takes the fighter out of play lets that target go again, with an event that
// the rig hears first: the rig must not then lock on to the target that it is told of after.
TEST_F(CameraRigTest, ATargetLetGoByAListenerThatTakesTheFighterOutOfPlayIsNotLockedOn) {
  const std::pair<const char*, void (*)(Tarq_Controller&)> ways[] = {
      {"switched off", [](Tarq_Controller& fighter) { fighter.object().SetActive(false); }},
      {"controller switched off", [](Tarq_Controller& fighter) { fighter.SetEnabled(false); }},
  };
  hero.targetSelectRaiseEvent = true;
  SceneObject& target = CreateAt("Target", {10, 0, 0});
  for (const auto& [name, takeOut] : ways) {
    SCOPED_TRACE(name);
    hero.onTargetSet.Subscribe(hero, [this, takeOut = takeOut](const ObjectHandle& set) {
      // Taking the fighter out raises the event again without a target; the check keeps that inner
      // call from doing it twice.
      if (set) takeOut(hero);
    });
    rig->SetEnabled(false);  // so that the rig hears it after that listener
    rig->SetEnabled(true);
    Step();
    hero.SetTarget(&target, false, true, true);
    Step(3);
    EXPECT_FALSE(rig->lockOnTarget);

    // Removed so that the next round has one listener. Both ways of taking the fighter out are
    // then undone, whichever was used.
    hero.onTargetSet.Unsubscribe(hero);
    hero.object().SetActive(true);
    hero.SetEnabled(true);
    RunFor(1);
    EXPECT_FALSE(hero.GetCurrentTarget());
    EXPECT_FALSE(rig->lockOnTarget) << "back in play";
  }
}

TEST_F(CameraRigTest, FollowingTheSameFighterAgainKeepsTheLockOn) {
  for (const bool fps : {false, true}) {
    Configure(*rig, fps ? R"({"FPSMode": true})" : R"({"FPSMode": false})");
    rig->SetFollowTarget(hero.object());
    const ObjectHandle target = CreateAt(fps ? "TargetB" : "TargetA", {0, 0, 9});
    hero.onTargetSet.Raise(target);
    Step(2);
    ASSERT_EQ(rig->lockOnTarget, target) << fps;
    // In first person the head is what is followed, so comparing it with the object passed in
    // would take the same fighter for a new one and drop the lock-on.
    rig->SetFollowTarget(hero.object());
    Step(2);
    EXPECT_EQ(rig->lockOnTarget, target) << fps;
  }
}

TEST_F(CameraRigTest, ATargetDroppedWhileTheRigIsOffIsNotLockedOnWhenItIsBack) {
  SceneObject& target = CreateAt("Target", {10, 0, 0});
  hero.onTargetSet.Raise(target);
  // Switched off, the rig hears neither the loss of the target nor the event after it, and has to
  // look at the target afresh on its return.
  rig->SetEnabled(false);
  target.SetActive(false);
  hero.onTargetSet.Raise(nullptr);
  rig->SetEnabled(true);
  Step();
  EXPECT_FALSE(rig->lockOnTarget);

  hero.onAbilityBeforeTarget.Raise(1, true);
  rig->SetEnabled(false);
  rig->SetEnabled(true);
  const float before = pitch();
  Nudge("Mouse Y", 0.1F);
  EXPECT_NEAR(pitch(), before + 3, 0.01) << "the end of the wait would go unheard";
}

TEST_F(CameraRigTest, LockedOnAtArmsLengthItStaysBehindTheCharacter) {
  rig->lockOnTargetOffset = {0, 1, 0};
  // The target is 0.8 ahead, while the zoom offset would put the rig 2 ahead. Turning back to face
  // the target from there would swing the camera round to the front.
  rig->SetLockOnTarget(CreateAt("Target", {0, 0, 0.8F}));
  for (const bool zoomed : {false, true}) {
    input().SetButton("Aim", zoomed);
    EXPECT_FALSE(RunUntil([&] { return view.position().z > 0; }, 1)) << zoomed;
  }
}

TEST_F(CameraRigTest, AnAbilityThatWaitsForItsTargetHoldsThePitchAndFreesTheCursor) {
  EXPECT_FALSE(input().cursorVisible());
  for (const bool waits : {true, false}) {
    hero.onAbilityBeforeTarget.Raise(1, waits);
    Nudge("Mouse Y", 0.1F);
    // The same nudge gives nothing during the wait and 3 degrees after it, so the held input is
    // not made up for later.
    EXPECT_NEAR(pitch(), waits ? 0 : 3, 0.01);
    EXPECT_EQ(input().cursorLock(), waits ? CursorLock::Confined : CursorLock::Locked);
  }
}

// A wait for a target that is cut off, by another fighter followed or by the followed one's end, lets go of the cursor.
TEST_F(CameraRigTest, AWaitForATargetCutOffUnheardLocksTheCursorAgain) {
  // The round that destroys the fighter comes last, since both need it.
  for (const bool destroyed : {false, true}) {
    SCOPED_TRACE(destroyed ? "destroyed" : "replaced");
    Tarq_Controller& other = AddFighter(destroyed ? "Second" : "Third", {8, 0, 0});
    rig->SetFollowTarget(hero.object());
    hero.onAbilityBeforeTarget.Raise(1, true);
    ASSERT_EQ(input().cursorLock(), CursorLock::Confined);
    if (destroyed) {
      hero.object().Destroy();
    } else {
      rig->SetFollowTarget(other.object());
    }
    Step();
    EXPECT_EQ(input().cursorLock(), CursorLock::Locked);
    EXPECT_FALSE(input().cursorVisible());
  }
}

TEST_F(CameraRigTest, AnInactiveTargetClearsTheLockOnAndWithoutIntegrationTheEventsAreNotHeard) {
  SceneObject& target = CreateAt("Target", {10, 0, 0});
  SceneObject& hidden = CreateAt("Hidden", {-10, 0, 0});
  hidden.SetActive(false);
  hero.onTargetSet.Raise(target);
  ASSERT_EQ(rig->lockOnTarget, ObjectHandle(target));
  hero.onTargetSet.Raise(hidden);
  EXPECT_FALSE(rig->lockOnTarget);

  // The flag is changed while the rig is off, because it is on being switched on that the rig
  // takes up the fighter's events.
  rig->SetEnabled(false);
  rig->enableTarqIntegration = false;
  rig->SetEnabled(true);
  hero.onTargetSet.Raise(target);
  hero.onAbilityBeforeTarget.Raise(1, true);
  // The earlier lock-on may have left the rig tilted, so the pitch is compared with this and not
  // with zero.
  const float before = pitch();
  Nudge("Mouse Y", 0.1F);
  EXPECT_FALSE(rig->lockOnTarget);
  EXPECT_NEAR(pitch(), before + 3, 0.01);
}

TEST_F(CameraRigTest, WithNothingToFollowTheRigStaysWhileTheCameraKeepsItsDistance) {
  const Vector3 before = pivot.position();
  rig->ClearFollowTarget();
  hero.object().SetPosition({10, 0, 0});
  RunFor(0.5);
  EXPECT_THAT(pivot.position(), IsNear(before));
  Nudge("Mouse ScrollWheel", 1);
  EXPECT_NEAR(distance(), 4, 1e-3);
}

TEST_F(CameraRigTest, InFirstPersonItGoesWithThePresentTargetsHeadAndController) {
  Tarq_Controller& second = AddFighter("Second", {8, 0, 0});
  engine::MakeHumanoid(second.object());
  // With no offset the rig sits on the head itself, which the check below expects at a height of
  // 1.6.
  Configure(*rig, R"({"FPSMode": true, "followTargetOffset": [0, 0, 0]})");
  rig->SetFollowTarget(second.object());
  rig->SetEnabled(false);
  rig->SetEnabled(true);
  RunFor(0.2);
  EXPECT_THAT(pivot.position(), IsNear({8, 1.6F, 0}));

  const ObjectHandle target = CreateAt("Target", {0, 0, 9});
  // The fighter followed before must no longer be heard; the same event from the present one does
  // lock on.
  hero.onTargetSet.Raise(target);
  EXPECT_FALSE(rig->lockOnTarget);
  second.onTargetSet.Raise(target);
  EXPECT_EQ(rig->lockOnTarget, target);
}

}  // namespace
}  // namespace tarq

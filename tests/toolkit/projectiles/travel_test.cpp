/*
 * Checks where an ability's object goes for each way of travelling, and what delays, forces, lost
 * targets and returns do to its path. BeginFlight lays out a fixed scene with a camera, a selected
 * target, a tagged target and a world marker, so the expected places can be worked out by hand. A
 * test then fires, lets time run and compares positions. At the default speed a shot covers about
 * 20 m in a second, and the expected 19.6 allows for the frames lost at the start.
 */
#include <fmt/format.h>

#include "engine/physics/physics_body.h"
#include "engine/render/camera.h"
#include "shot_test.h"
#include "toolkit/projectiles/projectile_travel.h"

namespace tarq {
namespace {

/// Its objects touch nothing, so only their travel decides where they go.
class TravelTest : public ShotTest {
 public:
  void BeginFlight(std::string_view abilityJson) {
    Begin(abilityJson, R"([
      {"name": "Camera", "tag": "MainCamera", "position": [-4, 2, -5], "components": [{"type": "Camera"}]},
      {"name": "Screen", "position": [-4, 2, 7.5], "components": [{"type": "BoxCollider"}]},
      {"name": "Marker"}])");
    ability->onEnter = false;
    AddTarget("Target", {6, 0, 6});
    AddTarget("Tagged", {-6, 0, -6}, R"({"TarqTag": ["Prey"]})");
    hero().SetNewTarget(Named("Target"));
    hero().SetWorldTarget(Named("Marker"), {3, 0, -9});
    const auto& camera = ComponentOf<Camera>("Camera");
    // With the pointer in the middle of the view, its ray runs straight along +z from the camera
    // at (-4, 2, -5) and meets the near side of Screen at z 7.
    input().MovePointer(Vector2(camera.pixelWidth(), camera.pixelHeight()) / 2);
    Step();
  }
};

// The crosshair row ends 10 m in front of the camera at z -5, so near z 5. The MouseForward row
// takes its direction from the hero's origin to the point under the pointer, but starts from 1 m
// up. Objects that reach a target or belong to the hero also become its children, which the parent
// check covers.
TEST_F(TravelTest, EachTravelTypeTakesItsObjectWhereItShould) {
  const struct {
    const char* type;
    Vector3 afterOneSecond;
    const char* ridesOn = nullptr;
  } rows[] = {
      {"Forward", {0, 1, 19.6F}},   {"SelectedTarget", {6, 0, 6}, "Target"},
      {"Self", {0, 0, 0}, "Hero"},  {"ToWorld", {3, 0, -9}},
      {"Mouse2D", {-4, 2, 0}},      {"NoTravel", {0, 1, 0}},
      {"Crosshair", {-4, 2, 5.1F}}, {"MouseForward", Vector3(0, 1, 0) + Vector3(-4, 2, 7).Normalized() * 19.6F},
      {"MouseTarget", {-4, 2, 7}},  {"NearestTag", {-6, 0, -6}, "Tagged"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.type);
    BeginFlight(fmt::format(
        R"({{"travelType": "{}", "travelNearestTagList": ["Prey"], "crossHairRaycastReturnedDistance": 10}})",
        row.type));
    const ObjectHandle shot = Fire();
    RunFor(1);
    EXPECT_THAT(shot->position(), IsNear(row.afterOneSecond, 0.45F));
    EXPECT_EQ(shot->parent(), row.ridesOn != nullptr ? &Named(row.ridesOn) : nullptr);
  }
}

// The camera moves from x -4 to 6 during the preparation time, so the recorded x shows at which
// moment the point was taken.
TEST_F(TravelTest, TheCrosshairPointIsTakenWhenTheObjectIsCreatedUnlessItWasRecordedOnActivation) {
  for (const bool onActivation : {false, true}) {
    SCOPED_TRACE(onActivation);
    BeginFlight(R"({"travelType": "Crosshair", "crossHairRaycastReturnedDistance": 10, "prepareTime": 0.5})");
    ability->crossHairRecordTargetOnActivation = onActivation;
    ASSERT_TRUE(ability->Activate(EntityOf(hero()), true, true, true, true));
    Step();
    Named("Camera").MoveBy({10, 0, 0});
    ASSERT_TRUE(RunUntil([this] { return ability->abilityOnCooldown; }));
    EXPECT_NEAR(ability->rayCastTargetPosition.x, onActivation ? -4 : 6, 0.01F);
  }
}

// The hero is the only one tagged "Mine". Passing over it leaves no target and the shot flies
// straight ahead; otherwise the shot returns to the hero's own position.
TEST_F(TravelTest, TheNearestTagSearchPassesOverTheOriginatorUnlessToldNotTo) {
  for (const bool ignoreOriginator : {true, false}) {
    SCOPED_TRACE(ignoreOriginator);
    BeginFlight(R"({"travelType": "NearestTag", "travelNearestTagList": ["Mine"], "travelNearestTagRange": 5})");
    ability->travelNearestTagIgnoreOriginator = ignoreOriginator;
    hero().object().SetTag("Mine");
    const ObjectHandle shot = Fire();
    RunFor(1);
    EXPECT_THAT(shot->position(), IsNear(ignoreOriginator ? Vector3(0, 1, 19.6F) : Vector3(), 0.5F));
  }
}

TEST_F(TravelTest, ACustomScriptMovesItsObject) {
  BeginFlight(R"({"travelType": "CustomScript", "customTravelScript": "Tarq_Hover"})");
  const ObjectHandle shot = Fire();
  RunFor(1);
  EXPECT_THAT(shot->position(), IsNear({0, 1 + 0.3F * std::sin(Time::now()), 0}, 0.02F));
}

// Most ends follow from simple sums. A delay of 0.5 s leaves half a second at 20 m/s, or 10 m, and
// a force of 20 on a mass of 2 gives half of 10 m/s² over one second, or 5 m. Gravity for a full
// second drops a shot about 4.9 m, but only about 1.2 m when it starts half a second late.
TEST_F(TravelTest, DelaysDurationsAndForcesShapeTheFlight) {
  const struct {
    const char* settings;
    Vector3 afterOneSecond;
  } rows[] = {
      {R"({"travelDelay": 0.5})", {0, 1, 10}},
      {R"({"travelPhysics": "Force", "mass": 2})", {0, 1, 5}},
      {R"({"travelPhysics": "Force", "mass": 2, "travelDrag": 4})", {0, 1, 1.8F}},
      {R"({"applyTravelDuration": true, "travelDurationTime": 0.25, "travelDurationStopSuddenly": true})", {0, 1, 5}},
      {R"({"applyTravelDuration": true, "travelDurationTime": 0.25})", {0, 1, 19.6F}},
      {R"({"applyTravelDuration": true, "travelDurationStopSuddenly": true,
           "travelDurationOriginatorTagsRequired": ["Tired"]})",
       {0, 1, 19.6F}},
      {R"({"applyGravity": true, "applyTravelDuration": true, "travelDurationTime": 0.05})", {0, -3.8F, 19.6F}},
      {R"({"applyTravelDuration": true, "travelDurationTime": 0})", {0, 1, 0}},
      {R"({"applyTravelDuration": true, "travelDurationTime": -1, "travelDelay": 0.5})", {0, 1, 0}},
      {R"({"applyGravity": true, "applyGravityDelay": 0.5, "applyTravelDuration": true, "travelDurationTime": 0.05})",
       {0, -0.2F, 19.6F}},
      {R"({"travelType": "NearestTag", "travelNearestTagList": ["Prey"], "travelNearestTagRange": 5})", {0, 1, 19.6F}},
      {R"({"travelType": "MouseTarget", "mouseForwardLockX": true, "mouseForwardLockZ": true})", {0, 2, 0}},
      {R"({"travelType": "SelectedTarget", "seekTargetDelay": 2})", {0, 1, 19.6F}},
      {R"({"travelType": "SelectedTarget", "continuouslyTurnToDestination": false, "selectedTargetOffset": [0, 1, 0]})",
       {13.9F, 1, 13.9F}},
      {R"({"travelType": "SelectedTarget", "travelSpeed": 150})", {6, 0, 6}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.settings);
    BeginFlight(row.settings);
    const ObjectHandle shot = Fire();
    RunFor(1);
    EXPECT_THAT(shot->position(), IsNear(row.afterOneSecond, 0.5F));
  }
}

TEST_F(TravelTest, ThePropulsionIsNamedInAnyCaseAndAnUnknownNameMovesNothing) {
  const std::pair<const char*, float> rows[] = {{"velocity", 10}, {"vELOCITY", 10}, {"Glide", 0}};
  for (const auto& [propulsion, distance] : rows) {
    SCOPED_TRACE(propulsion);
    BeginFlight(R"({"travelDelay": 0.5})");
    const ObjectHandle shot = Fire();
    // The travel delay leaves time to change the propulsion before the object starts to move.
    shot->GetComponent<Tarq_ProjectileTravel>()->travelPhysics = propulsion;
    RunFor(1);
    EXPECT_NEAR(shot->position().z, distance, 0.5F);
  }
}

TEST_F(TravelTest, DuringAHitStopAnObjectCrawlsAlongItsFacing) {
  for (const char* settings : {"{}", R"({"travelPhysics": "Force", "mass": 2})"}) {
    SCOPED_TRACE(settings);
    BeginFlight(settings);
    const ObjectHandle shot = Fire();
    // Set after firing, so the stop catches an object already in flight. It then covers about 0.3
    // m in a second, whether driven by velocity or by force.
    ability->hitStopCurrentlyActive = true;
    RunFor(1);
    EXPECT_THAT(shot->position(), IsNear({0, 1, 0.3F}, 0.05F));
  }
}

TEST_F(TravelTest, AFallingObjectFacesAlongItsFlight) {
  BeginFlight(R"({"applyGravity": true, "applyTravelDuration": true, "travelDurationTime": 0.05})");
  const ObjectHandle shot = Fire();
  RunFor(1);
  const Vector3 velocity = shot->GetComponent<PhysicsBody>()->velocity();
  // Without a real fall the facing check would also pass for a shot flying level, so the downward
  // speed is required first.
  ASSERT_LT(velocity.y, -5);
  EXPECT_THAT(shot->forward(), IsNear(velocity.Normalized(), 0.01F));
}

TEST_F(TravelTest, AnObjectAtRestFallsAsleepUnlessItMayNever) {
  for (const bool neverSleep : {false, true}) {
    // The duration of 5 s keeps the object out for all 120 frames watched.
    BeginFlight(R"({"travelType": "NoTravel", "duration": 5})");
    ability->neverSleep = neverSleep;
    const Handle<PhysicsBody> body = Fire()->GetComponent<PhysicsBody>();
    int framesAsleep = 0;
    for (int frame = 0; frame < 120; ++frame) {
      Step();
      framesAsleep += static_cast<int>(body->asleep());
    }
    EXPECT_EQ(framesAsleep > 0, !neverSleep) << framesAsleep << " frames asleep";
  }
}

TEST_F(TravelTest, ASeekerFollowsItsTargetAndFliesOnWhenThatIsGone) {
  BeginFlight(R"({"travelType": "SelectedTarget", "travelSpeed": 5})");
  const ObjectHandle shot = Fire();
  // The new place is at the shot's own height, so its path is a straight line along -x: 5 m while
  // the target exists and 5 m more on the same heading after it is gone.
  Named("Target").SetPosition({-20, 1, 0});
  RunFor(1);
  Named("Target").Destroy();
  RunFor(1);
  EXPECT_THAT(shot->position(), IsNear({-10, 1, 0}, 0.3F));
}

// A foe that falls and is sent in again at its post, or a pooled one handed out again, is not the one it was fired at.
// The next shot of the pool seeks it all the same.
TEST_F(TravelTest, ASeekerWhoseTargetLeavesPlayAndComesBackElsewhereFliesOn) {
  BeginFlight(R"({"travelType": "SelectedTarget", "travelSpeed": 5, "duration": -3})");
  const ObjectHandle shot = Fire();
  RunFor(0.5);
  SceneObject& target = Named("Target");
  target.SetActive(false);
  Step();
  target.SetPosition({-6, 0, 0});
  target.SetActive(true);
  // The heading is taken towards the place the target left, not to where it now stands, since the
  // shot should keep its old course for another 5 m.
  const Vector3 heading = (Vector3(6, 0, 6) - shot->position()).Normalized();
  const Vector3 before = shot->position();
  RunFor(1);
  EXPECT_THAT(shot->position(), IsNear(before + heading * 5, 0.3F));

  ability->DestroyAbility(shot);
  hero().SetNewTarget(target);
  // The pool must hand out the same object again, which shows that nothing of the abandoned chase
  // stays with it. Two seconds at 5 m/s are ample for the 6 m or so to the target.
  ASSERT_EQ(Fire(), shot);
  RunFor(2);
  EXPECT_EQ(shot->parent(), &target);
}

TEST_F(TravelTest, ABoomerangReturnsToWhereItsThrowerIsNow) {
  BeginFlight(R"({"boomerangMode": true, "boomerangDelay": 0.5})");
  const ObjectHandle shot = Fire();
  RunFor(0.5);
  EXPECT_GT(shot->position().z, 9);
  // The thrower moves only after the turn is due, so the return has to aim at its present place.
  // The end is 1 m above it, the height the shot started from.
  hero().object().SetPosition({4, 0, 0});
  ASSERT_TRUE(RunUntilNoneIsOut(1));
  EXPECT_THAT(shot->position(), IsNear({4, 1, 0}));
  EXPECT_EQ(shot->parent(), Tarq_Utilities::tarqPool());
}

TEST_F(TravelTest, ABoomerangWhoseThrowerIsGoneEndsWhereTheThrowerWasLastSeen) {
  const struct {
    const char* name;
    double goneAt;  // seconds after the throw; it turns back at 0.5
    bool destroyed;
  } rows[] = {
      {"destroyed before the turn", 0.3, true}, {"destroyed after the turn", 0.7, true}, {"switched off", 0.3, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    BeginFlight(R"({"boomerangMode": true, "boomerangDelay": 0.5, "duration": 0})");
    const ObjectHandle shot = Fire();
    // The move to x 4 comes before the thrower goes, so ending there shows that its last place was
    // remembered, not the place of the throw.
    hero().object().SetPosition({4, 0, 0});
    RunFor(row.goneAt);
    if (row.destroyed) {
      hero().object().Destroy();
    } else {
      hero().object().SetActive(false);
    }
    Vector3 lastSeen;
    const bool ended = RunUntil([&] {
      // The object may be destroyed at the end and not just switched off, so its position is noted
      // each frame while the handle still holds.
      if (shot) lastSeen = shot->position();
      return !shot || !shot->activeInHierarchy();
    });
    EXPECT_TRUE(ended);
    EXPECT_THAT(lastSeen, IsNear({4, 1, 0}));
  }
}

TEST_F(TravelTest, ABoomerangBackHomeEndsWithoutItsDestroyDelay) {
  BeginFlight(R"({"boomerangMode": true, "boomerangDelay": 0.3, "destroyDelay": 3})");
  Fire();
  // One second is enough to go out and come back but far less than the destroy delay of 3 s, so
  // waiting for that delay would fail here.
  EXPECT_TRUE(RunUntilNoneIsOut(1));
}

// The strike must reach the target on its own: the attacker may not be moved, turned or made a
// child of the target along with it.
TEST_F(TravelTest, ASeekingStrikeLeavesItsAttackerWhereItStands) {
  BeginFlight(R"({"abilityType": "Melee", "travelType": "SelectedTarget"})");
  const ObjectHandle strike = Fire();
  RunFor(1);
  EXPECT_THAT(strike->position(), IsNear({6, 0, 6}));
  EXPECT_THAT(hero().object().position(), IsNear({}));
  EXPECT_THAT(hero().object().forward(), IsNear(Vector3::Forward()));
  EXPECT_FALSE(hero().object().parent());
}

}  // namespace
}  // namespace tarq

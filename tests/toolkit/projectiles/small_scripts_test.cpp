/*
 * Checks the small movement, facing and sound scripts by running them for a set time and comparing
 * where things end up. The moves share one route, set up by StartMove: from (1, 0, 0) to a goal 6
 * m ahead in one second, with each test changing settings, goal or scenery. A mover that is done
 * switches itself off, so its enabled flag tells an arrival or a stop from a move that is still
 * waiting. The remaining tests need no fighter and work on plain scene objects.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/sphere_collider.h"
#include "shot_test.h"
#include "toolkit/effects/hover.h"
#include "toolkit/projectiles/object_to_destination.h"
#include "toolkit/projectiles/projectile.h"

namespace tarq {
namespace {

class ObjectToDestinationTest : public ShotTest {
 public:
  /// A move of one second from (1, 0, 0) to "Goal", 6 m ahead.
  Handle<Tarq_ObjectToDestination> StartMove(std::string_view json) {
    Restart();
    CreateAt("Goal", {1, 0, 6});
    return CreateAt("Mover", {1, 0, 0}).AddComponent<Tarq_ObjectToDestination>([json](auto& mover) {
      // The common settings go in first, so that a test's own JSON can override them.
      Configure(mover, R"({"destinationObj": "Goal", "secondsToTarget": 1})");
      Configure(mover, json);
    });
  }
};

// A move with default settings halts 0.55 m short of its goal, while a stop distance of 0 or a
// destination parent takes it all the way. The override row adds up as (5, 0, 0) plus 1 up plus 2
// forward, giving (5, 1, 2). The wall at z 3 stands across the route in every row, but matters
// only to the one that asks to stop on collision, which never leaves its start.
TEST_F(ObjectToDestinationTest, WhereAMoveEnds) {
  const std::pair<const char*, Vector3> rows[] = {
      {"{}", {1, 0, 5.45F}},
      {R"({"stopDistance": 0})", {1, 0, 6}},
      {R"({"secondsToTarget": 0})", {1, 0, 0}},
      {R"({"destinationParent": "Goal"})", {1, 0, 6}},
      {R"({"stopDistance": 0, "positionOverride": [5, 0, 0], "positionOffset": [0, 1, 0], "positionForwardOffset": 2})",
       {5, 1, 2}},
      {R"({"stopMovementToDestinationOnCollision": true})", {1, 0, 0}},
  };
  for (const auto& [settings, end] : rows) {
    SCOPED_TRACE(settings);
    const auto mover = StartMove(settings);
    AddWall({1, 0, 3}).SetTag("Environment");
    RunFor(1.1);
    EXPECT_FALSE(mover->enabled());
    EXPECT_THAT(Named("Mover").position(), IsNear(end, 0.06F));
  }
}

// With a delay of 0.5 s the mover is still at its start after 0.45 s. The goal moves to x -7 once
// the move is under way and leaves play 0.2 s later, so the end is -7 plus the offset of 1, or -6.
// Following the goal to its new place at (9, 0, 9) would end at (10, 0, 9) instead.
TEST_F(ObjectToDestinationTest, ItWaitsFollowsAndKeepsTheLastPlaceOfAGoalThatLeaves) {
  const std::pair<const char*, std::function<void(SceneObject&)>> leavings[] = {
      {"destroyed", [](SceneObject& goal) { goal.Destroy(); }},
      // As a pooled object is, to be handed out again elsewhere.
      {"switched off, and on again elsewhere",
       [this](SceneObject& goal) {
         goal.SetActive(false);
         Step();
         goal.SetPosition({9, 0, 9});
         goal.SetActive(true);
       }},
      // As when its pool hands it out again in the frame that took it back.
      {"switched off, and on again elsewhere at once",
       [](SceneObject& goal) {
         goal.SetActive(false);
         goal.SetPosition({9, 0, 9});
         goal.SetActive(true);
       }},
  };
  for (const auto& [how, leave] : leavings) {
    SCOPED_TRACE(how);
    const auto mover = StartMove(
        R"({"travelDelay": 0.5, "stopDistance": 0, "positionOffset": [1, 0, 0], "removeScript": true,
            "hoverOnSpot": true, "destinationParent": "Goal"})");
    RunFor(0.45);
    EXPECT_THAT(Named("Mover").position(), IsNear({1, 0, 0}));
    RunFor(0.3);
    Named("Goal").SetPosition({-7, 0, 0});
    RunFor(0.2);
    leave(Named("Goal"));
    Step();
    // The handle turns empty when the script removes itself at the end of the move.
    ASSERT_TRUE(RunUntil([&] { return !mover; }, 1));
    EXPECT_THAT(Named("Mover").position(), IsNear({-6, 0, 0}));
    EXPECT_FALSE(Named("Mover").parent()) << "a goal gone from play adopts nothing";
    EXPECT_TRUE(ComponentOf<Tarq_Hover>("Mover").enabled());
  }
}

// A goal at exactly (0, 0, 0) counts as not set. The three frames spent there must yield one
// report, not one each, and the script stays enabled so that it can carry on when the goal gets a
// usable place again.
TEST_F(ObjectToDestinationTest, ADestinationThatBecomesZeroIsAnErrorAndTheMoveWaitsForANewOne) {
  const auto mover = StartMove("{}");
  Step(2);
  Named("Goal").SetPosition({});
  Step(3);
  EXPECT_THAT(TakeProblems(), testing::ElementsAre(testing::HasSubstr("Destination position was not correctly set")));
  const Vector3 stoppedAt = Named("Mover").position();
  RunFor(0.5);
  EXPECT_THAT(Named("Mover").position(), IsNear(stoppedAt));

  Named("Goal").SetPosition({1, 0, 6});
  RunFor(1);
  EXPECT_FALSE(mover->enabled());
  EXPECT_THAT(Named("Mover").position(), IsNear({1, 0, 6}, 0.6F));
}

TEST_F(ObjectToDestinationTest, AMoveWithoutTimeOrToTheOriginNeverGetsUnderWay) {
  const struct {
    const char* settings;
    Vector3 goal;
    bool arrives;
  } rows[] = {
      {R"({"secondsToTarget": -1})", {1, 0, 6}, false},
      {R"({"secondsToTarget": -1})", {1, 0, 0.5F}, true},
      {"{}", {0, 0, 0}, false},
      {R"({"continuouslyCalculateDestination": false})", {0, 0, 0}, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.settings);
    const auto mover = StartMove(row.settings);
    Named("Goal").SetPosition(row.goal);
    RunFor(2);
    EXPECT_THAT(Named("Mover").position(), IsNear({1, 0, 0}));
    EXPECT_EQ(mover->enabled(), !row.arrives);
  }
}

// Each row builds its own obstacle round the same route and states where the mover should come to
// rest. Some obstacles are met on the way, and others are noticed before contact, which leaves the
// mover at or near its start.
TEST_F(ObjectToDestinationTest, WhatStopsAMoveThatStopsOnTheWay) {
  const auto giveBody = [](SceneObject& mover) {
    Add<engine::SphereCollider>(mover, R"({"radius": 0.5, "isTrigger": true})");
    Add<engine::PhysicsBody>(mover, R"({"isKinematic": true, "useGravity": false})");
  };
  const auto moveDownOnto = [](SceneObject& mover, SceneObject& ground) -> SceneObject& {
    // Starting at height 3 and aiming at -1, the mover drops 4 m over 6 m forward. Being stopped
    // at height 0.37 means 2.63 m of drop, hence 3.95 m forward.
    mover.SetPosition({1, 3, 0});
    ComponentOf<Tarq_ObjectToDestination>("Mover").positionOffset = {0, -1, 0};
    return ground;
  };
  const auto addCrate = [](std::string name) -> SceneObject& {
    SceneObject& box = CreateAt(std::move(name), {1, 0, 3});
    Add<engine::BoxCollider>(box, R"({"size": [1, 1, 1]})");
    return box;
  };
  const struct {
    const char* what;
    std::function<void(SceneObject& mover)> arrange;
    std::function<void()> midway;
    Vector3 end;
    float tolerance;
  } rows[] = {
      {"a crate",
       [&](SceneObject& mover) {
         // The crate's near face is at z 2.5 and the mover's sphere has a radius of 0.5, so they
         // touch at z 2. The expected 2.1 and its tolerance leave room for the distance covered in
         // a frame.
         giveBody(mover);
         addCrate("Crate");
       },
       nullptr,
       {1, 0, 2.1F},
       0.25F},
      {"an ability object",
       [&](SceneObject& mover) {
         giveBody(mover);
         // The projectile component is the only thing that sets this box apart from the crate, and
         // it lets the mover pass through to its usual end.
         Add<Tarq_Projectile>(addCrate("Shard"));
       },
       nullptr,
       {1, 0, 5.45F},
       0.06F},
      {"the ground below a downward move",
       [&](SceneObject& mover) { moveDownOnto(mover, AddGround()); },
       nullptr,
       {1, 0.37F, 3.95F},
       0.1F},
      {"the ground below a downward move, though it counts as scenery",
       [&](SceneObject& mover) { moveDownOnto(mover, AddGround()).SetTag("Environment"); },
       nullptr,
       {1, 0.37F, 3.95F},
       0.1F},
      {"scenery whose collider is on a part of its body",
       [&](SceneObject& /*mover*/) {
         // The tag sits on the object with the body, while the collider is on an untagged child,
         // so the scenery has to be recognised through the body.
         SceneObject& rubble = CreateAt("Rubble", {1, 0, 3});
         rubble.SetTag("Environment");
         Add<engine::PhysicsBody>(rubble, R"({"isKinematic": true, "useGravity": false})");
         SceneObject& slab = CreateAt("Slab", {1, 0, 3});
         slab.SetParent(rubble);
         Add<engine::BoxCollider>(slab, R"({"size": [2, 3, 0.5]})");
       },
       nullptr,
       {1, 0, 0},
       0.01F},
      {"scenery beside the way, when asked to look out for it",
       [&](SceneObject& mover) {
         // The rock begins at x 2 and the mover's sphere reaches only to x 1.5, so they would
         // never touch. It is the continuous look-out that stops the move early.
         Add<engine::SphereCollider>(mover, R"({"radius": 0.5})");
         ComponentOf<Tarq_ObjectToDestination>("Mover").continuouslyCalculateStopMovementCollision = true;
         CreateAt("Rock", {2.5F, 0, 3}).SetTag("Environment");
         Add<engine::BoxCollider>(Named("Rock"), R"({"size": [1, 1, 1]})");
       },
       nullptr,
       {1, 0, 0.55F},
       0.15F},
      {"a wall that comes between when the goal moves",
       [&](SceneObject& /*mover*/) {
         // This wall covers x -7 to -1, clear of the route at x 1. Once the goal is at (-5, 0, 6),
         // the line from the start crosses z 3 at x -2, inside the wall, and the mover is expected
         // back at its start.
         AddWall({-4, 0, 3}).SetTag("Environment");
       },
       [&] {
         Named("Goal").SetPosition({-5, 0, 6});
       },
       {1, 0, 0},
       0.01F},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    const auto mover = StartMove(R"({"stopMovementToDestinationOnCollision": true})");
    // The mover is held off while the row arranges the scene, and two frames pass before it may
    // go, so it sets off with everything in place.
    mover->SetEnabled(false);
    row.arrange(Named("Mover"));
    Step(2);
    mover->SetEnabled(true);
    RunFor(0.4);
    if (row.midway) {
      EXPECT_GT(Named("Mover").position().z, 1) << "it set off before the way was blocked";
      row.midway();
    }
    RunFor(0.8);
    EXPECT_FALSE(mover->enabled());
    EXPECT_THAT(Named("Mover").position(), IsNear(row.end, row.tolerance));
  }
}

using SmallScriptsTest = ToolkitTest;

// The camera turns to face +x, so the sign must look along -x, against the camera's view. The ring
// is the camera's child, yet keeps facing +z.
TEST_F(SmallScriptsTest, OneFacesTheCameraAndOneIgnoresItsParentsTurns) {
  LoadObjects(R"([
    {"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera"}], "children": [
      {"name": "Ring", "components": [{"type": "Tarq_FreezeRotation"}]}]},
    {"name": "Sign", "components": [{"type": "Tarq_TurnToCamera"}]}])");
  Step(2);
  Named("Camera").SetEulerAngles({0, 90, 0});
  Step(2);
  EXPECT_THAT(Named("Sign").forward(), IsNear({-1, 0, 0}));
  EXPECT_THAT(Named("Ring").forward(), IsNear({0, 0, 1}));
}

TEST_F(SmallScriptsTest, AHoverBobsAroundTheHeightItStartedAtOnceARoundInTwoPiSeconds) {
  SceneObject& balloon = CreateAt("Balloon", {0, 2, 0});
  Add<Tarq_Hover>(balloon, R"({"hoverDistance": 0.3})");
  float lowest = 2;
  float highest = 2;
  // Seven seconds at 60 frames each outlast a full round of about 6.28 s, so both the top at 2.3
  // and the bottom at 1.7 are passed.
  for (int frame = 0; frame < 7 * 60; ++frame) {
    Step();
    lowest = std::min(lowest, balloon.position().y);
    highest = std::max(highest, balloon.position().y);
    EXPECT_NEAR(balloon.position().y, 2 + 0.3F * std::sin(Time::now()), 1e-4);
  }
  EXPECT_NEAR(lowest, 1.7F, 0.01);
  EXPECT_NEAR(highest, 2.3F, 0.01);
}

TEST_F(SmallScriptsTest, EachActivationPlaysOneOfTheClips) {
  LoadObjects(R"([{"name": "Hit", "components": [{"type": "AudioSource"},
    {"type": "Tarq_RandomAudio", "audioClips": ["Sounds/HitBlade", "Sounds/HitBlunt"]}]}])");
  const auto& source = ComponentOf<AudioSource>("Hit");
  std::set<std::string> heard;
  // Switching the object off and on makes it choose again. The choice is random, so twenty rounds
  // make it very unlikely that either clip goes unheard.
  for (int i = 0; i < 20; ++i) {
    EXPECT_TRUE(source.playing());
    heard.insert(source.clip->name());
    Named("Hit").SetActive(false);
    Named("Hit").SetActive(true);
  }
  EXPECT_THAT(heard, testing::ElementsAre("HitBlade", "HitBlunt"));
}

// Quiet has a source but no clips to choose from, and Mute has clips but no source. Both are
// switched off and on to show that neither case raises a problem.
TEST_F(SmallScriptsTest, WithoutClipsOrASourceNothingPlays) {
  LoadObjects(
      R"([{"name": "Quiet", "components": [{"type": "AudioSource", "clip": "Sounds/HitBlunt"}, {"type": "Tarq_RandomAudio"}]},
    {"name": "Mute", "components": [{"type": "Tarq_RandomAudio", "audioClips": ["Sounds/HitBlade"]}]}])");
  for (const char* name : {"Quiet", "Mute"}) {
    Named(name).SetActive(false);
    Named(name).SetActive(true);
  }
  Step();
  EXPECT_FALSE(ComponentOf<AudioSource>("Quiet").playing()) << "its own clip no longer plays by itself";
}

}  // namespace
}  // namespace tarq

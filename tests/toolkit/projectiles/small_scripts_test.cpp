#include <set>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "shot_test.h"
#include "toolkit/effects/hover.h"
#include "toolkit/projectiles/object_to_destination.h"

namespace tarq {
namespace {

class ObjectToDestinationTest : public ShotTest {
 public:
  /// A move of one second from (1, 0, 0) to "Goal", 6 m ahead.
  Handle<Tarq_ObjectToDestination> StartMove(std::string_view json) {
    Restart();
    CreateAt("Goal", {1, 0, 6});
    return CreateAt("Mover", {1, 0, 0}).AddComponent<Tarq_ObjectToDestination>([json](auto& mover) {
      Configure(mover, R"({"destinationObj": "Goal", "secondsToTarget": 1})");
      Configure(mover, json);
    });
  }
};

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

TEST_F(ObjectToDestinationTest, ItWaitsFollowsAndKeepsTheLastPlaceOfADestroyedGoal) {
  const auto mover = StartMove(
      R"({"travelDelay": 0.5, "stopDistance": 0, "positionOffset": [1, 0, 0], "removeScript": true, "hoverOnSpot": true})");
  RunFor(0.45);
  EXPECT_THAT(Named("Mover").position(), IsNear({1, 0, 0}));
  RunFor(0.3);
  Named("Goal").SetPosition({-7, 0, 0});
  RunFor(0.2);
  Named("Goal").Destroy();
  ASSERT_TRUE(RunUntil([&] { return !mover; }, 1));
  EXPECT_THAT(Named("Mover").position(), IsNear({-6, 0, 0}));
  EXPECT_TRUE(ComponentOf<Tarq_Hover>("Mover").enabled());
}

TEST_F(ObjectToDestinationTest, ADestinationThatBecomesZeroIsAnError) {
  StartMove("{}");
  Step(2);
  Named("Goal").SetPosition({});
  Step(3);
  EXPECT_THAT(TakeProblems(), testing::ElementsAre(testing::HasSubstr("Destination position was not correctly set")));
}

using SmallScriptsTest = ToolkitTest;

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

TEST_F(SmallScriptsTest, EachActivationPlaysOneOfTheClips) {
  LoadObjects(R"([{"name": "Hit", "components": [{"type": "AudioSource"},
    {"type": "Tarq_RandomAudio", "audioClips": ["Sounds/HitBlade", "Sounds/HitBlunt"]}]}])");
  const auto& source = ComponentOf<AudioSource>("Hit");
  std::set<std::string> heard;
  for (int i = 0; i < 20; ++i) {
    EXPECT_TRUE(source.playing());
    heard.insert(source.clip->name());
    Named("Hit").SetActive(false);
    Named("Hit").SetActive(true);
  }
  EXPECT_THAT(heard, testing::ElementsAre("HitBlade", "HitBlunt"));
}

}  // namespace
}  // namespace tarq

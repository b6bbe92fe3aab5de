/*
 * Runs the hero at the parkour obstacles of three arenas from both sides, at several offsets and
 * angles. Starting points come from each obstacle's bounds, and those without room for a body are
 * skipped. After a run the same room test is applied to where the hero ended up, so a move that
 * leaves him inside scenery or over a gap fails.
 */
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "toolkit/movement/parkour_obstacle.h"
#include "training_fixture.h"

namespace game {
namespace {

using engine::LayerMask;

class ObstaclesTest : public PlayerTest, public testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    LoadObjects(fmt::format(R"([{{"template": "Arenas/{}"}}, {{"template": "Interface/Hud"}},
      {{"template": "Characters/Hero"}}, {{"template": "Characters/CameraRig"}}])",
                            GetParam()));
    RunFor(1.5);
  }

  /// Over the floor, and with nothing solid where a body would be.
  static bool HasRoomAt(Vector3 feet) {
    // Only colliders tagged "Environment" count, so the hero's own body does not make a place look
    // blocked.
    const engine::QueryFilter scenery(LayerMask::All(), false, [](const engine::Collider& collider) {
      return collider.object().tag() == "Environment";
    });
    const auto isClear = [&](float height) {
      // Spheres of radius 0.36 at heights 0.5 and 1.4 cover about 0.14 to 0.86 and 1.04 to 1.76
      // above the feet.
      return engine::Physics::OverlapSphere(feet + Vector3::Up() * height, 0.36F, scenery).empty();
    };
    // The ray starts 1 above the feet and reaches 1.2 down, so the floor may lie at most 0.2 below
    // them.
    return isClear(0.5F) && isClear(1.4F) &&
           engine::Physics::RayCast({feet + Vector3::Up(), -Vector3::Up()}, 1.2F, scenery).has_value();
  }

  /// Whether running that way began a parkour; if so, it has just ended.
  bool RunFrom(Vector3 start, Vector3 heading) {
    Player().SetPositionAndRotation(start, Quaternion::LookAlong(heading));
    const auto inParkour = [] { return !controller().AbilityActivationPermitted(); };
    // Steering is renewed until a parkour begins or a second has passed, then released so that the
    // hero does not run on after the move.
    const bool began = RunUntil(
        [&] {
          Steer(heading);
          return inParkour();
        },
        1);
    Steer({});
    EXPECT_TRUE(RunUntil([&] { return !inParkour(); }));
    return began;
  }
};

TEST_P(ObstaclesTest, EachIsPassedHeadOnAndNoApproachEndsInTheScenery) {
  const auto obstacles = Scene::FindComponents<tarq::Tarq_ParkourObstacle>();
  ASSERT_GE(obstacles.size(), 3);
  for (const auto& obstacle : obstacles) {
    const SceneObject& object = obstacle->object();
    const engine::Bounds bounds = object.GetComponent<engine::Collider>()->bounds();
    // Projecting a corner of the bounds on the object's axes gives its half sizes. This holds for
    // obstacles turned by quarter circles, as the bounds follow the world's axes.
    const float halfDepth = std::abs(Dot(bounds.max() - bounds.center, object.forward()));
    const float halfWidth = std::abs(Dot(bounds.max() - bounds.center, object.right()));
    for (const float side : {1.0F, -1.0F}) {
      for (const float across : {0.0F, -0.85F, 0.85F}) {
        for (const float angle : {0.0F, -65.0F, 65.0F}) {
          SCOPED_TRACE(fmt::format("{}, side {}, across {}, angle {}", object.name(), side, across, angle));
          const Vector3 heading = Quaternion::FromEuler(0, angle, 0) * object.forward() * side;
          // With a half depth of 0.5 the contact point lies 0.9 from the centre. A straight run
          // then starts 0.6 further back, at 1.5.
          const Vector3 contact =
              bounds.center - object.forward() * (side * (halfDepth + 0.4F)) + object.right() * (across * halfWidth);
          const Vector3 start = (contact - heading * 0.6F).WithY(0.02F);
          if (!HasRoomAt(start)) continue;

          const bool began = RunFrom(start, heading);
          // A straight run must begin a parkour even near the edges; a slanted one may slip past
          // the obstacle.
          EXPECT_TRUE(began || angle != 0);
          EXPECT_TRUE(HasRoomAt(Player().position())) << testing::PrintToString(Player().position());
          RunFor(0.8);
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Arenas, ObstaclesTest, testing::Values("Ruins", "Citadel", "Yard"));

}  // namespace
}  // namespace game

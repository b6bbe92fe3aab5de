/*
 * Checks the camera's arithmetic and bookkeeping: rays against projection, visibility of
 * renderers, the order of the notifications around each camera, and the lifetime of debug lines.
 * The expected numbers follow from a 90 degree field of view on a 200 by 100 screen, where the
 * view reaches one unit up and two units sideways per unit of depth.
 */
#include "engine/render/debug_lines.h"
#include "engine/render/rendering.h"
#include "shapes.h"

namespace engine {
namespace {

/// No graphics device: all of this has to hold without a screen.
using CameraTest = WorldTest;

TEST_F(CameraTest, RaysAndProjectionAreEachOthersReverse) {
  Camera& camera = RenderTest::AddCamera({1, 2, 3});
  camera.fieldOfView = 90;
  RenderTest::SetScreenSize(200, 100);
  // The upper right pixel looks along (2, 1, 1): half the height is tan 45° = 1 at depth 1, and
  // the aspect of 2 doubles it sideways. The point (3, 3, 4) lies exactly that far from the camera
  // at (1, 2, 3), hence viewport (1, 1) at depth 1.
  EXPECT_THAT(camera.RayThroughScreenPoint({200, 100}).direction, IsNear(Vector3(2, 1, 1).Normalized()));
  EXPECT_THAT(camera.RayThroughViewportPoint({1, 1}).direction, IsNear(Vector3(2, 1, 1).Normalized()));
  EXPECT_THAT(camera.RayThroughViewportPoint({0, 0}).direction, IsNear(Vector3(-2, -1, 1).Normalized()));
  EXPECT_THAT(camera.ToViewportPoint({3, 3, 4}), IsNear({1, 1, 1}));
  EXPECT_THAT(camera.RayThroughViewportPoint({0.5F, 0.5F}).origin, IsNear({1, 2, 3 + camera.nearClip}));
  EXPECT_THAT(camera.ToScreenPoint({1, 2, -7}), IsNear({100, 50, -10}));

  camera.object().SetEulerAngles({20, 130, 10});
  camera.object().SetLocalScale({3, 1, 2});
  // PointAt(12) measures along a slanted ray, not along the view axis, so the depth that comes
  // back is dropped and x and y alone are compared. The uneven scale must not disturb the round
  // trip.
  const Vector3 point = camera.ToScreenPoint(camera.RayThroughScreenPoint({30, 80}).PointAt(12));
  EXPECT_THAT(Vector3(point.x, point.y, 0), IsNear({30, 80, 0}, 0.01F));
}

TEST_F(CameraTest, ARendererIsVisibleWhileLiveAndInTheViewOfALiveCamera) {
  Camera& camera = RenderTest::AddCamera({});
  camera.fieldOfView = 90;
  camera.farClip = 50;
  RenderTest::SetScreenSize(200, 100);
  MeshRenderer& cube = AddShape("Cube", {}, Material::Default());
  // The one-unit cube counts with its whole extent, not its centre. At x = 21 its near edge is at
  // 20.5, while the view reaches 21 at the cube's far side, z = 10.5; at x = 23 the edge at 22.5
  // is outside. At z = 52 the front at 51.5 lies past farClip.
  const std::pair<Vector3, bool> places[] = {{{0, 0, -2}, false},  {{0, 0, 52}, false},   {{21, 0, 10}, true},
                                             {{23, 0, 10}, false}, {{0, -12, 10}, false}, {{0, 10.5F, 10}, true}};
  for (const auto& [position, visible] : places) {
    cube.object().SetPosition(position);
    EXPECT_EQ(cube.IsVisible(), visible) << testing::PrintToString(position);
  }
  cube.SetEnabled(false);
  EXPECT_FALSE(cube.IsVisible());
  cube.SetEnabled(true);
  camera.layers = LayerMask::Only(3);
  EXPECT_FALSE(cube.IsVisible());
  cube.object().SetLayer(3);
  EXPECT_TRUE(cube.IsVisible());
  camera.SetEnabled(false);
  EXPECT_FALSE(cube.IsVisible());
}

TEST_F(CameraTest, NotificationsSurroundEachCameraInOrderAndSurviveItsDestruction) {
  LoadObjects(R"([{"name": "Late", "components": [{"type": "Camera", "order": 5}]},
                  {"name": "Doomed", "tag": "MainCamera", "components": [{"type": "Camera", "order": 9}]},
                  {"name": "Early", "tag": "MainCamera", "components": [{"type": "Camera"}]}])");
  EXPECT_EQ(Camera::Main()->name(), "Doomed");
  std::vector<std::string> calls;
  Rendering& rendering = World::Service<Rendering>();
  rendering.onBeforeCamera.Subscribe(Named("Late"), [&](Camera& camera) { calls.push_back("+" + camera.name()); });
  rendering.onAfterCamera.Subscribe(Named("Late"), [&](Camera& camera) {
    calls.push_back("-" + camera.name());
    // Doomed, with order 9, would be next. Destroying it from within a notification must neither
    // upset the running loop nor let its own notifications through.
    if (camera.name() == "Late") Named("Doomed").Destroy();
  });
  Step();
  EXPECT_THAT(calls, testing::ElementsAre("+Early", "-Early", "+Late", "-Late"));
  EXPECT_EQ(Camera::Main()->name(), "Early");
}

TEST_F(CameraTest, DebugLinesLastForTheirTime) {
  DebugLines::Draw({}, Vector3::Up(), Color::Red(), 1);
  DebugLines::Draw({}, Vector3::Up());
  // The line without a duration is gone by now; the one given 1 second lasts until the total
  // reaches 1.1.
  RunFor(0.9);
  EXPECT_EQ(World::Service<DebugLines>().lines().size(), 1);
  RunFor(0.2);
  EXPECT_TRUE(World::Service<DebugLines>().lines().empty());
}

}  // namespace
}  // namespace engine

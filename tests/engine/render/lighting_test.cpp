/*
 * Draws a small scene with a sun, an atmosphere and a grey ground and compares pixel brightness to
 * check shadows, extreme intensities, ambient light, two-sided surfaces, fog and sky. The fixture
 * loads the scene, and each test then changes components by object name and draws again before it
 * reads pixels. Most expectations compare two places or two drawings, so they don't depend on
 * exact shading values.
 */
#include "engine/render/lighting.h"

#include <limits>

#include "engine/render/camera.h"
#include "engine/render/shadow_view.h"
#include "shapes.h"

namespace engine {
namespace {

// The sun is pitched 45 degrees and turned 90, so its light travels equally far along +x and
// downwards. A point at height y therefore throws its shadow on the ground at x + y, which the
// tests use to place their casters.
class LightingTest : public RenderTest {
 protected:
  LightingTest() {
    LoadObjects(R"([
      {"name": "Camera", "tag": "MainCamera", "position": [0, 4, -5], "rotation": [38, 0, 0],
       "components": [{"type": "Camera"}]},
      {"name": "Sun", "rotation": [45, 90, 0], "components": [{"type": "Sun"}, {"type": "Atmosphere"}]},
      {"name": "Ground", "components": [{"type": "MeshHolder", "mesh": "Primitives/Plane"},
                                        {"type": "MeshRenderer", "tint": {"r": 0.6, "g": 0.6, "b": 0.6, "a": 1}}]}])");
  }

  int BrightnessOver(Vector3 point) const { return Brightness(PixelOver(point)); }
};

TEST_F(LightingTest, ASoftShadowFallsAlongTheSunlightAlsoFromOutsideTheView) {
  // The centre throws its shadow at -19 + 20 = 1, and the cube's corners spread it from x = 0 to
  // 2. So x = 1 is shaded and x = -2 is sunny.
  MeshRenderer& cube = AddShape("Cube", {-19, 20, 0}, Material::Default());
  // Guards the premise: a caster outside the camera's view must still be drawn into the shadow.
  ASSERT_FALSE(cube.IsVisible());
  Draw();
  const int sunny = BrightnessOver({-2, 0, 0});
  const int shaded = BrightnessOver({1, 0, 0});
  EXPECT_LT(shaded, sunny - 30);
  EXPECT_GT(shaded, 50) << "the ambient light still reaches it";
  int inPenumbra = 0;
  // Walks across the shadow's edge at x = 0 in small steps. A hard edge would give no samples
  // between the two levels.
  for (float x = -0.5F; x < 1; x += 0.04F) {
    const int brightness = BrightnessOver({x, 0, 0});
    if (brightness > shaded + 5 && brightness < sunny - 5) ++inPenumbra;
  }
  EXPECT_GE(inPenumbra, 2);

  // Either switch alone must remove the shadow, so each is set back before the other is tried.
  for (bool* setting : {&cube.castShadows, &ComponentOf<MeshRenderer>("Ground").receiveShadows}) {
    *setting = false;
    Draw();
    EXPECT_NEAR(BrightnessOver({1, 0, 0}), sunny, 1);
    *setting = true;
  }
}

// A caster whose sunward side lies beyond the sunward wall of the shadow's box still shades the ground, as it does
// nearer.
TEST_F(LightingTest, AHugeCasterHighUpTowardsTheSunShadesTheGround) {
  Draw();
  const int sunny = BrightnessOver({1, 0, 0});
  MeshRenderer& block = AddShape("Cube", {-70, 80, 0}, Material::Default());
  block.object().SetLocalScale({60, 60, 60});
  ASSERT_FALSE(block.IsVisible());
  const auto view = ShadowView::For(*Camera::Main(), Lighting::OfScene(), 2048);
  ASSERT_TRUE(view.has_value());
  ASSERT_TRUE(view->frustum().Intersects(block.bounds())) << "the block is among the casters";
  // With a half side of 30 the shadow reaches 60 to either side of x + y. That is -50 to 70 for
  // the far place and -55 to 65 for the near one, so x = 1 is well inside both.
  for (const Vector3 at : {Vector3(-70, 80, 0), Vector3(-30, 35, 0)}) {
    block.object().SetLocalPosition(at);
    Draw();
    EXPECT_LT(BrightnessOver({1, 0, 0}), sunny - 30) << at.x;
  }
}

TEST_F(LightingTest, AStrongerSunNeverDimsWhatItLights) {
  AddShape("Cube", {-19, 20, 0}, Material::Default());
  // On white ground the strongest sun makes the highlight more than a quarter of the largest float.
  ComponentOf<MeshRenderer>("Ground").tint = Color::White();
  Sun& sun = ComponentOf<Sun>("Sun");
  sun.intensity = 1e4F;
  Draw();
  const int glaring = BrightnessOver({-2, 0, 0});
  // Sums that overflow to infinity or turn into NaN could come out dark, so brightness must not
  // fall below the level at 1e4. The cube's shadow at x = 1 must also stay clearly darker than the
  // lit ground.
  for (const float intensity : {3e9F, 1e30F, std::numeric_limits<float>::max()}) {
    sun.intensity = intensity;
    Draw();
    EXPECT_GE(BrightnessOver({-2, 0, 0}), glaring - 2) << intensity;
    EXPECT_GT(BrightnessOver({-2, 0, 0}), BrightnessOver({1, 0, 0}) + 30) << intensity;
  }
}

TEST_F(LightingTest, OpenGroundDoesNotShadowItself) {
  // The ground is the sole shape here, so any difference between shadowStrength 0 and 1 is the
  // ground shading itself. The elevations run from grazing light to light from straight above.
  for (const float elevation : {12.0F, 45.0F, 90.0F}) {
    Named("Sun").SetEulerAngles({elevation, 70, 0});
    ComponentOf<Sun>("Sun").shadowStrength = 0;
    Draw();
    const int unshadowed = BrightnessOver({});
    ComponentOf<Sun>("Sun").shadowStrength = 1;
    Draw();
    for (float x = -2; x < 2; x += 0.07F) ASSERT_NEAR(BrightnessOver({x, 0, x / 2}), unshadowed, 2) << elevation;
  }
}

TEST_F(LightingTest, SurfacesGetTheSunWhereTheyFaceItAndTheAmbientOfTheirHemisphere) {
  Atmosphere& air = ComponentOf<Atmosphere>("Sun");
  air.ambientAbove = Color::Blue();
  air.ambientBelow = Color::Green();
  ComponentOf<Sun>("Sun").color = Color::Red();
  // The light now runs level along +x, so the left of the sphere faces it. Sun, upper and lower
  // ambient each own one colour channel, which lets the checks tell them apart.
  Named("Sun").SetEulerAngles({0, 90, 0});
  Named("Camera").SetPositionAndRotation({0, 3, -3}, {});
  // The negative x scale mirrors the sphere. Normals that ignored the mirroring would light the
  // right side instead of the left.
  AddShape("Sphere", {0, 3, 0}, Material::Default()).object().SetLocalScale({-2, 2, 2});
  Draw();
  EXPECT_GT(PixelOver({-0.7F, 3, -0.7F}).r, 180);
  EXPECT_LT(PixelOver({0.7F, 3, -0.7F}).r, 5);
  EXPECT_GT(PixelOver({0, 3.7F, -0.7F}).b, PixelOver({0, 3.7F, -0.7F}).g + 50);
  EXPECT_GT(PixelOver({0, 2.3F, -0.7F}).g, PixelOver({0, 2.3F, -0.7F}).b + 50);
}

TEST_F(LightingTest, TheBackOfATwoSidedSurfaceIsLitAsItsFrontWouldBe) {
  Draw();
  const int front = BrightnessOver({});
  Material& sheet = Resources::Create<Material>("Sheet");
  sheet.twoSided = true;
  ComponentOf<MeshRenderer>("Ground").materials = {&sheet};
  // Turns the plane upside down about its own origin, so that its back lies where the front was
  // measured.
  Named("Ground").SetEulerAngles({180, 0, 0});
  Draw();
  EXPECT_NEAR(BrightnessOver({}), front, 2);
}

TEST_F(LightingTest, FogSwallowsFarThingsAndTheSkyRunsFromHorizonToZenith) {
  Atmosphere& air = ComponentOf<Atmosphere>("Sun");
  air.fogStart = 10;
  air.fogEnd = 20;
  Named("Camera").SetEulerAngles({});
  Material& red = UnlitMaterial(Color::Red());
  // From the camera at (0, 4, -5) this cube is about 7 units away, before fogStart. The next is
  // about 26 away, past fogEnd, and must take on the horizon's colour completely.
  AddShape("Cube", {-2, 4, 2}, red);
  AddShape("Cube", {4, 10, 20}, red);
  Draw();
  EXPECT_THAT(PixelOver({-2, 4, 2}), IsColor(Color::Red()));
  EXPECT_THAT(PixelOver({4, 10, 20}), IsColor(air.skyHorizon));
  EXPECT_THAT(PixelOver({0, 4, 100}), IsColor(air.skyHorizon, 8));

  red.fog = false;
  Named("Camera").SetEulerAngles({-40, 0, 0});
  Draw();
  EXPECT_THAT(PixelOver({4, 10, 20}), IsColor(Color::Red()));
  EXPECT_THAT(PixelAt({150, 118}), IsColor(air.skyZenith, 12));
}

}  // namespace
}  // namespace engine

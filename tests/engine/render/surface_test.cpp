/*
 * Draws shapes in front of one camera and reads pixels back to check textures, facing, blending,
 * overrides, dynamic and skinned meshes, antialiasing, several cameras and sizes beyond the
 * device's limit. Many tests draw, change something and draw again, since a change must reach what
 * the renderer has already prepared. Where a limit matters, it is asked of the device, so the
 * tests hold on devices with different limits.
 */
#include <GLES3/gl3.h>

#include "engine/render/debug_lines.h"
#include "engine/render/gl/target.h"
#include "engine/render/rendering.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "shapes.h"

namespace engine {
namespace {

class SurfaceTest : public RenderTest {
 protected:
  Camera& camera_ = AddCamera({0, 0, -5});
};

TEST_F(SurfaceTest, AnUnlitTextureShowsUprightAndInItsOwnColoursAndFollowsChanges) {
  Material& material = UnlitMaterial(Color::White());
  material.texture = FourColorTexture();
  AddShape("Quad", {1, 1, 0}, material);
  Draw();
  // The quad spans 0.5 to 1.5 on both axes, so 0.75 and 1.25 are the middles of its four texels.
  EXPECT_THAT(PixelOver({0.75F, 1.25F, 0}), IsColor(Color::Red()));
  EXPECT_THAT(PixelOver({1.25F, 1.25F, 0}), IsColor(Color::Green()));
  EXPECT_THAT(PixelOver({1.25F, 0.75F, 0}), IsColor(Color::Grey(), 1));

  // The texture has been drawn already, so an edit of its bitmap has to be noticed by the next
  // drawing.
  material.texture->EditBitmap().at(0, 0) = Pixel::From(Color::White());
  Draw();
  EXPECT_THAT(PixelOver({0.75F, 1.25F, 0}), IsColor(Color::White()));
}

TEST_F(SurfaceTest, AnEmptyTextureShowsNoPicture) {
  Material& material = UnlitMaterial(Color::Green());
  material.texture = Resources::Create<Texture>("Empty");
  AddShape("Cube", {}, material);
  Draw();
  EXPECT_THAT(PixelOver({}), IsColor(Color::Green()));
}

// One wider than the device takes is halved until it fits, rather than refused and sampled black.
TEST_F(SurfaceTest, ATextureWiderThanTheDeviceTakesStillShowsItsColours) {
  GLint side = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
  Material& material = UnlitMaterial(Color::White());
  material.texture = Resources::Create<Texture>("Wide", Bitmap(side + 8, 1, Pixel::From(Color::Red())),
                                                Sampling{.smooth = false, .mipmaps = false});
  AddShape("Cube", {}, material);
  // glGetError returns one recorded error per call. Earlier ones are drained here so that the
  // check below speaks for Draw() alone.
  while (glGetError() != GL_NO_ERROR) {
  }
  Draw();
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  EXPECT_THAT(PixelOver({}), IsColor(Color::Red()));
}

TEST_F(SurfaceTest, OnlyFrontsShowUnlessTwoSidedAndMirroringKeepsTheFront) {
  Material& material = UnlitMaterial(Color::Red());
  // A negative scale reverses the winding of the triangles, which alone would make the front count
  // as a back.
  AddShape("Quad", {-1, 0, 0}, material).object().SetLocalScale({-1, 1, 1});
  AddShape("Quad", {1, 0, 0}, material).object().SetEulerAngles({0, 180, 0});
  Draw();
  EXPECT_THAT(PixelOver({-1, 0, 0}), IsColor(Color::Red()));
  EXPECT_THAT(PixelOver({1, 0, 0}), IsColor(Color::Black()));
  material.twoSided = true;
  Draw();
  EXPECT_THAT(PixelOver({1, 0, 0}), IsColor(Color::Red()));
}

TEST_F(SurfaceTest, BlendingRunsFromFarToNearInLinearLightBehindOpaqueThings) {
  // The quads are added from near to far, against the order in which they must blend. White at z =
  // 3 is hidden by opaque blue. Additive green then gives (0, 1, 1), and red at half alpha gives
  // (0.5, 0.5, 0.5) in linear light, which is 0.735 encoded.
  AddShape("Quad", {0, 0, 0}, UnlitMaterial({1, 0, 0, 0.5F}, BlendMode::Transparent));
  AddShape("Quad", {0, 0, 1}, UnlitMaterial(Color::Green(), BlendMode::Additive));
  AddShape("Quad", {0, 0, 2}, UnlitMaterial(Color::Blue()));
  AddShape("Quad", {0, 0, 3}, UnlitMaterial(Color::White(), BlendMode::Transparent));
  Draw();
  constexpr float kHalfTheLight = 0.735F;
  EXPECT_THAT(PixelOver({}), IsColor({kHalfTheLight, kHalfTheLight, kHalfTheLight}));
}

TEST_F(SurfaceTest, OverridesChangeOneRendererAndLeaveItsMaterial) {
  Material& shared = UnlitMaterial(Color::Blue());
  MeshRenderer& changed = AddShape("Cube", {-1, 0, 0}, shared);
  AddShape("Cube", {1, 0, 0}, shared);
  changed.overrides().Set(kColorProperty, Color::Red());
  // Emission adds to the colour, so red plus green makes yellow, while the cube sharing the
  // material stays blue.
  changed.overrides().Set(kEmissionProperty, Color::Green());
  Draw();
  EXPECT_THAT(PixelOver({-1, 0, 0}), IsColor({1, 1, 0}));
  EXPECT_THAT(PixelOver({1, 0, 0}), IsColor(Color::Blue()));
  changed.overrides().Clear();
  Draw();
  EXPECT_THAT(PixelOver({-1, 0, 0}), IsColor(Color::Blue()));
}

TEST_F(SurfaceTest, RenderersComeAndGoInAnyOrder) {
  std::vector<MeshRenderer*> cubes;
  for (const float x : {-2.0F, 0.0F, 2.0F}) cubes.push_back(&AddShape("Cube", {x, 0, 0}, UnlitMaterial(Color::Red())));
  // Takes one renderer out, destroys another and brings the first back, so a list that confused
  // its entries on removal would show or hide the wrong cube.
  cubes[0]->SetEnabled(false);
  cubes[2]->object().Destroy();
  cubes[0]->SetEnabled(true);
  cubes[1]->object().SetLayer(4);
  camera_.layers = ~LayerMask::Only(4);
  Draw();
  EXPECT_THAT(PixelOver({-2, 0, 0}), IsColor(Color::Red()));
  EXPECT_THAT(PixelOver({0, 0, 0}), IsColor(Color::Black()));
  EXPECT_THAT(PixelOver({2, 0, 0}), IsColor(Color::Black()));
}

TEST_F(SurfaceTest, ADynamicMeshShowsItsLatestShapeColoursAndSubMeshes) {
  Mesh& mesh = Resources::Create<Mesh>("Ribbon");
  MeshRenderer& renderer = AddShape(mesh, {}, LitMaterial(Color::White()));
  // A mesh without vertices draws nothing, so the whole screen stays black.
  EXPECT_EQ(CountPixels(Draw(), IsColor(Color::Black())), 160 * 120);

  const Color orange(1, 0.5F, 0);
  mesh.SetVertices({{-2, -2, 0}, {-2, 2, 0}, {2, -2, 0}, {2, 2, 0}});
  mesh.SetColors(std::vector(4, orange));
  // The first triangle covers the lower left half and the second the upper right. The second takes
  // the second material, so orange times green leaves (0, 0.5, 0).
  mesh.AddSubMesh(std::array{0U, 1U, 2U});
  mesh.AddSubMesh(std::array{1U, 3U, 2U});
  renderer.materials.emplace_back(UnlitMaterial(Color::Green()));
  Draw();
  EXPECT_THAT(PixelOver({-1, -1, 0}), IsColor(orange));
  EXPECT_THAT(PixelOver({1, 1, 0}), IsColor({0, 0.5F, 0}));

  // With staticBatch set, the second sub-mesh is expected in the first material's colour, so
  // orange shows unchanged.
  renderer.staticBatch = true;
  Draw();
  EXPECT_THAT(PixelOver({1, 1, 0}), IsColor(orange));

  mesh.Destroy();
  EXPECT_EQ(CountPixels(Draw(), IsColor(Color::Black())), 160 * 120);
}

TEST_F(SurfaceTest, ASkinnedLimbFollowsItsBoneAndSoDoTheBounds) {
  // An upright bar from y = -1 to 2, whose upper part hangs on an elbow at y = 1.
  Mesh& mesh = Resources::Create<Mesh>("Arm");
  std::vector<Vector3> vertices;
  std::vector<SkinWeights> weights;
  // The weight on the elbow rises from 0 at the bottom through 0.5 at the joint to 1 at the top.
  // Each height gets two vertices with equal weights for bones 0 and 1.
  for (const auto& [y, onElbow] : {std::pair(-1.0F, 0.0F), {1.0F, 0.5F}, {2.0F, 1.0F}}) {
    vertices.insert(vertices.end(), {{-0.3F, y, 0}, {0.3F, y, 0}});
    weights.insert(weights.end(), 2, {{0, 1}, {1 - onElbow, onElbow}});
  }
  mesh.SetVertices(vertices);
  mesh.SetTriangles(std::array{0U, 2U, 1U, 1U, 2U, 3U, 2U, 4U, 3U, 3U, 4U, 5U});
  // The last four numbers are the translation. Each matrix takes a vertex from the mesh into its
  // bone's space at rest, so the elbow at y = 1 needs a lowering by 1 and leaves the bar unbent.
  const auto lowered = [](float by) { return Matrix4{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -by, 0, 1}; };
  mesh.SetSkin(weights, {lowered(0), lowered(1)});
  SceneObject& elbow = CreateAt("Elbow", {0, 1, 0});
  auto& arm = CreateAt("Arm", {}).AddComponent<SkinnedMeshRenderer>();
  arm.mesh = mesh;
  arm.bones = {arm.object(), elbow};
  Draw();
  EXPECT_THAT(PixelOver({0, 1.8F, 0}), IsColor(Color::White()));
  EXPECT_THAT(PixelOver({0.8F, 1, 0}), IsColor(Color::Black()));

  // Turning by -90 degrees about z lays the upper part along +x. The top vertices, (±0.3, 1) from
  // the elbow, move to (1, ∓0.3), so the highest ends at y = 1.3 and x = 1, which are the expected
  // bounds.
  elbow.SetEulerAngles({0, 0, -90});
  Draw();
  EXPECT_THAT(PixelOver({0, 1.8F, 0}), IsColor(Color::Black()));
  EXPECT_THAT(PixelOver({0.8F, 1, 0}), IsColor(Color::White()));
  EXPECT_THAT(PixelOver({0, -0.5F, 0}), IsColor(Color::White()));
  EXPECT_THAT(arm.bounds().max(), IsNear({1, 1.3F, 0}));

  // Without its bone the upper part is expected back in its upright place rather than gone.
  elbow.Destroy();
  Draw();
  EXPECT_THAT(PixelOver({0, 1.8F, 0}), IsColor(Color::White()));
}

TEST_F(SurfaceTest, MultisamplingSmoothsEdges) {
  AddShape("Quad", {}, UnlitMaterial(Color::White())).object().SetEulerAngles({0, 0, 20});
  // Pixels neither white nor black can come only from an edge that covers part of a pixel. The
  // tilt makes the edges cut through many pixels.
  const auto between = testing::Not(testing::AnyOf(IsColor(Color::White()), IsColor(Color::Black())));
  EXPECT_GT(CountPixels(Draw(), between), 30);
  World::Service<Rendering>().quality.antiAliasing = 1;
  EXPECT_EQ(CountPixels(Draw(), between), 0);
}

TEST_F(SurfaceTest, ALaterCameraDrawsOverTheOneItKeeps) {
  AddShape("Cube", {}, UnlitMaterial(Color::Red())).object().SetLocalScale({4, 1, 1});
  // The green cube is 9 units from its camera, farther than the red bar from the first one. It
  // still has to win, so depth left by the first camera must not count.
  AddShape("Cube", {0, 50, 9}, UnlitMaterial(Color::Green()));
  AddCamera({0, 50, 0}).background = Background::Keep;
  Draw();
  EXPECT_THAT(PixelOver({}), IsColor(Color::Green()));
  EXPECT_THAT(PixelOver({1.5F, 0, 0}), IsColor(Color::Red()));
}

TEST_F(SurfaceTest, ALensOutOfRangeOrUnsetIsHeldToOneThatDraws) {
  struct Lens {
    float fieldOfView, nearClip, farClip;
    Color seen;
  };
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kBeyondAnyNearPlane = 1.5e7F;  // m
  AddShape("Cube", {}, UnlitMaterial(Color::Red()));
  Material& unfogged = UnlitMaterial(Color::Green());
  unfogged.fog = false;
  AddShape("Cube", {0, 0, kBeyondAnyNearPlane}, unfogged).object().SetLocalScale(Vector3::One() * 1e6F);
  const Color red = Color::Red();
  // Unset, infinite or huge values must still show the red cube 5 units ahead. In the last row the
  // near plane lies beyond the far one; it has to be held past the red cube but short of the green
  // one.
  for (const auto& [fieldOfView, nearClip, farClip, seen] : {Lens{60, 0.1F, 600, red},
                                                             {60, 0.1F, kInfinity, red},
                                                             {60, 0.1F, kNaN, red},
                                                             {60, kNaN, 600, red},
                                                             {kNaN, 0.1F, 600, red},
                                                             {60, 0.1F, 3e38F, red},
                                                             {60, 0.1F, 1e38F, red},
                                                             {60, 0.1F, 1e30F, red},
                                                             {60, 0.5F, 3e38F, red},
                                                             {60, 2e38F, 600, Color::Green()}}) {
    camera_.fieldOfView = fieldOfView;
    camera_.nearClip = nearClip;
    camera_.farClip = farClip;
    Draw();
    EXPECT_THAT(PixelAt({80, 60}), IsColor(seen)) << fieldOfView << " " << nearClip << " " << farClip;
  }
}

TEST_F(SurfaceTest, ADebugLineIsDrawn) {
  DebugLines::Draw({1, -2, 0}, {1, 2, 0}, Color::Green(), 1);
  Draw();
  // The line runs along x = 1, and a point 0.2 beside it must stay black, so the line is thin.
  EXPECT_THAT(PixelOver({1, 1, 0}), IsColor(Color::Green()));
  EXPECT_THAT(PixelOver({1.2F, 1, 0}), IsColor(Color::Black()));
}

TEST_F(SurfaceTest, AScreenWiderThanTheDeviceCanDrawStillGetsAPicture) {
  AddShape("Cube", {}, UnlitMaterial(Color::Green()));
  Rendering& rendering = World::Service<Rendering>();
  rendering.OpenDevice(DrawMode::EveryFrame);
  int cameraHooks = 0;
  rendering.onAfterCamera.Subscribe(camera_, [&](Camera& /*camera*/) { ++cameraHooks; });
  Step();
  GLint side = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
  SetScreenSize(side + 8, 16);
  for (int frame = 0; frame < 3; ++frame) Step();
  // One step at the normal size and three at the excessive one: the camera is drawn in each of
  // them.
  EXPECT_EQ(cameraHooks, 4);
  const Bitmap wide = rendering.Capture();
  // The picture may be narrower than the screen, but its height stays. Going back to a normal size
  // must restore the full width.
  EXPECT_LE(wide.width(), side);
  EXPECT_EQ(wide.height(), 16);
  EXPECT_GT(CountPixels(wide, IsColor(Color::Green())), 0);

  SetScreenSize(160, 120);
  Step();
  const Bitmap small = rendering.Capture();
  EXPECT_EQ(small.width(), 160);
  EXPECT_GT(CountPixels(small, IsColor(Color::Green())), 0);
}

TEST_F(SurfaceTest, ATargetOfASizeTheDeviceRefusesLeavesTheOldOneInPlace) {
  GLint side = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
  std::optional<gl::Target> target;
  gl::Target::Ensure(target, {4, 4, GL_RGBA8});
  // The new target must be complete before the old one is given up, so a failure leaves the 4 by 4
  // target in the optional.
  EXPECT_THROW(gl::Target::Ensure(target, {side + 8, 4, GL_RGBA8}), RenderError);
  ASSERT_TRUE(target.has_value());
  EXPECT_EQ(target->layout().width, 4);
}

}  // namespace
}  // namespace engine

/*
 * Checks the outline drawn around an object, both in finished pictures and in the command lists
 * that produce it. One test compares rendered pixels with and without the glow; others listen just
 * before a camera draws and read the assignments and draws in its attached list. That list exists
 * only during drawing, so it has to be read inside the callback and not after the frame. The
 * remaining tests cover which meshes belong to an outline and what is reported when there are
 * none.
 */
#include "toolkit/hud/outline_glow.h"

#include "engine/assets/resources.h"
#include "engine/render/command_list.h"
#include "engine/render/rendering.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "support/render_test.h"
#include "toolkit/entity/utilities.h"

namespace tarq {
namespace {

using engine::Bitmap;
using engine::CommandList;
using engine::IsColor;
using testing::Contains;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Matches;
using testing::Not;

constexpr Color kOrange{1, 0.5F, 0};

class OutlineGlowTest : public engine::RenderTest {
 protected:
  // Switches the outline on, creating the component on the first call, and returns it for
  // adjusting. Call it only after the hero's parts are arranged as a test needs them, since the
  // meshes are taken when the component is added.
  Tarq_OutlineGlowRenderer& Glow() {
    Tarq_Utilities::ToggleOutlineGlow(hero_, true, kOrange);
    return *hero_.GetComponent<Tarq_OutlineGlowRenderer>();
  }

  /// The jumps along x of the lists that are attached to the camera while it draws the next frame.
  std::vector<float> JumpsOf(Camera& watched) {
    std::vector<float> jumps;
    auto& onBeforeCamera = World::Service<engine::Rendering>().onBeforeCamera;
    onBeforeCamera.Subscribe(watched, [&](const Camera& camera) {
      // The event comes for every camera that draws, so others are skipped. No attached list means
      // no outline, which leaves the result empty.
      if (&camera != &watched || camera.commandLists().empty()) return;
      for (const CommandList::Command& command : camera.commandLists().front()->commands()) {
        const auto* assign = std::get_if<CommandList::Assign>(&command);
        if (assign == nullptr || assign->property != "_AxisWidth") continue;
        // Assignments with an x of 0 are left out, so only the horizontal jumps are counted, in
        // the order in which they are made.
        if (const float x = std::get<engine::Vector4>(assign->value).x; x != 0) jumps.push_back(x);
      }
    });
    Step();
    // The callback refers to local variables and must not outlive this call.
    onBeforeCamera.Unsubscribe(watched);
    return jumps;
  }

  /// The renderers that the list attached to the camera draws in the next frame.
  std::vector<const engine::Renderer*> DrawnBy(Camera& watched) {
    std::vector<const engine::Renderer*> drawn;
    auto& onBeforeCamera = World::Service<engine::Rendering>().onBeforeCamera;
    onBeforeCamera.Subscribe(watched, [&](const Camera& camera) {
      if (&camera != &watched || camera.commandLists().empty()) return;
      for (const CommandList::Command& command : camera.commandLists().front()->commands()) {
        if (const auto* draw = std::get_if<CommandList::Draw>(&command)) drawn.push_back(draw->renderer.Get());
      }
    });
    Step();
    onBeforeCamera.Unsubscribe(watched);
    return drawn;
  }

  Camera& camera_ = AddCamera({0, 1, -2.4F});
  SceneObject& hero_ = Resources::Load<SceneObject>("Models/Hero")->Instantiate();
};

TEST_F(OutlineGlowTest, SurroundsASkinnedTargetInItsColourAndWidthAndLeavesTheInsideAlone) {
  constexpr int kWidth = 6;
  ASSERT_TRUE(hero_.GetComponentBelow<engine::SkinnedMeshRenderer>());
  SetScreenSize(320, 240);
  // Without smoothing, each pixel is either wholly body or wholly background, which the exact
  // comparisons below depend on.
  World::Service<engine::Rendering>().quality.antiAliasing = 1;
  camera_.backgroundColor = Color::Blue();
  const Bitmap plain = Draw();
  Glow().outlinePixelWidth = kWidth;
  const Bitmap outlined = Draw();

  const auto isBackground = Matches(IsColor(Color::Blue(), 0));
  std::vector<Vector2> body;
  for (int y = 0; y < plain.height(); ++y) {
    for (int x = 0; x < plain.width(); ++x) {
      if (!isBackground(plain.at(x, y))) body.emplace_back(x, y);
    }
  }
  // Guards against a hero out of view, for whom the remaining checks would pass without testing
  // anything.
  ASSERT_GT(body.size(), 2000);
  for (const Vector2 pixel : body) {
    const int x = static_cast<int>(pixel.x);
    const int y = static_cast<int>(pixel.y);
    ASSERT_EQ(outlined.at(x, y), plain.at(x, y)) << x << ", " << y;
  }
  // Looks at every seventh row and every second column only, because each sample is measured
  // against the whole body.
  for (int y = 0; y < plain.height(); y += 7) {
    for (int x = 0; x < plain.width(); x += 2) {
      float away = engine::kInfinity;
      for (const Vector2 pixel : body) away = std::min(away, Distance(pixel, Vector2(x, y)));
      // Body pixels were compared above. Those more than 5 and less than 7 pixels away lie at the
      // rim, where rounding decides, and are skipped; nearer ones must be orange and farther ones
      // blue.
      const bool atAnEdge = away == 0 || std::abs(away - kWidth) < 1;
      if (atAnEdge) continue;
      ASSERT_THAT(outlined.at(x, y), IsColor(away < kWidth ? kOrange : Color::Blue())) << x << ", " << y;
    }
  }
}

TEST_F(OutlineGlowTest, TheWorkGrowsWithTheLogarithmOfTheWidthUpToTheScreensDiagonal) {
  auto& glow = Glow();
  // The screen's diagonal is 200 pixels.
  const std::vector<float> acrossTheScreen{128.5F, 64.5F, 32.5F, 16.5F, 8.5F, 4.5F, 2.5F, 1.5F};
  // Each jump is a power of two plus a half, and the powers add up to the reach: 4 + 2 + 1 = 7
  // covers a width of 7, while 8 needs one jump more. Widths past the diagonal need no more than
  // 200 does, and zero or NaN gets no jumps.
  const std::pair<float, std::vector<float>> cases[] = {{0, {}},
                                                        {0.5F, {1.5F}},
                                                        {1, {1.5F}},
                                                        {7, {4.5F, 2.5F, 1.5F}},
                                                        {8, {8.5F, 4.5F, 2.5F, 1.5F}},
                                                        {200, acrossTheScreen},
                                                        {1e30F, acrossTheScreen},
                                                        {engine::kInfinity, acrossTheScreen},
                                                        {std::numeric_limits<float>::quiet_NaN(), {}}};
  for (const auto& [width, jumps] : cases) {
    glow.outlinePixelWidth = width;
    EXPECT_THAT(JumpsOf(camera_), ElementsAreArray(jumps)) << width;
  }
}

TEST_F(OutlineGlowTest, OnlyCamerasThatSeeAVisibleOutlineGetItAndOnlyWhileTheyDraw) {
  auto& glow = Glow();
  Camera& second = AddCamera({1, 1, -4});
  EXPECT_FALSE(JumpsOf(camera_).empty());
  EXPECT_FALSE(JumpsOf(second).empty());
  // Both cameras have drawn by now, and the lists were taken off them again.
  EXPECT_TRUE(camera_.commandLists().empty() && second.commandLists().empty());

  // Turned round, the second camera has the hero at its back.
  second.object().SetEulerAngles({0, 180, 0});
  EXPECT_TRUE(JumpsOf(second).empty());
  glow.outlineColor.a = 0;
  EXPECT_TRUE(JumpsOf(camera_).empty());
  // Also sets the colour back to orange, so it is the switching off that hides the outline here
  // and no longer the transparent colour.
  Tarq_Utilities::ToggleOutlineGlow(hero_, false, kOrange);
  EXPECT_TRUE(JumpsOf(camera_).empty());
}

TEST_F(OutlineGlowTest, AnOutlineThinnerThanAPixelFadesInstead) {
  Glow().outlinePixelWidth = 0.5F;
  // Optionals tell a property that was never assigned from one that was set to zero.
  std::optional<engine::Vector4> colour;
  std::optional<float> width;
  auto& onBeforeCamera = World::Service<engine::Rendering>().onBeforeCamera;
  onBeforeCamera.Subscribe(camera_, [&](const Camera& camera) {
    if (camera.commandLists().empty()) return;
    for (const CommandList::Command& command : camera.commandLists().front()->commands()) {
      const auto* assign = std::get_if<CommandList::Assign>(&command);
      if (assign == nullptr) continue;
      if (assign->property == "_OutlineColor") colour = std::get<engine::Vector4>(assign->value);
      if (assign->property == "_OutlineWidth") width = std::get<float>(assign->value);
    }
  });
  Step();
  onBeforeCamera.Unsubscribe(camera_);
  ASSERT_TRUE(colour && width);
  // Half a pixel is drawn as a full pixel at half the opacity.
  EXPECT_FLOAT_EQ(colour->w, 0.5F);
  EXPECT_FLOAT_EQ(*width, 1);
}

TEST_F(OutlineGlowTest, MeshesThatWereOffWhenItWasAddedAreNotOutlinedLater) {
  std::vector<ObjectHandle> parts;
  for (const auto& renderer : hero_.GetComponentsBelow<engine::Renderer>()) parts.emplace_back(renderer->object());
  ASSERT_FALSE(parts.empty());
  for (const ObjectHandle& part : parts) {
    // The hero must have no renderer of its own, or this loop would switch off the whole object
    // and not just its parts.
    ASSERT_FALSE(part == ObjectHandle(hero_));
    part->SetActive(false);
  }
  Glow();
  for (const ObjectHandle& part : parts) part->SetActive(true);
  EXPECT_TRUE(JumpsOf(camera_).empty());
  // Unlike an object that has no meshes at all, this one raises no report.
  EXPECT_THAT(TakeProblems(), testing::IsEmpty());
}

TEST_F(OutlineGlowTest, AMeshThatLeavesTheObjectIsNoLongerOutlinedWithIt) {
  // A bolt stuck in the hero when its outline was first switched on, then handed back and shot again elsewhere.
  SceneObject& bolt = Resources::Load<SceneObject>("Models/Bolt")->Instantiate();
  const auto boltMesh = bolt.GetComponentBelow<engine::Renderer>();
  ASSERT_TRUE(boltMesh);
  // Attached before the outline is switched on, so that the bolt's mesh is among those taken.
  bolt.SetParent(hero_);
  bolt.SetLocalPosition({0.3F, 1, 0});
  Glow();
  ASSERT_THAT(DrawnBy(camera_), Contains(boltMesh.Get()));

  bolt.SetParent(nullptr);
  // The list must not be empty either: the hero's own meshes are still outlined without the bolt.
  EXPECT_THAT(DrawnBy(camera_), testing::AllOf(Not(Contains(boltMesh.Get())), Not(IsEmpty())));
  // Puts the hero behind the camera while the bolt stays where it is. If the bolt still counted as
  // part of him, it could keep the outline in view.
  hero_.SetPosition({0, 1, -10});
  EXPECT_TRUE(JumpsOf(camera_).empty()) << "nothing of the hero is in view";
}

TEST_F(OutlineGlowTest, AnObjectWithoutMeshesIsReported) {
  Tarq_Utilities::ToggleOutlineGlow(CreateAt("Empty", {}), true, kOrange);
  // Runs a frame before the reports are collected; exactly one is expected.
  EXPECT_TRUE(JumpsOf(camera_).empty());
  EXPECT_THAT(TakeProblems(), ElementsAre(HasSubstr("No Active Meshes Found")));
}

}  // namespace
}  // namespace tarq

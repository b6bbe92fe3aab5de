/*
 * Checks what is drawn on top of the scene: triangles from DrawOnScreen callbacks, and the GUI
 * pass, which comes after them and needs no camera. Overlay coordinates and PixelAt count y
 * upwards, while the GUI counts it downwards from the top.
 */
#include "engine/render/overlay.h"

#include "engine/render/rendering.h"
#include "engine/scene/component_type.h"
#include "shapes.h"

namespace engine {
namespace {

class CornerBadge final : public Script, public GuiListener {
 public:
  SETTINGS_OF(CornerBadge);
  SETTING(Handle<Texture>, texture);

  // A square texture kept in aspect fills 40 by 40 pixels in the middle of this rectangle, from x
  // = 20 to 60.
  void OnGuiPass(GuiPass& gui) override { gui.DrawTexture({0, 0, 80, 40}, *texture, TextureFit::KeepAspect); }
};
REGISTER_COMPONENT(CornerBadge);

void CoverScreen(Color color, std::optional<Rect> clip = {}) {
  // The colour and clip are captured by value because the callback runs in later draws, after this
  // function has returned. The triangle covers the screen while width plus height stays below 999.
  World::Service<Rendering>().DrawOnScreen([=](Overlay& overlay) {
    const FlatVertex corners[] = {{{0, 0, 0}, {}, color}, {{0, 999, 0}, {}, color}, {{999, 0, 0}, {}, color}};
    overlay.AddTriangles(corners, std::array{0U, 1U, 2U}, {.clip = clip});
  });
}

using OverlayTest = RenderTest;

TEST_F(OverlayTest, TrianglesLieOverTheSceneInOrderWithinTheirClip) {
  AddCamera({}).backgroundColor = Color::Blue();
  CoverScreen({1, 0, 0, 0.5F});
  CoverScreen(Color::Green(), Rect{10, 20, 30, 5});
  for (const int width : {160, 300}) {
    SetScreenSize(width, 120);
    const Bitmap& picture = Draw();
    EXPECT_THAT(PixelAt({10, 20}), IsColor(Color::Green()));
    EXPECT_EQ(CountPixels(picture, IsColor(Color::Green())), 30 * 5);
    EXPECT_EQ(CountPixels(picture, IsColor({0.5F, 0, 0.5F})), width * 120 - 30 * 5);
    EXPECT_EQ(PixelAt({0, 0}).a, 255);
  }
}

TEST_F(OverlayTest, TheGuiPassDrawsLastFromTheTopLeftWithoutACamera) {
  CornerBadge& badge = CreateAt("Badge", {}).AddComponent<CornerBadge>();
  badge.texture = FourColorTexture();
  CoverScreen(Color::White());
  World::Service<Rendering>().OpenDevice(DrawMode::EveryFrame);
  Draw();
  // On the 120 pixel high screen, y = 115 is in the badge's top row of texels and y = 85 in its
  // bottom row. x = 15 lies in the margin left by the kept aspect, where the white cover shows.
  EXPECT_THAT(PixelAt({25, 115}), IsColor(Color::Red()));
  EXPECT_THAT(PixelAt({55, 85}), IsColor(Color::Grey(), 1));
  EXPECT_THAT(PixelAt({15, 115}), IsColor(Color::White()));

  badge.SetEnabled(false);
  Draw();
  EXPECT_THAT(PixelAt({25, 115}), IsColor(Color::White()));
}

}  // namespace
}  // namespace engine

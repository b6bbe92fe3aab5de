/*
 * Checks that Present() hands the picture to the window's framebuffer with its values unchanged
 * and alpha full, although the colour drawn has alpha 0. A second encoding would lift 0.5 to about
 * 0.735.
 */
#include <GLES3/gl3.h>

#include "engine/render/rendering.h"
#include "shapes.h"

namespace engine {
namespace {

using PresentTest = RenderTest;

TEST_F(PresentTest, TheScreenGetsThePicturesOwnValuesAndIsOpaque) {
  constexpr Color kClearBrown = {0.5F, 0.25F, 0.1F, 0};
  AddCamera({0, 0, -3}).backgroundColor = kClearBrown;
  for (const bool withWall : {false, true}) {
    // The first round gets its colour from clearing, the second from an opaque surface that fills
    // the view.
    if (withWall) AddShape("Quad", {}, UnlitMaterial(kClearBrown)).object().SetLocalScale({20, 20, 1});
    Draw();
    EXPECT_EQ(PixelAt({0, 0}).a, 255);
    World::Service<Rendering>().Present();
    Pixel onScreen;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &onScreen);
    EXPECT_THAT(onScreen, IsColor(kClearBrown, 1));
  }
}

}  // namespace
}  // namespace engine

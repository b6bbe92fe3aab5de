#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/render/gl/extensions.h"
#include "engine/render/overlay.h"
#include "engine/render/rendering.h"
#include "shapes.h"

namespace engine {
namespace {

constexpr std::string_view kWriteControl = "GL_EXT_sRGB_write_control";

/// ctest runs these tests twice: once on the device as it comes, and once with the extension taken away by the
/// driver's override, where the device encodes every sample and the renderer copies the scene into the picture.
bool WriteControlIsTakenAway() {
  const char* override = std::getenv("MESA_EXTENSION_OVERRIDE");
  return override != nullptr && std::string_view(override).find("-" + std::string(kWriteControl)) != std::string::npos;
}

/// A square of the scene, and the encoded value that it shows alone and under the interface's half-transparent white.
struct Swatch {
  Color color;
  BlendMode blend;
  float alone;
  float underHalfWhite;

  Vector3 Place(int index) const { return {static_cast<float>(index - 1) * 1.2F, 0, 0}; }
};

void CoverScreenWithHalfWhite() {
  World::Service<Rendering>().DrawOnScreen([](Overlay& overlay) {
    constexpr Color kHalfWhite = {1, 1, 1, 0.5F};
    const FlatVertex corners[] = {
        {{0, 0, 0}, {}, kHalfWhite}, {{0, 999, 0}, {}, kHalfWhite}, {{999, 0, 0}, {}, kHalfWhite}};
    overlay.AddTriangles(corners, std::array{0U, 1U, 2U}, {});
  });
}

using GammaTest = RenderTest;

TEST_F(GammaTest, TheSceneBlendsInLinearLightAndTheInterfaceOnTheEncodedPictureOnEitherDevice) {
  EXPECT_EQ(gl::HasExtension(kWriteControl), !WriteControlIsTakenAway());
  AddCamera({0, 0, -5});
  const Swatch swatches[] = {
      {Color::Grey(), BlendMode::Opaque, 0.5F, 0.75F},
      {{0.2F, 0.2F, 0.2F}, BlendMode::Opaque, 0.2F, 0.6F},
      {{1, 1, 1, 0.5F}, BlendMode::Transparent, 0.735F, 0.8675F},  // half the light of white, over black
  };
  for (int i = 0; i < std::ssize(swatches); ++i) {
    AddShape("Quad", swatches[i].Place(i), UnlitMaterial(swatches[i].color, swatches[i].blend));
  }
  const auto expectEach = [&](float Swatch::*shown, float background) {
    Draw();
    for (int i = 0; i < std::ssize(swatches); ++i) {
      const float value = swatches[i].*shown;
      EXPECT_THAT(PixelOver(swatches[i].Place(i)), IsColor({value, value, value}, 2)) << "swatch " << i;
    }
    EXPECT_THAT(PixelAt({1, 1}), IsColor({background, background, background}, 1));
  };
  expectEach(&Swatch::alone, 0);
  CoverScreenWithHalfWhite();
  expectEach(&Swatch::underHalfWhite, 0.5F);
}

}  // namespace
}  // namespace engine

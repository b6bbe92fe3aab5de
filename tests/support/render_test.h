#pragma once

#include "engine/assets/bitmap.h"
#include "engine/platform/graphics_context.h"
#include "engine/render/camera.h"
#include "support/world_test.h"

namespace engine {

void PrintTo(const Pixel& pixel, std::ostream* out);

/// Red, green and blue are each within `tolerance` of the colour's, on a scale of 255.
testing::Matcher<Pixel> IsColor(Color expected, int tolerance = 4);
/// The mean of red, green and blue, 0..255.
int Brightness(Pixel pixel);
int CountPixels(const Bitmap& picture, const testing::Matcher<Pixel>& wanted);

/// A base of its own, so that the context is there before the world and outlives it.
struct TestGraphicsContext {
  OffscreenContext context{1, 1};
};

/// A world that draws off screen when asked to. The screen starts small, 160 by 120 pixels, to keep tests fast.
///
/// With the environment variable TARQ_PICTURES set to a folder, each test's last picture is saved there.
class RenderTest : private TestGraphicsContext, public WorldTest {
 public:
  RenderTest() { SetScreenSize(160, 120); }

  static void SetScreenSize(int width, int height);
  /// A main camera, looking along +z, with black behind what it sees.
  static Camera& AddCamera(Vector3 position);

  /// Runs one frame and answers its picture.
  const Bitmap& Draw();
  /// Of the latest picture, in pixels from the bottom left.
  Pixel PixelAt(Vector2 screenPoint) const;
  /// Where the main camera sees this point of the world.
  Pixel PixelOver(Vector3 worldPoint) const;

 private:
  Bitmap picture_;
};

}  // namespace engine

/*
 * Draws a world off screen and compares the colours in its pictures. Draw steps one frame and
 * keeps the capture, and PixelAt and PixelOver read that kept picture, so a test must draw before
 * it looks and draw again after a change.
 */
#include "support/render_test.h"

#include <cstdlib>

#include "engine/platform/screen.h"
#include "engine/render/rendering.h"

namespace engine {

void PrintTo(const Pixel& pixel, std::ostream* out) {
  *out << fmt::format("({}, {}, {}, {})", pixel.r, pixel.g, pixel.b, pixel.a);
}

testing::Matcher<Pixel> IsColor(Color expected, int tolerance) {
  const auto channel = [tolerance](const char* name, std::uint8_t Pixel::*member, int value) {
    // The bounds are ints, so they may leave 0..255 without wrapping: a wanted 0 with a tolerance
    // of 4 accepts -4..4. Alpha is not compared.
    return testing::Field(name, member, testing::AllOf(testing::Ge(value - tolerance), testing::Le(value + tolerance)));
  };
  const Pixel wanted = Pixel::From(expected);
  return testing::AllOf(channel("r", &Pixel::r, wanted.r), channel("g", &Pixel::g, wanted.g),
                        channel("b", &Pixel::b, wanted.b));
}

int Brightness(Pixel pixel) { return (pixel.r + pixel.g + pixel.b) / 3; }

int CountPixels(const Bitmap& picture, const testing::Matcher<Pixel>& wanted) {
  return static_cast<int>(std::count_if(picture.pixels().begin(), picture.pixels().end(), testing::Matches(wanted)));
}

void RenderTest::SetScreenSize(int width, int height) { World::Service<Screen>().SetSize(width, height); }

Camera& RenderTest::AddCamera(Vector3 position) {
  SceneObject& object = CreateAt("Camera", position);
  object.SetTag("MainCamera");
  return object.AddComponent<Camera>([](Camera& camera) { camera.background = Background::Color; });
}

const Bitmap& RenderTest::Draw() {
  Rendering& rendering = World::Service<Rendering>();
  // The device is opened at the first drawing, so a test that draws nothing does without one.
  if (!rendering.hasDevice()) rendering.OpenDevice(DrawMode::OnRequest);
  Step();
  picture_ = rendering.Capture();
  if (const char* folder = std::getenv("TARQ_PICTURES")) {
    SavePng(picture_, fmt::format("{}/{}.png", folder, testing::UnitTest::GetInstance()->current_test_info()->name()));
  }
  return picture_;
}

Pixel RenderTest::PixelAt(Vector2 screenPoint) const {
  const Rect screen = {0, 0, static_cast<float>(picture_.width()), static_cast<float>(picture_.height())};
  if (!screen.Contains(screenPoint)) throw std::out_of_range("the point is not in the picture");
  // Screen points count up from the bottom, but rows count down from the top: in a picture 120
  // high, y = 0 reads row 119.
  return picture_.at(FloorToInt(screenPoint.x), picture_.height() - 1 - FloorToInt(screenPoint.y));
}

Pixel RenderTest::PixelOver(Vector3 worldPoint) const {
  // This projects with the camera as it is now, so moving it after Draw would read the wrong spot.
  const Vector3 point = Camera::Main()->ToScreenPoint(worldPoint);
  return PixelAt({point.x, point.y});
}

}  // namespace engine

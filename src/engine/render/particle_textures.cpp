#include <algorithm>

#include "engine/assets/asset_loader.h"
#include "engine/assets/texture.h"
#include "engine/core/vector.h"

// The built-in pictures of particles: white, so that the emitter's colours tint them, with the shape in the alpha.
// Each function gives the alpha at a point of the square from -1 to 1.

namespace engine {
namespace {

constexpr int kSize = 64;  // pixels

float Square(float x) { return x * x; }

float Glow(Vector2 point) { return Square(Clamp01(1 - point.SquaredLength())) * (1 - point.Length() / 2); }

float Puff(Vector2 point) {
  const float lumps = PerlinNoise(point.x * 1.9F + 7.3F, point.y * 1.9F + 3.1F);
  const float grain = PerlinNoise(point.x * 4.3F + 21.7F, point.y * 4.3F + 11.9F);
  const float body = InverseLerp(1, 0.35F, point.Length() + 0.35F * (1 - lumps));
  return body * body * (3 - 2 * body) * Lerp(0.65F, 1.0F, grain);
}

float Ring(Vector2 point) {
  constexpr float kCrest = 0.88F;
  const float radius = point.Length();
  return Square(radius < kCrest ? InverseLerp(0.6F, kCrest, radius) : InverseLerp(1, kCrest, radius));
}

float Star(Vector2 point) {
  const float rays = Clamp01(1.15F - std::sqrt(std::abs(point.x)) - std::sqrt(std::abs(point.y)));
  return std::min(1.0F, 2.2F * rays * Clamp01(1 - point.SquaredLength()) + Glow(point * 2) / 2);
}

template <float (*AlphaAt)(Vector2)>
std::shared_ptr<Asset> Paint() {
  const auto coordinate = [](int pixel) { return 2 * static_cast<float>(pixel) / (kSize - 1) - 1; };
  Bitmap image(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      image.at(x, y) = Pixel::From(Color::White().WithAlpha(AlphaAt({coordinate(x), coordinate(y)})));
    }
  }
  return std::make_shared<Texture>(std::move(image));
}

REGISTER_BUILT_IN_ASSET("Particles/Glow", Paint<Glow>);
REGISTER_BUILT_IN_ASSET("Particles/Puff", Paint<Puff>);
REGISTER_BUILT_IN_ASSET("Particles/Ring", Paint<Ring>);
REGISTER_BUILT_IN_ASSET("Particles/Star", Paint<Star>);

}  // namespace
}  // namespace engine

#include "engine/render/shadow_view.h"

#include "engine/render/camera.h"
#include "engine/render/lighting.h"
#include "engine/scene/scene_object.h"

namespace engine {

std::optional<ShadowView> ShadowView::For(const Camera& camera, const Lighting& lighting, int mapSize) {
  const SunSettings& sun = lighting.sun;
  if (mapSize <= 0 || sun.shadowStrength <= 0 || sun.shadowDistance <= 0 || sun.intensity <= 0) return std::nullopt;

  // The smallest ball round all that is in view and within reach. Its size stays the same however the camera turns.
  const float halfAngle = std::atan(camera.lens().halfSize.Length());
  const bool narrow = halfAngle < kPi / 4;
  const float radius = sun.shadowDistance * (narrow ? 0.5F / std::cos(halfAngle) : std::sin(halfAngle));
  const float ahead = narrow ? radius : sun.shadowDistance * std::cos(halfAngle);
  ShadowView view{camera.object().position() + camera.object().forward() * ahead,
                  Quaternion::Between(Vector3::Forward(), lighting.sunDirection), radius, mapSize};

  // Moving in whole texels keeps the edges of shadows from crawling.
  const Vector3 inTexels = view.rotation.Inverse() * view.center / view.texelSize();
  view.center = view.rotation * Vector3(std::round(inTexels.x), std::round(inTexels.y), inTexels.z) * view.texelSize();
  return view;
}

Frustum ShadowView::frustum() const {
  const auto wall = [this](Vector3 inward, float distance) {
    return Plane::Through(center - rotation * inward * distance, rotation * inward);
  };
  return {{wall({1, 0, 0}, radius), wall({-1, 0, 0}, radius), wall({0, 1, 0}, radius), wall({0, -1, 0}, radius),
           wall({0, 0, 1}, radius + kCasterReach), wall({0, 0, -1}, radius)}};
}

}  // namespace engine

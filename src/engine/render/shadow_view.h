#pragma once

#include <optional>

#include "engine/render/frustum.h"

namespace engine {

class Camera;
struct Lighting;

/// The box, seen along the sunlight, that the shadow map covers for one camera.
struct ShadowView {
  /// How far towards the sun, beyond the shadowed space, things still cast into it.
  static constexpr float kCasterReach = 80;  // m

  Vector3 center;
  Quaternion rotation;
  float radius;  // m
  int mapSize;   // pixels

  /// Nothing when the settings ask for no shadows.
  static std::optional<ShadowView> For(const Camera& camera, const Lighting& lighting, int mapSize);

  float texelSize() const { return 2 * radius / static_cast<float>(mapSize); }  // m
  Frustum frustum() const;
};

}  // namespace engine

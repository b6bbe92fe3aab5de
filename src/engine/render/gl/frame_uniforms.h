#pragma once

#include <array>
#include <optional>

#include "engine/assets/mesh.h"
#include "engine/render/shadow_view.h"

namespace engine::gl {

/// The uniform block `frame` of glsl_library.h, member for member. Colours are in linear light.
struct FrameUniforms {
  Matrix4 worldToClip{};
  Matrix4 clipToDirection{};
  Matrix4 worldToShadow{};
  Vector3 cameraPosition;
  float time = 0;
  Vector3 towardsSun;
  float shadowStrength = 0;
  Vector3 sunLight;
  float shadowBlur = 0;  // in texture coordinates
  Vector3 ambientAbove;
  float shadowOffset = 0;  // m along the normal
  Vector3 ambientBelow;
  float shadowDistance = 0;
  Vector3 skyZenith;
  float fogStart = 0;
  Vector3 skyHorizon;
  float fogEnd = 0;
  Vector3 skyGround;
  float fogStrength = 0;
  Vector3 fogColor;
  float padding = 0;

  static FrameUniforms ForCamera(const Camera& camera, const Lighting& lighting,
                                 const std::optional<ShadowView>& shadows);
  static FrameUniforms ForShadowMap(const ShadowView& shadows);
  /// Positions are pixels from the bottom left.
  static FrameUniforms ForScreen(int width, int height);
};

}  // namespace engine::gl

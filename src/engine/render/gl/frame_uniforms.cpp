/*
 * Works out the uniform values that shaders read for a whole view: a camera's, the shadow map's or
 * the screen's. Colours are turned into linear light and several settings are held to usable
 * ranges on the way. Fields that a view does not set keep their defaults.
 */
#include "engine/render/gl/frame_uniforms.h"

#include <bit>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include "engine/core/glm_bridge.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/lighting.h"
#include "engine/scene/scene_object.h"

namespace engine::gl {
namespace {

constexpr float kShortestFog = 0.01F;  // m

Matrix4 Flatten(const glm::mat4& matrix) { return std::bit_cast<Matrix4>(matrix); }

Vector3 LightOf(Color color) {
  const Color linear = color.Linear();
  return {linear.r, linear.g, linear.b};
}

// The inverse of a placement without scale: the position is subtracted, then the rotation undone.
glm::mat4 WorldToView(Vector3 position, Quaternion rotation) {
  return ToMatrix({rotation.Inverse() * -position, rotation.Inverse()});
}

glm::mat4 WorldToShadowClip(const ShadowView& view) {
  const float r = view.radius;
  // The box is stretched backwards by `kCasterReach`, so that casters on the sun's side of the
  // visible area are still in it.
  return glm::orthoLH_NO(-r, r, -r, r, -r - ShadowView::kCasterReach, r) * WorldToView(view.center, view.rotation);
}

void SetView(FrameUniforms& frame, const Camera& camera) {
  const Camera::Lens lens = camera.lens();
  // `halfSize` is measured at distance 1, so 0.5 with a near plane at 0.1 gives an edge of 0.05.
  const Vector2 edge = lens.halfSize * lens.near;
  const Quaternion rotation = camera.object().rotation();
  frame.cameraPosition = camera.object().position();
  frame.worldToClip = Flatten(glm::frustumLH_NO(-edge.x, edge.x, -edge.y, edge.y, lens.near, lens.far) *
                              WorldToView(frame.cameraPosition, rotation));
  frame.clipToDirection = Flatten(ToMatrix({{}, rotation, {lens.halfSize.x, lens.halfSize.y, 1}}));
}

void SetAtmosphere(FrameUniforms& frame, const AtmosphereSettings& air) {
  frame.ambientAbove = LightOf(air.ambientAbove);
  frame.ambientBelow = LightOf(air.ambientBelow);
  frame.skyZenith = LightOf(air.skyZenith);
  frame.skyHorizon = LightOf(air.skyHorizon);
  frame.skyGround = LightOf(air.skyGround);
  frame.fogColor = LightOf(air.fogColor.value_or(air.skyHorizon));
  frame.fogStart = air.fogStart;
  // The shader divides by the distance from start to end, so the two must differ.
  frame.fogEnd = std::max(air.fogEnd, air.fogStart + kShortestFog);
  frame.fogStrength = Clamp01(air.fogStrength);
}

void SetShadows(FrameUniforms& frame, const SunSettings& sun, const ShadowView& view) {
  // Maps clip coordinates from -1..1 to the 0..1 of textures and depths: -1 becomes 0, and 0
  // becomes 0.5.
  const glm::mat4 clipToTexture = ToMatrix({Vector3::One() / 2, {}, Vector3::One() / 2});
  const float softness = std::max(sun.shadowSoftness, 0.0F);
  frame.worldToShadow = Flatten(clipToTexture * WorldToShadowClip(view));
  frame.shadowStrength = Clamp01(sun.shadowStrength);
  // Softness counts in texels: 2 on a map of 2048 gives a blur of 2/2048 of its width.
  frame.shadowBlur = softness / static_cast<float>(view.mapSize);
  // Far enough off the surface that none of the blur's samples sees the surface itself.
  frame.shadowOffset = view.texelSize() * (0.6F + softness);
  frame.shadowDistance = sun.shadowDistance;
}

}  // namespace

FrameUniforms FrameUniforms::ForCamera(const Camera& camera, const Lighting& lighting,
                                       const std::optional<ShadowView>& shadows) {
  FrameUniforms frame = {.time = Time::now(),
                         .towardsSun = -lighting.sunDirection,
                         .sunLight = LightOf(lighting.sun.color) * std::max(lighting.sun.intensity, 0.0F)};
  SetView(frame, camera);
  SetAtmosphere(frame, lighting.atmosphere);
  if (shadows) SetShadows(frame, lighting.sun, *shadows);
  return frame;
}

FrameUniforms FrameUniforms::ForShadowMap(const ShadowView& shadows) {
  return {.worldToClip = Flatten(WorldToShadowClip(shadows))};
}

FrameUniforms FrameUniforms::ForScreen(int width, int height) {
  // On a screen 800 wide a pixel is 0.0025 of clip space, so x = 400 lands at -1 + 1 = 0. The zero
  // scale flattens all depths.
  const Vector3 pixelSize(2 / static_cast<float>(width), 2 / static_cast<float>(height), 0);
  return {.worldToClip = Flatten(ToMatrix({{-1, -1, 0}, {}, pixelSize}))};
}

}  // namespace engine::gl

/*
 * Supplies the GLSL that surrounds a pass's own code in each stage: the common part, the stage's
 * opening, the pass, and the stage's end. Each opening finishes by defining `main` as `PassMain`,
 * and the end undoes that and adds the real `main`, which calls the pass and then does the
 * engine's share. The vertex stage works out ambient light, sun angle and shadow position; the
 * fragment stage picks the lit side and adds shadow, highlights and fog when the pass calls for
 * them. Macros such as `LIT` and `SKINNED` choose the variant, so both stages must be compiled
 * with matching ones.
 */
#pragma once

#include <string_view>

/// The GLSL that the engine puts around every shader pass. docs/engine/shaders.md describes it for shader authors.
namespace engine::gl::glsl {

/// For both stages. The block's layout is mirrored by `FrameUniforms`.
inline constexpr std::string_view kCommon = R"(
precision highp float;
precision highp int;
precision highp sampler2D;
precision highp sampler2DShadow;

layout(std140) uniform Frame {
  mat4 worldToClip;
  mat4 clipToDirection;
  mat4 worldToShadow;
  vec3 cameraPosition;  float time;
  vec3 towardsSun;      float shadowStrength;
  vec3 sunLight;        float shadowBlur;
  vec3 ambientAbove;    float shadowOffset;
  vec3 ambientBelow;    float shadowDistance;
  vec3 skyZenith;       float fogStart;
  vec3 skyHorizon;      float fogEnd;
  vec3 skyGround;       float fogStrength;
  vec3 fogColor;
} frame;

uniform vec4 _Color;
uniform vec4 _EmissionColor;
uniform sampler2D _MainTexture;

// The sRGB curves from 0 to 1, fitted without powers to within about a tenth of one of a channel's 256 levels.
vec3 ToLinear(vec3 c) { return mix(c / 12.92, 0.001060 + c * (0.027966 + c * (0.563767 + c * (0.518393 - c * 0.111189))), greaterThan(c, vec3(0.04045))); }
vec3 ToGamma(vec3 c) {
  vec3 root = sqrt(c);
  return mix(c * 12.92, 0.827820 * root + 0.302020 * sqrt(root) - 0.052298 * c - 0.077544, greaterThan(c, vec3(0.0031308)));
}
)";

/// The attribute locations are those of `VertexAttribute`, the number of bones is `Mesh::kMaxBones`.
inline constexpr std::string_view kVertex = R"(
layout(location = 0) in vec3 vertexPosition;
layout(location = 1) in vec3 vertexNormal;
layout(location = 2) in vec2 vertexUv;
layout(location = 3) in vec4 vertexColor;
out vec3 worldPosition;
out vec3 worldNormal;
out vec2 uv;
out vec4 color;

#ifdef SKINNED
layout(location = 4) in uvec4 vertexBones;
layout(location = 5) in vec4 vertexWeights;
uniform mat3x4 matrices[72];
mat3x4 WorldMatrix() {
#ifdef BLENDED_BONES
  return matrices[vertexBones.x] * vertexWeights.x + matrices[vertexBones.y] * vertexWeights.y +
         matrices[vertexBones.z] * vertexWeights.z + matrices[vertexBones.w] * vertexWeights.w;
#else
  return matrices[vertexBones.x];
#endif
}
#else
uniform mat3x4 matrices[1];
mat3x4 WorldMatrix() { return matrices[0]; }
#endif

void PlaceVertex() {
  mat3x4 rows = WorldMatrix();
  worldPosition = vec4(vertexPosition, 1.0) * rows;
  // The cofactors keep normals upright under uneven scale; the determinant's sign keeps them outward when mirrored.
  mat3 cofactors = mat3(cross(rows[1].xyz, rows[2].xyz), cross(rows[2].xyz, rows[0].xyz), cross(rows[0].xyz, rows[1].xyz));
  worldNormal = vertexNormal * cofactors * sign(dot(rows[0].xyz, cofactors[0]));
  uv = vertexUv;
  color = vec4(ToLinear(vertexColor.rgb), vertexColor.a) * _Color;
  gl_Position = frame.worldToClip * vec4(worldPosition, 1.0);
}

void CoverScreen() {
  uv = vec2(gl_VertexID & 1, gl_VertexID >> 1) * 2.0;
  color = _Color;
  gl_Position = vec4(uv * 2.0 - 1.0, 1.0, 1.0);
}

#define main PassMain
)";

/// Follows the pass's own vertex code, and works out all of the light that varies evenly over a triangle.
inline constexpr std::string_view kVertexEnd = R"(
#undef main
out vec4 frontLight;
out vec4 backLight;
out vec3 shadowSpot;
out vec3 fromCamera;

// The ambient light, and how squarely the sun meets the surface.
vec4 LightOn(vec3 normal) {
  float facing = dot(normal, frame.towardsSun);
  // The ambient light is brighter on the sun's side, so that facets in the shade still differ from one another.
  return vec4(mix(frame.ambientBelow, frame.ambientAbove, normal.y * 0.5 + 0.5) * (1.0 + 0.2 * facing), facing);
}

void main() {
  PassMain();
#ifndef FULL_SCREEN
  fromCamera = worldPosition - frame.cameraPosition;
#endif
#ifdef LIT
  vec3 normal = normalize(worldNormal);
  frontLight = LightOn(normal);
#ifdef LIT_FROM_BEHIND
  backLight = LightOn(-normal);
  // Only the side that is turned to the sun can have a shadow on it.
  normal *= sign(frontLight.w);
#endif
  shadowSpot = (frame.worldToShadow * vec4(worldPosition + normal * frame.shadowOffset, 1.0)).xyz;
#endif
}
)";

// Stands in for a pass's vertex code, so it must sit between `kVertex`, which declares both
// functions, and `kVertexEnd`, which calls it as `PassMain`. `CoverScreen` needs no vertex data:
// vertices 0, 1 and 2 get the corners (-1, -1), (3, -1) and (-1, 3), one triangle that covers the
// whole screen, with uv from 0 to 1 across the visible part and depth at the far plane.
// `PlaceVertex` multiplies with the vector on the left, because each column of a `mat3x4` holds
// one row of the world matrix.
inline constexpr std::string_view kDefaultVertexMain = R"(
void main() {
#ifdef FULL_SCREEN
  CoverScreen();
#else
  PlaceVertex();
#endif
}
)";

// `SunVisibility` averages four shadow samples on a slightly turned cross. The shadow has full
// strength up to 0.8 of `shadowDistance`, half at 0.9 and none from 1.0 on, so it fades out
// instead of ending at an edge. In `Illuminate`, a lit value of 1.0 has an excess of 0.25 and
// comes out as 0.75 + 0.25 - 0.25 / 2 = 0.875. `ApplyFog` eases in between start and end, reaching
// half its strength midway. Additive surfaces lose alpha instead of taking the fog's colour, which
// would otherwise be added on top of what lies behind them.
inline constexpr std::string_view kFragment = R"(
in vec3 worldPosition;
in vec3 worldNormal;
in vec2 uv;
in vec4 color;
in vec4 frontLight;
in vec4 backLight;
in vec3 shadowSpot;
in vec3 fromCamera;
out vec4 result;
uniform sampler2DShadow shadowMap;

vec4 SurfaceColor() {
#ifdef TEXTURED
  return color * texture(_MainTexture, uv);
#else
  return color;
#endif
}

float SunVisibility() {
#ifdef SHADOWED
  vec3 a = vec3(1.0, 0.45, 0.0) * frame.shadowBlur;
  vec3 b = vec3(-a.y, a.x, 0.0);
  float open = textureLod(shadowMap, shadowSpot + a, 0.0) + textureLod(shadowMap, shadowSpot - a, 0.0) +
               textureLod(shadowMap, shadowSpot + b, 0.0) + textureLod(shadowMap, shadowSpot - b, 0.0);
  float nearness = clamp(5.0 - 5.0 * length(fromCamera) / frame.shadowDistance, 0.0, 1.0);
  return mix(1.0, open * 0.25, frame.shadowStrength * nearness);
#else
  return 1.0;
#endif
}

vec3 Illuminate(vec3 surface) {
#ifdef LIT
#ifdef LIT_FROM_BEHIND
  vec4 light = gl_FrontFacing ? frontLight : backLight;
#else
  vec4 light = frontLight;
#endif
  vec3 lit = surface * (light.rgb + frame.sunLight * max(light.w, 0.0) * SunVisibility());
  // Highlights roll off towards white instead of clipping: what lies above 0.75 adds excess / (1 + 4 excess), at most
  // 0.25. Written this way, no light is strong enough to cancel out or overflow and so come back as grey.
  vec3 excess = max(lit - 0.75, 0.0);
  return min(lit, 0.75) + (0.25 - 0.25 / (1.0 + 4.0 * excess));
#else
  return surface;
#endif
}

vec4 ApplyFog(vec4 surface) {
#ifdef FOGGED
  float depth = (length(fromCamera) - frame.fogStart) / (frame.fogEnd - frame.fogStart);
  depth = clamp(depth, 0.0, 1.0);
  float fog = depth * depth * (3.0 - 2.0 * depth) * frame.fogStrength;
#ifdef ADDITIVE
  surface.a *= 1.0 - fog;
#else
  surface.rgb = mix(surface.rgb, frame.fogColor, fog);
#endif
#endif
  return surface;
}

#define main PassMain
)";

/// Follows the pass's own fragment code, whose `main` the end of `kFragment` has renamed.
inline constexpr std::string_view kFragmentEnd = R"(
#undef main
void main() {
  PassMain();
#ifdef ENCODES_GAMMA
  result = vec4(ToGamma(min(result.rgb, 1.0)), 1.0);
#endif
}
)";

}  // namespace engine::gl::glsl

/*
 * Holds the text of one shader with four passes, and the index by which drawing code picks each of
 * them. `Device` parses the text when it is built, and uses the last two passes to finish a
 * picture.
 */
#pragma once

#include <cstddef>
#include <string_view>

/// The shader of the drawing that the engine does on its own account, and the numbers of its passes.
namespace engine::gl::engine_passes {

// These count the `#pass` sections of the text below from the top, so a section that is moved or
// inserted needs the numbers changed here.
inline constexpr std::size_t kShadow = 0;
inline constexpr std::size_t kSky = 1;
inline constexpr std::size_t kEncode = 2;
inline constexpr std::size_t kOverlay = 3;

// In the sky pass, haze is the fourth power of lowness: 1 at the horizon, and 0.0625 where
// `view.y` is 0.5. The encode pass fetches the texel at its own pixel's coordinates, so source and
// target must be equal in size. The overlay pass puts the plain vertex colour back after
// `PlaceVertex` has made it linear.
inline constexpr std::string_view kText = R"(
// A caster reaching beyond the sunward wall of the shadow's box is flattened onto the wall, not cut away, or its
// sunward faces would leave no shadow.
#pass Shadow
#vertex
void main() {
  PlaceVertex();
  gl_Position.z = max(gl_Position.z, -gl_Position.w);
}
#fragment
void main() {}

#pass Sky
#state blend=opaque depthTest=on depthWrite=off
#vertex
void main() {
  CoverScreen();
  worldNormal = mat3(frame.clipToDirection) * gl_Position.xyz;
}
#fragment
void main() {
  vec3 view = normalize(worldNormal);
  float lowness = 1.0 - abs(view.y);
  float haze = lowness * lowness * lowness * lowness;
  vec3 sky = mix(view.y > 0.0 ? frame.skyZenith : frame.skyGround, frame.skyHorizon, haze);

  float offSun = 1.0 - dot(view, frame.towardsSun);
  float glow = 0.2 / (1.0 + 60.0 * offSun) + 0.5 / (1.0 + 1500.0 * offSun) + 2.0 * smoothstep(-0.0005, -0.0003, -offSun);
  sky += frame.sunLight * glow * smoothstep(0.0, 0.04, view.y);

  // The horizon dissolves in the fog, as far things do.
  sky = mix(sky, frame.fogColor, haze * haze * haze * frame.fogStrength);
  // A trace of noise hides the steps between the 256 levels of a channel.
  float noise = fract(dot(gl_FragCoord.xy, vec2(0.7548777, 0.5698403))) - 0.5;
  result = vec4(sky + sqrt(sky) * noise * 0.008, 1.0);
}

#pass Encode
#state blend=opaque
#fragment
void main() { result = vec4(ToGamma(texelFetch(_MainTexture, ivec2(gl_FragCoord.xy), 0).rgb), 1.0); }

// The interface is blended in gamma space, as in the programs that its pictures and colours come from.
#pass Overlay
#vertex
void main() {
  PlaceVertex();
  color = vertexColor;
}
#fragment
void main() {
  result = color;
#ifdef TEXTURED
  vec4 texel = texture(_MainTexture, uv);
  result *= vec4(ToGamma(texel.rgb), texel.a);
#endif
}
)";

}  // namespace engine::gl::engine_passes

// An outline of constant screen width, found by jump flooding.
// The flood buffers hold, for each pixel, the offset to the nearest point of the silhouette, in units of kReach pixels.
const float kReach = 512.0;
const vec2 kNothingNear = vec2(1.0);

// Takes over the nearest point known at `jump` pixels from `pixel` when it is nearer than `best`.
vec2 Nearer(vec2 best, ivec2 pixel, ivec2 jump) {
  ivec2 other = clamp(pixel + jump, ivec2(0), textureSize(_MainTexture, 0) - 1);
  vec2 known = texelFetch(_MainTexture, other, 0).xy;
  vec2 offset = known + vec2(other - pixel) / kReach;
  return known.x < kNothingNear.x && dot(offset, offset) < dot(best, best) ? offset : best;
}

#pass InteriorStencil
#state stencil=mark colorWrite=off depthTest=off depthWrite=off cull=none
#fragment
void main() { result = vec4(0.0); }

#pass SilhouetteFill
#state blend=opaque depthTest=off depthWrite=off cull=none
#fragment
void main() { result = vec4(1.0); }

#pass FloodStart
#state blend=opaque
#fragment
void main() { result = vec4(texelFetch(_MainTexture, ivec2(gl_FragCoord.xy), 0).r > 0.4 ? vec2(0.0) : kNothingNear, 0.0, 1.0); }

#pass FloodBothAxes
#state blend=opaque
#fragment
uniform float _StepWidth;
void main() {
  vec2 best = kNothingNear;
  for (int y = -1; y <= 1; ++y) {
    for (int x = -1; x <= 1; ++x) best = Nearer(best, ivec2(gl_FragCoord.xy), ivec2(x, y) * int(_StepWidth));
  }
  result = vec4(best, 0.0, 1.0);
}

#pass FloodOneAxis
#state blend=opaque
#fragment
uniform vec4 _AxisWidth;
void main() {
  ivec2 pixel = ivec2(gl_FragCoord.xy);
  ivec2 jump = ivec2(_AxisWidth.xy);
  vec2 own = texelFetch(_MainTexture, pixel, 0).xy;
  result = vec4(Nearer(Nearer(own, pixel, jump), pixel, -jump), 0.0, 1.0);
}

#pass Outline
#state blend=transparent stencil=outside
#fragment
uniform vec4 _OutlineColor;
uniform float _OutlineWidth;
void main() {
  float away = length(texelFetch(_MainTexture, ivec2(gl_FragCoord.xy), 0).xy) * kReach;
  float coverage = clamp(_OutlineWidth + 1.0 - away, 0.0, 1.0);
  if (coverage <= 0.0) discard;
  result = vec4(_OutlineColor.rgb, _OutlineColor.a * coverage);
}

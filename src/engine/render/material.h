#pragma once

#include "engine/assets/asset.h"
#include "engine/core/color.h"
#include "engine/render/draw_state.h"

namespace engine {

class Shader;
class Texture;

/// How a surface looks. It is shared by all who use it: to change one renderer, use that renderer's overrides.
/// A file of the form {"type": "Material", ...} loads as one; make others with `Resources::Create<Material>(name)`.
class Material final : public Asset {
 public:
  SETTINGS_OF(Material);
  SETTING(Color, color, 1, 1, 1, 1);     // "_Color": multiplies the vertex colours and the texture
  SETTING(Color, emission, 0, 0, 0, 1);  // "_EmissionColor": added whatever the light
  SETTING(Handle<Texture>, texture);     // "_MainTexture"
  SETTING(bool, lit, true);
  SETTING(BlendMode, blend, BlendMode::Opaque);
  SETTING(bool, twoSided, false);
  SETTING(bool, fog, true);
  SETTING(Handle<Shader>, shader);  // absent: the standard shader

  /// The built-in "Materials/Default", white and lit, which stands in for a missing material.
  static Material& Default();

  /// False when its emission is black.
  bool emits() const { return emission.r > 0 || emission.g > 0 || emission.b > 0; }
};

}  // namespace engine

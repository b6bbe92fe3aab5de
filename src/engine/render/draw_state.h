#pragma once

#include <optional>

namespace engine {

/// How a surface is combined with what is already drawn.
enum class BlendMode { Opaque, Transparent, Additive };

/// Which side of a triangle is left out.
enum class CullMode { Back, Front, None };

/// `Mark` flags the pixels drawn; `Inside` and `Outside` draw only where pixels are, or are not, flagged.
enum class StencilMode { Off, Mark, Inside, Outside };

/// The fixed-function settings of one draw.
struct DrawState {
  BlendMode blend = BlendMode::Opaque;
  CullMode cull = CullMode::Back;
  StencilMode stencil = StencilMode::Off;
  bool depthTest = true;
  bool depthWrite = true;
  bool colorWrite = true;

  bool operator==(const DrawState&) const = default;
};

/// What a shader pass says about its draw state. Whatever it leaves open is up to the material.
struct PassState {
  std::optional<BlendMode> blend;
  std::optional<CullMode> cull;
  std::optional<StencilMode> stencil;
  std::optional<bool> depthTest;
  std::optional<bool> depthWrite;
  std::optional<bool> colorWrite;

  DrawState Over(const DrawState& base) const {
    const bool depthWriteByDefault = blend ? blend == BlendMode::Opaque : base.depthWrite;
    return {.blend = blend.value_or(base.blend),
            .cull = cull.value_or(base.cull),
            .stencil = stencil.value_or(base.stencil),
            .depthTest = depthTest.value_or(base.depthTest),
            .depthWrite = depthWrite.value_or(depthWriteByDefault),
            .colorWrite = colorWrite.value_or(base.colorWrite)};
  }
};

}  // namespace engine

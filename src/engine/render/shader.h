#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/render/draw_state.h"

namespace engine {

/// One way in which a shader draws. The code is GLSL ES 3.00, the part that all passes share included.
struct ShaderPass {
  std::string name;
  PassState state;
  std::string vertexCode;
  std::string fragmentCode;
};

/// A list of passes, loaded from a ".shader" file below the assets' "Shaders" folder (see docs/engine/shaders.md).
/// A renderer is drawn with each pass in turn; a command list picks one by its number.
class Shader final : public Asset {
 public:
  /// Throws DataError, naming `file` and the line. Faults in the GLSL itself show when it is compiled, by
  /// Rendering::Compile or at its first draw.
  Shader(std::string_view text, std::string_view file);

  /// "Tarq/Tarq_OutlineGlow" finds the asset "Shaders/Tarq/Tarq_OutlineGlow". Absent when there is none.
  static Handle<Shader> Find(std::string_view shaderName);
  /// The built-in "Shaders/Standard", which draws a material as its settings say.
  static Shader& Standard();
  /// Every shader file of the assets, read now. Throws DataError for the first that is damaged.
  static std::vector<Handle<Shader>> LoadAll();

  const std::vector<ShaderPass>& passes() const { return passes_; }
  /// What messages call it.
  const std::string& file() const { return file_; }

 private:
  std::string file_;
  std::vector<ShaderPass> passes_;
};

}  // namespace engine

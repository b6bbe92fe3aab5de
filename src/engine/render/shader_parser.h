#pragma once

#include <string_view>
#include <vector>

#include "engine/render/shader.h"

namespace engine {

/// Splits the text of a shader file into its passes. Throws DataError, naming `file` and the line.
std::vector<ShaderPass> ParseShader(std::string_view text, std::string_view file);

}  // namespace engine

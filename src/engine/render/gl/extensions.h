#pragma once

#include <GLES3/gl3.h>
// It builds on the definitions of gl3.h.
#include <GLES2/gl2ext.h>

#include <string_view>

#include "engine/core/text.h"

namespace engine::gl {

/// Of the current context.
inline bool HasExtension(std::string_view name) {
  return Contains(std::string_view(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS))), name);
}

}  // namespace engine::gl

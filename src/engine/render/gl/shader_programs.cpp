/*
 * Keeps the compiled variants of a shader, one for each pair of pass and features asked for, and
 * compiles a new one on first request. One failure refuses the whole shader: Get logs it and
 * returns null from then on, while Check throws it to the caller.
 */
#include "engine/render/gl/shader_programs.h"

#include <fmt/core.h>

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/render/rendering.h"

namespace engine::gl {

ShaderPrograms::ShaderPrograms(std::vector<ShaderPass> passes, std::string file)
    : passes_(std::move(passes)), file_(std::move(file)) {}

const Program* ShaderPrograms::Get(std::size_t pass, const Features& features) {
  if (refused_) return nullptr;
  try {
    return &Compile(pass, features);
  } catch (const RenderError& error) {
    Log::Error(ComplaintAbout(pass, error.what()));
    refused_ = true;
    return nullptr;
  }
}

void ShaderPrograms::Check() {
  for (std::size_t pass = 0; pass < passes_.size(); ++pass) {
    try {
      // Get can still fail later, for features that only a real draw switches on.
      Compile(pass, {});
    } catch (const RenderError& error) {
      refused_ = true;
      throw DataError(ComplaintAbout(pass, error.what()));
    }
  }
}

const Program& ShaderPrograms::Compile(std::size_t pass, const Features& features) {
  for (const Variant& variant : variants_) {
    if (variant.pass == pass && variant.features == features) return variant.program;
  }
  // A list never moves its elements, so programs handed out earlier stay valid.
  return variants_.emplace_back(passes_[pass], pass, features).program;
}

std::string ShaderPrograms::ComplaintAbout(std::size_t pass, std::string_view problem) const {
  return fmt::format("{}: pass \"{}\" does not compile: {}", file_, passes_[pass].name, problem);
}

}  // namespace engine::gl

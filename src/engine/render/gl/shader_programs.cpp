#include "engine/render/gl/shader_programs.h"

#include "engine/core/log.h"
#include "engine/render/rendering.h"

namespace engine::gl {

ShaderPrograms::ShaderPrograms(std::vector<ShaderPass> passes, std::string file)
    : passes_(std::move(passes)), file_(std::move(file)) {}

const Program* ShaderPrograms::Get(std::size_t pass, const Features& features) {
  if (refused_) return nullptr;
  for (const Variant& variant : variants_) {
    if (variant.pass == pass && variant.features == features) return &variant.program;
  }
  try {
    return &variants_.emplace_back(passes_[pass], pass, features).program;
  } catch (const RenderError& error) {
    Log::Error("{}: pass \"{}\" does not compile: {}", file_, passes_[pass].name, error.what());
    refused_ = true;
    return nullptr;
  }
}

}  // namespace engine::gl

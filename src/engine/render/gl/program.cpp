/*
 * Builds one OpenGL program from a shader pass and a set of features, and records where its
 * uniforms are. The features become macros at the head of both stages, the pass's code is set
 * between library parts, and a failure at any step is thrown as a RenderError. Texture units are
 * assigned once, right after linking, so that a draw only has to bind textures to them.
 */
#include "engine/render/gl/program.h"

#include <fmt/core.h>

#include <array>

#include "engine/core/guard.h"
#include "engine/core/text.h"
#include "engine/render/gl/glsl_library.h"
#include "engine/render/property_block.h"
#include "engine/render/rendering.h"

namespace engine::gl {
namespace {

std::string Header(const Features& features) {
  const std::pair<bool, std::string_view> macros[] = {{features.skinned, "SKINNED"},
                                                      {features.blendedBones, "BLENDED_BONES"},
                                                      {features.textured, "TEXTURED"},
                                                      {features.lit, "LIT"},
                                                      {features.litFromBehind, "LIT_FROM_BEHIND"},
                                                      {features.shadowed, "SHADOWED"},
                                                      {features.fogged, "FOGGED"},
                                                      {features.additive, "ADDITIVE"},
                                                      {features.fullScreen, "FULL_SCREEN"},
                                                      {features.encodesGamma, "ENCODES_GAMMA"}};
  // GLSL demands the version on the very first line, so the macros follow it, and the common code
  // comes last because the macros must be defined before it. A lit draw in fog gets `#define LIT`
  // and `#define FOGGED`.
  std::string header = "#version 300 es\n";
  for (const auto& [defined, name] : macros) {
    if (defined) header += fmt::format("#define {}\n", name);
  }
  return header.append(glsl::kCommon);
}

/// Throws the first line of the log when compiling or linking has failed.
void RequireSuccess(GLuint name, GLenum step, PFNGLGETSHADERIVPROC getStatus, PFNGLGETSHADERINFOLOGPROC getLog) {
  GLint succeeded = GL_FALSE;
  getStatus(name, step, &succeeded);
  if (succeeded == GL_TRUE) return;
  std::array<char, 512> log{};
  getLog(name, log.size(), nullptr, log.data());
  const std::string_view text = Trim(log.data());
  // Without a line break, find returns npos and substr keeps the whole text. A log longer than the
  // buffer is cut off by OpenGL.
  throw RenderError(std::string(text.substr(0, text.find('\n'))));
}

void AttachStage(GLuint program, GLenum kind, const std::string& code) {
  const GLuint stage = glCreateShader(kind);
  // An attached shader is only marked for deletion and lives on until its program goes. If
  // compiling throws, nothing holds the stage and it is deleted at once.
  const ScopeExit release([stage] { glDeleteShader(stage); });
  const char* text = code.c_str();
  glShaderSource(stage, 1, &text, nullptr);
  glCompileShader(stage);
  RequireSuccess(stage, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog);
  glAttachShader(program, stage);
}

GLuint Link(const ShaderPass& pass, const Features& features) {
  const std::string header = Header(features);
  const std::string_view vertexCode = pass.vertexCode.empty() ? glsl::kDefaultVertexMain : pass.vertexCode;
  GLuint program = glCreateProgram();
  // Holds `program` by reference. On success the exchange at the end leaves 0 there, which
  // glDeleteProgram ignores; on failure the real name is deleted. The destructor of Program could
  // not do this, since it does not run when the constructor throws.
  const ScopeExit releaseOnFailure([&program] { glDeleteProgram(program); });
  AttachStage(program, GL_VERTEX_SHADER, fmt::format("{}{}{}{}", header, glsl::kVertex, vertexCode, glsl::kVertexEnd));
  AttachStage(program, GL_FRAGMENT_SHADER,
              fmt::format("{}{}{}{}", header, glsl::kFragment, pass.fragmentCode, glsl::kFragmentEnd));
  glLinkProgram(program);
  RequireSuccess(program, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog);
  return std::exchange(program, 0);
}

}  // namespace

Program::Program(const ShaderPass& pass, const Features& features) : name_(Link(pass, features)) {
  const GLuint frameBlock = glGetUniformBlockIndex(name_, "Frame");
  if (frameBlock != GL_INVALID_INDEX) glUniformBlockBinding(name_, frameBlock, kFrameBlockBinding);
  // FindUniforms writes sampler units with glUniform1i, which acts on the program in use.
  glUseProgram(name_);
  FindUniforms();
}

void Program::FindUniforms() {
  GLint count = 0;
  glGetProgramiv(name_, GL_ACTIVE_UNIFORMS, &count);
  GLint nextUnit = kShadowMapUnit + 1;
  for (GLint i = 0; i < count; ++i) {
    std::array<char, 256> text{};
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(name_, i, text.size(), nullptr, &size, &type, text.data());
    const std::string_view name = text.data();
    const GLint location = glGetUniformLocation(name_, text.data());
    // OpenGL reports an array under the name of its first element, and that location serves for
    // uploading the array from its start.
    if (name == "matrices[0]") {
      matrices_ = location;
    } else if (name == kColorProperty) {
      color_ = location;
    } else if (name == kEmissionProperty) {
      emission_ = location;
    } else if (name == kTextureProperty) {
      readsMainTexture_ = true;
      glUniform1i(location, kMainTextureUnit);
    } else if (name == "shadowMap") {
      // The value stays with the program, so no draw needs to set it again.
      glUniform1i(location, kShadowMapUnit);
    } else if (location >= 0) {
      properties_.push_back({std::string(name), location, type, nextUnit});
      // Only samplers use up a unit. With a float and then two samplers, the samplers get units 2
      // and 3, since 0 and 1 are reserved; the float's `textureUnit` has no meaning.
      if (type == GL_SAMPLER_2D) glUniform1i(location, nextUnit++);
    }
  }
}

}  // namespace engine::gl

#pragma once

#include <GLES3/gl3.h>

#include <string>
#include <vector>

#include "engine/render/shader.h"

namespace engine::gl {

inline constexpr GLuint kFrameBlockBinding = 0;
inline constexpr GLint kMainTextureUnit = 0;
inline constexpr GLint kShadowMapUnit = 1;

/// What a draw needs of a pass. Each combination is a program of its own, so that no pixel pays for what is off.
struct Features {
  bool skinned = false;
  bool blendedBones = false;
  bool textured = false;
  bool lit = false;
  bool litFromBehind = false;
  bool shadowed = false;
  bool fogged = false;
  bool additive = false;
  bool fullScreen = false;
  bool encodesGamma = false;

  bool operator==(const Features&) const = default;
};

/// One pass of a shader, compiled for one set of features.
class Program {
 public:
  /// A uniform that the pass declares itself.
  struct Property {
    std::string name;
    GLint location;
    GLenum type;
    GLint textureUnit;  // for a sampler
  };

  /// Throws RenderError with the compiler's complaint.
  Program(const ShaderPass& pass, const Features& features);
  ~Program() { glDeleteProgram(name_); }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  GLuint name() const { return name_; }
  /// Locations; -1, which OpenGL ignores, for those that the pass makes no use of.
  GLint matrices() const { return matrices_; }
  GLint color() const { return color_; }
  GLint emission() const { return emission_; }
  bool readsMainTexture() const { return readsMainTexture_; }
  const std::vector<Property>& properties() const { return properties_; }

 private:
  void FindUniforms();

  GLuint name_;
  GLint matrices_ = -1;
  GLint color_ = -1;
  GLint emission_ = -1;
  bool readsMainTexture_ = false;
  std::vector<Property> properties_;
};

}  // namespace engine::gl

#pragma once

#include <list>
#include <string>
#include <vector>

#include "engine/render/gl/program.h"

namespace engine::gl {

/// The programs of one shader, each compiled when it is first needed.
class ShaderPrograms {
 public:
  explicit ShaderPrograms(const Shader& shader) : ShaderPrograms(shader.passes(), shader.file()) {}
  ShaderPrograms(std::vector<ShaderPass> passes, std::string file);

  const std::vector<ShaderPass>& passes() const { return passes_; }
  /// Null once any pass has failed to compile, which is logged once.
  const Program* Get(std::size_t pass, const Features& features);
  /// Compiles each pass for the plainest of draws. Throws DataError, naming the file and the pass, for one that fails.
  void Check();
  bool refused() const { return refused_; }

 private:
  struct Variant {
    Variant(const ShaderPass& code, std::size_t pass, const Features& features)
        : pass(pass), features(features), program(code, features) {}
    std::size_t pass;
    Features features;
    Program program;
  };

  const Program& Compile(std::size_t pass, const Features& features);
  std::string ComplaintAbout(std::size_t pass, std::string_view problem) const;

  std::vector<ShaderPass> passes_;
  std::string file_;
  std::list<Variant> variants_;
  bool refused_ = false;
};

}  // namespace engine::gl

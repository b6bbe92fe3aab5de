/*
 * Ties an OpenGL object's lifetime to a C++ value that can be moved but not copied, so that each
 * name has one owner. The context must be current when one is made or destroyed.
 */
#pragma once

#include <GLES3/gl3.h>

#include <utility>

namespace engine::gl {

/// Owns one OpenGL object of a kind that is made and deleted in arrays.
template <void (*Generate)(GLsizei, GLuint*), void (*Delete)(GLsizei, const GLuint*)>
class Name {
 public:
  Name() { Generate(1, &name_); }
  // Leaves 0 behind, which OpenGL ignores on deletion.
  Name(Name&& other) noexcept : name_(std::exchange(other.name_, 0)) {}
  // The old object goes to `other`, whose destructor deletes it.
  Name& operator=(Name&& other) noexcept {
    std::swap(name_, other.name_);
    return *this;
  }
  ~Name() { Delete(1, &name_); }

  GLuint get() const { return name_; }

 private:
  GLuint name_ = 0;
};

using BufferName = Name<glGenBuffers, glDeleteBuffers>;
using FramebufferName = Name<glGenFramebuffers, glDeleteFramebuffers>;
using RenderbufferName = Name<glGenRenderbuffers, glDeleteRenderbuffers>;
using TextureName = Name<glGenTextures, glDeleteTextures>;
using VertexArrayName = Name<glGenVertexArrays, glDeleteVertexArrays>;

}  // namespace engine::gl

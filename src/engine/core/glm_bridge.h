#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>

#include "engine/core/geometry.h"

// For code that needs matrices. glm is slow to compile, so it stays out of the headers that everyone includes.
namespace engine {

inline glm::vec3 ToGlm(Vector3 v) { return {v.x, v.y, v.z}; }
inline glm::quat ToGlm(Quaternion q) { return {q.w, q.x, q.y, q.z}; }
inline Vector3 FromGlm(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline Quaternion FromGlm(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }

inline glm::mat4 ToMatrix(const Transform& transform) {
  const glm::mat3 axes = glm::mat3_cast(ToGlm(transform.rotation));
  return {glm::vec4(axes[0] * transform.scale.x, 0), glm::vec4(axes[1] * transform.scale.y, 0),
          glm::vec4(axes[2] * transform.scale.z, 0), glm::vec4(ToGlm(transform.position), 1)};
}

}  // namespace engine

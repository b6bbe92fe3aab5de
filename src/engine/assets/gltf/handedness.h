#pragma once

#include "engine/assets/mesh.h"

// glTF is right-handed and the engine left-handed. Negating x keeps up and forward, and keeps left on the left.
namespace engine::gltf {

constexpr Vector3 ToEngineVector(Vector4 v) { return {-v.x, v.y, v.z}; }

constexpr Quaternion ToEngineRotation(Vector4 q) { return {q.x, -q.y, -q.z, q.w}; }

constexpr Matrix4 ToEngineMatrix(Matrix4 matrix) {
  for (std::size_t i = 1; i < 4; ++i) {
    matrix[i] = -matrix[i];
    matrix[i * 4] = -matrix[i * 4];
  }
  return matrix;
}

}  // namespace engine::gltf

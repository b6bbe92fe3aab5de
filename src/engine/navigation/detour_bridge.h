#pragma once

#include <array>
#include <bit>

#include "engine/core/vector.h"

namespace engine {

/// A point as Recast and Detour take it.
using RawPoint = std::array<float, 3>;

inline RawPoint Raw(Vector3 v) { return std::bit_cast<RawPoint>(v); }
inline Vector3 FromRaw(const float* v) { return {v[0], v[1], v[2]}; }

}  // namespace engine

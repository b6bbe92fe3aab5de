#pragma once

namespace engine {

/// Each part of the navigation mesh belongs to one area. In an area mask, bit n stands for area n.
inline constexpr int kAreaCount = 16;
/// The mask of area 0, which is ordinary ground.
inline constexpr int kWalkableArea = 1;
inline constexpr int kAllAreas = -1;

}  // namespace engine

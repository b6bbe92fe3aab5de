#pragma once

#include <bit>
#include <cstdint>
#include <vector>

#include "engine/core/vector.h"

namespace engine {

/// Sorts numbered points into squares of the ground plan, so that a search costs the same in a crowd of any size.
class NeighbourGrid {
 public:
  /// Empties it, for the points 0 to `count` - 1 and searches that reach at most `reach`.
  void Reset(std::size_t count, float reach) {
    squareSize_ = reach;
    firstInBucket_.assign(std::bit_ceil(2 * count + 1), kNone);
    entries_.resize(count);
  }

  void Add(int index, Vector3 point) {
    const Square square = SquareOf(point);
    int& first = firstInBucket_[BucketOf(square)];
    entries_[index] = {square, first};
    first = index;
  }

  /// Calls `visit(index)` once for each point within reach, and for some that are further away.
  template <class Visit>
  void VisitNear(Vector3 point, Visit&& visit) const {
    const Square center = SquareOf(point);
    for (int z = center.z - 1; z <= center.z + 1; ++z) {
      for (int x = center.x - 1; x <= center.x + 1; ++x) {
        for (int i = firstInBucket_[BucketOf({x, z})]; i != kNone; i = entries_[i].next) {
          if (entries_[i].square == Square{x, z}) visit(i);
        }
      }
    }
  }

 private:
  static constexpr int kNone = -1;

  struct Square {
    int x;
    int z;
    bool operator==(const Square&) const = default;
  };
  struct Entry {
    Square square;
    int next;
  };

  Square SquareOf(Vector3 point) const {
    return {FloorToInt(point.x / squareSize_), FloorToInt(point.z / squareSize_)};
  }
  std::size_t BucketOf(Square square) const {
    const std::uint32_t mixed =
        static_cast<std::uint32_t>(square.x) * 73856093U + static_cast<std::uint32_t>(square.z) * 19349663U;
    return mixed & (firstInBucket_.size() - 1);
  }

  float squareSize_ = 1;
  std::vector<int> firstInBucket_;
  std::vector<Entry> entries_;
};

}  // namespace engine

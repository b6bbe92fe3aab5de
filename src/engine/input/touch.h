#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/vector.h"

namespace engine {

using FingerId = std::int64_t;

/// One finger on the screen in this frame. It never begins and ends in the same frame.
struct Touch {
  FingerId id = 0;
  Vector2 position;  ///< Pixels from the bottom left.
  Vector2 delta;     ///< Pixels moved since the last frame.
  bool began = false;
  bool ended = false;      ///< Lifted in this frame; gone from the list in the next.
  bool cancelled = false;  ///< Ended without being let go: its lift was lost, so what it pressed is not clicked.
};

/// Turns finger events into the per-frame list of touches, oldest first.
class TouchTracker {
 public:
  const std::vector<Touch>& touches() const { return touches_; }

  /// The first event of a finger puts it down; `lifted` takes it off.
  void Feed(FingerId id, Vector2 position, bool lifted);
  /// Puts a finger down afresh. One still down under its number ends first, where it was, cancelled: its lift was lost.
  void Land(FingerId id, Vector2 position);
  /// Ends every finger still down, each where it was, cancelled.
  void LiftAll();
  void Sample();

 private:
  struct Finger {
    FingerId id = 0;
    Vector2 landedAt;
    Vector2 position;
    Vector2 sampledAt;
    bool sampled = false;
    bool lifted = false;
    bool cancelled = false;
    bool finished = false;
  };

  std::vector<Finger>::iterator FindDown(FingerId id);
  bool IsListed(FingerId id) const;

  std::vector<Finger> fingers_;
  std::vector<Touch> touches_;
};

}  // namespace engine

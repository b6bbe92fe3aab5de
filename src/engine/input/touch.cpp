#include "engine/input/touch.h"

#include <algorithm>

namespace engine {

void TouchTracker::Feed(FingerId id, Vector2 position, bool lifted) {
  const auto finger = std::find_if(fingers_.begin(), fingers_.end(),
                                   [id](const Finger& other) { return other.id == id && !other.lifted; });
  if (finger != fingers_.end()) {
    finger->position = position;
    finger->lifted = lifted;
  } else if (!lifted) {
    fingers_.push_back({.id = id, .landedAt = position, .position = position, .sampledAt = position});
  }
}

void TouchTracker::Sample() {
  touches_.clear();
  for (Finger& finger : fingers_) {
    // Screens reuse identifiers: a second tap waits until the first has left the list.
    if (IsListed(finger.id)) {
      continue;
    }
    const Vector2 position = finger.sampled ? finger.position : finger.landedAt;
    finger.finished = finger.sampled && finger.lifted;
    touches_.push_back({finger.id, position, position - finger.sampledAt, !finger.sampled, finger.finished});
    finger.sampledAt = position;
    finger.sampled = true;
  }
  std::erase_if(fingers_, [](const Finger& finger) { return finger.finished; });
}

bool TouchTracker::IsListed(FingerId id) const {
  return std::any_of(touches_.begin(), touches_.end(), [id](const Touch& touch) { return touch.id == id; });
}

}  // namespace engine

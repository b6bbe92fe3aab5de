/*
 * Turns finger reports, which may come several times between frames, into one list of touches for
 * each sample. Feed, Land and LiftAll only change the waiting fingers; Sample builds the list from
 * them and then drops those that have finished.
 */
#include "engine/input/touch.h"

#include <algorithm>

namespace engine {

void TouchTracker::Feed(FingerId id, Vector2 position, bool lifted) {
  // A lifted finger is not found here, so down, up, down under one number before a sample makes
  // two entries.
  if (const auto finger = FindDown(id); finger != fingers_.end()) {
    finger->position = position;
    finger->lifted = lifted;
  } else if (!lifted) {
    fingers_.push_back({.id = id, .landedAt = position, .position = position, .sampledAt = position});
  }
}

void TouchTracker::Land(FingerId id, Vector2 position) {
  if (const auto finger = FindDown(id); finger != fingers_.end()) finger->lifted = finger->cancelled = true;
  Feed(id, position, false);
}

void TouchTracker::LiftAll() {
  for (Finger& finger : fingers_) {
    if (!finger.lifted) finger.lifted = finger.cancelled = true;
  }
}

void TouchTracker::Sample() {
  touches_.clear();
  for (Finger& finger : fingers_) {
    // Screens reuse identifiers: a second tap waits until the first has left the list.
    if (IsListed(finger.id)) {
      continue;
    }
    // The first sample shows where the finger landed, even if it has moved since; landing at x 10
    // and moving to 14 gives a delta of 4 in the next one.
    const Vector2 position = finger.sampled ? finger.position : finger.landedAt;
    // A tap that is over before its first sample still begins in one sample and ends in the next.
    finger.finished = finger.sampled && finger.lifted;
    touches_.push_back({finger.id, position, position - finger.sampledAt, !finger.sampled, finger.finished,
                        finger.finished && finger.cancelled});
    finger.sampledAt = position;
    finger.sampled = true;
  }
  std::erase_if(fingers_, [](const Finger& finger) { return finger.finished; });
}

std::vector<TouchTracker::Finger>::iterator TouchTracker::FindDown(FingerId id) {
  return std::find_if(fingers_.begin(), fingers_.end(),
                      [id](const Finger& finger) { return finger.id == id && !finger.lifted; });
}

bool TouchTracker::IsListed(FingerId id) const {
  return std::any_of(touches_.begin(), touches_.end(), [id](const Touch& touch) { return touch.id == id; });
}

}  // namespace engine

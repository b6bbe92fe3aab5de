#pragma once

#include <string>
#include <vector>

#include "engine/animation/clip_track.h"
#include "engine/animation/root_motion.h"
#include "engine/assets/asset.h"

namespace engine {

struct ClipEvent {
  float time = 0;  // seconds, 0..length
  std::string name;
};

/// What a clip is made from.
struct ClipContent {
  float length = 0;  // seconds
  bool loop = false;
  /// The position and rotation of the node "Root" move the character and not that node.
  bool rootMotion = false;
  std::vector<ClipTrack> tracks;
  std::vector<ClipEvent> events;
};

/// Keyed motion that plays on any skeleton whose nodes bear the names of its tracks.
/// Times that are doubles are unwrapped: past its ends a looping clip starts over and any other holds still.
class AnimationClip : public Asset {
 public:
  explicit AnimationClip(ClipContent content = {});

  float length() const { return content_.length; }
  bool loops() const { return content_.loop; }
  bool hasRootMotion() const { return !rootTracks_.empty(); }
  /// Without those that became root motion.
  const std::vector<ClipTrack>& tracks() const { return content_.tracks; }
  /// By time.
  const std::vector<ClipEvent>& events() const { return content_.events; }

  /// The place in 0..length that shows at an unwrapped time; the start for a time that is no number.
  float LocalTime(double time) const;
  RootMotion RootMotionBetween(double from, double to) const;
  /// Appends the events from `from` up to but without `to`, in the order of play; `to` may be the earlier time.
  /// `fromStart` says that play began at `from`.
  void CollectEvents(double from, double to, bool fromStart, std::vector<std::string>& names) const;

 private:
  /// How many whole plays lie before an unwrapped time.
  double LapAt(double time) const;
  RootMotion RootMotionSinceStart(float localTime) const;

  ClipContent content_;
  std::vector<ClipTrack> rootTracks_;
};

}  // namespace engine

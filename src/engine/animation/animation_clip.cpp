#include "engine/animation/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/humanoid.h"

namespace engine {
namespace {

/// Bounds the work of one frame when a short loop runs at an absurd speed.
constexpr double kMostLapsAtOnce = 16;

bool MovesRoot(const ClipTrack& track) { return track.node == kRootNodeName && track.channel != TrackChannel::Scale; }

}  // namespace

AnimationClip::AnimationClip(ClipContent content) : content_(std::move(content)) {
  for (ClipTrack& track : std::exchange(content_.tracks, {})) {
    track.Prepare();
    (content_.rootMotion && MovesRoot(track) ? rootTracks_ : content_.tracks).push_back(std::move(track));
  }
  std::stable_sort(content_.events.begin(), content_.events.end(),
                   [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
}

double AnimationClip::LapAt(double time) const { return loops() && length() > 0 ? std::floor(time / length()) : 0; }

float AnimationClip::LocalTime(double time) const {
  const double local = time - LapAt(time) * length();
  // No number, or an endless time in a loop, has no place in the clip, and shows its start.
  return std::isnan(local) ? 0 : static_cast<float>(Clamp<double>(local, 0, length()));
}

RootMotion AnimationClip::RootMotionSinceStart(float localTime) const {
  Transform start;
  Transform now;
  for (const ClipTrack& track : rootTracks_) {
    track.Sample(0, start);
    track.Sample(localTime, now);
  }
  return {now.position - start.position, now.rotation * start.rotation.Inverse()};
}

RootMotion AnimationClip::RootMotionBetween(double from, double to) const {
  if (!hasRootMotion()) return {};
  if (to < from) return RootMotionBetween(to, from).Reversed();
  const int laps = static_cast<int>(std::min(LapAt(to) - LapAt(from), kMostLapsAtOnce));
  if (laps == 0 && LocalTime(from) == LocalTime(to)) return {};

  RootMotion motion = RootMotionSinceStart(LocalTime(from)).Reversed();
  for (int lap = 0; lap < laps; ++lap) motion = motion.Then(RootMotionSinceStart(length()));
  return motion.Then(RootMotionSinceStart(LocalTime(to)));
}

void AnimationClip::CollectEvents(double from, double to, bool fromStart, std::vector<std::string>& names) const {
  if (events().empty() || from == to) return;
  const bool forwards = from < to;
  const auto firstNew = static_cast<std::ptrdiff_t>(names.size());
  // An event at the very end of a lap has the time at which the next lap starts. Where play began, the lap on the far
  // side of that time was never played: the one before it forwards, the one after it backwards.
  double firstLap = LapAt(std::min(from, to) - length());
  double lastLap = LapAt(std::max(from, to));
  if (fromStart && forwards) firstLap = LapAt(from);
  if (fromStart && !forwards && loops() && lastLap * length() == from) --lastLap;
  const int laps = static_cast<int>(std::min(lastLap - firstLap, kMostLapsAtOnce));
  for (int lap = 0; lap <= laps; ++lap) {
    for (const ClipEvent& event : events()) {
      const double time = (firstLap + lap) * length() + event.time;
      if (forwards ? from <= time && time < to : to < time && time <= from) names.push_back(event.name);
    }
  }
  if (!forwards) std::reverse(names.begin() + firstNew, names.end());
}

}  // namespace engine

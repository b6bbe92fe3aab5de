#pragma once

namespace game {

inline constexpr int kMissionsInChapter = 10;
inline constexpr int kWinsBeforeRating = 4;
inline constexpr int kAlreadyRated = -1;

/// What the game remembers from one run to the next.
struct Progress {
  /// The index of the mission that a chapter scene plays.
  static int mission();
  static void SetMission(int index);
  /// The wins left before the rate panel is shown, or kAlreadyRated.
  static int winsBeforeRating();
  static void SetWinsBeforeRating(int wins);
};

}  // namespace game

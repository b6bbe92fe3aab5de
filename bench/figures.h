/*
 * Ties each measured number to a description and, where there is one, a target. A row finds its
 * number by the benchmark's registered name and the counter's name, both plain strings, so
 * renaming either in a benchmark needs the same change here, and the compiler will not notice if
 * it is forgotten.
 */
#pragma once

// The figures that the benchmarks report, and their targets.

#include <array>
#include <optional>
#include <string_view>

namespace bench {

// Either bound may be absent. With neither, the figure is only reported.
struct Target {
  std::optional<double> least;
  std::optional<double> most;
};

constexpr Target AtLeast(double value) { return {.least = value}; }
constexpr Target AtMost(double value) { return {.most = value}; }

/// A benchmark named with a final "/*" stands for each of its arguments, which then takes the place of the "*" in its
/// meaning.
struct Figure {
  // Includes the argument where there is one, as in "FrameWithInactiveObjects/100000", so the run
  // with 0 objects has no row.
  std::string_view benchmark;
  std::string_view counter;  // empty: the milliseconds of one iteration
  std::string_view meaning;
  Target target;
};

// Targets are in the unit that the meaning gives, so AtMost(0.01) for a whole frame in ms is 10
// µs. Rows that leave the target out get an empty one. The array's length follows from the rows.
inline constexpr auto kFigures = std::to_array<Figure>({
    {"Battle", "projectiles", "projectiles in flight", AtLeast(900)},
    {"Battle", "walking", "fighters on the move"},
    {"Battle", "hits", "hits a second"},
    {"Battle", "deaths", "deaths a second"},
    {"Battle", "frame", "headless frame, ms"},
    {"Battle", "bullet", "bare Bullet, ms a frame"},
    {"Battle", "crowd", "bare DetourCrowd, ms a frame"},
    {"Battle", "ratio", "frame against both", AtMost(3)},
    {"Battle", "p99", "99th percentile of frames, ms", AtMost(16)},
    {"Battle", "memory", "memory, MB", AtMost(400)},
    {"BattleSizes", "smallProjectiles", "projectiles for each of 50 fighters"},
    {"BattleSizes", "largeProjectiles", "projectiles for each of 800 fighters"},
    {"BattleSizes", "small", "each of 50 fighters, µs a frame"},
    {"BattleSizes", "large", "each of 800 fighters, µs a frame"},
    {"BattleSizes", "ratio", "800 against 50", AtMost(2)},
    {"MissionsHeadless", "frame", "frame of the busiest, ms", AtMost(1)},
    {"MissionsHeadless", "memory", "memory, MB", AtMost(150)},
    {"MissionsDrawn", "rate", "frames a second of the busiest", AtLeast(25)},
    {"MenuStart", "", "from starting to the first picture, ms", AtMost(1000)},
    {"ChapterLoad", "slowest", "from the menu to the first picture, ms", AtMost(1000)},
    {"FrameWithInactiveObjects/100000", "", "whole frame, ms", AtMost(0.01)},
    {"FrameWithDueRoutines/10000", "", "whole frame, ms", AtMost(3)},
    {"PhysicsStep", "engine", "200 capsules and 1,000 spheres, ms"},
    {"PhysicsStep", "bare", "the same in bare Bullet, ms"},
    {"PhysicsStep", "ratio", "engine against bare", AtMost(1.5)},
    {"PhysicsStep", "engineContacts", "contacts a step"},
    {"PhysicsStep", "bareContacts", "contacts a step in bare Bullet"},
    {"ReadingAtRandom/*", "ns", "a read at random in * MB, ns"},
    {"Render/Engine", "", "50,000 shadowed triangles, ms", AtMost(30)},
    {"Render/BareOpenGl", "", "the same in bare OpenGL, ms"},
});

}  // namespace bench

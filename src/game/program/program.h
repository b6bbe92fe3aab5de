#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace game {

inline constexpr int kExitSuccess = 0;
/// The machine or the program failed.
inline constexpr int kExitFailure = 1;
/// A bad option, scene, asset or script, or no display.
inline constexpr int kExitBadInput = 2;

/// One whole run of the program in a world of its own; no other world may exist meanwhile. Answers the exit status.
///
/// `arguments` are those after the program's name, and `output` takes the probes. `afterFrame` lets a test look at
/// the world, feed input or quit between frames.
int RunProgram(const std::vector<std::string>& arguments, std::ostream& output,
               const std::function<void()>& afterFrame = {});

}  // namespace game

#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace game {

/// The command line, see docs/running.md.
struct Options {
  std::string scene = "MainMenu";  ///< A scene's name, or a file ending in ".json".
  bool headless = false;
  std::optional<double> fps;      ///< Absent: frames last as long as they take. Always present when headless.
  std::optional<double> seconds;  ///< Unscaled. Absent: until the game quits.
  std::optional<std::int64_t> seed;
  std::string script;
  std::string screenshot;
  int width = 1280;
  int height = 720;
  std::string dataFolder;
  std::string assetsFolder;
};

class OptionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Reads the arguments that follow the program's name and fills in the defaults. Answers nothing when they
/// ask for help, which is then written to `help`. Throws `OptionError`.
std::optional<Options> ParseOptions(const std::vector<std::string>& arguments, std::ostream& help);

}  // namespace game

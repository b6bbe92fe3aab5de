#include "game/program/options.h"

#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <charconv>
#include <filesystem>
#include <functional>

#include "engine/scene/world.h"

namespace game {
namespace {

namespace fs = std::filesystem;

constexpr double kHeadlessFps = 60;
constexpr double kMostFps = 10000;
constexpr double kMostSeconds = 1e9;
constexpr int kLongestSide = 8192;

[[noreturn]] void Refuse(std::string_view option, std::string_view value, std::string_view problem) {
  throw OptionError(fmt::format("{} \"{}\": {}", option, value, problem));
}

/// Of an option given more than once the last counts, so that a wrapper's defaults can be overridden. Each value is
/// still checked: a mistake in an earlier one would otherwise pass unseen.
CLI::Validator EachValue(std::function<void(const std::string&)> check) {
  return {[check = std::move(check)](const std::string& text) {
            check(text);
            return std::string();
          },
          ""};
}

/// The whole text as a number from `least` to `most`.
template <class Number>
std::optional<Number> ParseNumber(std::string_view text, Number least, Number most) {
  Number number{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  const bool valid = error == std::errc() && stop == end && number >= least && number <= most;
  return valid ? std::optional(number) : std::nullopt;
}

template <class Number>
Number ReadNumber(std::string_view option, std::string_view text, Number least, Number most) {
  const std::optional<Number> number = ParseNumber(text, least, most);
  if (!number) {
    const char* kind = std::is_integral_v<Number> ? "whole number" : "number";
    Refuse(option, text, fmt::format("expected a {} from {} to {}", kind, least, most));
  }
  return *number;
}

template <class Number>
void AddNumber(CLI::App& app, const std::string& option, std::optional<Number>& target, Number least, Number most,
               const std::string& meaning) {
  const auto read = [&target, option, least, most](const std::string& text) {
    target = ReadNumber(option, text, least, most);
  };
  app.add_option_function<std::string>(option, read, meaning)
      ->type_name("N")
      ->check(EachValue([option, least, most](const std::string& text) { ReadNumber(option, text, least, most); }));
}

struct Size {
  int width = 0;
  int height = 0;
};

Size ReadSize(std::string_view text) {
  const std::size_t cross = text.find('x');
  const auto width = ParseNumber(text.substr(0, cross), 1, kLongestSide);
  const auto height = ParseNumber(cross == std::string_view::npos ? "" : text.substr(cross + 1), 1, kLongestSide);
  if (!width || !height) {
    Refuse("--size", text, fmt::format("expected WxH, such as 1280x720, with sides from 1 to {}", kLongestSide));
  }
  return {*width, *height};
}

// Each path is looked at now, so that what would fail only at the end of a long run is found at its start.

void CheckAssetsFolder(const std::string& folder) {
  std::error_code ignored;
  if (!fs::is_directory(folder, ignored)) Refuse("--assets", folder, "there is no such folder");
}

void CheckDataFolder(const std::string& folder) {
  std::error_code ignored;
  if (fs::exists(folder, ignored) && !fs::is_directory(folder, ignored)) {
    Refuse("--data-dir", folder, "this is not a folder");
  }
  // A folder yet to be made is made at the first write, and one inside a file never can be: the player's settings and
  // saves would be lost with no more than a line in the log.
  fs::path above = fs::absolute(folder, ignored);
  while (!fs::exists(above, ignored) && above.has_relative_path()) above = above.parent_path();
  if (!fs::is_directory(above, ignored)) {
    Refuse("--data-dir", folder, fmt::format("it cannot be made, as \"{}\" is not a folder", above.string()));
  }
}

void CheckScreenshot(const std::string& file) {
  std::error_code ignored;
  const fs::path picture(file);
  if (!picture.has_filename() || fs::is_directory(picture, ignored)) {
    Refuse("--screenshot", file, "this is a folder, not a file");
  }
  // The picture is written beside its path and then put in its place, which would take that of a pipe or a device.
  if (fs::exists(picture, ignored) && !fs::is_regular_file(picture, ignored)) {
    Refuse("--screenshot", file, "this is not a plain file");
  }
  const fs::path pictureFolder = picture.parent_path();
  if (!pictureFolder.empty() && !fs::is_directory(pictureFolder, ignored)) {
    Refuse("--screenshot", file, "its folder does not exist");
  }
}

void CheckScript(const std::string& file) {
  std::error_code ignored;
  if (!fs::exists(file, ignored)) Refuse("--script", file, "there is no such file");
}

/// A name or a path. A value left out would otherwise take the next option as its value, so that
/// `--data-dir --headless` would keep the data in a folder called "--headless". An empty one, as from a shell
/// variable that is not set, would be taken as none: the player's own data folder, or no script at all.
void AddText(CLI::App& app, const std::string& option, std::string& target, const std::string& kind,
             const std::string& meaning, void (*checkPath)(const std::string&) = nullptr) {
  const auto check = [option, checkPath](const std::string& text) {
    if (text.empty()) Refuse(option, text, "expected a value, found an empty text");
    if (text.starts_with("--")) Refuse(option, text, "expected a value, found an option");
    if (checkPath != nullptr) checkPath(text);
  };
  app.add_option(option, target, meaning)->type_name(kind)->check(EachValue(check));
}

void DeclareOptions(CLI::App& app, Options& options) {
  app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  AddText(app, "--scene", options.scene, "NAME|FILE.json", "The first scene (default MainMenu)");
  app.add_flag("--headless", options.headless, "No window and no sound; frames run as fast as they compute");
  AddNumber(app, "--fps", options.fps, 1.0, kMostFps, "Fixed frames of 1/N s (60 when headless)");
  AddNumber(app, "--seconds", options.seconds, 0.0, kMostSeconds, "Quit after N unscaled seconds");
  AddNumber<std::int64_t>(app, "--seed", options.seed, INT64_MIN, INT64_MAX, "Seed of the random numbers");
  AddText(app, "--script", options.script, "FILE", "Timed input and probes", CheckScript);
  AddText(app, "--screenshot", options.screenshot, "FILE.png", "Save the last frame", CheckScreenshot);
  const auto readSize = [&options](const std::string& text) {
    const Size size = ReadSize(text);
    options.width = size.width;
    options.height = size.height;
  };
  app.add_option_function<std::string>("--size", readSize, "Screen size (default 1280x720)")
      ->type_name("WxH")
      ->check(EachValue([](const std::string& text) { ReadSize(text); }));
  AddText(app, "--data-dir", options.dataFolder, "DIR", "Where settings and saves are kept", CheckDataFolder);
  AddText(app, "--assets", options.assetsFolder, "DIR", "The assets folder (default: the project's)",
          CheckAssetsFolder);
}

}  // namespace

std::optional<Options> ParseOptions(const std::vector<std::string>& arguments, std::ostream& help) {
  Options options;
  options.assetsFolder = engine::DefaultAssetsFolder();

  CLI::App app("Tarq, a single-player action game.", "tarq");
  DeclareOptions(app, options);
  try {
    app.parse(std::vector<std::string>(arguments.rbegin(), arguments.rend()));
  } catch (const CLI::CallForHelp&) {
    help << app.help();
    return std::nullopt;
  } catch (const CLI::ParseError& error) {
    throw OptionError(fmt::format("{} (--help lists the options)", error.what()));
  }

  if (options.headless && !options.fps) {
    options.fps = kHeadlessFps;
  }
  CheckAssetsFolder(options.assetsFolder);  // the project's, when none was given
  return options;
}

}  // namespace game

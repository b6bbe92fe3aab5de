#pragma once

#include <fmt/core.h>

#include <functional>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

/// The log: lines on standard error that start "info: ", "warning: " or "error: ".
/// A lone text is written as it stands; with arguments it is a format.
struct Log {
  static void Write(LogLevel level, std::string_view text);

  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }

  template <class First, class... Rest>
  static void Info(fmt::format_string<const First&, const Rest&...> format, const First& first, const Rest&... rest) {
    Info(fmt::format(format, first, rest...));
  }
  template <class First, class... Rest>
  static void Warning(fmt::format_string<const First&, const Rest&...> format, const First& first,
                      const Rest&... rest) {
    Warning(fmt::format(format, first, rest...));
  }
  template <class First, class... Rest>
  static void Error(fmt::format_string<const First&, const Rest&...> format, const First& first, const Rest&... rest) {
    Error(fmt::format(format, first, rest...));
  }
};

/// While it lives, the log goes to `sink` and not to standard error.
class LogRedirect {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  explicit LogRedirect(Sink sink);
  ~LogRedirect();
  LogRedirect(const LogRedirect&) = delete;
  LogRedirect& operator=(const LogRedirect&) = delete;

 private:
  Sink sink_;
  const Sink* previous_;
};

}  // namespace engine

#include "engine/core/log.h"

#include <cstdio>
#include <string>
#include <utility>

namespace engine {
namespace {

const LogRedirect::Sink* activeSink = nullptr;

std::string_view Prefix(LogLevel level) {
  if (level == LogLevel::Info) return "info: ";
  return level == LogLevel::Warning ? "warning: " : "error: ";
}

/// Messages quote names from scripts and saved files, whose control characters could otherwise clear the terminal or
/// start a forged line. They are written as escapes such as "\x1b"; a newline, so that a message keeps to one line,
/// as a space. Bytes from 0x80 are left alone: they are UTF-8.
std::string Visible(std::string_view text) {
  std::string visible;
  visible.reserve(text.size());
  for (const char character : text) {
    const auto byte = static_cast<unsigned char>(character);
    if (character == '\n') {
      visible += ' ';
    } else if (byte < 0x20 || byte == 0x7f) {
      visible += fmt::format("\\x{:02x}", byte);
    } else {
      visible += character;
    }
  }
  return visible;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  if (activeSink != nullptr) return (*activeSink)(level, text);
  const std::string line = fmt::format("{}{}\n", Prefix(level), Visible(text));
  std::fwrite(line.data(), 1, line.size(), stderr);
}

LogRedirect::LogRedirect(Sink sink) : sink_(std::move(sink)), previous_(std::exchange(activeSink, &sink_)) {}

LogRedirect::~LogRedirect() { activeSink = previous_; }

}  // namespace engine

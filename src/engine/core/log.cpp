#include "engine/core/log.h"

#include <cstdio>
#include <utility>

#include "engine/core/text.h"

namespace engine {
namespace {

const LogRedirect::Sink* activeSink = nullptr;

std::string_view Prefix(LogLevel level) {
  if (level == LogLevel::Info) return "info: ";
  return level == LogLevel::Warning ? "warning: " : "error: ";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  if (activeSink != nullptr) return (*activeSink)(level, text);
  const std::string line = fmt::format("{}{}\n", Prefix(level), ReplaceAll(text, "\n", " "));
  std::fwrite(line.data(), 1, line.size(), stderr);
}

LogRedirect::LogRedirect(Sink sink) : sink_(std::move(sink)), previous_(std::exchange(activeSink, &sink_)) {}

LogRedirect::~LogRedirect() { activeSink = previous_; }

}  // namespace engine

#pragma once

// Lines for an entity's logs, each put together only when a log wants it.

#include <fmt/format.h>

#include "toolkit/entity/entity.h"

namespace tarq {

template <class... Values>
void LogDiagnostic(const EntityPtr& entity, fmt::format_string<const Values&...> text, const Values&... values) {
  if (entity->WantsDiagnostics()) entity->AddToDiagnosticLog(fmt::format(text, values...));
}

/// To the on-screen ability log.
template <class... Values>
void LogOnScreen(const EntityPtr& entity, LoggingType type, fmt::format_string<const Values&...> text,
                 const Values&... values) {
  if (entity->LogInformationAbout(type)) entity->AddToAbilityLog(fmt::format(text, values...));
}

template <class... Values>
void LogToBoth(const EntityPtr& entity, LoggingType type, fmt::format_string<const Values&...> text,
               const Values&... values) {
  LogDiagnostic(entity, text, values...);
  LogOnScreen(entity, type, text, values...);
}

}  // namespace tarq

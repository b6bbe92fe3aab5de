#pragma once

#include <optional>
#include <string>
#include <string_view>

// Parsing ignores white space at both ends and the locale, and answers nothing unless the whole text was understood.
namespace engine {

std::string_view Trim(std::string_view text);
inline bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }
/// Compares ASCII letters without regard to case.
bool EqualIgnoringCase(std::string_view a, std::string_view b);
std::string ReplaceAll(std::string_view text, std::string_view part, std::string_view replacement);

/// "true" or "false" in any letter case.
std::optional<bool> ParseBool(std::string_view text);
std::optional<int> ParseInt(std::string_view text);
/// Only finite numbers.
std::optional<float> ParseFloat(std::string_view text);
/// The shortest text that reads back as exactly this value: "5", "0.1".
std::string ToText(float value);

}  // namespace engine

/*
 * Provides small text helpers that do not depend on the locale: trimming, ASCII case folding,
 * replacing, and parsing of bools and numbers. ParseInt and ParseFloat share ParseNumber, which
 * trims first and then insists that the whole text is used up.
 */
#include "engine/core/text.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine {
namespace {

char ToLower(char letter) { return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter; }

template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
  text = Trim(text);
  // from_chars takes no leading plus, so one is dropped: "+5" gives 5. "+-5" keeps its plus and
  // fails, instead of reading as -5.
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Trailing characters as in "12x", empty text and values out of range all give nothing.
  return error == std::errc() && end == text.data() + text.size() ? std::optional(value) : std::nullopt;
}

}  // namespace

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kSpace = " \t\n\v\f\r";
  const std::size_t first = text.find_first_not_of(kSpace);
  return first == std::string_view::npos ? "" : text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return ToLower(x) == ToLower(y); });
}

std::string ReplaceAll(std::string_view text, std::string_view part, std::string_view replacement) {
  std::string result;
  // An empty part would be found at 0 for ever, hence the guard. The search goes on behind each
  // match and never looks into the replacement: "aaa" with "aa" replaced by "a" gives "aa".
  for (std::size_t at = text.find(part); !part.empty() && at != std::string_view::npos; at = text.find(part)) {
    result.append(text.substr(0, at)).append(replacement);
    text.remove_prefix(at + part.size());
  }
  return result.append(text);
}

std::optional<bool> ParseBool(std::string_view text) {
  if (EqualIgnoringCase(Trim(text), "true")) return true;
  if (EqualIgnoringCase(Trim(text), "false")) return false;
  return std::nullopt;
}

std::optional<int> ParseInt(std::string_view text) { return ParseNumber<int>(text); }

std::optional<float> ParseFloat(std::string_view text) {
  const std::optional<float> value = ParseNumber<float>(text);
  // from_chars also accepts "inf" and "nan", which are refused here.
  return value && std::isfinite(*value) ? value : std::nullopt;
}

std::string ToText(float value) { return fmt::format("{}", value); }

}  // namespace engine

#include "engine/core/color.h"

#include <array>
#include <charconv>
#include <utility>

#include "engine/core/text.h"

namespace engine {
namespace {

constexpr std::pair<std::string_view, std::string_view> kNamedColors[] = {
    {"aqua", "00ffff"},      {"black", "000000"},   {"blue", "0000ff"},    {"brown", "a52a2a"},  {"cyan", "00ffff"},
    {"darkblue", "00008b"},  {"fuchsia", "ff00ff"}, {"gray", "808080"},    {"green", "008000"},  {"grey", "808080"},
    {"lightblue", "add8e6"}, {"lime", "00ff00"},    {"magenta", "ff00ff"}, {"maroon", "800000"}, {"navy", "000080"},
    {"olive", "808000"},     {"orange", "ffa500"},  {"purple", "800080"},  {"red", "ff0000"},    {"silver", "c0c0c0"},
    {"teal", "008080"},      {"white", "ffffff"},   {"yellow", "ffff00"}};

std::optional<Color> FromHex(std::string_view digits) {
  const std::size_t width = digits.size() > 4 ? 2 : 1;
  if (digits.size() != 3 * width && digits.size() != 4 * width) return std::nullopt;
  std::array<float, 4> channels = {0, 0, 0, 1};
  for (std::size_t i = 0; i * width < digits.size(); ++i) {
    const char* first = digits.data() + i * width;
    unsigned value = 0;
    if (std::from_chars(first, first + width, value, 16).ptr != first + width) return std::nullopt;
    channels[i] = static_cast<float>(value) / (width == 2 ? 255.0F : 15.0F);
  }
  return Color(channels[0], channels[1], channels[2], channels[3]);
}

float ToLinear(float channel) {
  return channel <= 0.04045F ? channel / 12.92F : std::pow((channel + 0.055F) / 1.055F, 2.4F);
}

}  // namespace

std::optional<Color> Color::FromHtml(std::string_view text) {
  text = Trim(text);
  if (text.starts_with('#')) return FromHex(text.substr(1));
  for (const auto& [name, digits] : kNamedColors) {
    if (EqualIgnoringCase(text, name)) return FromHex(digits);
  }
  return std::nullopt;
}

Color Color::Linear() const { return {ToLinear(r), ToLinear(g), ToLinear(b), a}; }

}  // namespace engine

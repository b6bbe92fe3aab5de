/*
 * Turns UTF-8 text into lines of letters with their positions. LayOutText decodes the whole text
 * first, drops carriage returns and makes tabs into spaces, then splits it at line feeds. TakeLine
 * eats each paragraph from the front, one line at a time, measuring with the shared Fonts service.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <array>
#include <bit>

#include "engine/scene/world.h"
#include "engine/ui/fonts.h"

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

/// Takes one character off the front of a text that is not empty.
char32_t TakeCharacter(std::string_view& text) {
  const auto lead = static_cast<unsigned char>(text.front());
  text.remove_prefix(1);
  // The leading one bits give the length in bytes. 0xC3 has two, so its payload is 0xC3 & 0x1F =
  // 3, and a following 0xA9 makes 3 << 6 | 0x29 = 0xE9.
  const int length = std::countl_one(lead);
  if (length == 0) return lead;
  if (length == 1 || length > 4) return kReplacement;
  char32_t code = lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    // The byte that does not fit stays in the text and is read afresh, so a broken sequence does
    // not swallow the letter after it.
    if (text.empty() || (text.front() & 0xC0) != 0x80) return kReplacement;
    code = code << 6 | (text.front() & 0x3F);
    text.remove_prefix(1);
  }
  constexpr std::array<char32_t, 5> kLeastOfLength = {0, 0, 0x80, 0x800, 0x10000};
  const bool isSurrogate = code >= 0xD800 && code <= 0xDFFF;
  // A longer form than needed is refused too: 0xC0 0x80 decodes to 0, which is below the 0x80 that
  // two bytes must reach.
  return code < kLeastOfLength[length] || code > 0x10FFFF || isSurrogate ? kReplacement : code;
}

/// Takes as much of a paragraph as fits on one line, at least a letter, and the spaces that follow it.
TextLine TakeLine(std::u32string_view& paragraph, const TextStyle& style, Fonts& fonts) {
  std::vector<float> starts;
  std::size_t count = 0;
  std::size_t lastSpace = 0;
  for (float x = 0; count < paragraph.size(); ++count) {
    const float advance = fonts.Advance(paragraph[count], style.bold) * style.fontSize;
    // A space never starts a new line, however far it runs past the width; those at the end are
    // trimmed below.
    if (paragraph[count] == U' ') {
      lastSpace = count;
    } else if (count > 0 && x + advance > style.wrapWidth) {
      // Goes back to just after the last space. In "ab cd" with no room for the d, count falls
      // from 4 to 3, and "cd" is left for the next line. The count stays above zero, so the
      // caller's loop ends.
      if (lastSpace > 0) count = lastSpace + 1;
      break;
    }
    starts.push_back(x);
    x += advance + style.letterSpacing;
  }
  TextLine line{std::u32string(paragraph.substr(0, count)), std::move(starts)};
  paragraph.remove_prefix(count);
  while (line.letters.ends_with(U' ')) line.letters.pop_back();
  line.starts.resize(line.letters.size());
  if (!line.letters.empty()) {
    // The width leaves out trailing spaces and the letter spacing after the last letter, which
    // would push aligned text off its place.
    line.width = line.starts.back() + fonts.Advance(line.letters.back(), style.bold) * style.fontSize;
  }
  return line;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string characters;
  while (!text.empty()) characters.push_back(TakeCharacter(text));
  return characters;
}

TextLayout LayOutText(std::string_view text, const TextStyle& style) {
  std::u32string characters = DecodeUtf8(text);
  std::erase(characters, U'\r');
  std::ranges::replace(characters, U'\t', U' ');
  TextLayout lines;
  for (std::u32string_view rest = characters; !rest.empty();) {
    std::u32string_view paragraph = rest.substr(0, rest.find(U'\n'));
    rest.remove_prefix(std::min(paragraph.size() + 1, rest.size()));
    // The body runs once even for an empty paragraph, which keeps blank lines: "a\n\nb" gives
    // three lines, while the line feed that ends "a\n" adds none.
    do {
      lines.push_back(TakeLine(paragraph, style, World::Service<Fonts>()));
    } while (!paragraph.empty());
  }
  return lines;
}

}  // namespace engine

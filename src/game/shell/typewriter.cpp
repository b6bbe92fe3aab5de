/*
 * Reveals a text by showing a longer prefix of it whenever the timer runs out. The start locks the
 * accept button, and completion unlocks it.
 */
#include "game/shell/typewriter.h"

#include "engine/core/time.h"
#include "engine/scene/component_type.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/scene_data.h"

namespace game {
namespace {

// In UTF-8, the bytes after a character's first have the form 10xxxxxx.
bool ContinuesACharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0U) == 0x80U; }

// Cuts before the first byte of character count + 1, never inside one: "aéb" has 4 bytes, and a
// count of 2 gives the 3 bytes of "aé".
std::string_view FirstCharacters(std::string_view utf8, int count) {
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    if (!ContinuesACharacter(utf8[i]) && count-- <= 0) return utf8.substr(0, i);
  }
  return utf8;
}

}  // namespace

REGISTER_COMPONENT(TextAnim);

void TextAnim::BindOperations(Operations<TextAnim>& operations) { operations.Add("TextWriter", &TextAnim::TextWriter); }

void TextAnim::TextWriter(Handle<engine::Text> uitext, const std::string& texttowrite, float secondsPerCharacter) {
  UiText = std::move(uitext);
  TextTowrite = texttowrite;
  timepercharcter = secondsPerCharacter;
}

void TextAnim::OnStart() {
  if (Require(*this, buttonAccept, "buttonAccept")) buttonAccept->interactable = false;
  if (Require(*this, messagetext, "messagetext")) messagetext->text = MissionText;
  TextWriter(messagetext, MissionText, timepercharcter);
  textiscomplete = false;
  // An empty text has nothing to reveal, so the button unlocks at once.
  if (TextTowrite.empty()) Complete();
}

void TextAnim::OnFrame() {
  if (!messagetext) return;
  timer -= Time::frameTime();
  if (timer > 0 || textiscomplete) return;
  // Adding keeps the overshoot: at 0.05 per character, a timer at -0.02 becomes 0.03, so the pace
  // doesn't drift.
  timer += timepercharcter;
  const std::string_view shown = FirstCharacters(TextTowrite, ++characterindex);
  if (UiText) UiText->text = shown;
  if (shown.size() == TextTowrite.size()) Complete();
}

void TextAnim::Complete() {
  textiscomplete = true;
  if (buttonAccept) buttonAccept->interactable = true;
  UiText = nullptr;
}

}  // namespace game

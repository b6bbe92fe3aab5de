#pragma once

#include "game/fwd.h"

namespace game {

/// Writes a mission's briefing one character at a time, in game time, and then lets the player accept it.
class TextAnim final : public Script {
 public:
  SETTINGS_OF(TextAnim);
  SETTING(Handle<engine::Text>, messagetext);
  SETTING(Handle<engine::Text>, UiText);  // the element being written; absent once the text is complete
  SETTING(std::string, TextTowrite);
  SETTING(float, timepercharcter);  // seconds; at most one character is added in a frame
  SETTING(float, timer);            // seconds to the next character
  SETTING(int, characterindex);     // characters shown so far
  SETTING(Handle<engine::Button>, buttonAccept);
  SETTING(std::string, MissionText);
  SETTING(bool, textiscomplete);

  static void BindOperations(Operations<TextAnim>& operations);

  void TextWriter(Handle<engine::Text> uitext, const std::string& texttowrite, float secondsPerCharacter);

  void OnStart() override;
  void OnFrame() override;

 private:
  void Complete();
};

}  // namespace game

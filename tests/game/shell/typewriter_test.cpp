/*
 * Builds a panel from JSON with a text, a button and the animation that links them, then reads
 * that text and button to see how much is revealed and whether it can be accepted.
 */
#include "game/shell/typewriter.h"

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "support/world_test.h"

namespace game {
namespace {

class TypewriterTest : public engine::WorldTest {
 protected:
  // The text goes into the JSON as it is, so it must hold no quotes or backslashes.
  static void Brief(std::string_view text, float secondsPerCharacter) {
    LoadObjects(fmt::format(R"([{{"name": "Panel", "components": [{{"type": "Text"}}, {{"type": "Button"}},
      {{"type": "TextAnim", "messagetext": "Panel", "buttonAccept": "Panel", "MissionText": "{}", "timepercharcter": {}}}]}}])",
                            text, secondsPerCharacter));
  }
  static const std::string& shown() { return ComponentOf<engine::Text>("Panel").text; }
  static bool CanAccept() { return ComponentOf<engine::Button>("Panel").interactable; }
};

TEST_F(TypewriterTest, AddsOneWholeCharacterAFrameAndThenLetsThePlayerAccept) {
  Brief("Zoë→", 0.001F);
  // In UTF-8 "ë" takes two bytes and "→" three, so revealing byte by byte would fail here.
  for (const char* expected : {"Z", "Zo", "Zoë", "Zoë→"}) {
    Step();
    EXPECT_EQ(shown(), expected);
    EXPECT_EQ(CanAccept(), shown() == "Zoë→");
  }
}

TEST_F(TypewriterTest, KeepsItsPaceAndAnEmptyBriefingIsCompleteAtOnce) {
  Brief("abcdefghij", 0.1F);
  // Four intervals of 0.1 s fit into 0.45 s, and the first letter needs no wait: five letters.
  RunFor(0.45);
  EXPECT_EQ(shown(), "abcde");
  Brief("", 5);
  Step();
  EXPECT_TRUE(CanAccept());
}

}  // namespace
}  // namespace game

/*
 * Checks where rectangles end up on the screen, how sliders and fades keep their values, and how
 * text is broken into lines and decoded. The layout tests load a canvas from JSON at a chosen
 * window size and compare the placement with pixels worked out by hand; the text tests call the
 * layout and decoding functions directly.
 */
#include "engine/core/data_node.h"
#include "engine/ui/anchored_rect.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "interface_test.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::FloatNear;

using LayoutTest = InterfaceTest;

// Compares two opposite corners, the rectangle's own origin and its far end, so both position and
// size are covered. The object must have a placement.
void ExpectCovers(const SceneObject& object, Rect pixels) {
  const PlacedRect placed = *PlacementOf(object);
  EXPECT_LT(Distance(placed.ToSurface({}), pixels.min()), 0.01F);
  EXPECT_LT(Distance(placed.ToSurface(placed.size), pixels.max()), 0.01F);
}

TEST_F(LayoutTest, RectanglesKeepToTheirAnchorsAtEveryWindowShape) {
  struct Case {
    int width, height;
    std::string settings;
    Rect pixels;
  };
  const std::string corner = R"("anchor": "TopRight", "offset": [-20, -10], "size": [200, 40])";
  // The canvas is designed for 1280 by 720 and scaled by the smaller of the two ratios. At 2400 by
  // 1080 that is min(1.875, 1.5) = 1.5, so the corner box starts at x = 2400 - 30 - 300 = 2070. At
  // 1024 by 768 it is 0.8, which gives 1024 - 16 - 160 = 848.
  for (const Case& c : std::vector<Case>{
           {1280, 720, corner, {1060, 670, 200, 40}},
           {2400, 1080, corner, {2070, 1005, 300, 60}},
           {1024, 768, corner, {848, 728, 160, 32}},
           {1280, 720, R"("size": [200, 40])", {540, 340, 200, 40}},
           {1280, 720, R"("anchor": "Fill", "margin": [10, 20])", {10, 20, 1260, 680}},
           {2400, 1080, R"("anchor": "FillBottom", "size": [0, 50])", {0, 0, 2400, 75}},
           {1280, 720, R"("anchor": "FillRight", "size": [80, 0])", {1200, 0, 80, 720}},
           {1280, 720, R"("anchor": "BottomLeft", "pivot": "Center", "offset": [100, 60])", {50, 10, 100, 100}},
       }) {
    SCOPED_TRACE(c.settings);
    Resize(c.width, c.height);
    LoadCanvas(R"([{"name": "Box", "components": [{"type": "AnchoredRect", )" + c.settings +
               R"(}], "children": [{"name": "Plain"}]}])");
    ExpectCovers(Named("Box"), c.pixels);
    // A child without a rectangle of its own takes its parent's area.
    ExpectCovers(Named("Plain"), c.pixels);
  }
}

TEST_F(LayoutTest, ScreenPositionHoldsBelowAScaledAndTurnedParent) {
  Resize(1920, 1080);
  LoadCanvas(
      R"([{"name": "Parent", "scale": [2, 2, 2], "rotation": [0, 0, 90], "components": [{"type": "AnchoredRect"}],
                  "children": [{"name": "Child", "components": [{"type": "AnchoredRect", "offset": [10, 0]}]}]}])");
  auto& rect = ComponentOf<AnchoredRect>("Child");
  // The scale is 1080 / 720 = 1.5 and the parent sits at (960, 540). Its quarter turn points the
  // offset of 10 upwards, and 10 * 2 * 1.5 = 30, hence y = 570. Setting the position must undo the
  // same chain.
  EXPECT_LT(Distance(rect.screenPosition(), {960, 570}), 0.01F);

  rect.SetScreenPosition({300, 200});
  EXPECT_LT(Distance(CenterOf("Child"), {300, 200}), 0.01F);
}

TEST_F(LayoutTest, ACanvasWithoutAreaIsRefused) {
  EXPECT_THROW(LoadObjects(R"([{"components": [{"type": "Canvas", "size": [0, 720]}]}])"), DataError);
}

TEST_F(LayoutTest, SliderKeepsItsValueInRange) {
  LoadCanvas(R"([{"name": "Bar", "components": [{"type": "Slider", "maxValue": 100, "value": 250}]}])");
  auto& bar = ComponentOf<Slider>("Bar");
  EXPECT_EQ(bar.value, 100);
  // Lowering the maximum pulls the value down with it.
  bar.SetMaxValue(40);
  EXPECT_EQ(bar.value, 40);
  bar.SetValue(-5);
  EXPECT_EQ(bar.value, 0);
  bar.SetMaxValue(0);
  // With both ends at 0 the range is empty, and the fraction must not become 0 / 0.
  EXPECT_EQ(bar.fraction(), 0);
}

TEST_F(LayoutTest, AFadeFollowsGameTime) {
  LoadCanvas(R"([{"name": "Flash", "components": [{"type": "Image"}]}])");
  auto& flash = ComponentOf<Image>("Flash");
  flash.FadeTo(0, 2);
  Step(30);
  Time::SetTimeScale(0);
  Step(30);
  // 30 frames are 0.5 s, a quarter of the fade from 1 to 0. The 30 frames at time scale 0 add
  // nothing.
  EXPECT_THAT(flash.opacity(), FloatNear(0.75F, 0.01F));
  flash.SetOpacity(1);
  Time::SetTimeScale(1);
  Step(30);
  // Setting the opacity ended the fade; otherwise it would have gone on once time ran again.
  EXPECT_EQ(flash.opacity(), 1);
}

TEST_F(LayoutTest, TextBreaksAtLineFeedsThenSpacesThenAnywhere) {
  // One unit more than "one two" needs, so that this text fits on a line and rounding cannot break
  // it.
  const float wide = LayOutText("one two", {.fontSize = 20}).front().width + 1;
  const auto linesOf = [&](std::string_view text) {
    std::vector<std::u32string> lines;
    for (const TextLine& line : LayOutText(text, {.fontSize = 20, .wrapWidth = wide})) {
      EXPECT_LE(line.width, wide);
      lines.push_back(line.letters);
    }
    return lines;
  };
  // Spaces at a break belong to neither line, even three in a row.
  EXPECT_THAT(linesOf("one two   one two one"), ElementsAre(U"one two", U"one two", U"one"));
  // A carriage return with its line feed is one break, an empty line in between is kept, and a
  // line feed at the very end opens no further line.
  EXPECT_THAT(linesOf("a\r\n\nb\n"), ElementsAre(U"a", U"", U"b"));
  // The long word does not fit on a line even by itself. It first moves down at the space and is
  // then split between letters.
  EXPECT_THAT(linesOf("a WWWWWW"), ElementsAre(U"a", U"WWWW", U"WW"));
  // Without any width a line still takes one letter, so the layout comes to an end.
  EXPECT_EQ(LayOutText("abc", {.fontSize = 20, .wrapWidth = 0}).size(), 3);
}

TEST(Utf8Test, MalformedSequencesBecomeReplacementCharacters) {
  EXPECT_EQ(DecodeUtf8("aé€𝄞"), U"aé€𝄞");
  // In order: a continuation byte alone, an overlong form, a sequence cut short, a surrogate, a
  // value above the Unicode range, and a byte that UTF-8 does not use. Each gives one replacement
  // character for the whole sequence, and the x after it is not swallowed.
  for (const char* malformed : {"\x80", "\xC0\xAF", "\xE2\x82", "\xED\xA0\x80", "\xF7\xBF\xBF\xBF", "\xFF"}) {
    EXPECT_EQ(DecodeUtf8(malformed + std::string("x")), U"\uFFFDx");
  }
}

}  // namespace
}  // namespace engine

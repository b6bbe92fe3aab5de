/*
 * Renders one graphic on a 200 by 200 screen and judges it by the pixels. Show() loads a scene
 * with a camera and the object "It"; Quarters() and MeasureInk() draw before they read, so a
 * setting changed in between is seen, whereas a bare PixelAt() reads what the last Draw() left.
 * Positions count from the bottom left with y upwards. Brightness is taken from the green channel,
 * which white and green graphics on the black background both fill.
 */
#include <cmath>

#include "engine/assets/resources.h"
#include "engine/assets/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "support/render_test.h"

namespace engine {
namespace {

constexpr int kSide = 200;

class DrawingTest : public RenderTest {
 public:
  DrawingTest() { SetScreenSize(kSide, kSide); }

  /// One object "It" in front of a camera that sees black.
  static void Show(const std::string& components) {
    LoadObjects(R"([{"components": [{"type": "Camera", "background": "Color"}]},
                    {"name": "It", "position": [0, 0, 2], "components": [)" +
                components + "]}]");
  }
  // The canvas is as large as the screen, so one canvas unit is one pixel and sizes in the JSON
  // can be compared with pixel positions.
  static void ShowOnScreen(const std::string& graphic) {
    Show(R"({"type": "Canvas", "size": [200, 200]}, )" + graphic);
  }

  /// Which quarters are bright: top left, top right, bottom left, bottom right.
  std::string Quarters() {
    Draw();
    std::string lit;
    // Samples the middle of each quarter. A fill that covers a quarter in part counts as soon as
    // it passes that point.
    for (const Pixel pixel : {PixelAt({50, 150}), PixelAt({150, 150}), PixelAt({50, 50}), PixelAt({150, 50})})
      lit += pixel.g > 128 ? '#' : '.';
    return lit;
  }

  struct Ink {
    Bounds bounds;
    Vector3 centerOfMass;
  };
  Ink MeasureInk() {
    Draw();
    std::vector<Vector3> points;
    for (int i = 0; i < kSide * kSide; ++i) {
      // Pixels are numbered along the rows: with 200 to a row, number 401 is x 1 in row 2. The
      // half added below gives the pixel's centre.
      const int row = i / kSide;
      const Vector2 pixel(i % kSide, row);
      if (PixelAt(pixel).g > 128) points.emplace_back(pixel.x + 0.5F, pixel.y + 0.5F, 0);
    }
    // The bounds start at the first bright pixel, since starting at the origin would stretch them
    // to the corner. If nothing was drawn, at() throws and the test fails there.
    Ink ink{{points.at(0), {}}, {}};
    for (const Vector3 point : points) {
      ink.bounds.Include(point);
      ink.centerOfMass += point / static_cast<float>(points.size());
    }
    return ink;
  }

  /// The weight of an F lies up and to the left.
  void ExpectUprightF() {
    // A mirrored F would have its weight on the right and an upside-down one at the bottom. The
    // margin of 2 pixels keeps rounding from deciding.
    const Ink ink = MeasureInk();
    EXPECT_LT(ink.centerOfMass.x, ink.bounds.center.x - 2);
    EXPECT_GT(ink.centerOfMass.y, ink.bounds.center.y + 2);
  }
};

TEST_F(DrawingTest, TextOnTheScreenIsUprightAlignedAndOutlined) {
  ShowOnScreen(R"({"type": "Text", "text": "F", "fontSize": 100})");
  ExpectUprightF();
  const Bounds plain = MeasureInk().bounds;
  EXPECT_THAT(plain.center, IsNear({100, 100, 0}, 4));

  auto& text = ComponentOf<Text>("It");
  text.outlineWidth = 5;
  text.outlineColor = Color::Green();
  // Extents are half sizes, so an outline of 5 on both sides adds 5 to them and not 10.
  EXPECT_THAT(MeasureInk().bounds.extents, IsNear(plain.extents + Vector3(5, 5, 0), 1));

  text.align = RectAnchor::BottomRight;
  // The outline widens the letter equally on opposite sides, so its centre can still be compared
  // with that of the plain one.
  EXPECT_THAT(MeasureInk().bounds.center - plain.center, IsNear({70, -37.5F, 0}, 2));
}

TEST_F(DrawingTest, TextInTheWorldIsNeverMirrored) {
  Show(R"({"type": "Canvas", "space": "World"}, {"type": "Text", "text": "F", "fontSize": 100})");
  for (const bool faceCamera : {true, false}) {
    // At 180 degrees the canvas is seen from behind, where text drawn as it lies would be
    // mirrored. This must not happen whether or not the canvas turns to the camera.
    for (const float yaw : {0.0F, 180.0F}) {
      SCOPED_TRACE(fmt::format("faceCamera {}, yaw {}", faceCamera, yaw));
      ComponentOf<Canvas>("It").faceCamera = faceCamera;
      Named("It").SetEulerAngles({0, yaw, 0});
      ExpectUprightF();
    }
  }
}

TEST_F(DrawingTest, TextStaysRightWhenTheGlyphPagesAreRenewed) {
  ShowOnScreen(R"({"type": "Text", "text": "FABCDEGHMW", "wrap": false})");
  const Bitmap before = Draw();
  auto& text = ComponentOf<Text>("It");
  // Ten letters in 20 sizes make 200 large glyphs, which push out those of the first picture. The
  // loop counts in the component's own field, and 24 afterwards is the size at which that picture
  // was drawn.
  for (text.fontSize = 230; text.fontSize < 250; ++text.fontSize) Draw();
  text.fontSize = 24;
  EXPECT_TRUE(std::ranges::equal(Draw().pixels(), before.pixels()));
  EXPECT_LE(Resources::FindAllByName("GlyphPage").size(), 17);
}

TEST_F(DrawingTest, FillsShowTheirPart) {
  // The marks follow Quarters(): top left, top right, bottom left, bottom right. Reversed 0.3
  // covers x from 140, which includes the samples at 150. A radial fill begins at the top and goes
  // clockwise, so 0.25 lights the top right. The slider stands at (18 - 10) / (30 - 10) = 0.4, or
  // 80 pixels, which reaches the samples at 50 but not those at 150.
  for (const auto& [graphic, quarters] : std::vector<std::pair<std::string, std::string>>{
           {R"("Image", "fillAmount": 0)", "...."},
           {R"("Image", "fillAmount": 0.5)", "#.#."},
           {R"("Image", "fillAmount": 0.3, "fillReversed": true)", ".#.#"},
           {R"("Image", "fillAmount": 0.5, "fill": "Vertical")", "..##"},
           {R"("Image", "fillAmount": 0.25, "fill": "Radial")", ".#.."},
           {R"("Image", "fillAmount": 0.75, "fill": "Radial")", ".###"},
           {R"("Image", "fillAmount": 0.75, "fill": "Radial", "fillReversed": true)", "#.##"},
           {R"("Slider", "minValue": 10, "maxValue": 30, "value": 18)", "#.#."},
       }) {
    ShowOnScreen(R"({"type": )" + graphic + "}");
    EXPECT_EQ(Quarters(), quarters) << graphic;
  }
}

TEST_F(DrawingTest, AFillAmountThatIsNoNumberShowsNothing) {
  ShowOnScreen(R"({"type": "Image"})");
  auto& image = ComponentOf<Image>("It");
  image.SetFillAmount(NAN);
  EXPECT_EQ(image.fillAmount, 0);
  EXPECT_EQ(Quarters(), "....");
}

TEST_F(DrawingTest, APanelHasRoundCornersABorderAndFades) {
  ShowOnScreen(R"({"type": "Image", "color": [0, 0, 1, 1], "cornerRadius": 40, "borderWidth": 4,
                   "borderColor": [1, 0, 0, 1]})");
  Draw();
  // The pixel's centre is about 49 from the centre of the corner's circle at (40, 40), beyond the
  // radius of 40, so the background shows.
  EXPECT_EQ(PixelAt({5, 5}).r + PixelAt({5, 5}).b, 0);
  EXPECT_EQ(PixelAt({100, 3}), (Pixel{255, 0, 0, 255}));
  // A border of 4 fills rows 0 to 3, so row 4 is the first of the panel's own colour.
  EXPECT_EQ(PixelAt({100, 4}), (Pixel{0, 0, 255, 255}));

  ComponentOf<Image>("It").SetOpacity(0.5F);
  Draw();
  EXPECT_NEAR(PixelAt({100, 100}).b, 128, 2);
}

TEST_F(DrawingTest, PicturesAreUprightAndSlicesKeepTheirSize) {
  Bitmap corner(20, 20, {0, 0, 0, 255});
  // White fills 8 by 8 pixels from (0, 0), which is the picture's top left corner.
  for (int i = 0; i < 64; ++i) corner.at(i % 8, i / 8) = {255, 255, 255, 255};
  Texture& texture = Resources::Create<Texture>("Corner", corner);

  ShowOnScreen(R"({"type": "RawImage"})");
  ComponentOf<RawImage>("It").texture = texture;
  // Stretched tenfold, the white part is 80 by 80 and reaches the sample 50 pixels from the left
  // and the top.
  EXPECT_EQ(Quarters(), "#...");

  // A slice of 9 holds the whole white part and is not stretched, so the white stays 8 by 8 with
  // its centre at (4, 196). Without slices the centre would be at (40, 160).
  ShowOnScreen(R"({"type": "Image", "slice": 9})");
  ComponentOf<Image>("It").picture = texture;
  const Bounds ink = MeasureInk().bounds;
  EXPECT_THAT(ink.center, IsNear({4, 196, 0}, 0.1F));
}

TEST_F(DrawingTest, AnEmptyPictureLeavesAPlainColourOverTheWholeImage) {
  // A texture without pixels has neither an aspect to keep nor borders to slice, so both settings
  // must fall back to the plain colour. Each text starts with a comma because it is appended to
  // other members.
  for (const std::string settings : {"", R"(, "keepAspect": true)", R"(, "slice": 9)"}) {
    ShowOnScreen(R"({"type": "Image", "color": [0, 1, 0, 1])" + settings + "}");
    ComponentOf<Image>("It").picture = Resources::Create<Texture>("Empty");
    Draw();
    EXPECT_EQ(PixelAt({100, 100}), (Pixel{0, 255, 0, 255})) << settings;
    EXPECT_EQ(PixelAt({5, 195}), (Pixel{0, 255, 0, 255})) << settings;
  }
}

}  // namespace
}  // namespace engine

#include "engine/ui/text.h"

#include <algorithm>

#include "engine/scene/component_type.h"
#include "engine/scene/world.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/painter.h"

namespace engine {
namespace {

constexpr float kSmallestEm = 4;  // pixels
constexpr float kLargestEm = 256;
constexpr float kRungsInOctave = 3;
constexpr float kWidestOutline = 0.25F;  // of the font size

/// Sets letters with a resolution that suits the place where they are drawn.
class Pen {
 public:
  Pen(Painter& painter, const Text& text, float outline) : painter_(painter) {
    // Text that moves in depth would need new glyphs in every frame, so it gets the next larger of a few sizes.
    const float wanted = text.fontSize / painter.pixel();
    const float rung = std::exp2(std::ceil(std::log2(wanted) * kRungsInOctave) / kRungsInOctave);
    exact_ = painter.onPixelGrid() && wanted >= kSmallestEm && wanted <= kLargestEm;
    texel_ = exact_ ? painter.pixel() : text.fontSize / Clamp(rung, kSmallestEm, kLargestEm);
    key_ = {.bold = text.bold,
            .size = InSteps(text.fontSize),
            .outline = InSteps(std::min(outline, text.fontSize * kWidestOutline))};
  }

  void Set(char32_t letter, Vector2 onBaseline, Color color) {
    key_.letter = letter;
    if (exact_) onBaseline = SplitOffShift(onBaseline);
    const Glyph& glyph = atlas_.Find(key_);
    if (glyph.box.width == 0) return;
    if (glyph.page != page_) Finish();
    page_ = glyph.page;
    const Vector2 corner = onBaseline + glyph.box.min() * texel_;
    AddQuad(painter_.shape(), {corner.x, corner.y, glyph.box.width * texel_, glyph.box.height * texel_}, glyph.uv,
            color);
  }

  void Finish() { painter_.Paint(page_); }

 private:
  int InSteps(float length) const { return RoundToInt(length / texel_ * GlyphKey::kStepsInPixel); }

  /// The glyph stands on a pixel corner and is drawn shifted within its picture, which keeps it sharp and well spaced.
  Vector2 SplitOffShift(Vector2 point) {
    Vector2 corner = painter_.Snap(point);
    key_.shift = InSteps(point.x - corner.x);
    if (key_.shift < 0) {
      key_.shift += GlyphKey::kStepsInPixel;
      corner.x -= texel_;
    }
    return corner;
  }

  Painter& painter_;
  GlyphAtlas& atlas_ = World::Service<GlyphAtlas>();
  GlyphKey key_;
  bool exact_ = false;
  float texel_ = 1;  // the length of a glyph's pixel in the text's units
  const Texture* page_ = nullptr;
};

}  // namespace

REGISTER_COMPONENT(Text);

const TextLayout& Text::LayOutIn(float width) {
  const TextStyle style{fontSize, bold, letterSpacing, wrap ? width : kInfinity};
  if (text != laidOutText_ || style != laidOutStyle_) {
    layout_ = LayOutText(text, style);
    laidOutText_ = text;
    laidOutStyle_ = style;
  }
  return layout_;
}

void Text::Draw(Painter& painter) {
  if (text.empty() || fontSize <= 0 || color.a <= 0) return;
  LayOutIn(painter.size().x);
  const auto fadedWithText = [this](Color other) { return other.WithAlpha(other.a * color.a); };
  const float outline = std::max(outlineWidth, 0.0F);
  if (shadowOffset != Vector2()) DrawLetters(painter, shadowOffset, outline, fadedWithText(shadowColor));
  if (outline > 0) DrawLetters(painter, {}, outline, fadedWithText(outlineColor));
  DrawLetters(painter, {}, 0, color);
}

void Text::DrawLetters(Painter& painter, Vector2 offset, float outline, Color letterColor) const {
  const Vector2 alignment = AnchorPoint(align);
  const float lineHeight = fontSize * lineSpacing;
  const float height = lineHeight * static_cast<float>(layout_.size());
  const float top = (painter.size().y - height) * alignment.y + height;
  // Capitals sit in the middle of their line, so that a centred label looks centred.
  Vector2 start(0, top - (lineHeight + fontSize * Fonts::kCapitalHeight) / 2);
  Pen pen(painter, *this, outline);
  for (const TextLine& line : layout_) {
    start.x = (painter.size().x - line.width) * alignment.x;
    for (std::size_t i = 0; i < line.letters.size(); ++i) {
      pen.Set(line.letters[i], start + offset + Vector2(line.starts[i], 0), letterColor);
    }
    start.y -= lineHeight;
  }
  pen.Finish();
}

}  // namespace engine

/*
 * Reads two faces through FreeType and answers letter widths for the layout and pixel coverage for
 * the atlas. Widths are independent of size and cached, while Rasterise sets the size anew on each
 * call. The faces and the stroker are shared and changed by those calls, so two threads must not
 * use the service at once.
 */
#include "engine/ui/fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <map>
#include <string>

#include "engine/core/files.h"
#include "engine/core/guard.h"

namespace engine {
namespace {

// 64 / 4 = 16, so a size of 50 steps is 800 units, or 12.5 pixels.
constexpr int kUnitsInStep = 64 / GlyphKey::kStepsInPixel;  // FreeType counts in 64ths of a pixel

GlyphCoverage CoverageOf(const FT_BitmapGlyphRec& glyph) {
  const FT_Bitmap& bitmap = glyph.bitmap;
  GlyphCoverage coverage{glyph.left, glyph.top, static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows)};
  for (int row = 0; row < coverage.height; ++row) {
    // The pitch may exceed the width where rows are padded, so they are copied one by one to lie
    // without gaps.
    const unsigned char* first = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
    coverage.rows.insert(coverage.rows.end(), first, first + coverage.width);
  }
  return coverage;
}

}  // namespace

struct Fonts::Library {
  // The stroker must go before the library it came from. Closing the library also frees the faces
  // opened from it.
  ~Library() {
    FT_Stroker_Done(stroker);
    FT_Done_FreeType(freeType);
  }

  FT_Face Open(const std::string& file) const {
    const std::string path = TARQ_FONT_FOLDER "/" + file;
    FT_Face face = nullptr;
    if (FT_New_Face(freeType, path.c_str(), 0, &face) != 0) throw FileError(path + ": cannot be read as a font");
    return face;
  }

  FT_Face FaceOf(bool isBold) const { return isBold ? bold : regular; }

  FT_Library freeType = nullptr;
  FT_Stroker stroker = nullptr;
  FT_Face regular = nullptr;
  FT_Face bold = nullptr;
  std::map<std::pair<char32_t, bool>, float> advances;
};

Fonts::Fonts() : library_(std::make_unique<Library>()) {
  if (FT_Init_FreeType(&library_->freeType) != 0 || FT_Stroker_New(library_->freeType, &library_->stroker) != 0) {
    throw std::runtime_error("the font library could not be started");
  }
  library_->regular = library_->Open("Inter-Regular.otf");
  library_->bold = library_->Open("Inter-Bold.otf");
}

Fonts::~Fonts() = default;

float Fonts::Advance(char32_t letter, bool bold) {
  const auto [entry, isNew] = library_->advances.try_emplace({letter, bold});
  if (isNew) {
    FT_Face face = library_->FaceOf(bold);
    FT_Fixed advance = 0;
    // Unscaled advances are in font units, so 500 in a face of 1000 units per em gives 0.5. A
    // letter that the face lacks has index 0 and gets the width of the missing-glyph sign.
    FT_Get_Advance(face, FT_Get_Char_Index(face, letter), FT_LOAD_NO_SCALE, &advance);
    entry->second = static_cast<float>(advance) / face->units_per_EM;
  }
  return entry->second;
}

GlyphCoverage Fonts::Rasterise(const GlyphKey& key) {
  FT_Face face = library_->FaceOf(key.bold);
  FT_Glyph glyph = nullptr;
  // Light hinting fits only heights to the pixels, so the widths of the layout hold.
  if (FT_Set_Char_Size(face, 0, key.size * kUnitsInStep, 0, 0) != 0 ||
      FT_Load_Char(face, key.letter, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0 ||
      FT_Get_Glyph(face->glyph, &glyph) != 0) {
    return {};
  }
  // Holds the variable by reference, because the stroking and the conversion below replace the
  // glyph it points to and free the former one.
  const ScopeExit release([&] { FT_Done_Glyph(glyph); });
  if (key.outline > 0) {
    FT_Stroker_Set(library_->stroker, key.outline * kUnitsInStep, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND,
                   0);
    // Taking the outer border alone gives the grown contour, which renders as a filled, fatter
    // letter and not as a hollow line.
    FT_Glyph_StrokeBorder(&glyph, library_->stroker, false, true);
  }
  FT_Vector shift{key.shift * kUnitsInStep, 0};
  if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, &shift, true) != 0) return {};
  // The cast holds because a successful conversion has turned the glyph into a bitmap glyph.
  return CoverageOf(*reinterpret_cast<FT_BitmapGlyph>(glyph));
}

}  // namespace engine

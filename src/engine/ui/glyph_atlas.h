#pragma once

#include <map>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/handle.h"
#include "engine/ui/fonts.h"

namespace engine {

class Texture;

struct Glyph {
  const Texture* page = nullptr;
  Rect box;  // pixels from the pen on the baseline, y up; empty for a letter without ink
  Rect uv;
};

/// The service that keeps the pictures of the letters in use, packed in rows on a few textures.
class GlyphAtlas {
 public:
  GlyphAtlas();

  /// Rasterises the glyph when it is new. The answer holds until the next frame begins.
  const Glyph& Find(const GlyphKey& key);

 private:
  Glyph Store(const GlyphCoverage& coverage);
  void MakeRoom(int width, int height);
  /// Sizes that are no longer used, as after resizing the window, would otherwise pile up.
  void StartOverWhenLarge();

  std::map<GlyphKey, Glyph> glyphs_;
  std::vector<Handle<Texture>> pages_;
  int x_ = 0;  // the next free place on the last page
  int y_ = 0;
  int rowHeight_ = 0;
};

}  // namespace engine

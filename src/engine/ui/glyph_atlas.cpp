/*
 * Packs glyphs into square pages from left to right in rows, and remembers each place by its key.
 * Find asks Fonts for the coverage of a new key, and Store copies it to the place that MakeRoom
 * has found. The free place concerns the last page alone; earlier pages are not filled further.
 */
#include "engine/ui/glyph_atlas.h"

#include <algorithm>

#include "engine/assets/resources.h"
#include "engine/assets/texture.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

constexpr int kPageSize = 512;
constexpr std::size_t kMostPages = 16;
constexpr int kBorder = 1;  // clear pixels round a glyph, so that it fades out when it is scaled

}  // namespace

GlyphAtlas::GlyphAtlas() {
  World::Current().Schedule(FramePhase::Input, [this] { StartOverWhenLarge(); });
}

const Glyph& GlyphAtlas::Find(const GlyphKey& key) {
  const auto known = glyphs_.find(key);
  if (known != glyphs_.end()) return known->second;
  // Letters without ink are remembered too, so they are not rasterised again. References to other
  // entries survive the insertion, as a map does not move its nodes.
  return glyphs_[key] = Store(World::Service<Fonts>().Rasterise(key));
}

Glyph GlyphAtlas::Store(const GlyphCoverage& coverage) {
  const int width = coverage.width + 2 * kBorder;
  const int height = coverage.height + 2 * kBorder;
  if (coverage.rows.empty() || width > kPageSize || height > kPageSize) return {};
  MakeRoom(width, height);
  Bitmap& page = pages_.back()->EditBitmap();
  for (int row = 0; row < coverage.height; ++row) {
    for (int column = 0; column < coverage.width; ++column) {
      // The colour stays the white of the clear page; coverage is carried by alpha alone.
      page.at(x_ + kBorder + column, y_ + kBorder + row).a = coverage.rows[row * coverage.width + column];
    }
  }
  const auto rect = [](int x, int y, int across, int up, float unit) {
    return Rect{x * unit, y * unit, across * unit, up * unit};
  };
  // With a top of 10 and 12 rows, the height is 14 and the box starts at 10 + 1 - 14 = -3: two
  // pixels below the baseline and one of border. Bitmap rows run downwards while the box runs up,
  // hence the negative height in uv.
  const Glyph glyph{pages_.back().Get(),
                    rect(coverage.left - kBorder, coverage.top + kBorder - height, width, height, 1),
                    rect(x_, y_ + height, width, -height, 1.0F / kPageSize)};
  x_ += width;
  rowHeight_ = std::max(rowHeight_, height);
  return glyph;
}

void GlyphAtlas::MakeRoom(int width, int height) {
  // At x 500 a glyph 20 wide would end at 520, so it opens a new row below the tallest glyph of
  // this one.
  if (x_ + width > kPageSize) {
    x_ = 0;
    y_ += std::exchange(rowHeight_, 0);
  }
  if (pages_.empty() || y_ + height > kPageSize) {
    const Pixel clear{255, 255, 255, 0};
    pages_.emplace_back(
        Resources::Create<Texture>("GlyphPage", Bitmap(kPageSize, kPageSize, clear), Sampling{.mipmaps = false}));
    x_ = y_ = rowHeight_ = 0;
  }
}

void GlyphAtlas::StartOverWhenLarge() {
  if (pages_.size() <= kMostPages) return;
  for (const Handle<Texture>& page : pages_) page->Destroy();
  pages_.clear();
  // The glyphs point into the pages and must go with them. The free place needs no reset, as
  // MakeRoom zeroes it when there are no pages.
  glyphs_.clear();
}

}  // namespace engine

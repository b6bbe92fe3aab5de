#pragma once

#include <functional>

#include "engine/ui/placed_rect.h"
#include "engine/ui/shapes.h"

namespace engine {

class Texture;

/// What a graphic draws with. Shapes are given in the graphic's own rectangle.
class Painter {
 public:
  /// Receives the shapes, placed on the canvas's surface and tinted.
  using Target = std::function<void(const FlatShape& shape, const Texture* texture)>;

  /// `pixelsPerSurfaceUnit` is 1 on the screen, where edges are also moved onto whole pixels.
  Painter(const Target& target, FlatShape& scratch, float pixelsPerSurfaceUnit, bool onScreen)
      : target_(target), shape_(scratch), pixelsPerSurfaceUnit_(pixelsPerSurfaceUnit), onScreen_(onScreen) {}

  /// Turns to the next graphic.
  void Begin(const PlacedRect& placement, Color tint);

  /// The graphic's rectangle, on whole pixels where that is possible.
  Rect rect() const;
  Vector2 size() const { return placement_.size; }
  /// The length of a pixel in the graphic's units.
  float pixel() const { return pixel_; }
  /// Whether the graphic's axes run along the screen's pixels, unstretched.
  bool onPixelGrid() const { return onPixelGrid_; }
  /// The nearest pixel corner; off the grid the point itself.
  Vector2 Snap(Vector2 point) const;

  /// The shape being put together. Paint hands it over and empties it.
  FlatShape& shape() { return shape_; }
  void Paint(const Texture* texture = nullptr);

  void PaintDisc(Vector2 center, float radius, Color fill, Color rim);

 private:
  const Target& target_;
  FlatShape& shape_;
  float pixelsPerSurfaceUnit_;
  bool onScreen_;
  PlacedRect placement_;
  Color tint_;
  float pixel_ = 1;
  bool onPixelGrid_ = false;
};

}  // namespace engine

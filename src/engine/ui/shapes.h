#pragma once

#include <vector>

#include "engine/core/color.h"
#include "engine/core/geometry.h"

// The flat geometry that graphics are made of. Edges fade out over `feather`, which smooths them when it is a pixel.
namespace engine {

struct ShapeVertex {
  Vector2 position;
  Vector2 uv;
  Color color;
};

/// Three vertices for each triangle.
using FlatShape = std::vector<ShapeVertex>;

/// From the left, from the bottom, or clockwise from the top.
enum class FillMode { Horizontal, Vertical, Radial };

/// The part of a rectangle that a bar or a countdown shows.
struct FilledPart {
  Rect area;
  FillMode mode = FillMode::Horizontal;
  float amount = 1;
  bool reversed = false;
};

/// A negative distance makes it larger. It never turns inside out.
Rect Inset(Rect rect, float distance);
Rect SquareAround(Vector2 center, float radius);

/// `uv` is the part of the texture at the same corners; its height is negative for a texture with v downwards.
void AddQuad(FlatShape& shape, Rect area, Rect uv, Color color);
void AddRoundedBox(FlatShape& shape, Rect area, float radius, Color color, float feather);
/// The border lies inside the area.
void AddBorder(FlatShape& shape, Rect area, float radius, float width, Color color, float feather);
/// A picture whose outer `slice` pixels keep their size, one unit each, while its middle stretches.
void AddSlicedPicture(FlatShape& shape, Rect area, Vector2 pictureSize, float slice, Color color);

/// Lays a whole picture over the area.
void MapPicture(FlatShape& shape, Rect area);
/// Multiplies the colours by a gradient.
void Shade(FlatShape& shape, Rect area, Color bottom, Color top);
void CutDownTo(FlatShape& shape, const FilledPart& part);

}  // namespace engine

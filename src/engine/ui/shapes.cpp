/*
 * A shape is a plain list of triangles, to which the Add functions append. Boxes and borders are
 * made of contours of one rectangle at different insets, joined by bands that fade to clear across
 * the feather and so smooth the edge. MapPicture, Shade and CutDownTo rewrite everything the list
 * already holds. Cutting interpolates picture coordinates and colour along with position, so it
 * can come after the other two.
 */
#include "engine/ui/shapes.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

constexpr int kMostCornerSteps = 16;

/// The closed line round a rounded rectangle. Lines with the same number of steps can be joined by a band.
class Contour {
 public:
  // The points run counter-clockwise from the right end of the top right corner. A negative inset
  // grows the rectangle and the radius together. `cornerSteps` may not exceed kMostCornerSteps,
  // which sizes the array: 16 steps give 4 * 17 = 68 points.
  Contour(Rect area, float radius, float inset, int cornerSteps) {
    const Rect inner = Inset(area, inset);
    const float innerRadius = Clamp(radius - inset, 0.0F, std::min(inner.width, inner.height) / 2);
    const Rect centers = Inset(inner, innerRadius);
    const std::array<Vector2, 4> corners = {
        centers.max(), {centers.x, centers.max().y}, centers.min(), {centers.max().x, centers.y}};
    for (int corner = 0; corner < 4; ++corner) {
      for (int step = 0; step <= cornerSteps; ++step) {
        const float angle = (corner + static_cast<float>(step) / cornerSteps) * kPi / 2;
        points_[count_++] = corners[corner] + Vector2(std::cos(angle), std::sin(angle)) * innerRadius;
      }
    }
  }

  int count() const { return count_; }
  ShapeVertex At(int index, Color color) const { return {points_[index % count_], {}, color}; }

 private:
  std::array<Vector2, 4 * (kMostCornerSteps + 1)> points_;
  int count_ = 0;
};

int CornerSteps(Rect area, float radius) {
  const float fitted = Clamp(radius, 0.0F, std::min(area.width, area.height) / 2);
  // Larger corners get more steps: a radius of 16 gives 6.4, rounded up to 7. A radius of 0 still
  // gets one, as Contour divides by the steps.
  return Clamp(CeilToInt(1.6F * std::sqrt(fitted)), 1, kMostCornerSteps);
}

void AddCorners(FlatShape& shape, const ShapeVertex& a, const ShapeVertex& b, const ShapeVertex& c,
                const ShapeVertex& d) {
  shape.insert(shape.end(), {a, b, c, a, c, d});
}

void AddBand(FlatShape& shape, const Contour& outer, Color outerColor, const Contour& inner, Color innerColor) {
  for (int i = 0; i < outer.count(); ++i) {
    AddCorners(shape, outer.At(i, outerColor), outer.At(i + 1, outerColor), inner.At(i + 1, innerColor),
               inner.At(i, innerColor));
  }
}

bool IsEmpty(Rect area) { return area.width <= 0 || area.height <= 0; }

ShapeVertex Between(const ShapeVertex& from, const ShapeVertex& to, float t) {
  return {Lerp(from.position, to.position, t), Lerp(from.uv, to.uv, t), Lerp(from.color, to.color, t)};
}

/// The part of the shape on the side of a line that `normal` points to.
FlatShape SideOf(const FlatShape& shape, Vector2 pointOnLine, Vector2 normal) {
  FlatShape side;
  side.reserve(shape.size());
  for (std::size_t first = 0; first < shape.size(); first += 3) {
    // One corner inside leaves a triangle and two leave a quad, which the fan below splits in two,
    // so four places are enough.
    std::array<ShapeVertex, 4> kept;
    std::size_t count = 0;
    for (std::size_t corner = 0; corner < 3; ++corner) {
      const ShapeVertex& from = shape[first + corner];
      const ShapeVertex& to = shape[first + (corner + 1) % 3];
      const float fromDistance = Dot(from.position - pointOnLine, normal);
      const float toDistance = Dot(to.position - pointOnLine, normal);
      if (fromDistance > 0) kept[count++] = from;
      if ((fromDistance > 0) != (toDistance > 0)) {
        // The two distances lie on different sides, so the divisor is not zero. Distances 3 and -1
        // put the cut 3/4 of the way along.
        kept[count++] = Between(from, to, fromDistance / (fromDistance - toDistance));
      }
    }
    for (std::size_t i = 2; i < count; ++i) side.insert(side.end(), {kept[0], kept[i - 1], kept[i]});
  }
  return side;
}

FlatShape SectorOf(const FlatShape& shape, const FilledPart& part) {
  const Vector2 center = part.area.center();
  const float turn = part.reversed ? -1 : 1;
  const float angle = part.amount * 2 * kPi;
  // The hand turns clockwise from the top, or the other way when reversed. At amount 0.25 this
  // normal is (0, 1), and the upper part of the right half is the first quarter.
  const Vector2 behindHand(-std::cos(angle) * turn, std::sin(angle));
  FlatShape firstHalf = SideOf(shape, center, {turn, 0});
  if (part.amount <= 0.5F) return SideOf(firstHalf, center, behindHand);
  // Two clips leave at most half a turn, so beyond that the first half stays whole and the rest is
  // cut from the other: 0.75 adds the lower left quarter.
  const FlatShape rest = SideOf(SideOf(shape, center, {-turn, 0}), center, behindHand);
  firstHalf.insert(firstHalf.end(), rest.begin(), rest.end());
  return firstHalf;
}

FlatShape StripOf(const FlatShape& shape, const FilledPart& part) {
  const Vector2 axis = part.mode == FillMode::Horizontal ? Vector2(1, 0) : Vector2(0, 1);
  const Vector2 end = part.area.min() + part.area.size() * (part.reversed ? 1 - part.amount : part.amount);
  return SideOf(shape, end, part.reversed ? axis : -axis);
}

}  // namespace

Rect Inset(Rect rect, float distance) {
  // Each axis is capped at half its side, so a small rectangle shrinks to its middle and not past
  // it: width 10 inset by 8 becomes 0. A negative distance grows it.
  const float alongX = std::min(distance, rect.width / 2);
  const float alongY = std::min(distance, rect.height / 2);
  return {rect.x + alongX, rect.y + alongY, rect.width - 2 * alongX, rect.height - 2 * alongY};
}

Rect SquareAround(Vector2 center, float radius) { return Inset({center.x, center.y, 0, 0}, -radius); }

void AddQuad(FlatShape& shape, Rect area, Rect uv, Color color) {
  AddCorners(shape, {area.min(), uv.min(), color}, {{area.max().x, area.y}, {uv.max().x, uv.y}, color},
             {area.max(), uv.max(), color}, {{area.x, area.max().y}, {uv.x, uv.max().y}, color});
}

void AddRoundedBox(FlatShape& shape, Rect area, float radius, Color color, float feather) {
  if (IsEmpty(area)) return;
  // Every contour of the box uses this one number, since a band pairs points by index and needs
  // equal counts.
  const int steps = CornerSteps(area, radius);
  const Contour solid(area, radius, feather / 2, steps);
  AddBand(shape, Contour(area, radius, -feather / 2, steps), color.WithAlpha(0), solid, color);
  for (int i = 2; i < solid.count(); ++i) {
    shape.insert(shape.end(), {solid.At(0, color), solid.At(i - 1, color), solid.At(i, color)});
  }
}

void AddBorder(FlatShape& shape, Rect area, float radius, float width, Color color, float feather) {
  if (IsEmpty(area) || width <= 0) return;
  const int steps = CornerSteps(area, radius);
  // A border thinner than the feather is widened to it, or its inner line would lie outside the
  // outer one. Width 2 with feather 1 gives insets of -0.5, 0.5, 1.5 and 2.5.
  const float visibleWidth = std::max(width, feather);
  const Contour outer(area, radius, feather / 2, steps);
  const Contour inner(area, radius, visibleWidth - feather / 2, steps);
  AddBand(shape, Contour(area, radius, -feather / 2, steps), color.WithAlpha(0), outer, color);
  AddBand(shape, outer, color, inner, color);
  AddBand(shape, inner, color, Contour(area, radius, visibleWidth + feather / 2, steps), color.WithAlpha(0));
}

void AddSlicedPicture(FlatShape& shape, Rect area, Vector2 pictureSize, float slice, Color color) {
  const Rect middle = Inset(area, slice);
  const Rect source = Inset({0, 0, pictureSize.x, pictureSize.y}, slice);
  const std::array xs = {area.x, middle.x, middle.max().x, area.max().x};
  const std::array ys = {area.y, middle.y, middle.max().y, area.max().y};
  const std::array us = {0.0F, source.x / pictureSize.x, source.max().x / pictureSize.x, 1.0F};
  // Picture rows count down from the top while the area counts up, hence from 1 to 0. A height of
  // 64 with slice 16 gives 1, 0.75, 0.25 and 0.
  const std::array vs = {1.0F, source.max().y / pictureSize.y, source.y / pictureSize.y, 0.0F};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const auto cell = [&](const auto& across, const auto& up) {
        return Rect{across[column], up[row], across[column + 1] - across[column], up[row + 1] - up[row]};
      };
      AddQuad(shape, cell(xs, ys), cell(us, vs), color);
    }
  }
}

void MapPicture(FlatShape& shape, Rect area) {
  for (ShapeVertex& vertex : shape) {
    vertex.uv = {(vertex.position.x - area.x) / area.width, 1 - (vertex.position.y - area.y) / area.height};
  }
}

void Shade(FlatShape& shape, Rect area, Color bottom, Color top) {
  for (ShapeVertex& vertex : shape) {
    // Multiplying keeps the clear outer edge of a feathered shape clear.
    vertex.color = vertex.color * Lerp(bottom, top, InverseLerp(area.y, area.max().y, vertex.position.y));
  }
}

void CutDownTo(FlatShape& shape, const FilledPart& part) {
  // Above 1 the angle of a radial fill would wrap round and cut again, so such amounts leave the
  // shape whole.
  if (part.amount >= 1) return;
  if (part.amount > 0) {
    shape = part.mode == FillMode::Radial ? SectorOf(shape, part) : StripOf(shape, part);
  } else {
    shape.clear();
  }
}

}  // namespace engine

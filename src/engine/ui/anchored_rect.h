#pragma once

#include <optional>

#include "engine/scene/component.h"
#include "engine/ui/placed_rect.h"

namespace engine {

/// A point of a rectangle, or with "Fill" the whole of it or a strip that runs from edge to edge.
enum class RectAnchor {
  Center,
  TopLeft,
  Top,
  TopRight,
  Left,
  Right,
  BottomLeft,
  Bottom,
  BottomRight,
  Fill,
  FillTop,
  FillMiddle,
  FillBottom,
  FillLeft,
  FillRight,
};

/// Where the anchor lies in a rectangle, as fractions from its bottom left.
Vector2 AnchorPoint(RectAnchor anchor);

/// Gives an object below a canvas its rectangle; without one it fills its parent's. The object's local scale and its
/// turn about z apply about the pivot. Its position has no effect: move it by `offset` or SetScreenPosition.
class AnchoredRect final : public Component {
 public:
  SETTINGS_OF(AnchoredRect);
  SETTING(RectAnchor, anchor, RectAnchor::Center);  // in the parent's rectangle
  SETTING(std::optional<RectAnchor>, pivot);        // the point of its own that lies there; by default the same
  SETTING(Vector2, offset);                         // the anchored position: from anchor to pivot, y up
  SETTING(Vector2, size, 100, 100);                 // along axes that do not fill
  SETTING(Vector2, margin);                         // left free at both ends of an axis that fills

  /// Its pivot, in pixels from the bottom left of a screen canvas. Needs a canvas above the object.
  Vector2 screenPosition() const;
  void SetScreenPosition(Vector2 pixels);

  PlacedRect PlaceIn(const PlacedRect& parent) const;

 private:
  Vector2 pivotPoint() const { return AnchorPoint(pivot.value_or(anchor)); }
  Vector2 SizeIn(Vector2 parentSize) const;
};

}  // namespace engine

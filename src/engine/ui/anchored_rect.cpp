/*
 * Works out where an interface rectangle lies from its parent's placement and its own anchor,
 * offset, size and margin. PlaceIn derives the child's placement, while the screen position
 * methods convert only the pivot. They share one sum: the parent's size times the anchor's
 * fractions, plus the offset.
 */
#include "engine/ui/anchored_rect.h"

#include <algorithm>

#include "engine/scene/component_type.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/layout.h"

namespace engine {
namespace {

using enum RectAnchor;

bool FillsWidth(RectAnchor anchor) {
  return anchor == Fill || anchor == FillTop || anchor == FillMiddle || anchor == FillBottom;
}

bool FillsHeight(RectAnchor anchor) { return anchor == Fill || anchor == FillLeft || anchor == FillRight; }

PlacedRect ParentPlacement(const SceneObject& object) {
  const Handle<SceneObject> parent = object.parent();
  return parent ? PlacementOf(*parent).value_or(PlacedRect()) : PlacedRect();
}

}  // namespace

REGISTER_COMPONENT(AnchoredRect);

Vector2 AnchorPoint(RectAnchor anchor) {
  switch (anchor) {
    case TopLeft: return {0, 1};
    case TopRight: return {1, 1};
    case BottomLeft: return {0, 0};
    case BottomRight: return {1, 0};
    case Top:
    case FillTop: return {0.5F, 1};
    case Bottom:
    case FillBottom: return {0.5F, 0};
    case Left:
    case FillLeft: return {0, 0.5F};
    case Right:
    case FillRight: return {1, 0.5F};
    // Center, Fill and FillMiddle.
    default: return {0.5F, 0.5F};
  }
}

Vector2 AnchoredRect::screenPosition() const {
  const PlacedRect parent = ParentPlacement(object());
  return parent.ToSurface(Scale(parent.size, AnchorPoint(anchor)) + offset);
}

// The inverse of screenPosition. With TopRight in a parent of 1280 by 720, a pixel that maps to
// (1260, 710) in the parent gives the offset (-20, -10).
void AnchoredRect::SetScreenPosition(Vector2 pixels) {
  const PlacedRect parent = ParentPlacement(object());
  offset = parent.FromSurface(pixels) - Scale(parent.size, AnchorPoint(anchor));
}

PlacedRect AnchoredRect::PlaceIn(const PlacedRect& parent) const {
  const Transform& local = object().localTransform();
  const auto onSurface = [&](Vector3 axis) {
    // Scales before it turns, and drops z from the result.
    const Vector3 turned = local.rotation * Scale(axis, local.scale);
    return parent.right * turned.x + parent.up * turned.y;
  };
  PlacedRect placement{SizeIn(parent.size), parent.ToSurface(Scale(parent.size, AnchorPoint(anchor)) + offset),
                       onSurface(Vector3::Right()), onSurface(Vector3::Up())};
  // Until here the origin is the pivot. Going back by the pivot's share of the size, along the
  // turned axes, gives the bottom left corner.
  placement.origin = placement.ToSurface(-Scale(placement.size, pivotPoint()));
  return placement;
}

// A margin of 40 leaves 1200 of a width of 1280; in a parent 60 wide it would leave -20, which
// becomes 0.
Vector2 AnchoredRect::SizeIn(Vector2 parentSize) const {
  return {std::max(0.0F, FillsWidth(anchor) ? parentSize.x - 2 * margin.x : size.x),
          std::max(0.0F, FillsHeight(anchor) ? parentSize.y - 2 * margin.y : size.y)};
}

}  // namespace engine

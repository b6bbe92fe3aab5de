#pragma once

#include <optional>
#include <vector>

#include "engine/ui/placed_rect.h"

// Layout is worked out whenever it is asked for, so it is never stale and needs no screen.
namespace engine {

class Canvas;
class SceneObject;

/// Nothing for an object that has no canvas on or above it.
std::optional<PlacedRect> PlacementOf(const SceneObject& object);

/// Whether it is active, below a live screen canvas and in no touch layer that is hidden.
bool IsShownOnScreen(const SceneObject& object);

struct PlacedObject {
  const SceneObject* object;
  PlacedRect placement;
  int parent;  // its index in the same list; -1 for the canvas's own object
};

/// Replaces the list by what the canvas shows, in drawing order. A canvas below it is an interface of its own.
void LayOut(const Canvas& canvas, std::vector<PlacedObject>& placed);

}  // namespace engine

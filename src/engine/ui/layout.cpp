/*
 * Works out where objects lie and whether they are shown, by walking the object tree. LayOut goes
 * down from a canvas and lists what is shown, while PlacementOf and IsShownOnScreen climb from one
 * object to its nearest canvas. Both directions place a child through PlaceIn, so they agree.
 */
#include "engine/ui/layout.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/anchored_rect.h"
#include "engine/ui/canvas.h"
#include "engine/ui/touch_controls.h"

namespace engine {
namespace {

PlacedRect PlaceIn(const PlacedRect& parent, const SceneObject& object) {
  const Handle<AnchoredRect> rect = object.GetComponent<AnchoredRect>();
  // An object without an AnchoredRect passes its parent's rectangle on to its children unchanged.
  return rect ? rect->PlaceIn(parent) : parent;
}

bool IsShownItself(const SceneObject& object) {
  if (!object.activeInHierarchy()) return false;
  const Handle<TouchLayer> layer = object.GetComponent<TouchLayer>();
  return !layer || layer->shown();
}

void Append(const PlacedObject entry, std::vector<PlacedObject>& placed) {
  const int index = static_cast<int>(placed.size());
  placed.push_back(entry);
  for (const SceneObject* child : entry.object->children()) {
    // Skipping a child leaves out everything below it as well.
    if (IsShownItself(*child) && !child->GetComponent<Canvas>()) {
      Append({child, PlaceIn(entry.placement, *child), index}, placed);
    }
  }
}

}  // namespace

std::optional<PlacedRect> PlacementOf(const SceneObject& object) {
  if (const Handle<Canvas> canvas = object.GetComponent<Canvas>()) return canvas->placement();
  const std::optional<PlacedRect> parent = object.parent() ? PlacementOf(*object.parent()) : std::nullopt;
  // Visibility is not looked at, so a hidden object has a placement too.
  return parent ? std::optional(PlaceIn(*parent, object)) : std::nullopt;
}

bool IsShownOnScreen(const SceneObject& object) {
  if (!IsShownItself(object)) return false;
  if (const Handle<Canvas> canvas = object.GetComponent<Canvas>()) {
    // The climb ends at the nearest canvas, so a touch layer above that canvas is not asked.
    return canvas->live() && canvas->space == CanvasSpace::Screen;
  }
  return object.parent() && IsShownOnScreen(*object.parent());
}

void LayOut(const Canvas& canvas, std::vector<PlacedObject>& placed) {
  placed.clear();
  if (IsShownItself(canvas.object())) Append({&canvas.object(), canvas.placement(), -1}, placed);
}

}  // namespace engine

#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/placed_rect.h"

namespace engine {

enum class CanvasSpace { Screen, World };

/// The root of an interface: the graphics on and below its object are drawn on it, parents first.
/// A screen canvas covers the window and ignores its object's transform. A world canvas is centred on its object and
/// never takes the pointer.
class Canvas final : public Component {
 public:
  SETTINGS_OF(Canvas);
  SETTING(CanvasSpace, space, CanvasSpace::Screen);
  /// In canvas units. On the screen this much is always visible, and a wider or taller window shows more.
  SETTING(Vector2, size, 1280, 720);
  SETTING(float, opacity, 1);

  SETTING(int, order);                   // screen: a higher one lies on top; among equals the newer does
  SETTING(bool, scaleWithScreen, true);  // screen: when off, a unit is a pixel

  SETTING(float, unitsPerMetre, 100);  // world: before the object's own scale
  SETTING(bool, faceCamera, true);     // world: else it lies in the object's xy plane, readable from both sides
  SETTING(bool, alwaysOnTop);          // world: not hidden by what stands before it

  PlacedRect placement() const;
  /// What it covers on the screen; the size of the window.
  Rect pixelRect() const;

  void OnEnable() override;
  void OnDisable() override;
  void CheckSettings(const DataNode& node) const;
};

/// The service that knows the live canvases.
class Canvases {
 public:
  /// Bottom first.
  const std::vector<Canvas*>& OnScreen();
  const std::vector<Canvas*>& InWorld();

 private:
  friend class Canvas;

  void Select(CanvasSpace space, std::vector<Canvas*>& selected) const;

  std::vector<Canvas*> live_;
  std::vector<Canvas*> onScreen_;
  std::vector<Canvas*> inWorld_;
};

}  // namespace engine

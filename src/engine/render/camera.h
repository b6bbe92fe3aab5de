#pragma once

#include <memory>
#include <vector>

#include "engine/core/color.h"
#include "engine/render/frustum.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"

namespace engine {

class CommandList;

/// What shows where a camera sees nothing. `Keep` leaves the picture of the cameras before it.
enum class Background { Sky, Color, Keep };

/// A perspective view along its object's forward axis that fills the screen. All of it holds without a screen.
/// Screen points are in pixels and viewport points in 0..1, both from the bottom left.
class Camera final : public Component {
 public:
  SETTINGS_OF(Camera);
  SETTING(float, fieldOfView, 60);  // degrees, from bottom to top
  SETTING(float, nearClip, 0.1F);   // m
  SETTING(float, farClip, 600);     // m
  SETTING(int, order, 0);           // higher is drawn later
  SETTING(LayerMask, layers, -1);
  SETTING(Background, background, Background::Sky);
  SETTING(Color, backgroundColor, 0, 0, 0, 1);

  /// The first live camera that is tagged "MainCamera"; absent when there is none.
  static Handle<Camera> Main();

  int pixelWidth() const;
  int pixelHeight() const;

  /// The rays start on the near plane.
  Ray RayThroughScreenPoint(Vector2 point) const;
  Ray RayThroughViewportPoint(Vector2 point) const;
  /// z is the distance in front of the camera, negative behind it.
  Vector3 ToViewportPoint(Vector3 worldPoint) const;
  Vector3 ToScreenPoint(Vector3 worldPoint) const;
  Frustum frustum() const;

  /// The settings, held to what can be drawn.
  struct Lens {
    Vector2 halfSize;  // of the view, 1 m in front of the camera
    float near;
    float far;
  };
  Lens lens() const;

  /// Attached lists run in this order each time the camera draws, after its transparent things.
  void AttachCommandList(std::shared_ptr<const CommandList> list);
  void DetachCommandList(const CommandList& list);
  const std::vector<std::shared_ptr<const CommandList>>& commandLists() const { return commandLists_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<std::shared_ptr<const CommandList>> commandLists_;
};

}  // namespace engine

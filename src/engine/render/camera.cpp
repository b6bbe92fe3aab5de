/*
 * Derives rays, projected points and the view frustum from a camera's settings and the pose of its
 * object. They all rest on the lens, which limits the settings and gives half the view's size at 1
 * m depth; sizes at other depths are multiples of it. Screen points are viewport points scaled by
 * the pixel size. Enabling a camera adds it to the Rendering service, where the search for the
 * main camera looks.
 */
#include "engine/render/camera.h"

#include "engine/platform/screen.h"
#include "engine/render/rendering.h"
#include "engine/scene/component_type.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

constexpr float kNarrowestView = 0.1F;  // degrees
// At 180 degrees the tangent of the half angle would have no bound.
constexpr float kWidestView = 179;
constexpr float kUsualView = 60;       // degrees, as the setting's default
constexpr float kLeastDepth = 0.001F;  // m
// Deep enough for any scene, and shallow enough that the projection's 2 * far * near stays finite.
constexpr float kGreatestDepth = 1e7F;  // m

}  // namespace

REGISTER_COMPONENT(Camera);

Handle<Camera> Camera::Main() {
  for (Camera* camera : World::Service<Rendering>().cameras()) {
    if (camera->object().tag() == "MainCamera") return camera;
  }
  return nullptr;
}

int Camera::pixelWidth() const { return World::Service<Screen>().width(); }

int Camera::pixelHeight() const { return World::Service<Screen>().height(); }

Camera::Lens Camera::lens() const {
  // An unset (NaN) view takes the default, and an unset plane clips as little as can be drawn.
  const float view = std::isnan(fieldOfView) ? kUsualView : Clamp(fieldOfView, kNarrowestView, kWidestView);
  // For a view of 90 degrees this is tan(45°) = 1, so the view is 2 m high at 1 m depth.
  const float halfHeight = std::tan(Radians(view) / 2);
  // Screen keeps each side at 1 or more, so the divisor is never zero.
  const float aspect = static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
  const float near = std::isnan(nearClip) ? kLeastDepth : Clamp(nearClip, kLeastDepth, kGreatestDepth);
  // Far is held to at least twice near, so the two planes cannot meet or swap: near 10 with far 5
  // gives far 20. As near is at most kGreatestDepth, the lower limit never passes the upper one.
  const float far = std::isnan(farClip) ? kGreatestDepth * 2 : Clamp(farClip, near * 2, kGreatestDepth * 2);
  return {{halfHeight * aspect, halfHeight}, near, far};
}

Ray Camera::RayThroughScreenPoint(Vector2 point) const {
  return RayThroughViewportPoint(
      {point.x / static_cast<float>(pixelWidth()), point.y / static_cast<float>(pixelHeight())});
}

Ray Camera::RayThroughViewportPoint(Vector2 point) const {
  const Lens view = lens();
  // Maps 0..1 to -1..1 and then to metres at 1 m depth, so (0.5, 0.5) looks straight ahead and (1,
  // 1) at the top right corner.
  const Vector2 offset = Scale(point * 2 - Vector2(1, 1), view.halfSize);
  const Vector3 direction = object().ToWorldDirection({offset.x, offset.y, 1});
  // The direction has a depth of 1 in the camera's space, so multiplying by near ends on the near
  // plane even towards a corner.
  return {object().position() + direction * view.near, direction};
}

Vector3 Camera::ToViewportPoint(Vector3 worldPoint) const {
  const Vector3 seen = object().ToLocalDirection(worldPoint - object().position());
  // A point level with the camera has no projection; this avoids dividing by zero.
  if (seen.z == 0) return {0.5F, 0.5F, 0};
  // The view's full size at the point's depth. With a half width of 1, a point 2 m right at depth
  // 4 gives 2 / 8 + 0.5 = 0.75. Behind the camera the size is negative, so x and y come out
  // mirrored.
  const Vector2 size = lens().halfSize * (2 * seen.z);
  return {seen.x / size.x + 0.5F, seen.y / size.y + 0.5F, seen.z};
}

Vector3 Camera::ToScreenPoint(Vector3 worldPoint) const {
  return Scale(ToViewportPoint(worldPoint), {static_cast<float>(pixelWidth()), static_cast<float>(pixelHeight()), 1});
}

Frustum Camera::frustum() const {
  const Lens view = lens();
  const auto plane = [this](float depth, Vector3 inward) {
    return Plane::Through(object().position() + object().forward() * depth,
                          object().ToWorldDirection(inward.Normalized()));
  };
  // The side planes pass through the camera itself. Each normal is at right angles to its edge of
  // the view: (1, 0, w) against the left edge (-w, 0, 1) gives -w + w = 0.
  return {{plane(0, {1, 0, view.halfSize.x}), plane(0, {-1, 0, view.halfSize.x}), plane(0, {0, 1, view.halfSize.y}),
           plane(0, {0, -1, view.halfSize.y}), plane(view.near, {0, 0, 1}), plane(view.far, {0, 0, -1})}};
}

void Camera::AttachCommandList(std::shared_ptr<const CommandList> list) {
  if (list != nullptr) commandLists_.push_back(std::move(list));
}

void Camera::DetachCommandList(const CommandList& list) {
  // Compares addresses, and removes every entry if the list was attached more than once.
  std::erase_if(commandLists_, [&list](const auto& attached) { return attached.get() == &list; });
}

void Camera::OnEnable() { World::Service<Rendering>().Add(*this); }

void Camera::OnDisable() { World::Service<Rendering>().Remove(*this); }

}  // namespace engine

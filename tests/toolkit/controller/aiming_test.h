/*
 * Gives aiming tests a tagged main camera, objects with a visible body, and a pointer that can be
 * placed over a point in the world.
 */
#pragma once

#include "engine/assets/mesh.h"
#include "engine/assets/resources.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "support/toolkit/toolkit_test.h"
#include "toolkit/controller/controller.h"
#include "toolkit/state/state_manager.h"

namespace tarq {

/// A main camera behind and above the origin, looking along +z.
class AimingTest : public ToolkitTest {
 public:
  // The member camera_ is created before this body runs, so it can be tagged and fitted here.
  AimingTest() {
    camera().SetTag("MainCamera");
    camera().AddComponent<Camera>();
  }

  SceneObject& camera() { return camera_; }

  static Renderer& GiveBody(SceneObject& object) {
    object.AddComponent<engine::MeshHolder>().mesh = Resources::Load<engine::Mesh>("Primitives/Cube");
    return object.AddComponent<engine::MeshRenderer>();
  }

  static void PointAt(Vector3 worldPoint) {
    // The world point is projected through the main camera; its depth is dropped, as the pointer
    // needs just x and y.
    const Vector3 point = Camera::Main()->ToScreenPoint(worldPoint);
    input().MovePointer({point.x, point.y});
  }
  void ClickAt(Vector3 worldPoint) {
    PointAt(worldPoint);
    Press(KeyCode::Mouse0);
  }

  static std::string NameOf(const ObjectHandle& object) { return object ? object->name() : "nothing"; }

 private:
  SceneObject& camera_ = CreateAt("Camera", {0, 4, -3});
};

}  // namespace tarq

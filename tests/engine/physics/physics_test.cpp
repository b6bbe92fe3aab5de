/*
 * Builds small physics scenes for tests and writes down the contacts a script is told of. Each Add
 * helper creates an object at a place, gives it one collider and answers that collider, to which a
 * body or recorder can then be attached.
 */
#include "physics_test.h"

#include "engine/assets/mesh.h"
#include "engine/assets/resources.h"
#include "engine/scene/component_type.h"

namespace engine {

REGISTER_COMPONENT(ContactRecorder);

void ContactRecorder::OnContactEnter(const Contact& contact) {
  // Written down before the callback runs, so that an onEnter calling Take gets this contact too.
  Record("enter", contact);
  if (onEnter) onEnter(contact);
}

void ContactRecorder::Record(std::string_view phase, const Contact& contact) {
  lines_.push_back(
      fmt::format("{} {} {}", contact.isTrigger ? "trigger" : "collision", phase, contact.otherObject.name()));
}

void PhysicsTest::StepPhysics(int steps) {
  // The tiny surplus keeps rounding from leaving a frame just short of a physics step.
  for (int step = 0; step < steps; ++step) world().RunFrame(Time::physicsStep() + 1e-7);
}

BoxCollider& PhysicsTest::AddBox(std::string name, Vector3 center, Vector3 size) {
  return CreateAt(std::move(name), center).AddComponent<BoxCollider>([&](BoxCollider& box) { box.size = size; });
}

SphereCollider& PhysicsTest::AddSphere(std::string name, Vector3 center, float radius) {
  auto& sphere = CreateAt(std::move(name), center).AddComponent<SphereCollider>();
  sphere.SetRadius(radius);
  return sphere;
}

MeshCollider& PhysicsTest::AddMeshBox(std::string name, Vector3 center, Vector3 size) {
  auto& collider = CreateAt(std::move(name), center).AddComponent<MeshCollider>();
  collider.SetMesh(Resources::Load<Mesh>("Primitives/Cube"));
  // The size becomes the object's scale, so a negative entry mirrors the mesh.
  collider.object().SetLocalScale(size);
  return collider;
}

TerrainCollider& PhysicsTest::AddTerrain(const std::vector<float>& profile) {
  return CreateAt("Terrain", {}).AddComponent<TerrainCollider>([&](TerrainCollider& terrain) {
    terrain.size = {20, 20};
    terrain.columns = 21;
    // {0, 2, 0} gives 63 heights: three rows of 21, a ridge along x.
    for (const float height : profile) terrain.heights.insert(terrain.heights.end(), terrain.columns, height);
  });
}

PhysicsBody& PhysicsTest::AddBody(const Component& beside) {
  return beside.object().AddComponent<PhysicsBody>([](PhysicsBody& body) { body.useGravity = false; });
}

}  // namespace engine

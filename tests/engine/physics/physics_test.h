#pragma once

#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/contact.h"
#include "engine/physics/particle_hit.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/physics/terrain_collider.h"
#include "support/world_test.h"

namespace engine {

/// Writes down what its object is told: "trigger enter Wall", "collision stay Floor", "hit Floor", "particle Fire".
class ContactRecorder final : public Script,
                              public ContactListener,
                              public CharacterHitListener,
                              public ParticleHitListener {
 public:
  SETTINGS_OF(ContactRecorder);

  std::vector<std::string> Take() { return std::exchange(lines_, {}); }
  std::function<void(const Contact&)> onEnter;
  std::function<void()> onParticle;

  void OnContactEnter(const Contact& contact) override;
  void OnContactStay(const Contact& contact) override { Record("stay", contact); }
  void OnContactExit(const Contact& contact) override { Record("exit", contact); }
  void OnCharacterHit(const CharacterHit& hit) override { lines_.push_back("hit " + hit.object.name()); }
  void OnParticleHit(SceneObject& other) override {
    lines_.push_back("particle " + other.name());
    if (onParticle) onParticle();
  }

 private:
  void Record(std::string_view phase, const Contact& contact);

  std::vector<std::string> lines_;
};

class PhysicsTest : public WorldTest {
 public:
  /// Frames that hold exactly one physics step each.
  void StepPhysics(int steps = 1);

  static BoxCollider& AddBox(std::string name, Vector3 center, Vector3 size = Vector3::One());
  static SphereCollider& AddSphere(std::string name, Vector3 center, float radius = 0.5F);
  /// A box made of triangles.
  static MeshCollider& AddMeshBox(std::string name, Vector3 center, Vector3 size = Vector3::One());
  /// A large box whose top is at height 0.
  static BoxCollider& AddFloor() { return AddBox("Floor", {0, -0.5F, 0}, {200, 1, 200}); }
  /// A 20 m square with a row of equal heights for each entry of `profile`, from -z to +z.
  static TerrainCollider& AddTerrain(const std::vector<float>& profile);
  /// Without gravity.
  static PhysicsBody& AddBody(const Component& beside);
  static ContactRecorder& Record(const Component& beside) { return beside.object().AddComponent<ContactRecorder>(); }
};

}  // namespace engine

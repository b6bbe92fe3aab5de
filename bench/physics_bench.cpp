/*
 * Compares a physics step of the engine with one of bare Bullet on the same crowd, and times a
 * character's move and a downward ray on uneven terrain. MakeCrowd gives both scenes equal fliers,
 * and each scene advances its own copy. A step hands the capsules their new positions and the
 * spheres their velocities, then runs the world and adds up contacts. PhysicsStep alternates the
 * two scenes and reports time, contacts and the ratio.
 */
#include <benchmark/benchmark.h>

#include <deque>

#include "bare_bullet.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/contact.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/physics/terrain_collider.h"
#include "engine/scene/component_type.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "measures.h"

namespace engine {
namespace {

// Both the fliers' own reckoning and the physics worlds advance by this step; if they differed,
// the spheres would drift from the positions that decide when they turn.
constexpr float kStep = 0.02F;
constexpr float kArenaReach = 30;
constexpr float kSphereRadius = 0.25F;

/// A fighter or a projectile that flies straight and turns back at the arena's edge.
struct Flier {
  bool isCapsule;
  Vector3 position;
  Vector3 velocity;

  void Advance() {
    // Points the velocity back inside whatever its sign was. A plain change of sign would send a
    // flier that is still outside after one step out again. At x = 30.4 a speed of 20 becomes -20
    // and stays so.
    if (std::abs(position.x) > kArenaReach) velocity.x = std::copysign(velocity.x, -position.x);
    if (std::abs(position.z) > kArenaReach) velocity.z = std::copysign(velocity.z, -position.z);
    position += velocity * kStep;
  }
};

std::vector<Flier> MakeCrowd() {
  // The fixed seed makes every call return the same crowd, which the comparison of the two scenes
  // rests on.
  RandomGenerator random(1);
  std::vector<Flier> crowd;
  for (int i = 0; i < 1200; ++i) {
    // The first 200 are capsules at speed 4, the other 1000 are spheres at speed 20.
    const bool isCapsule = i < 200;
    const Vector3 position{random.Range(-kArenaReach, kArenaReach), 1, random.Range(-kArenaReach, kArenaReach)};
    const Vector3 heading = Quaternion::FromEuler(0, random.Range(0.0F, 360.0F), 0) * Vector3::Forward();
    crowd.push_back({isCapsule, position, heading * (isCapsule ? 4.0F : 20.0F)});
  }
  return crowd;
}

// Counts each contact for every step it lasts, its first included. `count` must be set before the
// world runs, as the handlers write through it unchecked.
struct ContactCounter : Script, ContactListener {
  SETTINGS_OF(ContactCounter);

  void OnContactEnter(const Contact& /*contact*/) override { ++*count; }
  void OnContactStay(const Contact& /*contact*/) override { ++*count; }

  long* count = nullptr;
};
REGISTER_COMPONENT(ContactCounter);

/// Capsules are moved by their transforms and spheres by their velocity, as in the game.
class EngineScene {
 public:
  EngineScene() {
    for (const Flier& flier : crowd_) {
      SceneObject& object = SceneObject::Create("Flier");
      object.SetPosition(flier.position);
      if (flier.isCapsule) {
        object.AddComponent<CapsuleCollider>();
      } else {
        auto& sphere = object.AddComponent<SphereCollider>();
        sphere.SetRadius(kSphereRadius);
        sphere.SetTrigger(true);
      }
      // The counters keep a pointer into this scene, so the scene must stay where it was built.
      object.AddComponent<ContactCounter>().count = &reports_;
      PhysicsBody& body = *bodies_.emplace_back(&object.AddComponent<PhysicsBody>());
      body.isKinematic = flier.isCapsule;
      body.useGravity = false;
    }
  }

  void Step() {
    // Relies on `bodies_` having the order of `crowd_`: the constructor adds one body for each
    // flier.
    for (std::size_t i = 0; i < crowd_.size(); ++i) {
      crowd_[i].Advance();
      if (crowd_[i].isCapsule) {
        bodies_[i]->object().SetPosition(crowd_[i].position);
      } else {
        bodies_[i]->SetVelocity(crowd_[i].velocity);
      }
    }
    world_.RunFrame(kStep);
  }
  // Both fliers of a pair carry a counter, so each contact is reported twice.
  long contacts() const { return reports_ / 2; }

 private:
  // Declared before `world_` and so destroyed after it, which keeps the counters' target alive as
  // long as they are. `world_` in turn exists before the constructor's body creates objects.
  long reports_ = 0;
  World world_;
  std::vector<Flier> crowd_ = MakeCrowd();
  std::vector<PhysicsBody*> bodies_;
};

class BareScene {
 public:
  BareScene() {
    using enum bench::BareBullet::Kind;
    for (const Flier& flier : crowd_) {
      if (flier.isCapsule) {
        // Bullet's height leaves out the round ends: radius 0.5 and height 1 make a capsule 2
        // high, which at a centre height of 1 reaches down to 0.
        bodies_.emplace_back(bullet_, Kinematic, std::make_unique<btCapsuleShape>(0.5F, 1), flier.position);
      } else {
        bodies_.emplace_back(bullet_, Trigger, std::make_unique<btSphereShape>(kSphereRadius), flier.position);
      }
    }
  }

  void Step() {
    for (std::size_t i = 0; i < crowd_.size(); ++i) {
      crowd_[i].Advance();
      if (crowd_[i].isCapsule) {
        bodies_[i].SetPosition(crowd_[i].position);
      } else {
        bodies_[i].SetVelocity(crowd_[i].velocity);
      }
    }
    contacts_ += bullet_.Step(kStep);
  }
  long contacts() const { return contacts_; }

 private:
  long contacts_ = 0;
  std::vector<Flier> crowd_ = MakeCrowd();
  // Must stay ahead of `bodies_`, so that the bodies are destroyed while the world they were made
  // in still exists.
  bench::BareBullet bullet_;
  // A deque grows at its end without moving its elements, so each body keeps its address.
  std::deque<bench::BareBullet::Body> bodies_;
};

/// The two take turns, so that a busy machine slows both alike.
void PhysicsStep(benchmark::State& state) {
  EngineScene ours;
  BareScene bare;
  double ourTime = 0;
  double bareTime = 0;
  for ([[maybe_unused]] auto _ : state) {
    ourTime += bench::ThreadMilliseconds([&] { ours.Step(); });
    bareTime += bench::ThreadMilliseconds([&] { bare.Step(); });
  }
  // The library divides these totals by the number of iterations. The ratio needs no such
  // division, as both scenes take equally many steps; above 1 the engine is the slower.
  const auto perStep = [](double total) { return benchmark::Counter(total, benchmark::Counter::kAvgIterations); };
  state.counters = {{"engine", perStep(ourTime)},
                    {"bare", perStep(bareTime)},
                    {"engineContacts", perStep(static_cast<double>(ours.contacts()))},
                    {"bareContacts", perStep(static_cast<double>(bare.contacts()))},
                    {"ratio", ourTime / bareTime}};
}
// A fixed count plays the same 40 s of flight in each run, 2000 steps of 0.02 s, so the contacts
// of different runs can be compared.
BENCHMARK(PhysicsStep)->Iterations(2000);

void AddRollingTerrain() {
  SceneObject::Create("Terrain").AddComponent<TerrainCollider>([](TerrainCollider& terrain) {
    terrain.columns = 101;
    // 101 by 101 makes 10,201 heights, none above 0.
    for (int i = 0; i < terrain.columns * terrain.columns; ++i) terrain.heights.push_back(Random::Range(-0.2F, 0.0F));
  });
}

void PhysicsCharacterMove(benchmark::State& state) {
  World world;
  AddRollingTerrain();
  auto& character = SceneObject::Create("Hero").AddComponent<CharacterController>();
  for ([[maybe_unused]] auto _ : state) {
    character.object().Rotate({0, 0.5F, 0});
    // The steady turn bends the path into a circle, so the character does not walk off the terrain
    // however many iterations run. The small downward part presses it to the ground.
    character.Move(character.object().forward() * 0.1F + Vector3::Down() * 0.01F);
  }
}
BENCHMARK(PhysicsCharacterMove);

void PhysicsGroundRay(benchmark::State& state) {
  World world;
  AddRollingTerrain();
  for ([[maybe_unused]] auto _ : state) {
    // Starts at 0.2, above the highest ground, at a new place each time. Picking that place is
    // part of the measured time.
    const Vector3 feet = (Random::InsideUnitSphere() * kArenaReach).WithY(0.2F);
    benchmark::DoNotOptimize(Physics::RayCastAll({feet, Vector3::Down()}, 10));
  }
}
BENCHMARK(PhysicsGroundRay);

}  // namespace
}  // namespace engine

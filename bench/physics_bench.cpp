#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <deque>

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

namespace engine {
namespace {

constexpr float kStep = 0.02F;
constexpr float kArenaReach = 30;
constexpr float kSphereRadius = 0.25F;

/// A fighter or a projectile that flies straight and turns back at the arena's edge.
struct Flier {
  bool isCapsule;
  Vector3 position;
  Vector3 velocity;

  void Advance() {
    if (std::abs(position.x) > kArenaReach) velocity.x = std::copysign(velocity.x, -position.x);
    if (std::abs(position.z) > kArenaReach) velocity.z = std::copysign(velocity.z, -position.z);
    position += velocity * kStep;
  }
};

std::vector<Flier> MakeCrowd() {
  RandomGenerator random(1);
  std::vector<Flier> crowd;
  for (int i = 0; i < 1200; ++i) {
    const bool isCapsule = i < 200;
    const Vector3 position{random.Range(-kArenaReach, kArenaReach), 1, random.Range(-kArenaReach, kArenaReach)};
    const Vector3 heading = Quaternion::FromEuler(0, random.Range(0.0F, 360.0F), 0) * Vector3::Forward();
    crowd.push_back({isCapsule, position, heading * (isCapsule ? 4.0F : 20.0F)});
  }
  return crowd;
}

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
      object.AddComponent<ContactCounter>().count = &reports_;
      PhysicsBody& body = *bodies_.emplace_back(&object.AddComponent<PhysicsBody>());
      body.isKinematic = flier.isCapsule;
      body.useGravity = false;
    }
  }

  void Step() {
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
  long contacts() const { return reports_ / 2; }

 private:
  long reports_ = 0;
  World world_;
  std::vector<Flier> crowd_ = MakeCrowd();
  std::vector<PhysicsBody*> bodies_;
};

btVector3 ToBullet(Vector3 v) { return {v.x, v.y, v.z}; }

class BareScene {
 public:
  BareScene() {
    world_.setGravity({0, 0, 0});
    dispatcher_.setDispatcherFlags(dispatcher_.getDispatcherFlags() | btCollisionDispatcher::CD_STATIC_STATIC_REPORTED);
    for (const Flier& flier : crowd_) {
      btCollisionShape* shape = flier.isCapsule ? static_cast<btCollisionShape*>(&capsule_) : &sphere_;
      btRigidBody& body = bodies_.emplace_back(flier.isCapsule ? 0 : 1, nullptr, shape);
      body.setCollisionFlags(flier.isCapsule ? btCollisionObject::CF_KINEMATIC_OBJECT
                                             : btCollisionObject::CF_NO_CONTACT_RESPONSE);
      body.setActivationState(DISABLE_DEACTIVATION);
      body.getWorldTransform().setOrigin(ToBullet(flier.position));
      world_.addRigidBody(&body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    }
  }

  void Step() {
    for (std::size_t i = 0; i < crowd_.size(); ++i) {
      crowd_[i].Advance();
      if (crowd_[i].isCapsule) {
        bodies_[i].getWorldTransform().setOrigin(ToBullet(crowd_[i].position));
      } else {
        bodies_[i].setLinearVelocity(ToBullet(crowd_[i].velocity));
      }
    }
    world_.stepSimulation(kStep, 0);
    for (int i = 0; i < dispatcher_.getNumManifolds(); ++i) {
      if (dispatcher_.getManifoldByIndexInternal(i)->getNumContacts() > 0) ++contacts_;
    }
  }
  long contacts() const { return contacts_; }

 private:
  long contacts_ = 0;
  std::vector<Flier> crowd_ = MakeCrowd();
  btCapsuleShape capsule_{0.5F, 1};
  btSphereShape sphere_{kSphereRadius};
  std::deque<btRigidBody> bodies_;
  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_{&configuration_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
};

template <class Scene>
double MicrosecondsOfStep(Scene& scene) {
  const auto start = std::chrono::steady_clock::now();
  scene.Step();
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

/// The two take turns, so that a busy machine slows both alike. "ratio" should stay below 1.5.
void PhysicsStepAgainstBareBullet(benchmark::State& state) {
  EngineScene ours;
  BareScene bare;
  double ourTime = 0;
  double bareTime = 0;
  for ([[maybe_unused]] auto _ : state) {
    ourTime += MicrosecondsOfStep(ours);
    bareTime += MicrosecondsOfStep(bare);
  }
  const auto perStep = [](double total) { return benchmark::Counter(total, benchmark::Counter::kAvgIterations); };
  state.counters = {{"engine_us", perStep(ourTime)},
                    {"bare_us", perStep(bareTime)},
                    {"engine_contacts", perStep(static_cast<double>(ours.contacts()))},
                    {"bare_contacts", perStep(static_cast<double>(bare.contacts()))},
                    {"ratio", ourTime / bareTime}};
}
BENCHMARK(PhysicsStepAgainstBareBullet)->Iterations(2000)->Unit(benchmark::kMicrosecond);

void AddRollingTerrain() {
  SceneObject::Create("Terrain").AddComponent<TerrainCollider>([](TerrainCollider& terrain) {
    terrain.columns = 101;
    for (int i = 0; i < terrain.columns * terrain.columns; ++i) terrain.heights.push_back(Random::Range(-0.2F, 0.0F));
  });
}

void PhysicsCharacterMove(benchmark::State& state) {
  World world;
  AddRollingTerrain();
  auto& character = SceneObject::Create("Hero").AddComponent<CharacterController>();
  for ([[maybe_unused]] auto _ : state) {
    character.object().Rotate({0, 0.5F, 0});
    character.Move(character.object().forward() * 0.1F + Vector3::Down() * 0.01F);
  }
}
BENCHMARK(PhysicsCharacterMove)->Unit(benchmark::kMicrosecond);

void PhysicsGroundRay(benchmark::State& state) {
  World world;
  AddRollingTerrain();
  for ([[maybe_unused]] auto _ : state) {
    const Vector3 feet = (Random::InsideUnitSphere() * kArenaReach).WithY(0.2F);
    benchmark::DoNotOptimize(Physics::RayCastAll({feet, Vector3::Down()}, 10));
  }
}
BENCHMARK(PhysicsGroundRay)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine

#include "engine/physics/simulation/contact_solver.h"

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <deque>

#include "engine/physics/geometry/bullet_bridge.h"
#include "engine/physics/simulation/body.h"
#include "engine/physics/simulation/pair.h"
#include "engine/scene/scene_object.h"

namespace engine::physics {
namespace {

constexpr float kFriction = 0.6F;

btContactSolverInfo SolverSettings(float seconds) {
  btContactSolverInfo settings;
  settings.m_timeStep = seconds;
  settings.m_solverMode |= SOLVER_USE_2_FRICTION_DIRECTIONS;
  // Overlaps are eased apart without adding speed: an object placed inside another is not flung away.
  settings.m_splitImpulsePenetrationThreshold = 0;
  settings.m_erp2 = 0.4F;
  settings.m_linearSlop = 0.001F;
  return settings;
}

/// A body as the solver sees it for one step. They are reused, so that a step allocates nothing.
struct SolverBody {
  btRigidBody rigid{1, nullptr, nullptr};
  Body* body = nullptr;
  btTransform start;

  void Load(Body& source) {
    body = &source;
    const Body::MassLayout layout = source.MeasureMass();
    start = btTransform(ToBullet(source.object().rotation()), ToBullet(layout.center));
    rigid.setCollisionFlags(0);
    rigid.setFlags(0);
    rigid.setWorldTransform(start);
    rigid.setMassProps(source.mass(), ToBullet(layout.inertia));
    rigid.updateInertiaTensor();
    rigid.setLinearFactor(ToBullet(source.positionFreedom()));
    rigid.setAngularFactor(ToBullet(source.rotationFreedom()));
    rigid.setLinearVelocity(ToBullet(source.velocity));
    rigid.setAngularVelocity(ToBullet(source.spin));
  }

  /// A part of a kinematic body that its transform has moved, as if it went at an even speed along its shift. Nothing
  /// that it meets moves it.
  void LoadShifted(const Proxy& source, int index, float seconds) {
    body = nullptr;
    start = btTransform(btQuaternion::getIdentity(), ToBullet(source.shape.bounds().center));
    rigid.setFlags(0);
    rigid.setWorldTransform(start);
    rigid.setMassProps(0, {0, 0, 0});
    rigid.updateInertiaTensor();
    rigid.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
    rigid.setWorldArrayIndex(index);  // which tells kinematic bodies apart
    rigid.setLinearFactor({1, 1, 1});
    rigid.setAngularFactor({0, 0, 0});
    rigid.setLinearVelocity(ToBullet(source.shift / seconds));
    rigid.setAngularVelocity({0, 0, 0});
  }

  void Store(float seconds) const {
    if (body == nullptr) return;
    const btTransform& end = rigid.getWorldTransform();
    const bool wasPushed = !(end == start);
    body->TakeSolution(FromBullet(rigid.getLinearVelocity()), FromBullet(rigid.getAngularVelocity()),
                       FromBullet(end.getOrigin() - start.getOrigin()),
                       wasPushed ? FromBullet(end.getRotation() * start.getRotation().inverse()) : Quaternion(),
                       seconds);
    body->solverIndex = -1;
  }
};

}  // namespace

struct ContactSolver::Workspace {
  btSequentialImpulseConstraintSolver solver;
  btRigidBody fixed{0, nullptr, nullptr};
  std::deque<SolverBody> bodies;
  std::vector<btCollisionObject*> usedBodies;
  std::deque<btPersistentManifold> manifolds;
  std::vector<btPersistentManifold*> usedManifolds;

  /// Whether the proxy moved in this step although its body is not one that the step moves.
  static bool IsShiftedKinematic(const Proxy& proxy) {
    return proxy.body != nullptr && !proxy.body->isDynamic() && !proxy.shift.IsZero();
  }

  btRigidBody& RigidBodyOf(const Proxy& proxy, float seconds) {
    Body* body = proxy.body;
    if (IsShiftedKinematic(proxy)) {
      const int index = static_cast<int>(usedBodies.size());
      if (bodies.size() == usedBodies.size()) bodies.emplace_back();
      bodies[index].LoadShifted(proxy, index, seconds);
      usedBodies.push_back(&bodies[index].rigid);
      return bodies[index].rigid;
    }
    if (body == nullptr || !body->isActive()) return fixed;
    if (body->solverIndex < 0) {
      body->solverIndex = static_cast<int>(usedBodies.size());
      if (bodies.size() == usedBodies.size()) bodies.emplace_back();
      bodies[body->solverIndex].Load(*body);
      usedBodies.push_back(&bodies[body->solverIndex].rigid);
    }
    return bodies[body->solverIndex].rigid;
  }

  void Add(const Pair& pair, float seconds) {
    if (manifolds.size() == usedManifolds.size()) manifolds.emplace_back();
    btPersistentManifold& manifold = manifolds[usedManifolds.size()];
    usedManifolds.push_back(&manifold);
    const btRigidBody& mover = RigidBodyOf(pair.mover(), seconds);
    const btRigidBody& other = RigidBodyOf(pair.other(), seconds);
    manifold = btPersistentManifold(&mover, &other, 0, kContactReach, BT_LARGE_FLOAT);

    // A shifted kinematic body has already gone the way that the solver sees it go in this step, so the gap is the one
    // from before its shift: else what it lifts would end a step's way above it.
    const auto shiftOf = [](const Proxy& proxy) { return IsShiftedKinematic(proxy) ? proxy.shift : Vector3(); };
    const Vector3 lead = shiftOf(pair.other()) - shiftOf(pair.mover());
    const Manifold::Points& points = pair.manifold()->current;
    for (std::size_t i = 0; i < points.count; ++i) {
      const Touch& touch = points.touches[i];
      const float gapBefore = touch.distance + Dot(lead, touch.normal);
      btManifoldPoint point({0, 0, 0}, {0, 0, 0}, ToBullet(touch.normal), gapBefore);
      point.m_positionWorldOnA = ToBullet(touch.point + touch.normal * touch.distance);
      point.m_positionWorldOnB = ToBullet(touch.point);
      point.m_combinedFriction = kFriction;
      point.m_appliedImpulse = points.impulses[i];
      manifold.addManifoldPoint(point, /*isPredictive=*/true);
    }
  }
};

ContactSolver::ContactSolver() : workspace_(std::make_unique<Workspace>()) {}

ContactSolver::~ContactSolver() = default;

void ContactSolver::Solve(const std::vector<Pair*>& pairs, float seconds) {
  if (pairs.empty()) return;
  Workspace& work = *workspace_;
  work.usedBodies.clear();
  work.usedManifolds.clear();
  for (const Pair* pair : pairs) work.Add(*pair, seconds);

  work.solver.solveGroup(work.usedBodies.data(), static_cast<int>(work.usedBodies.size()), work.usedManifolds.data(),
                         static_cast<int>(work.usedManifolds.size()), nullptr, 0, SolverSettings(seconds), nullptr,
                         nullptr);

  for (std::size_t i = 0; i < work.usedBodies.size(); ++i) work.bodies[i].Store(seconds);
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    Manifold::Points& points = pairs[i]->manifold()->current;
    for (std::size_t p = 0; p < points.count; ++p) {
      points.impulses[p] = work.manifolds[i].getContactPoint(static_cast<int>(p)).m_appliedImpulse;
    }
  }
}

}  // namespace engine::physics

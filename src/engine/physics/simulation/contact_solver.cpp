/*
 * Solves contacts with Bullet's impulse solver, without a Bullet world. Solve loads the pairs and
 * their active bodies into reused slots, runs the solver, then hands velocities and pushes to the
 * bodies and impulses to the manifolds. A body's `solverIndex` ties it to its slot while this
 * lasts; it must be negative beforehand, and Store makes it so again. Results are matched by
 * position: used body i lies in `bodies[i]`, and manifold i belongs to pair i.
 */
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
  // Each step aims to remove 0.4 of the overlap beyond the slop of 1 mm, so an overlap of 11 mm
  // shrinks by about 4 mm.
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
    // Bullet turns a body about its origin, so the origin is put at the centre of mass rather than
    // at the object's position.
    start = btTransform(ToBullet(source.object().rotation()), ToBullet(layout.center));
    // Clears the gyroscopic flag that a new btRigidBody starts with.
    rigid.setFlags(0);
    rigid.setWorldTransform(start);
    rigid.setMassProps(source.mass(), ToBullet(layout.inertia));
    // The world inertia depends on both the rotation and the mass properties, so it is updated
    // after both are set.
    rigid.updateInertiaTensor();
    rigid.setLinearFactor(ToBullet(source.positionFreedom()));
    rigid.setAngularFactor(ToBullet(source.rotationFreedom()));
    rigid.setLinearVelocity(ToBullet(source.velocity));
    rigid.setAngularVelocity(ToBullet(source.spin));
  }

  void Store(float seconds) const {
    const btTransform& end = rigid.getWorldTransform();
    // The solver moves the transform only to push bodies apart. Without a push the exact identity
    // is passed, since the rounding left by multiplying a rotation with its inverse would look
    // like a turn to Body::Move.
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
  // A deque keeps its elements in place as it grows, so the pointers in `usedBodies` stay valid.
  // The same goes for `manifolds`.
  std::deque<SolverBody> bodies;
  std::vector<btCollisionObject*> usedBodies;
  std::deque<btPersistentManifold> manifolds;
  std::vector<btPersistentManifold*> usedManifolds;

  btRigidBody& RigidBodyOf(const Proxy& proxy) {
    Body* body = proxy.body;
    // Bodies that are absent, kinematic or asleep share one body of zero mass, which no impulse
    // can move. It is not in `usedBodies`, so nothing is stored back from it.
    if (body == nullptr || !body->isActive()) return fixed;
    // A body in several pairs is loaded once, so all its contacts act on the same velocity.
    if (body->solverIndex < 0) {
      body->solverIndex = static_cast<int>(usedBodies.size());
      if (bodies.size() == usedBodies.size()) bodies.emplace_back();
      bodies[body->solverIndex].Load(*body);
      usedBodies.push_back(&bodies[body->solverIndex].rigid);
    }
    return bodies[body->solverIndex].rigid;
  }

  void Add(const Pair& pair) {
    if (manifolds.size() == usedManifolds.size()) manifolds.emplace_back();
    btPersistentManifold& manifold = manifolds[usedManifolds.size()];
    usedManifolds.push_back(&manifold);
    const btRigidBody& mover = RigidBodyOf(pair.mover());
    const btRigidBody& other = RigidBodyOf(pair.other());
    // The assignment also discards the points of an earlier step. The last argument keeps the
    // solver from skipping points for their distance.
    manifold = btPersistentManifold(&mover, &other, 0, kContactReach, BT_LARGE_FLOAT);

    const Manifold::Points& points = pair.manifold()->current;
    for (std::size_t i = 0; i < points.count; ++i) {
      const Touch& touch = points.touches[i];
      btManifoldPoint point({0, 0, 0}, {0, 0, 0}, ToBullet(touch.normal), touch.distance);
      // The touch point lies on the other's surface and the normal points towards the mover. At
      // distance -0.01 the mover's point is therefore 1 cm inside the other.
      point.m_positionWorldOnA = ToBullet(touch.point + touch.normal * touch.distance);
      point.m_positionWorldOnB = ToBullet(touch.point);
      point.m_combinedFriction = kFriction;
      // Starting from the last known impulses lets a resting stack settle in fewer iterations.
      point.m_appliedImpulse = points.impulses[i];
      // Solve reads the impulses back by index, which holds while there are no more than the four
      // points that a Bullet manifold keeps.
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
  for (const Pair* pair : pairs) work.Add(*pair);

  work.solver.solveGroup(work.usedBodies.data(), static_cast<int>(work.usedBodies.size()), work.usedManifolds.data(),
                         static_cast<int>(work.usedManifolds.size()), nullptr, 0, SolverSettings(seconds), nullptr,
                         nullptr);

  for (std::size_t i = 0; i < work.usedBodies.size(); ++i) work.bodies[i].Store(seconds);
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    Manifold::Points& points = pairs[i]->manifold()->current;
    for (std::size_t p = 0; p < points.count; ++p) {
      // Kept in the pair's manifold as the starting guess for a later solve.
      points.impulses[p] = work.manifolds[i].getContactPoint(static_cast<int>(p)).m_appliedImpulse;
    }
  }
}

}  // namespace engine::physics

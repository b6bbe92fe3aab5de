/*
 * Steps rigid bodies through small scenes and compares where they end with values from plain
 * mechanics at 50 physics steps a second. The tests go from forces and frozen axes to resting
 * contact, sleep and waking, then to bodies below parents, display between physics steps,
 * colliders that join and leave a body, and values that are not finite. Those about single forces
 * or velocities mostly run without gravity, and those about contact turn it on.
 */
#include <cmath>

#include "physics_test.h"

namespace engine {
namespace {

using BodyTest = PhysicsTest;

TEST_F(BodyTest, ForcesLastOneStepAndAreDividedByMass) {
  PhysicsBody& body = AddBody(AddSphere("Ball", {}));
  body.mass = 2;
  body.AddForce({100, 0, 0});
  // 100 / 2 gives 50 m/s², and one step of 0.02 s makes that 1 m/s. If the force lasted longer
  // than its step, the speed would go on growing.
  StepPhysics(50);
  EXPECT_THAT(body.velocity(), IsNear({1, 0, 0}));
  EXPECT_THAT(body.object().position(), IsNear({1, 0, 0}));

  // Drag times step is 4. Simply taking that share off would turn 1 m/s into -3, so the slowing
  // has to be worked out in a form that cannot reverse the motion.
  body.drag = 200;
  StepPhysics();
  EXPECT_GT(body.velocity().x, 0);
  EXPECT_LT(body.velocity().x, 0.25F);
}

TEST_F(BodyTest, ExplosionFadesWithDistanceAndLifts) {
  // The near spheres have their surface 5 m from the blast, half its radius, so half the force
  // acts: 50 for one step is 1 m/s, or 0.25 at mass 4. The far one's surface is at 10.5, beyond
  // the radius of 10.
  PhysicsBody& near = AddBody(AddSphere("Near", {5.5F, 0, 0}));
  PhysicsBody& lifted = AddBody(AddSphere("Lifted", {-5.5F, 0, 0}));
  PhysicsBody& far = AddBody(AddSphere("Far", {0, 0, 11}));
  PhysicsBody& heavy = AddBody(AddSphere("Heavy", {0, 0, -5.5F}));
  heavy.mass = 4;
  near.AddExplosionForce(100, {}, 10);
  // Lifting by 5.5 sets the point it is pushed from as far below as the sphere is to the side,
  // hence 45 degrees. The strength stays that of the true distance.
  lifted.AddExplosionForce(100, {}, 10, 5.5F);
  far.AddExplosionForce(100, {}, 10);
  heavy.AddExplosionForce(100, {}, 10);
  StepPhysics(2);

  EXPECT_THAT(near.velocity(), IsNear({1, 0, 0}));
  EXPECT_THAT(heavy.velocity(), IsNear({0, 0, -0.25F}));
  EXPECT_THAT(lifted.velocity(), IsNear(Vector3(-1, 1, 0).Normalized()));
  EXPECT_EQ(far.velocity(), Vector3());
}

TEST_F(BodyTest, KinematicAndFrozenBodiesHoldStill) {
  LoadObjects(R"([
    {"name": "Kinematic", "components": [{"type": "PhysicsBody", "isKinematic": true}]},
    {"name": "Frozen", "components": [{"type": "PhysicsBody", "freezePosition": {"y": true}, "freezeRotation": true}]},
    {"name": "Free", "components": [{"type": "PhysicsBody", "angularDrag": 0}]}])");
  // All three get the same push and turn. The kinematic one ignores them, the frozen one keeps
  // only its motion along x, and the free one falls and turns by 90 degrees in the second.
  for (const Handle<PhysicsBody>& body : Scene::FindComponents<PhysicsBody>()) {
    body->SetVelocity({1, 0, 0});
    body->SetAngularVelocity({0, 90, 0});
  }
  StepPhysics(50);

  EXPECT_EQ(Named("Kinematic").position(), Vector3());
  EXPECT_THAT(Named("Frozen").position(), IsNear({1, 0, 0}));
  EXPECT_THAT(Named("Frozen").forward(), IsNear({0, 0, 1}));
  EXPECT_THAT(ComponentOf<PhysicsBody>("Free").velocity(), IsNear({1, -9.81F, 0}));
  EXPECT_THAT(Named("Free").forward(), IsNear({1, 0, 0}));
}

TEST_F(BodyTest, EveryShapeComesToRestOnEveryGround) {
  const std::vector<std::function<void()>> grounds = {[] { AddFloor(); }, [] { AddTerrain(std::vector<float>(21, 0)); },
                                                      [] {
                                                        AddMeshBox("Floor", {0, -0.5F, 0}, {20, 1, 20});
                                                      }};
  for (const auto& addGround : grounds) {
    // Each ground gets a world of its own, or the shapes would land on the one before.
    Restart();
    addGround();
    auto& log = CreateAt("Log", {6, 3, 0.3F}).AddComponent<CapsuleCollider>();
    // Tilted by 80 degrees, the capsule falls over and ends on its side, where its centre is one
    // radius up.
    log.object().SetEulerAngles({0, 0, 80});
    // The ball falls 29.5 m and lands at about 24 m/s, which is 0.48 m a step and nearly its own
    // radius, so it also tests that a fast body does not pass through.
    const std::vector<Collider*> dropped = {&AddSphere("Ball", {-3, 30, 0.3F}), &AddBox("Crate", {0.2F, 3, 0.3F}),
                                            &AddMeshBox("Rock", {3, 3, 0.3F}), &log};
    for (const Collider* collider : dropped) AddBody(*collider).useGravity = true;
    StepPhysics(300);

    for (const Collider* collider : dropped) {
      EXPECT_NEAR(collider->object().position().y, 0.5F, 0.02F) << collider->name();
      EXPECT_TRUE(collider->body()->asleep()) << collider->name();
    }
  }
}

// A flat landing on triangles must push on the whole face, or the body spins up and a small one drops through.
TEST_F(BodyTest, ABoxOrHullLandsFlatOnTrianglesWithoutSpinning) {
  // The lambdas name their return type because without it they would return the collider by value,
  // and the reference asked for here could not refer to the one in the world.
  const std::vector<std::pair<std::string, std::function<Collider&(Vector3)>>> crates = {
      {"box",
       [](Vector3 at) -> Collider& {
         return AddBox("Crate", at, {0.2F, 0.2F, 0.2F});
       }},
      {"hull",
       [](Vector3 at) -> Collider& {
         return AddMeshBox("Crate", at, {0.2F, 0.2F, 0.2F});
       }},
  };
  const std::vector<std::pair<std::string, std::function<Collider&()>>> floors = {
      {"mesh",
       []() -> Collider& {
         return AddMeshBox("Floor", {0, -0.5F, 0}, {4, 1, 4});
       }},
      {"terrain",
       []() -> Collider& {
         return AddTerrain({0, 0});
       }},
  };
  for (const auto& [crateKind, addCrate] : crates) {
    for (const auto& [floorKind, addFloor] : floors) {
      // From 10 m the crate lands at about 14 m/s, or 0.28 m a step, which is more than its own
      // height of 0.2.
      for (const float height : {2.0F, 5.0F, 10.0F}) {
        const std::string label = fmt::format("{} on {} from {}", crateKind, floorKind, height);
        Collider& floor = addFloor();
        Collider& crate = addCrate({0, height, 0});
        PhysicsBody& body = AddBody(crate);
        body.useGravity = true;
        float spin = 0;
        float lowest = height;
        for (int step = 0; step < 250; ++step) {
          StepPhysics(1);
          // The extremes are taken at each step, because a crate that spun or sank for a moment
          // could still look right at the end.
          spin = std::max(spin, body.angularVelocity().Length());
          lowest = std::min(lowest, crate.object().position().y);
        }
        EXPECT_LT(spin, 10.0F) << label;  // degrees a second
        EXPECT_GT(lowest, 0.05F) << label;
        EXPECT_NEAR(crate.object().position().y, 0.1F, 0.01F) << label;
        // Both go before the next round, which lays its own floor in the same place.
        floor.object().Destroy();
        crate.object().Destroy();
        StepPhysics(1);
      }
    }
  }
}

TEST_F(BodyTest, SleepingStackFallsWhenItsSupportGoes) {
  AddFloor();
  BoxCollider& table = AddBox("Table", {0, 0.5F, 0});
  PhysicsBody& lower = AddBody(AddBox("Lower", {0, 1.5F, 0}));
  PhysicsBody& upper = AddBody(AddBox("Upper", {0.1F, 2.5F, 0}));
  lower.useGravity = upper.useGravity = true;
  StepPhysics(100);
  ASSERT_TRUE(lower.asleep() && upper.asleep());
  EXPECT_THAT(upper.object().position(), IsNear({0.1F, 2.5F, 0}, 0.02F));

  // The upper box touched only the lower one, so the waking has to pass up through the stack. Both
  // come down by the table's height of 1 m.
  table.object().Destroy();
  StepPhysics(100);
  EXPECT_THAT(upper.object().position(), IsNear({0.1F, 1.5F, 0}, 0.1F));
}

TEST_F(BodyTest, SleeperWakesForGravityATeleportAndAPush) {
  AddFloor();
  PhysicsBody& body = AddBody(AddBox("Crate", {0, 3, 0}));
  BoxCollider& pusher = AddBox("Pusher", {-1.2F, 0.5F, 0});
  // Ends by checking that the body sleeps, so that each change that follows has to wake it.
  const auto settle = [&] {
    StepPhysics(150);
    EXPECT_TRUE(body.asleep());
    return body.object().position();
  };
  // Without gravity it falls asleep in mid-air and keeps its height exactly.
  EXPECT_EQ(settle().y, 3);
  body.useGravity = true;
  EXPECT_NEAR(settle().y, 0.5F, 0.01F);
  body.object().MoveBy({0, 2, 0});
  EXPECT_NEAR(settle().y, 0.5F, 0.01F);
  // The pusher's face moves from -0.7 to -0.2, past the crate's side at -0.5, and so shoves it by
  // 0.3.
  pusher.object().MoveBy({0.5F, 0, 0});
  EXPECT_NEAR(settle().x, 0.3F, 0.02F);
}

TEST_F(BodyTest, SleeperWakesWhenItsAxesAreReleased) {
  AddFloor();
  PhysicsBody& body = AddBody(AddBox("Crate", {0, 3, 0}));
  body.useGravity = true;
  // Gravity pulls, but with its position frozen the body cannot move and goes to sleep in the air.
  // Releasing the axes alone must wake it.
  body.freezePosition = {true, true, true};
  StepPhysics(50);
  EXPECT_TRUE(body.asleep());
  body.freezePosition = {false, false, false};
  StepPhysics(100);
  EXPECT_NEAR(body.object().position().y, 0.5F, 0.01F);
}

TEST_F(BodyTest, HeavyBodiesRestOnTheGround) {
  struct Case {
    float mass;
    FrozenAxes freezePosition;
  };
  // The inverse of these masses is close to zero, and for the infinite one it is zero, which
  // leaves contacts little or nothing to divide by. The last case also freezes x and z, so that
  // only the upward push is free to act.
  for (const Case& heavy : {Case{1e8F, {}}, Case{1e9F, {}}, Case{kInfinity, {}}, Case{1e7F, {true, false, true}}}) {
    SCOPED_TRACE(heavy.mass);
    BoxCollider& floor = AddFloor();
    PhysicsBody& body = AddBody(AddBox("Weight", {0, 0.5F, 0}));
    body.useGravity = true;
    body.mass = heavy.mass;
    body.freezePosition = heavy.freezePosition;
    StepPhysics(100);
    EXPECT_NEAR(body.object().position().y, 0.5F, 0.05F);
    floor.object().Destroy();
    body.object().Destroy();
  }
}

TEST_F(BodyTest, TheGroundPushesUpWhatGetsFarBelowIt) {
  AddTerrain(std::vector<float>(21, 0));
  // The ball's top is at -1.7, so it starts wholly below the ground without touching its surface.
  SphereCollider& ball = AddSphere("Ball", {0, -2, 3}, 0.3F);
  AddBody(ball).useGravity = true;
  StepPhysics(200);
  EXPECT_NEAR(ball.object().position().y, 0.3F, 0.02F);
}

TEST_F(BodyTest, UprightCapsuleSlidesOverTerrainSeamsWithoutHopping) {
  AddTerrain(std::vector<float>(21, 0));
  auto& capsule = CreateAt("Fighter", {0.3F, 0, -8}).AddComponent<CapsuleCollider>();
  // Lifts the capsule so that the object's own position is at its feet, which makes 0 the height
  // to hold.
  capsule.SetOffset({0, 1, 0});
  PhysicsBody& body = AddBody(capsule);
  body.useGravity = true;
  body.freezeRotation = {true, true, true};
  for (int step = 0; step < 100; ++step) {
    // The forward speed is set afresh in each step, while the vertical part is handed back as it
    // was, so that gravity and contact still act on it. 100 steps at 7 m/s make 14 m, from z = -8
    // to about 6.
    body.SetVelocity({0, body.velocity().y, 7});
    StepPhysics();
    ASSERT_NEAR(body.object().position().y, 0, 0.003F);
  }
  EXPECT_GT(body.object().position().z, 5.5F);
  EXPECT_THAT(body.object().up(), IsNear(Vector3::Up()));
}

TEST_F(BodyTest, BodyBelowAParentFollowsItAndStillMovesItself) {
  PhysicsBody& parent = AddBody(AddSphere("Parent", {}));
  PhysicsBody& child = AddBody(AddSphere("Child", {0, 5, 0}));
  // The parent's scale must not stretch the child's own speed: its 1 m along z stays 1 m, with the
  // parent's 1 m along x added.
  parent.object().SetLocalScale({2, 2, 2});
  child.object().SetParent(parent.object());
  parent.SetVelocity({1, 0, 0});
  child.SetVelocity({0, 0, 1});
  StepPhysics(50);

  EXPECT_THAT(child.object().position(), IsNear({1, 5, 1}));
  // The ray shows that the collider has gone along with the object and not stayed where it was
  // attached.
  EXPECT_EQ(Physics::RayCast({{1, 9, 1}, Vector3::Down()}).value().object, &child.object());
}

TEST_F(BodyTest, InterpolationShowsEvenMotionAndKeepsWrittenTransforms) {
  for (const BodyInterpolation mode : {BodyInterpolation::Interpolate, BodyInterpolation::Extrapolate}) {
    Restart();
    PhysicsBody& body = AddBody(AddSphere("Ball", {}));
    body.interpolation = mode;
    body.SetVelocity({6, 0, 0});
    Step(2);
    // Interpolation shows the body one physics step late, as it needs the step after the shown
    // moment; extrapolation shows it at the present time.
    const float lag = mode == BodyInterpolation::Interpolate ? Time::physicsStep() : 0;
    for (int frame = 0; frame < 20; ++frame) {
      // A rotation written between frames must survive although the shown position is replaced in
      // each of them.
      body.object().SetEulerAngles({0, static_cast<float>(frame), 0});
      Step();
      ASSERT_NEAR(body.object().position().x, 6 * (Time::now() - lag), 1e-3F);
    }
    EXPECT_NEAR(body.object().eulerAngles().y, 19, 1e-2F);
    // A jump is taken as it is. Blending from the old place would show the body somewhere on the
    // way, far below 50.
    body.object().SetPosition({0, 50, 0});
    Step();
    EXPECT_THAT(body.object().position(), IsNear({0, 50, 0}, 0.25F));
  }
}

// However its parts came and went, a body turns about the middle of those it has, and lets go of them when it goes.
TEST_F(BodyTest, ABodyKeepsItsPartsAsTheyComeAndGo) {
  const auto addShip = [](const std::string& name, float x) {
    SceneObject& ship = CreateAt(name, {x, 0, 0});
    ship.AddComponent<PhysicsBody>([](PhysicsBody& body) {
      body.useGravity = false;
      body.angularDrag = 0;
    });
    std::vector<SphereCollider*> parts;
    for (const float z : {1.0F, 2.0F, 4.0F}) {
      parts.push_back(&AddSphere(name + std::to_string(parts.size()), {x, 0, z}));
      parts.back()->object().SetParent(ship);
    }
    return parts;
  };
  const std::vector<SphereCollider*> churned = addShip("Churned", 0);
  const std::vector<SphereCollider*> plain = addShip("Plain", 20);
  StepPhysics();
  // The first ship loses parts 1 and 0 and gets 0 back; the second loses just part 1. Both end
  // with parts 0 and 2, but by different routes, so they must turn alike about the same middle at
  // z = 2.5.
  for (const int part : {1, 0}) churned[part]->SetEnabled(false);
  churned[0]->SetEnabled(true);
  plain[1]->SetEnabled(false);
  StepPhysics();
  for (const SphereCollider* part : {churned[0], plain[0]}) part->body()->SetAngularVelocity({0, 90, 0});
  StepPhysics(25);
  for (const int part : {0, 2}) {
    // The ships were built 20 m apart, and the offset lays one over the other.
    EXPECT_THAT(churned[part]->object().position() + Vector3(20, 0, 0), IsNear(plain[part]->object().position()));
  }

  churned[0]->body()->SetEnabled(false);
  // Switched on when the body is already disabled, so this part stands on its own from the start,
  // while the others have to be let go.
  churned[1]->SetEnabled(true);
  StepPhysics();
  for (const SphereCollider* part : churned) {
    const Vector3 above = part->object().position() + Vector3(0, 5, 0);
    EXPECT_EQ(Physics::RayCast({above, Vector3::Down()}).value().object, &part->object());
  }
}

// Both while it has the body and after, it meets what stands still and what moves into it.
TEST_F(BodyTest, AColliderThatGainsAndLosesABodyStillMeetsEverything) {
  AddFloor();
  SphereCollider& ball = AddSphere("Ball", {0, 2, 0});
  BoxCollider& zone = AddBox("Zone", {10, 0.5F, 0});
  zone.SetTrigger(true);
  ContactRecorder& seen = Record(ball);
  // One step without a body, so that the ball is first known to the world as something that stands
  // still.
  StepPhysics();

  AddBody(ball).useGravity = true;
  StepPhysics(100);
  EXPECT_NEAR(ball.object().position().y, 0.5F, 0.02F);
  zone.object().SetPosition(ball.object().position());
  StepPhysics();
  EXPECT_THAT(seen.Take(), testing::Contains("trigger enter Zone"));

  ball.body()->SetEnabled(false);
  // The zone is moved away so that only the ball is left at this spot. The crate is dropped
  // exactly over the ball's middle and therefore balances on it.
  zone.object().SetPosition({10, 0.5F, 0});
  PhysicsBody& crate = AddBody(AddBox("Crate", {0, 2, 0}));
  crate.useGravity = true;
  StepPhysics(100);
  EXPECT_NEAR(crate.object().position().y, 1.5F, 0.05F) << "rests on the ball";
  EXPECT_THAT(Physics::OverlapSphere({0, 0.5F, 0}, 0.1F), testing::ElementsAre(&ball));
}

// Until the next frame's input it stands a part of a step ahead; one that goes meanwhile stays there.
TEST_F(BodyTest, ABodyThatGoesWhileShownIsNotRestored) {
  PhysicsBody& off = AddBody(AddSphere("Off", {}));
  PhysicsBody& gone = AddBody(AddSphere("Gone", {0, 0, 5}));
  PhysicsBody& kept = AddBody(AddSphere("Kept", {0, 0, -5}));
  for (PhysicsBody* body : {&off, &gone, &kept}) {
    body->interpolation = BodyInterpolation::Extrapolate;
    body->SetVelocity({6, 0, 0});
  }
  Step(2);
  // Taking off the time not yet simulated gives the place at the last physics step, and the shown
  // place must lie ahead of it for the test to mean anything.
  const float simulated = static_cast<float>(6 * (Time::now() - Time::clock().unsimulatedTime));
  const Vector3 shown = off.object().position();
  ASSERT_GT(shown.x, simulated + 0.01F);
  // Both leave in the shown state, one disabled and one destroyed, while the third goes on.
  // Putting bodies back before the next step must pass over the two and still reach the third.
  off.SetEnabled(false);
  gone.Destroy();
  Step(3);
  EXPECT_EQ(off.object().position(), shown);
  EXPECT_NEAR(kept.object().position().x, 6 * Time::now(), 1e-3F);
}

TEST_F(BodyTest, ValuesThatAreNotFiniteAreKeptOut) {
  AddFloor();
  SphereCollider& ball = AddSphere("Ball", {0, 0.5F, 0});
  PhysicsBody& body = AddBody(ball);
  body.useGravity = true;
  body.SetVelocity({NAN, 0, 0});
  body.SetAngularVelocity({0, kInfinity, 0});
  body.AddForce({0, 0, NAN});
  body.AddExplosionForce(NAN, {}, 1);
  body.mass = body.drag = NAN;
  // This box and the endless sphere lie over the ball, so if either took part in the physics it
  // would push the ball off its place.
  BoxCollider& broken = AddBox("Broken", {0, 0.5F, 0}, {1, NAN, 1});
  AddSphere("Endless", {}, kInfinity);
  StepPhysics(10);

  EXPECT_THAT(body.object().position(), IsNear({0, 0.5F, 0}, 0.01F));
  // Ten steps have run with the broken shapes still there, so the count also shows that a lasting
  // problem is not reported anew in each step.
  EXPECT_EQ(TakeProblems().size(), 6U);

  body.mass = 0;
  // Each part fits into a float, but the length of the two together, 4.2e38, does not, and the
  // mass is zero as well.
  body.AddForce({3e38F, 3e38F, 0});
  // Once its size is valid again the box takes part like any other, without being made anew.
  broken.SetSize({1, 1, 1});
  StepPhysics(10);
  EXPECT_TRUE(IsFinite(body.velocity()));
  EXPECT_THAT(Physics::OverlapSphere({0, 0.5F, 0}, 0.1F), testing::Contains(&broken));
}

}  // namespace
}  // namespace engine

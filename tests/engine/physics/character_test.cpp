/*
 * Tests how a CharacterController moves over floors, stairs, slopes and terrain and against walls
 * and other characters. A test builds its scene, calls Spawn to place the hero, then drives it
 * with Walk or single Move calls and checks where its feet end up. Walk turns the grounded state
 * left by one move into the fall speed of the next, so the order of frames matters. Several
 * expected positions include a gap of about 0.03 m that the controller keeps from what it touches.
 */
#include <cmath>

#include "engine/assets/mesh.h"
#include "engine/assets/resources.h"
#include "engine/navigation/navigation_agent.h"
#include "physics_test.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class CharacterTest : public PhysicsTest {
 public:
  void Spawn(Vector3 feet = {}) { hero_ = CreateAt("Hero", feet).AddComponent<CharacterController>(); }
  CharacterController& hero() const { return *hero_; }
  Vector3 feet() const { return hero_->object().position(); }

  /// As the game moves it: with gravity only while it is in the air. `check` runs after every frame.
  void Walk(Vector3 velocity, float seconds, const std::function<void()>& check = {}, float frameTime = 1.0F / 60) {
    // Rounding keeps a quotient just below a whole number from losing a frame: 1 s at 1/3 s per
    // frame gives 3 frames.
    for (int frame = 0; frame < RoundToInt(seconds / frameTime); ++frame) {
      // On the ground the motion has no downward part at all, so the controller itself has to hold
      // on to stairs and slopes on the way down.
      fallSpeed_ = hero().grounded() ? 0 : fallSpeed_ + 9.81F * frameTime;
      hero().Move((velocity + Vector3::Down() * fallSpeed_) * frameTime);
      if (check) check();
    }
  }

  /// Rises towards +z from the origin.
  static void AddRamp(float degrees) {
    BoxCollider& ramp = AddBox("Ramp", {}, {10, 1, 40});
    // Puts the top face through the origin, about which the box turns, so the surface at z is z *
    // tan(degrees) high.
    ramp.SetOffset({0, -0.5F, 0});
    ramp.object().SetEulerAngles({-degrees, 0, 0});
  }

  void ExpectOnTheGround() const {
    EXPECT_TRUE(hero().grounded());
    // The ray starts 0.2 m above the feet, so the accepted 0.2 to 0.3 m mean a gap of 0 to 0.1 m.
    const auto below = Physics::RayCast({feet() + Vector3::Up() * 0.2F, Vector3::Down()});
    EXPECT_NEAR(below.value_or(RayHit()).distance, 0.25F, 0.05F) << "at z " << feet().z;
  }

 private:
  Handle<CharacterController> hero_;
  float fallSpeed_ = 0;
};

TEST_F(CharacterTest, LandsRestsAndReportsItsGroundLastInEveryMove) {
  AddFloor();
  AddBox("Wall", {0, 1, 1.5F}, {4, 2, 1});
  Spawn({0, 3, 0});
  Walk({}, 1.5F);
  ExpectOnTheGround();

  ContactRecorder& recorder = Record(hero());
  const Vector3 rest = feet();
  // Even an empty move has to report the floor, and it must leave the position exactly as it was.
  hero().Move({});
  StepPhysics();
  EXPECT_EQ(feet(), rest);
  EXPECT_THAT(recorder.Take(), ElementsAre("hit Floor"));
  hero().Move({0, 0, 1});
  EXPECT_THAT(recorder.Take(), ElementsAre("hit Wall", "hit Floor"));
}

TEST_F(CharacterTest, WalksUpALowStepButNotAHighOneAtAnyPace) {
  for (const float frameTime : {1.0F / 10, 1.0F / 60, 1.0F / 240}) {
    for (const float speed : {0.8F, 7.0F}) {
      for (const float radius : {0.25F, 0.5F}) {
        SCOPED_TRACE(fmt::format("frame {}, speed {}, radius {}", frameTime, speed, radius));
        Restart();
        AddFloor();
        // Low is 0.3 m high from z 1 on. High begins at z 3 with its top at 0.75 m, 0.45 m above
        // Low, so the hero must stop its radius short of it.
        AddBox("Low", {0, 0.15F, 6}, {4, 0.3F, 10});
        AddMeshBox("High", {0, 0.5F, 8}, {4, 0.5F, 10});
        Spawn();
        hero().SetRadius(radius);
        // About 5 m of travel, enough to reach High in each case, in moves from 3 mm (0.8 / 240)
        // up to 0.7 m (7 / 10).
        Walk({0, 0, speed}, 5 / speed, {}, frameTime);

        EXPECT_NEAR(feet().z, 3 - radius, 0.05F);
        EXPECT_NEAR(feet().y, 0.35F, 0.05F);
      }
    }
  }
}

TEST_F(CharacterTest, KeepsItsPaceAndItsFootingUpAndDownStairs) {
  AddFloor();
  for (int step = 1; step <= 8; ++step) {
    const auto number = static_cast<float>(step);
    // Step n has its top at 0.2 * n and its front at z 1 + 0.3 * n; the eighth is 1.6 m high from
    // z 3.4 on.
    AddBox("Stair", {0, 0.1F * number, 6 + 0.3F * number}, {4, 0.2F * number, 10});
  }
  Spawn();
  const auto grounded = [this] { EXPECT_TRUE(hero().grounded()) << feet().z; };
  Walk({0, 0, 5}, 1, grounded);
  EXPECT_THAT(feet(), IsNear({0, 1.63F, 5}, 0.05F));
  Walk({0, 0, -5}, 1, grounded);
  EXPECT_THAT(feet(), IsNear({0, 0.03F, 0}, 0.05F));
}

TEST_F(CharacterTest, SlidesAlongAWallOfManyPiecesAndStandsStillInACorner) {
  AddTerrain(std::vector<float>(21, 0));
  for (const float z : {0.0F, 2.0F, 4.0F, 6.0F}) {
    // Box and mesh pieces alternate to form one face at x 1 from z -0.5 to 7.5, whose seams must
    // not catch the hero.
    AddBox("Wall", {1.5F, 1, z}, {1, 3, 1});
    AddMeshBox("Wall", {1.5F, 1, z + 1}, {1, 3, 1});
  }
  AddBox("Corner", {0, 1, 8}, {9, 3, 0.2F}).object().SetEulerAngles({0, 20, 0});
  Spawn();
  Walk({3, 0, 3}, 2);
  // x is the face at 1 less the radius 0.5 and the gap 0.03; z is the full 3 m/s for 2 s, so the
  // wall costs no pace along it.
  EXPECT_THAT(feet(), IsNear({0.47F, 0.03F, 6}, 0.02F));

  Walk({3, 0, 3}, 1);
  const Vector3 corner = feet();
  Walk({3, 0, 3}, 1, [&] { EXPECT_THAT(feet(), IsNear(corner, 1e-3F)); });
}

TEST_F(CharacterTest, NeverPassesThroughAThinWall) {
  AddFloor();
  AddBox("Pane", {0, 2, 3}, {50, 4, 0.01F});
  auto& sheet = CreateAt("Sheet", {0, 2, -3}).AddComponent<MeshCollider>();
  sheet.SetMesh(Resources::Load<Mesh>("Primitives/Quad"));
  sheet.object().SetLocalScale({50, 4, 1});
  Spawn();
  // Each run starts where the last one ended. At 300 m/s and 1/3 s per frame a single move asks
  // for 100 m.
  for (const float speed : {7.0F, -7.0F, 300.0F, -300.0F}) {
    for (const float frameTime : {1.0F / 60, 1.0F / 3}) {
      Walk({0.5F, 0, speed}, 1, {}, frameTime);
      EXPECT_NEAR(feet().z, std::copysign(2.47F, speed), 0.01F);
    }
  }

  SceneObject& bully = CreateAt("Bully", feet() + Vector3(0, 1, 1.1F));
  bully.AddComponent<CapsuleCollider>();
  // Over 18 frames the bully advances 0.9 m, first closing the 0.1 m between the capsules, then
  // pressing the hero against the sheet.
  Walk({}, 0.3F, [&] { bully.MoveBy({0, 0, -0.05F}); });
  EXPECT_GT(feet().z, -2.5F);
}

TEST_F(CharacterTest, ClimbsAndDescendsASlopeWithItsFeetOnTheGround) {
  AddFloor();
  AddRamp(40);
  Spawn({0, 0, -2});
  Walk({0, 0, 7}, 1, [this] { ExpectOnTheGround(); });
  EXPECT_NEAR(feet().z, 5, 0.02F);

  const Vector3 rest = feet();
  for (int frame = 0; frame < 60; ++frame) hero().Move({0, -0.2F, 0});
  EXPECT_THAT(feet(), IsNear(rest));
  Walk({0, 0, -7}, 1, [this] { ExpectOnTheGround(); });
}

TEST_F(CharacterTest, SlidesOffASlopeThatIsTooSteepAndCannotClimbIt) {
  AddFloor();
  AddRamp(55);
  // The slope is 2 * tan(55), about 2.9 m, high here, so the hero lands on it and has to slide
  // down to the floor.
  Spawn({0, 5, 2});
  Walk({}, 2);
  ExpectOnTheGround();
  Walk({0, 0, 5}, 1, [this] { EXPECT_LT(feet().y, 0.1F); });
}

TEST_F(CharacterTest, JumpsAgainstACeilingAndFallsFromALedge) {
  AddFloor();
  AddBox("Ledge", {0, 1, 0}, {2, 2, 2});
  AddBox("Ceiling", {0, 5, 0});
  Spawn({0, 2, 0});
  hero().Move({0, 3, 0});
  EXPECT_FALSE(hero().grounded());
  EXPECT_NEAR(feet().y, 2.47F, 0.01F);

  Walk({}, 0.5F);
  float before = feet().y;
  // The exchange yields the previous height and stores the new one. A free fall of 2 m ends at
  // about 6.3 m/s, or 0.10 m per frame, so a snap down to the floor would exceed the limit.
  Walk({0, 0, 2}, 2, [&] { EXPECT_LT(std::exchange(before, feet().y) - feet().y, 0.15F); });
  ExpectOnTheGround();
  EXPECT_LT(feet().y, 0.1F);
}

TEST_F(CharacterTest, SlidesOffAnotherCharactersHeadButStandsOnAnythingElse) {
  struct Case {
    std::string_view below;
    bool carries;
    // With 0 the hero comes down exactly on the top, where the shape favours no side to slide to.
    float off = 0.05F;  // from straight above its middle
  };
  for (const Case& test : {Case{"character", false}, Case{"character", false, 0}, Case{"walker", false},
                           Case{"walker", false, 0}, Case{"box", true}, Case{"pillar", true}}) {
    SCOPED_TRACE(std::string(test.below) + (test.off == 0 ? ", straight above" : ""));
    Restart();
    AddFloor();
    // All are 1 m wide and 2 m tall; a character controller stands on its origin, the others are centred on it.
    SceneObject& below = CreateAt("Below", {0, test.below == "character" ? 0.0F : 1.0F, 0});
    if (test.below == "character") {
      below.AddComponent<CharacterController>();
    } else if (test.below == "box") {
      below.AddComponent<BoxCollider>().SetSize({1, 2, 1});
    } else {
      below.AddComponent<CapsuleCollider>();
      if (test.below == "walker") below.AddComponent<NavigationAgent>();
    }
    Spawn({test.off, 2.5F, 0});
    Walk({}, 3);

    EXPECT_TRUE(hero().grounded());
    EXPECT_NEAR(feet().y, test.carries ? 2.03F : 0.03F, 0.05F);
  }
}

TEST_F(CharacterTest, AHeadThatMeetsTheFeetOfAnotherCharacterAboveOnlyBumps) {
  AddFloor();
  CreateAt("Above", {0, 2.2F, 0}).AddComponent<CharacterController>();
  Spawn({0, 0.03F, 0});
  hero().Move({0, 1, 0});
  EXPECT_NEAR(feet().x, 0, 0.05F);
  EXPECT_NEAR(feet().z, 0, 0.05F);
}

TEST_F(CharacterTest, WalksAgainstTheHeadOfAnotherCharacterAsAgainstAWall) {
  AddFloor();
  // The top is at 1.8 m, only 0.2 m below Other's head, which is less than the 0.3 m step climbed
  // in an earlier test.
  AddBox("Ledge", {0, 0.9F, -1}, {4, 1.8F, 2});
  CreateAt("Other", {0, 0, 0.6F}).AddComponent<CharacterController>();
  Spawn({0, 1.8F, -0.5F});
  Walk({0, 0, 2}, 2);
  EXPECT_TRUE(hero().grounded());
  EXPECT_THAT(feet(), IsNear({0, 1.83F, 0}, 0.05F)) << "at the edge of the ledge, not over the head";
}

TEST_F(CharacterTest, ComesOutOfAHillThatItWasTeleportedInto) {
  AddTerrain({0, 6, 0});
  Spawn({0, 0, -3});
  hero().Move({});
  ExpectOnTheGround();
}

TEST_F(CharacterTest, PassesTriggersItsOwnPartsAndIgnoredColliders) {
  AddBox("Zone", {0, 1, 5}).SetTrigger(true);
  Spawn();
  AddBox("Shield", {0, 1, 0.6F}).object().SetParent(hero().object());
  hero().object().AddComponent<BoxCollider>().SetOffset({0, 1, 0.6F});
  Physics::IgnoreContacts(hero(), AddBox("Ghost", {0, 1, 3}));
  ContactRecorder& recorder = Record(hero());
  // With this off the step reports nothing although the hero stands in Zone; once it is on, the
  // same overlap counts as an enter.
  hero().detectCollisions = false;
  hero().Move({0, 0, 5});
  StepPhysics();
  EXPECT_THAT(feet(), IsNear({0, 0, 5}));
  EXPECT_THAT(recorder.Take(), IsEmpty());

  hero().detectCollisions = true;
  StepPhysics();
  EXPECT_THAT(recorder.Take(), ElementsAre("trigger enter Zone"));
}

TEST_F(CharacterTest, DoesNotMoveWhileOffOrByWhatIsNotFinite) {
  Spawn();
  hero().Move({NAN, 0, 0});
  EXPECT_EQ(TakeProblems().size(), 1U);
  hero().SetEnabled(false);
  hero().Move({1, 0, 0});
  // Covers both moves, since a NaN taken over by the first would still be there and compare
  // unequal.
  EXPECT_EQ(feet(), Vector3());
}

TEST_F(CharacterTest, RoamsRoughGroundWithoutEndingInsideAnything) {
  AddTerrain({0, 1, 0.2F, 1.5F, 0, 0.5F, 0});
  RandomGenerator& random = world().random();
  const auto anywhere = [&](float reach) {
    return Vector3(random.Range(-reach, reach), 0, random.Range(-reach, reach));
  };
  for (int i = 0; i < 40; ++i) {
    const Vector3 size = Abs(anywhere(2)) + Vector3(0.05F, 2, 0.05F);
    const Vector3 place = anywhere(9).WithY(0.5F);
    Collider& rock = i % 2 == 0 ? static_cast<Collider&>(AddBox("Rock", place, size)) : AddMeshBox("Rock", place, size);
    rock.object().SetEulerAngles(anywhere(50).WithY(random.Range(0.0F, 360.0F)));
  }
  Spawn({0, 5, 0});
  const QueryFilter others(LayerMask::All(), false, [this](const Collider& collider) { return &collider != &hero(); });
  for (int leg = 0; leg < 150 && !HasFailure(); ++leg) {
    const Vector3 velocity = (anywhere(7) - feet().WithY(0)).Normalized() * 7;
    Vector3 before = feet();
    Walk(velocity, 0.4F, [&] {
      // A frame covers 7 / 60, about 0.12 m. The margin leaves room for being pushed out of a
      // rock, but not for a leap.
      EXPECT_LT(Distance(feet().WithY(0), std::exchange(before, feet()).WithY(0)), 0.4F);
      // Three spheres along the upright axis, at both ends and the middle, stand for the hero's
      // capsule of 2 m.
      for (const float along : {-0.5F, 0.0F, 0.5F}) {
        EXPECT_THAT(Physics::OverlapSphere(hero().bounds().center + Vector3::Up() * along, 0.5F, others), IsEmpty());
      }
    });
  }
}

}  // namespace
}  // namespace engine

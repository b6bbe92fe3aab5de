/*
 * Drives the navigation mesh and its agents through small levels written as JSON text. A level
 * loads, its surface is baked into a mesh, agents are put on it and given goals, and the world is
 * stepped until they rest or a time runs out; the checks then read positions, remaining distances
 * and velocities. The first group of tests looks at ways, sampling and single agents. A second
 * fixture builds on the first and keeps a list of the agents it sent, so that one predicate can
 * tell when they have arrived and how close any two came.
 */
#include "engine/navigation/navigation.h"

#include <fmt/format.h>

#include "engine/navigation/navigation_agent.h"
#include "engine/navigation/navigation_surface.h"
#include "engine/physics/physics.h"
#include "engine/physics/terrain_collider.h"
#include "engine/scene/component_type.h"
#include "support/world_test.h"

namespace engine {
namespace {

using testing::Optional;

// Across the way from (0, 0, -5) to (0, 0, 5).
constexpr std::string_view kWall =
    R"({"name": "Wall", "position": [0, 1.5, 0], "components": [{"type": "BoxCollider", "size": [12, 3, 0.2]}]})";

class NavigationTest : public WorldTest {
 protected:
  /// A floor of 60 by 60 metres at height 0, with these objects below its surface.
  static void LoadLevel(std::string_view children = "") {
    // The floor box is 1 m thick and offset by -0.5, which puts its top at height 0. The children
    // are pasted into a JSON array as they stand, so several need commas between them and none
    // after the last.
    LoadObjects(R"([{"name": "Level", "components": [{"type": "NavigationSurface"},
                     {"type": "BoxCollider", "size": [60, 1, 60], "offset": [0, -0.5, 0]}], "children": [)" +
                std::string(children) + "]}]");
  }
  static NavigationAgent& AgentAt(Vector3 position) {
    return CreateAt("Agent", position).AddComponent<NavigationAgent>();
  }
  static Vector3 Feet(const NavigationAgent& agent) { return agent.object().position(); }
  // A fresh agent, or one that has just got a goal while at rest, still has zero velocity. The
  // first step sets it going; without it the wait would end at once.
  bool RunUntilAtRest(const NavigationAgent& agent) {
    Step();
    return RunUntil([&] { return agent.velocity() == Vector3(); }, 20);
  }
};

TEST_F(NavigationTest, AnAgentWalksRoundAWallAndStopsAtTheGoal) {
  LoadLevel(kWall);
  NavigationAgent& agent = AgentAt({0, 0, -5});
  EXPECT_EQ(agent.remainingDistance(), 0);
  ASSERT_TRUE(agent.SetDestination({0, 0, 5}));
  // The wall ends at x = 6 on either side. Two legs of about 6.5 by 5 m make 16.4 m, and the
  // clearance round the corner adds some more, while the straight line through the wall would be
  // 10 m and fall outside the tolerance.
  EXPECT_NEAR(agent.remainingDistance(), 17.5, 1.2) << "the way round is known at once";

  ASSERT_TRUE(RunUntil([&] { return Feet(agent).z > 0; }));
  // Both ends of the wall are equally far, so either side will do. At z = 0 it passes the wall's
  // end, and 6.3 rather than 6 shows that it keeps its body clear of the corner.
  EXPECT_GT(std::abs(Feet(agent).x), 6.3);
  ASSERT_TRUE(RunUntilAtRest(agent));
  EXPECT_THAT(Feet(agent), IsNear({0, 0, 5}, 0.05F));
  // The last leg runs from about (6.5, 0, 0.5) to (0, 0, 5), which is 6.5 sideways for 4.5 ahead,
  // or some 55 degrees off +z.
  EXPECT_LT(Angle(agent.object().forward(), Vector3(0, 0, 1)), 70);
  EXPECT_GT(Angle(agent.object().forward(), Vector3(0, 0, 1)), 40) << "it faces the way it came in";
  EXPECT_FALSE(agent.hasPath());
  EXPECT_EQ(agent.remainingDistance(), 0);
}

TEST_F(NavigationTest, AWayListsItsTurnsAndItsEnd) {
  LoadLevel(kWall);
  // Nothing lies between these two points, so the list holds the end alone; the start is not part
  // of a way.
  EXPECT_THAT(Navigation::FindWay({0, 0, -5}, {3, 0, -9}), testing::ElementsAre(IsNear({3, 0, -9})));
  // The floor ends at z = 30. A bare search gives no way to a goal this far outside, whereas an
  // agent sent off the mesh goes to the nearest point of it.
  EXPECT_THAT(Navigation::FindWay({0, 0, -5}, {0, 0, 90}), testing::IsEmpty());

  const std::vector<Vector3> round = Navigation::FindWay({3, 0, -5}, {3, 0, 5});
  ASSERT_GE(round.size(), 2);
  // From x = 3 the end at x = 6 is the nearer one, so here the side is certain and the first turn
  // can be checked.
  EXPECT_THAT(round.front(), IsNear({6.5F, 0, -0.5F}, 1));
  EXPECT_THAT(round.back(), IsNear({3, 0, 5}));
}

// The stopping distance is measured along the way, not through the wall. The goal is 13 m off in a
// straight line from the start, but nearly 19 m by way of the wall's end, so with 13 the agent
// still has almost 6 m to walk. At 5 frames a second and a speed of 7 one frame covers 1.4 m, yet
// it must come to rest within the last 0.1 m before the limit.
TEST_F(NavigationTest, ItRestsJustInsideItsStoppingDistanceAtAnyFrameRate) {
  LoadLevel(kWall);
  for (const double frame : {1.0 / 240, 1.0 / 60, 1.0 / 5}) {
    for (const float stoppingDistance : {2.0F, 13.0F}) {
      NavigationAgent& agent = AgentAt({0, 0, -8});
      agent.speed = 7;
      agent.stoppingDistance = stoppingDistance;
      agent.SetDestination({0, 0, 5});
      for (double time = 0; time < 5; time += frame) world().RunFrame(frame);
      EXPECT_EQ(agent.velocity(), Vector3());
      // Resting at a stopping distance keeps the path, unlike reaching the goal itself, which ends
      // it.
      EXPECT_TRUE(agent.hasPath());
      EXPECT_LE(agent.remainingDistance(), stoppingDistance);
      EXPECT_GT(agent.remainingDistance(), stoppingDistance - 0.1F);
      agent.object().Destroy();
    }
  }
}

TEST_F(NavigationTest, StoppingANegativeSpeedAndClearingThePathAllHaltIt) {
  LoadLevel();
  // Three separate ways to halt, each tried on a new agent that is already at full speed.
  const std::function<void(NavigationAgent&)> halts[] = {[](NavigationAgent& agent) { agent.SetStopped(true); },
                                                         [](NavigationAgent& agent) { agent.speed = -3; },
                                                         [](NavigationAgent& agent) { agent.ClearPath(); }};
  for (const auto& halt : halts) {
    NavigationAgent& agent = AgentAt({});
    agent.SetDestination({20, 0, 0});
    RunFor(1);
    EXPECT_THAT(agent.velocity(), IsNear({4, 0, 0}));
    halt(agent);
    RunFor(1);
    EXPECT_EQ(agent.velocity(), Vector3());
    // One second at 4 m/s makes 4 m: what is lost in speeding up is about made good while it
    // brakes.
    EXPECT_NEAR(Feet(agent).x, 4, 0.2);

    // This undoes the first two halts but not the third. The single check below then covers both
    // outcomes: an agent that still has its path walks on, and one whose path was cleared stays.
    agent.speed = 4;
    agent.SetStopped(false);
    Step();
    EXPECT_EQ(agent.velocity().x > 0, agent.hasPath());
    agent.object().Destroy();
  }
}

// The step's top is at 0.25. The ramp rises 25 degrees towards +z about the origin, so at z = 10
// its top is at 10 * tan(25) plus the tilted half thickness, 4.66 + 0.11, or about 4.8.
TEST_F(NavigationTest, ItStaysJustAboveTheCollidersOverAStepAndUpARamp) {
  LoadLevel(R"({"position": [0, 0, -4], "components": [{"type": "BoxCollider", "size": [60, 0.5, 2]}]},
               {"position": [0, 0, 0], "rotation": [-25, 0, 0],
                "components": [{"type": "BoxCollider", "size": [8, 0.2, 30]}]})");
  NavigationAgent& agent = AgentAt({0.3F, 0.8F, -8});
  agent.SetDestination({0.3F, 4.8F, 10});
  ASSERT_TRUE(RunUntil([&] {
    // The ray starts 1 m above the feet so that it begins outside the collider even if they have
    // sunk in; taking that metre off leaves the clearance, which is negative for sunken feet. The
    // check sits in the predicate to cover the whole walk and not just its end.
    const float clearance = Physics::RayCast({Feet(agent) + Vector3::Up(), Vector3::Down()})->distance - 1;
    EXPECT_TRUE(clearance >= 0 && clearance < 0.1F) << clearance << " at z = " << Feet(agent).z;
    return !agent.hasPath();
  }));
  EXPECT_NEAR(Feet(agent).y, 4.8, 0.2);
}

TEST_F(NavigationTest, ItCrossesAHillOfTerrain) {
  // Nine heights in three columns put the posts 20 m apart, with the middle one 9 m high. Straight
  // up a side that is a slope of about 24 degrees.
  LoadObjects(R"([{"components": [{"type": "NavigationSurface"}, {"type": "TerrainCollider", "size": [40, 40],
                   "columns": 3, "heights": [0, 0, 0, 0, 9, 0, 0, 0, 0]}]}])");
  const Bounds terrain = Physics::activeTerrain()->bounds();
  // The mesh ends a little inside the terrain's edge, so the very corner is no place to stand; the
  // nearest point on the mesh is taken instead.
  NavigationAgent& agent = AgentAt(Navigation::NearestPoint(terrain.min(), 5).value());
  agent.SetDestination(terrain.center.WithY(9));
  ASSERT_TRUE(RunUntilAtRest(agent));
  EXPECT_THAT(Feet(agent), IsNear(terrain.center.WithY(9), 0.3F));
}

TEST_F(NavigationTest, DirectMovesAreAdoptedAndHeldToTheMesh) {
  LoadLevel(kWall);
  NavigationAgent& agent = AgentAt({0, 0, -3});
  for (int i = 0; i < 60; ++i) {
    // Sixty such moves add up to (1.2, 6, 12). The wall stops the way along z at about -0.7 and
    // the mesh holds the height at 0, so only the 1.2 m along x are left.
    agent.object().MoveBy({0.02F, 0.1F, 0.2F});
    Step();
  }
  EXPECT_THAT(Feet(agent), IsNear({1.2F, 0, -0.7F}, 0.4F)) << "it has slid along the wall";

  agent.SetDestination({0, 0, 20});
  // A large change of position is taken as a leap and not slid along the wall. The remaining
  // distance is read with no step between, so it has to follow the new position at once: from z =
  // 10 to z = 20.
  agent.object().SetPosition({0, 0, 10});
  EXPECT_NEAR(agent.remainingDistance(), 10, 0.01) << "a leap crosses the wall and keeps the destination";
  // Far outside the floor, the agent is brought back to its edge at x = 30, less the room its body
  // needs.
  agent.object().SetPosition({500, 0, 10});
  Step();
  EXPECT_NEAR(Feet(agent).x, 29.3, 0.5);
}

TEST_F(NavigationTest, OffTheMeshCallsDoNothingUntilItIsWarpedBack) {
  LoadLevel();
  // Four metres above the floor is too far for the agent to be put on the mesh, and it does not
  // fall either: it hangs there until it is warped.
  NavigationAgent& agent = AgentAt({0, 4, 0});
  agent.SetStopped(true);
  EXPECT_FALSE(agent.SetDestination({5, 0, 0}));
  EXPECT_FALSE(agent.Warp({100, 0, 0}));
  Step(5);
  EXPECT_FALSE(agent.onMesh());
  EXPECT_EQ(Feet(agent), Vector3(0, 4, 0));

  ASSERT_TRUE(agent.Warp(*Navigation::NearestPoint(Feet(agent), 5)));
  // The stop asked for while off the mesh does not hold once the agent is on it.
  EXPECT_FALSE(agent.stopped());
  EXPECT_TRUE(agent.SetDestination({5, 0, 0}));
  // Disabling takes the agent off the mesh. Enabling finds it a place again, but the path it had
  // is gone.
  agent.SetEnabled(false);
  EXPECT_FALSE(agent.onMesh());
  agent.SetEnabled(true);
  EXPECT_TRUE(agent.onMesh());
  EXPECT_FALSE(agent.hasPath());
}

TEST_F(NavigationTest, ValuesThatAreNotFiniteOrFarAwayDoNoHarm) {
  LoadLevel();
  NavigationAgent& agent = AgentAt({});
  // A neighbour 1 m away, so that the bad values also meet a second agent.
  AgentAt({1, 0, 0});
  for (const float bad : {std::nanf(""), kInfinity, -1e30F}) {
    EXPECT_FALSE(Navigation::NearestPoint({bad, 0, 0}, 5));
    EXPECT_FALSE(agent.Warp({bad, 0, 0}));
    agent.SetDestination({0, 0, bad});
    agent.SetVelocity({bad, 0, 0});
    agent.SetDestination({9, 0, 0});
    // These values stay for the rounds that follow, so later calls are made on an agent that is
    // already spoilt.
    agent.speed = agent.acceleration = agent.radius = agent.turnSpeed = bad;
    Step(3);
    // The floor's corners are 42.4 m from the middle, so anywhere on it passes. A position that is
    // not a number fails, since comparing it gives false.
    EXPECT_LT(Feet(agent).Length(), 45);
  }
}

TEST_F(NavigationTest, SamplingFindsOnlyOpenGroundOfTheWantedAreas) {
  // In turn: a solid sunk into the floor, a trigger, a sphere with a body, a roof whose underside
  // is at 3.5 and top at 4.5, and a low platform of area 3. The trigger and the body must leave
  // the ground open, and the roof must leave it open both below and above.
  LoadLevel(R"({"position": [-15, 4, 0], "components": [{"type": "BoxCollider", "size": [10, 10, 10]}]},
               {"position": [0, 1, 15], "components": [{"type": "BoxCollider", "size": [4, 2, 4], "isTrigger": true}]},
               {"position": [0, 1, -15], "components": [{"type": "SphereCollider"}, {"type": "PhysicsBody"}]},
               {"position": [0, 4, 0], "components": [{"type": "BoxCollider", "size": [6, 1, 6]}]},
               {"position": [15, 0, 0], "components": [{"type": "BoxCollider", "size": [10, 0.4, 10]},
                                                       {"type": "NavigationSurface", "area": 3}]})");
  // The solid reaches from x = -20 to -10, so open ground is more than 5 m from its middle and out
  // of a reach of 4. From x = -12 the edge is 2 m away, and the next query finds it.
  EXPECT_FALSE(Navigation::NearestPoint({-15, 0, 0}, 4)) << "inside a solid";
  EXPECT_THAT(Navigation::NearestPoint({-12, 0, 0}, 4), Optional(IsNear({-9.4F, 0, 0}, 0.3F)));
  for (const Vector3 open : {Vector3(0, 0, 15), Vector3(0, 0, -15), Vector3(0, 0, 0), Vector3(0, 4.5F, 0)}) {
    EXPECT_THAT(Navigation::NearestPoint(open, 0.1F), Optional(IsNear(open)));
  }
  // Height counts towards the reach: 19 m up is within 20, and 21 m is not.
  EXPECT_THAT(Navigation::NearestPoint({20, 19, 20}, 20), Optional(IsNear({20, 0, 20})));
  EXPECT_FALSE(Navigation::NearestPoint({20, 21, 20}, 20));

  EXPECT_THAT(Navigation::NearestPoint({12, 0, 0}, 5, kAllAreas), Optional(IsNear({12, 0.2F, 0})));
  EXPECT_NEAR(Navigation::NearestPoint({12, 0, 0}, 5, kWalkableArea).value().x, 10, 0.3);
  NavigationAgent& agent = AgentAt({15, 0, -7});
  agent.areaMask = kWalkableArea;
  agent.SetDestination({15, 0, 7});
  // Straight across the platform it would be 14 m. Kept to walkable ground, it goes round a side:
  // 5.4 + 10 + 5.4, about 20.8 m.
  EXPECT_GT(agent.remainingDistance(), 19);
}

TEST_F(NavigationTest, AGoalOutOfReachLeadsAsNearAsItGetsUntilARebakeOpensTheWay) {
  // The gate spans the floor's whole width, so the goal behind it cannot be reached. The agent
  // heads for the nearest point in front, about z = -0.7, and stops its stopping distance of 1 m
  // short of that.
  LoadLevel(R"({"name": "Gate", "components": [{"type": "BoxCollider", "size": [60, 6, 0.2]}]})");
  NavigationAgent& agent = AgentAt({3, 0, -5});
  agent.stoppingDistance = 1;
  agent.SetDestination({3, 0, 5});
  ASSERT_TRUE(RunUntilAtRest(agent));
  EXPECT_THAT(Feet(agent), IsNear({3, 0, -1.7F}, 0.3F));

  Named("Gate").SetActive(false);
  // No new destination is given. The agent still holds its first goal, finds the way over the
  // rebuilt mesh, and rests 1 m before z = 5.
  ComponentOf<NavigationSurface>("Level").Rebake();
  ASSERT_TRUE(RunUntilAtRest(agent));
  EXPECT_THAT(Feet(agent), IsNear({3, 0, 4}, 0.1F));

  // The agent has to outlive its level, so that it is left with no mesh at all.
  agent.object().KeepAcrossLoads();
  LoadObjects("[]");
  Step();
  EXPECT_FALSE(agent.onMesh());
}

TEST_F(NavigationTest, AGoalOffTheMeshLeadsToTheNearestPointOfIt) {
  LoadLevel();
  NavigationAgent& agent = AgentAt({});
  const std::vector<std::pair<Vector3, Vector3>> goalAndEnd = {
      {{100, 0, 0}, {29.5F, 0, 0}}, {{0, -50, 10}, {0, 0, 10}}, {{-40, 3, -40}, {-29.25F, 0, -29.25F}}};
  for (const auto& [goal, end] : goalAndEnd) {
    SCOPED_TRACE(testing::PrintToString(goal));
    ASSERT_TRUE(agent.SetDestination(goal));
    // The floor is open, so the way is as long as the straight line. Each goal starts from where
    // the last one ended, and the height is dropped because the ends are given at 0.
    EXPECT_NEAR(agent.remainingDistance(), Distance(Feet(agent).WithY(0), end), 0.3);
    ASSERT_TRUE(RunUntilAtRest(agent));
    EXPECT_THAT(Feet(agent), IsNear(end, 0.3F));
  }
}

TEST_F(NavigationTest, TheGroundHoldsItsHeightInALevelThatReachesFarDown) {
  // One small box far down stretches the level's height to 800 m and more, while the ground at 0
  // must still be found and crossed. Doubled braces come out of the formatting as single ones;
  // only the bare pair takes the depth.
  for (const int depth : {800, 840, 1000}) {
    SCOPED_TRACE(depth);
    LoadLevel(fmt::format(R"({{"position": [0, {}, 0], "components": [{{"type": "BoxCollider", "size": [4, 1, 4]}}]}})",
                          -depth));
    NavigationAgent& agent = AgentAt({});
    EXPECT_TRUE(agent.onMesh());
    EXPECT_THAT(Navigation::NearestPoint({5, 0, 5}, 1), Optional(IsNear({5, 0, 5}, 0.2F)));
    EXPECT_TRUE(agent.SetDestination({10, 0, 10}));
  }
}

TEST_F(NavigationTest, AWayTooLongForOneSearchIsFoundOnAsTheAgentGoes) {
  // Walls 4 m apart, open at alternate ends, across a field of pillars: the way winds over some 700 m.
  std::string maze;
  // 23 by 23 pillars, 0.6 m thick and 2.5 m apart, which leaves gaps of 1.9 m.
  for (float x = -27.5F; x < 29; x += 2.5F) {
    for (float z = -27.5F; z < 29; z += 2.5F) {
      maze += fmt::format(
          R"({{"position": [{}, 1.5, {}], "components": [{{"type": "BoxCollider", "size": [0.6, 3, 0.6]}}]}},)", x, z);
    }
  }
  // Fourteen walls, 56 m long on a floor of 60. Shifted by -2, an odd one covers x from -30 to 26
  // and is open on the right; an even one covers -26 to 30 and is open on the left.
  for (int wall = 1; wall < 15; ++wall) {
    maze += fmt::format(
        R"({{"position": [{}, 1.5, {}], "components": [{{"type": "BoxCollider", "size": [56, 3, 0.4]}}]}},)",
        wall % 2 == 1 ? -2 : 2, -28.75F + 4.0F * static_cast<float>(wall));
  }
  // Each piece ends in a comma, and the last one would break the JSON array.
  maze.pop_back();
  LoadLevel(maze);
  NavigationAgent& agent = AgentAt({-28.5F, 0, -28.5F});
  // At 20 m/s some 700 m take about 35 s, which fits the limit of 60. If time ran out, the
  // position check below would fail.
  agent.speed = 20;
  agent.acceleration = 100;
  const Vector3 goal(28.5F, 0, 28.5F);
  ASSERT_TRUE(agent.SetDestination(goal));
  RunUntil([&] { return !agent.hasPath(); }, 60);
  EXPECT_THAT(Feet(agent), IsNear(goal, 0.5F));
}

class EarlySampler : public Script {
 public:
  SETTINGS_OF(EarlySampler);
  // Runs while the level is being set up. The object needs an agent of its own, since the result
  // of the lookup is used without a test.
  void OnCreate() override { wasReady = object().GetComponent<NavigationAgent>()->SetDestination({3, 0, 0}); }
  bool wasReady = false;
};
REGISTER_COMPONENT(EarlySampler);

TEST_F(NavigationTest, TheMeshIsReadyForCreationHooksOfObjectsListedBeforeIt) {
  // The object with the hook is listed before the surface, so baking in list order would come too
  // late for it.
  LoadObjects(R"([{"name": "Early", "components": [{"type": "EarlySampler"}, {"type": "NavigationAgent"}]},
                  {"components": [{"type": "NavigationSurface"}, {"type": "BoxCollider", "size": [20, 0.2, 20]}]}])");
  EXPECT_TRUE(ComponentOf<EarlySampler>("Early").wasReady);
}

// Loads the plain floor before each test and watches the agents as a group.
class CrowdTest : public NavigationTest {
 protected:
  CrowdTest() { LoadLevel(); }

  // An agent sent to the place where it stands serves as a bystander.
  NavigationAgent& Send(Vector3 from, Vector3 to, float stoppingDistance = 0) {
    NavigationAgent& agent = *agents_.emplace_back(&AgentAt(from));
    agent.stoppingDistance = stoppingDistance;
    agent.SetDestination(to);
    return agent;
  }
  // Must be polled while the agents walk, since each call also takes the least distance between
  // the centres of any pair into `closest_`. An agent that has not set off yet does not count as
  // arrived: it is at rest, but its remaining distance is still too long.
  bool AllHaveArrived() {
    for (std::size_t i = 0; i < agents_.size(); ++i) {
      for (std::size_t k = 0; k < i; ++k) closest_ = std::min(closest_, Distance(Feet(*agents_[i]), Feet(*agents_[k])));
    }
    return std::ranges::all_of(agents_, [](const NavigationAgent* agent) {
      return agent->remainingDistance() <= agent->stoppingDistance && agent->velocity() == Vector3();
    });
  }
  // Index 0 lies on +z. A negative radius gives the point straight across, which is how the ring
  // gets its goals.
  static Vector3 OnCircle(int index, int count, float radius) {
    return Quaternion::FromEuler(0, 360.0F * static_cast<float>(index) / static_cast<float>(count), 0) *
           Vector3(0, 0, radius);
  }

  // Not owned: the objects belong to the world. Load a level before sending agents, not after, or
  // these would point to objects that are gone.
  std::vector<NavigationAgent*> agents_;
  float closest_ = kInfinity;
};

TEST_F(CrowdTest, AgentsPassHeadOnAndGoRoundOneWhoStands) {
  Send({-6, 0, 5}, {6, 0, 5});
  Send({6, 0, 5}, {-6, 0, 5});
  Send({-6, 0, -5}, {6, 0, -5});
  const NavigationAgent& bystander = Send({0, 0, -5}, {0, 0, -5});
  const Vector3 stand = Feet(bystander);
  // 12 m at 4 m/s take 3 s, which leaves 1.5 s for giving way.
  EXPECT_TRUE(RunUntil([&] { return AllHaveArrived(); }, 4.5));
  EXPECT_GT(closest_, 0.9);
  EXPECT_EQ(Feet(bystander), stand);
}

TEST_F(CrowdTest, ARingOfAgentsCrossesThroughItsOwnMiddle) {
  // The agents start about 2.6 m apart and their straight ways all meet in one point, so a closer
  // press is allowed than in the other tests.
  for (int i = 0; i < 24; ++i) Send(OnCircle(i, 24, 10), OnCircle(i, 24, -10));
  EXPECT_TRUE(RunUntil([&] { return AllHaveArrived(); }, 25));
  EXPECT_GT(closest_, 0.7);
}

TEST_F(CrowdTest, AttackersFromOneSideSurroundTheirTargetWithoutShovingIt) {
  const NavigationAgent& target = Send({}, {});
  // They come in single file, 1.5 m apart. The circle of 1.8 m round the target is 11.3 m long, or
  // 1.6 m for each of the seven, so the later ones have to go round to the far side to find room.
  for (int i = 0; i < 7; ++i) Send({0, 0, 6 + 1.5F * static_cast<float>(i)}, {}, 1.8F);
  EXPECT_TRUE(RunUntil([&] { return AllHaveArrived(); }, 10));
  EXPECT_THAT(Feet(target), IsNear({}, 0.05F));
}

TEST_F(CrowdTest, AnAgentFindsTheEndOfARowAndTheOpenSideOfOneWhoStandsByAWall) {
  LoadLevel(kWall);
  // Seven stand 1.1 m apart. Passing between two of them would mean a distance of 0.55 m from
  // each, so the walker has to go round the end of the row.
  for (int i = -3; i <= 3; ++i) Send({1.1F * static_cast<float>(i), 0, -15}, {1.1F * static_cast<float>(i), 0, -15});
  Send({0.5F, 0, -20}, {0, 0, -10});
  // This one stands 0.8 m from the wall's end. There is no room between the two, and the next
  // agent must pass on its outer side.
  Send({6.8F, 0, 0}, {6.8F, 0, 0});
  Send({4, 0, -3}, {4, 0, 3});
  EXPECT_TRUE(RunUntil([&] { return AllHaveArrived(); }, 10));
  EXPECT_GT(closest_, 0.9);
}

TEST_F(CrowdTest, AgentsPutOnOneSpotSpreadOut) {
  // With all five centres on one point there is no direction between them to push along, yet they
  // must come apart.
  for (int i = 0; i < 5; ++i) Send({}, {});
  for (NavigationAgent* agent : agents_) agent->ClearPath();
  RunFor(1);
  // The first call of the predicate in this test, so `closest_` holds the distances after the
  // spreading and not the zeros at the start.
  EXPECT_TRUE(AllHaveArrived());
  EXPECT_GT(closest_, 0.9);
}

}  // namespace
}  // namespace engine

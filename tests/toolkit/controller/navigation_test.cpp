/*
 * Tests how a controller leads a fighter over a navigation mesh: seeking tagged destinations,
 * stopping short of them, circling, stepping closer or back, wandering, and entering or leaving
 * the idle stance. A typical test places a player and a raider on flat ground, lets time run until
 * a condition holds, and then checks positions, agent state and animations. The animator's
 * parameters serve as the record of what the raider is doing, so a walk, an arrival or a kind of
 * footwork can be waited for by name. Loops that call Restart must lay the ground again before
 * they add a raider.
 */
#include <fmt/core.h>

#include <limits>

#include "engine/core/time.h"
#include "engine/navigation/navigation_agent.h"
#include "engine/navigation/navigation_surface.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "support/animation_fixture.h"
#include "support/toolkit/toolkit_test.h"
#include "toolkit/animation/animations_runner.h"
#include "toolkit/controller/controller.h"
#include "toolkit/state/state_manager.h"

namespace tarq {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

/// The prefixes of the animation groups; each drives a parameter of the same name.
const TextList kStates = {"wander",      "toDestination", "rotateAroundLeft", "rotateAroundRight", "moveBack",
                          "moveForward", "aiFall"};

// The helpers look objects up by the names Ground, Raider and Player, so a test must create these
// before it calls AddWall, Playing or Gap. The constructor lays the ground once; Restart does not
// run it again.
class NavigationTest : public ToolkitTest {
 public:
  NavigationTest() { AddGround(); }

  // The box is 1 m thick and centred at -0.5, which puts its top at height 0. It reaches 30 m each
  // way, so a position such as x = 33 is beside the mesh.
  static void AddGround() {
    Add<engine::BoxCollider>(CreateAt("Ground", {0, -0.5F, 0}), R"({"size": [60, 1, 60]})");
    Named("Ground").AddComponent<engine::NavigationSurface>();
  }

  // The object's tag is enough to make this a destination; other tests reach the same with a
  // TarqTag in the state's JSON.
  static SceneObject& AddPlayer(Vector3 position, std::string_view stateJson = "{}") {
    SceneObject& player = AddTarget("Player", position, stateJson).object();
    player.SetTag("Player");
    return player;
  }

  /// Stands at the origin and seeks players. Its controller is on a child when `json` says so.
  static Tarq_Controller& AddRaider(std::string_view json = "{}") {
    SceneObject& body = AddTarget("Raider").object();
    body.SetTag("Raider");
    MakeWalker(body, kStates);

    // The key alone decides, whatever its value: a test that passes false still gets its
    // controller on a child, while the controller itself is configured with false.
    const bool onChild = json.find("isChildInHierarchy") != std::string_view::npos;
    SceneObject& holder = onChild ? SceneObject::Create("Brain") : body;
    if (onChild) holder.SetParent(body);
    return holder.AddComponent<Tarq_Controller>([&](Tarq_Controller& controller) {
      // Defaults go first and the test's own JSON last, so that a test can replace them. Equal
      // minimum and maximum distances leave no band to step about in unless a test widens it.
      Configure(controller, R"({"navAIEnabled": true, "destinationTags": ["Player"],
                                "minimumStopDistance": 4, "maximumStopDistance": 4})");
      DriveParameters(controller, kStates);
      Configure(controller, json);
    });
  }

  // The list keeps the order of kStates, so expected lists must be written in that order. A
  // parameter other than 0 counts as playing, and several can do so at once.
  static TextList Playing() {
    TextList playing = kStates;
    std::erase_if(playing, [](const auto& state) { return ComponentOf<Animator>("Raider").GetFloat(state) == 0; });
    return playing;
  }
  // The whole list must match, so an empty one waits until nothing plays. The limit is in seconds.
  bool RunUntilPlaying(const TextList& states, double limit = 10) {
    return RunUntil([&] { return Playing() == states; }, limit);
  }
  // The walk has to be seen first: nothing plays before it starts either, so waiting for the end
  // alone could succeed at once.
  bool RunUntilArrived() { return RunUntilPlaying({"toDestination"}) && RunUntilPlaying({}); }
  /// A wall 3 m high, baked into the mesh at once.
  static void AddWall(Vector3 center, Vector3 size) {
    // The heights of the given centre and size are ignored: 3 m around 1.5 puts the foot on the
    // ground. The bake comes last, once the wall has its collider and its parent.
    SceneObject& wall = CreateAt("Wall", center.WithY(1.5F));
    Add<engine::BoxCollider>(wall, fmt::format(R"({{"size": [{}, 3, {}]}})", size.x, size.z));
    wall.SetParent(&Named("Ground"));
    ComponentOf<engine::NavigationSurface>("Ground").Rebake();
  }
  /// Scenery of the arenas' kind, baked into the mesh at once. `degrees` turns it as an object's Euler angles do.
  static void AddScenery(Vector3 position, Vector3 size, Vector3 degrees = {}, Vector3 offset = {}) {
    SceneObject& scenery = CreateAt("Scenery", position);
    scenery.SetTag("Environment");
    scenery.SetEulerAngles(degrees);
    // The turn is set before the collider, and size and offset while it is being added, so the box
    // has its final shape by the time of the bake.
    scenery.AddComponent<engine::BoxCollider>([&](engine::BoxCollider& box) {
      box.size = size;
      box.offset = offset;
    });
    scenery.SetParent(&Named("Ground"));
    ComponentOf<engine::NavigationSurface>("Ground").Rebake();
  }
  /// Runs for `seconds` and counts the stance switches that begin meanwhile.
  int SwitchesWithin(const Tarq_Controller& controller, double seconds) {
    int switches = 0;
    // Starting from the present state leaves out a switch already under way; a later one counts on
    // the step where the flag goes from false to true.
    bool wasSwitching = controller.idleModeBeingToggled;
    for (const double end = engine::Time::now() + seconds; engine::Time::now() < end;) {
      Step();
      if (controller.idleModeBeingToggled && !wasSwitching) ++switches;
      wasSwitching = controller.idleModeBeingToggled;
    }
    return switches;
  }
  static float Gap() { return Distance(Named("Raider").position(), Named("Player").position()); }
};

TEST_F(NavigationTest, WalksToTheNearestOfTheFirstTagStopsShortAndFacesIt) {
  // The villager is nearest at 3 m, but its tag comes second in the raider's list, and the other
  // player is 5 m further off than this one. Ending 4 m from Player thus shows both choices.
  AddTarget("Bystander", {0, 0, 3}, R"({"TarqTag": ["Villager"]})");
  AddTarget("Further", {0, 0, 20}, R"({"TarqTag": ["Player"]})");
  SceneObject& player = AddPlayer({15, 0, 0});
  auto& raider = AddRaider(R"({"destinationTags": ["Player", "Villager"]})");
  raider.SetWeaponNavSpeed(-1);
  ASSERT_TRUE(RunUntilPlaying({"toDestination"}));
  // Both changes come after the walk has begun and add up to 3, so the agent's 7 shows that a walk
  // under way takes them over.
  raider.AdjustNavSpeed(2);
  raider.AdjustNavSpeed(1);
  RunFor(0.4);
  EXPECT_EQ(raider.meNavAgent->speed, 7);
  EXPECT_TRUE(raider.AINavigationInProgress());

  ASSERT_TRUE(RunUntilPlaying({}));
  EXPECT_NEAR(Gap(), 4, 0.3);
  EXPECT_FALSE(raider.AINavigationInProgress());
  // At 3 m the player is inside the stopping distance of 4, so the raider has no reason to walk
  // and must turn on the spot.
  player.SetPosition(raider.object().position() + Vector3(0, 0, -3));
  RunFor(1);
  EXPECT_THAT(raider.object().forward(), IsNear({0, 0, -1}, 0.05F));
}

TEST_F(NavigationTest, AStopStillInForceAtALoadGoesOnHoldingTheWalk) {
  SceneObject& player = AddPlayer({15, 0, 0});
  auto& raider = AddRaider();
  ASSERT_TRUE(RunUntilArrived());
  EntityOf(raider)->RestrictMovementComponents();
  player.MoveBy({10, 0, 0});
  // The raider stands at about x = 11 and the player now at 25, far outside the stopping distance,
  // so the stop is what keeps the gap as it is.
  const float gap = Gap();
  raider.Reload();
  RunFor(3);
  EXPECT_TRUE(raider.blockNavAI);
  EXPECT_NEAR(Gap(), gap, 0.05);
}

TEST_F(NavigationTest, ADestinationThatLeavesOrVanishesIsGivenUpForTheIdleStance) {
  // At speed 1 the raider is still far from arriving when its destination is lost.
  auto& raider = AddRaider(R"({"navAIToggleIdleMode": true, "speed": 1})");
  const std::function<void(SceneObject&)> fates[] = {[](SceneObject& player) { player.SetActive(false); },
                                                     [](SceneObject& player) { player.Destroy(); },
                                                     [](SceneObject& player) {
                                                       player.MoveBy({0, 0, 50});
                                                     }};
  for (const auto& befall : fates) {
    SceneObject& player = AddPlayer({0, 0, 20});
    // Waiting until the idle stance has been left makes its return below a real change in each
    // pass.
    ASSERT_TRUE(RunUntil([&] { return raider.navAIDestinationSet && !raider.inIdleMode; }));
    befall(player);
    EXPECT_TRUE(RunUntil([&] { return raider.inIdleMode; }));
    EXPECT_THAT(Playing(), IsEmpty());
    RunFor(2);
    EXPECT_TRUE(raider.meNavAgent->velocity().IsZero());
  }
}

// A fighter sent in again at its post, as the armies send in their fallen, comes back within a tick of the
// navigation: its attacker went on after it through the whole field, past foes at hand.
TEST_F(NavigationTest, ADestinationThatFallsAndComesBackFarAwayIsGivenUpForTheNearest) {
  SceneObject& player = AddPlayer({0, 0, 8});
  const SceneObject& other = AddTarget("Other", {6, 0, 8}, R"({"TarqTag": ["Player"]})").object();
  // With 100 seconds between searches for a nearer destination, a change within one second has to
  // come from the player's fall.
  auto& raider = AddRaider(R"({"aiNavNewDestinationInterval": 100})");
  ASSERT_TRUE(RunUntilArrived());
  ASSERT_EQ(raider.currentNavAIDestination, &player);

  // No step runs between these calls, so no frame sees the player inactive. From about z = 4 the
  // raider has 24 m to the player's new place and about 7 to the other one.
  player.SetActive(false);
  player.SetPosition({0, 0, 28});
  player.SetActive(true);
  RunFor(1);
  EXPECT_EQ(raider.currentNavAIDestination, &other);
  EXPECT_TRUE(RunUntilArrived());
  EXPECT_LT(Distance(raider.object().position(), other.position()), 5);
}

// The let-go of a destination stops the agent, which refuses the walk while it is stopped: the walk to the next one
// started a tick after the agent, which slid almost a metre first without a step.
TEST_F(NavigationTest, TheWalkToTheNextDestinationStartsWithItsFirstStep) {
  for (const auto& [name, takeOut] : WaysOutOfPlay()) {
    SCOPED_TRACE(name);
    Restart();
    AddGround();
    SceneObject& first = AddPlayer({0, 0, 15});
    const NavigationAgent& agent = *AddRaider().meNavAgent;
    ASSERT_TRUE(RunUntilPlaying({"toDestination"}));
    takeOut(first);
    // The second walk must begin from full rest, or the end of the first one would be counted as
    // sliding.
    ASSERT_TRUE(RunUntil([&] { return Playing().empty() && agent.velocity().IsZero(); }));
    AddPlayer({0, 0, -15});
    const Vector3 start = Named("Raider").position();
    float slid = 0;  // metres, on the way out; the end of a walk is its own business
    for (int frame = 0; frame < 120; ++frame) {
      const Vector3 before = Named("Raider").position();
      Step();
      // Movement in a step after which no animation plays is sliding. The check for more than 3 m
      // below keeps a raider that never sets out from passing.
      if (Playing().empty()) slid += Distance(before, Named("Raider").position());
    }
    EXPECT_GT(Distance(start, Named("Raider").position()), 3);
    EXPECT_LT(slid, 0.05F);
  }
}

TEST_F(NavigationTest, PutDownBesideTheMeshItStepsOnAndFollowsAFriendInTheIdleStance) {
  AddPlayer({15, 0, 0});
  auto& raider = AddRaider(R"({"navAIToggleIdleMode": true, "navAITriggerIdleModeForTags": ["Player"]})");
  // The agent is off while the raider is moved, so that it can be put 3 m outside the ground. The
  // assertion makes sure that the test does start off the mesh.
  raider.meNavAgent->SetEnabled(false);
  raider.object().SetPosition({33, 0, 0});
  raider.meNavAgent->SetEnabled(true);
  ASSERT_FALSE(raider.meNavAgent->onMesh());

  ASSERT_TRUE(RunUntilArrived());
  EXPECT_NEAR(Gap(), 4, 0.3);
  EXPECT_TRUE(raider.inIdleMode);
}

TEST_F(NavigationTest, PutDownBesideTheMeshWithNothingToSeekItStepsOnAndWanders) {
  // Firm ground that the mesh leaves out, as a prop's top or a ledge is.
  Add<engine::BoxCollider>(CreateAt("Ledge", {33, -0.5F, 0}), R"({"size": [6, 1, 6]})");
  auto& raider = AddRaider(R"({"wanderTillDestinationSet": true, "wanderInterval": 2, "wanderAreaRange": 10})");
  raider.meNavAgent->SetEnabled(false);
  raider.object().SetPosition({33, 0, 0});
  raider.meNavAgent->SetEnabled(true);
  ASSERT_FALSE(raider.meNavAgent->onMesh());

  bool walkedOnTheSpot = false;
  for (const double end = engine::Time::now() + 6; engine::Time::now() < end;) {
    Step();
    // Looked at in each step, since a walk that plays off the mesh for a moment would be gone by
    // the end.
    walkedOnTheSpot |= !raider.meNavAgent->onMesh() && !Playing().empty();
  }
  EXPECT_FALSE(walkedOnTheSpot);
  EXPECT_TRUE(raider.meNavAgent->onMesh());
  EXPECT_LT(raider.object().position().x, 30);
}

// Off the mesh, and too far from it to step on, a fighter has no way to its destination: it has not arrived, and the
// circling and the steps closer and back, which move it straight across whatever lies between, wait for the mesh.
TEST_F(NavigationTest, PutDownFarFromTheMeshItStandsRatherThanCirclingOrSteppingAboutItsDestination) {
  // The yard reaches from x = 80 to 120, 50 m from the ground's edge: firm to stand on, but no way
  // to the mesh.
  Add<engine::BoxCollider>(CreateAt("Yard", {100, -0.5F, 0}), R"({"size": [40, 1, 40]})");
  SceneObject& player = AddPlayer({100, 0, 12});
  auto& raider = AddRaider(R"({"enableRotationBehaviour": true, "rotationInterval": 0.1, "rotationMinDuration": 5,
    "rotationMaxDuration": 5, "rotationSpeed": 30, "enableDistanceBehaviour": true, "distanceChangeInterval": 0.1,
    "minimumStopDistance": 2, "maximumStopDistance": 20})");
  raider.meNavAgent->SetEnabled(false);
  raider.object().SetPosition({100, 0, 0});
  raider.meNavAgent->SetEnabled(true);
  ASSERT_FALSE(raider.meNavAgent->onMesh());

  // At intervals of 0.1 s, 30 seconds give both kinds of footwork some 300 openings to begin.
  RunFor(30);
  EXPECT_THAT(raider.object().position(), IsNear({100, 0, 0}, 0.05F));
  EXPECT_FALSE(raider.navAIRotateAroundDestination);
  EXPECT_FALSE(raider.navAIChangeDestinationMovingAway);

  // Back on the mesh, it walks up and circles as before.
  raider.meNavAgent->SetEnabled(false);
  raider.object().SetPosition({15, 0, 0});
  player.SetPosition({15, 0, 8});
  raider.meNavAgent->SetEnabled(true);
  // The same settings do start a circle on the mesh, so the checks above did not pass for want of
  // an opening.
  EXPECT_TRUE(RunUntil([&] { return raider.navAIRotateAroundDestination; }, 30));
}

// A circle or a step back begun on the mesh does not go on once the fighter is put down off it, where it would carry
// it straight across whatever lies between.
TEST_F(NavigationTest, FootworkUnderWayEndsOnceItsFighterIsOffTheMesh) {
  // The member pointer names the controller's flag for the row's footwork, so one loop body can
  // wait for either kind and check that it ends.
  const struct {
    const char* name;
    const char* settings;
    bool Tarq_Controller::*underWay;
  } rows[] = {
      {"circling", R"({"enableRotationBehaviour": true, "rotationInterval": 0.1, "rotationMinDuration": 20,
        "rotationMaxDuration": 20, "rotationSpeed": 30})",
       &Tarq_Controller::navAIRotateAroundDestination},
      {"stepping back", R"({"enableDistanceBehaviour": true, "distanceChangeInterval": 8, "moveBackSpeed": 3,
        "moveForwardSpeed": 2.5, "minimumStopDistance": 2, "maximumStopDistance": 16})",
       &Tarq_Controller::navAIChangeDestinationMovingAway},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Restart();
    AddGround();
    Add<engine::BoxCollider>(CreateAt("Yard", {100, -0.5F, 0}), R"({"size": [40, 1, 40]})");
    SceneObject& player = AddPlayer({15, 0, 6});
    auto& raider = AddRaider(row.settings);
    raider.object().SetPosition({15, 0, 0});
    ASSERT_TRUE(RunUntil([&] { return raider.*row.underWay; }, 300));

    raider.meNavAgent->SetEnabled(false);
    raider.object().SetPosition({100, 0, 0});
    player.SetPosition({100, 0, 3});
    raider.meNavAgent->SetEnabled(true);
    ASSERT_FALSE(raider.meNavAgent->onMesh());
    // Its footwork is looked at a few times a second, and what is under way ends at the next look.
    RunFor(0.5);
    EXPECT_FALSE(raider.*row.underWay);
    // Taken after the footwork has ended, since it may still carry the fighter a little before the
    // next look.
    const Vector3 stood = raider.object().position();
    RunFor(5);
    EXPECT_THAT(raider.object().position(), IsNear(stood, 0.05F));
  }
}

// A foe that refuses more targeters makes the fighter back off from it at each attempt: off the mesh, that step back
// would carry it straight across whatever lies behind it.
TEST_F(NavigationTest, OffTheMeshItDoesNotBackOffFromAFoeThatRefusesIt) {
  Add<engine::BoxCollider>(CreateAt("Yard", {100, -0.5F, 0}), R"({"size": [40, 1, 40]})");
  // With room for 0 targeters, the raider is refused without a rival having to take the place.
  AddPlayer({100, 0, 3}, R"({"TargeterLimitations": [{"targeterTags": ["Raider"], "maxNumberOfTargeters": 0}]})");
  auto& raider = AddRaider(R"({"autoTargetSelect": true, "autoTargetSoftTarget": false, "autoTargetInCamera": false,
    "moveBackSpeed": 3, "maximumStopDistance": 16})");
  raider.meNavAgent->SetEnabled(false);
  raider.object().SetPosition({100, 0, 0});
  raider.meNavAgent->SetEnabled(true);
  ASSERT_FALSE(raider.meNavAgent->onMesh());

  // A destination must be there first, or the checks below would pass with nothing tried.
  ASSERT_TRUE(RunUntil([&] { return raider.currentNavAIDestination != nullptr; }, 10));
  RunFor(4);
  EXPECT_FALSE(raider.targetObject);
  EXPECT_FALSE(raider.navAIChangeDestinationMovingAway);
  EXPECT_THAT(raider.object().position(), IsNear({100, 0, 0}, 0.05F));
}

// A stance asked for while another switch is under way is dropped; once that switch is done, the stance the
// destination wants is asked for again, and only once.
TEST_F(NavigationTest, ADestinationFoundOrLostDuringAStanceSwitchGetsItsOwnStanceAfterIt) {
  // In the first row the raider is out of the stance, loses its foe and finds another while going
  // idle. In the second it begins idle and loses its foe while leaving the stance. The last field
  // therefore also gives the right stance at the end: not idle with a foe, idle without one.
  const struct {
    const char* what;
    bool idleAtStart;
    bool foeAtTheEnd;
  } rows[] = {
      {"a foe found while the stance is being entered", false, true},
      {"the foe lost while the stance is being left", true, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    Restart();
    AddGround();
    auto& raider = AddRaider(fmt::format(R"({{"navAIToggleIdleMode": true, "idleToggleDelay": 1, "inIdleMode": {},
                                               "deactiveIdleModeOnAbilityInput": false}})",
                                         row.idleAtStart));
    SceneObject& first = AddPlayer({0, 0, 20});
    if (row.idleAtStart) {
      ASSERT_TRUE(RunUntil([&] { return raider.navAIDestinationSet && raider.idleModeBeingToggled; }));
      first.SetActive(false);
    } else {
      ASSERT_TRUE(RunUntil([&] { return raider.navAIDestinationSet && !raider.inIdleMode; }));
      first.SetActive(false);
      ASSERT_TRUE(RunUntil([&] { return raider.idleModeBeingToggled; }, 2));
      const Vector3 near = raider.object().position() + Vector3(0, 0, 8);
      AddTarget("Second", near, R"({"TarqTag": ["Player"]})").object().SetTag("Player");
    }
    // A switch takes 1 second, so after 0.4 it is still under way and the change of foe falls
    // inside it.
    RunFor(0.4);
    ASSERT_TRUE(raider.idleModeBeingToggled);

    // The switch under way is not counted, so the 1 is the correcting one that follows. The count
    // of 0 further down shows that the stance then rests.
    EXPECT_EQ(SwitchesWithin(raider, 6), 1);
    EXPECT_EQ(raider.inIdleMode, !row.foeAtTheEnd);
    EXPECT_EQ(raider.currentNavAIDestination, row.foeAtTheEnd ? &Named("Second") : nullptr);
    EXPECT_EQ(raider.AbilityActivationPermitted(), row.foeAtTheEnd);
    EXPECT_EQ(SwitchesWithin(raider, 3), 0);
  }
}

TEST_F(NavigationTest, WithoutTheSettingTheStanceStaysAsItIsWhenADestinationIsFoundOrLost) {
  // Both stances are tried, as a forced change to one would go unnoticed in a raider that is
  // already in it.
  for (const bool idle : {true, false}) {
    SCOPED_TRACE(idle ? "idle" : "not idle");
    Restart();
    AddGround();
    auto& raider = AddRaider(fmt::format(R"({{"inIdleMode": {}, "idleToggleDelay": 1}})", idle));
    AddPlayer({0, 0, 20});
    EXPECT_EQ(SwitchesWithin(raider, 3), 0);
    EXPECT_TRUE(raider.navAIDestinationSet);
    Named("Player").SetActive(false);
    EXPECT_EQ(SwitchesWithin(raider, 3), 0);
    EXPECT_FALSE(raider.navAIDestinationSet);
    EXPECT_EQ(raider.inIdleMode, idle);
  }
}

TEST_F(NavigationTest, WithLineOfSightItNoticesOnlyWhatIsAheadAndUncoveredUntilAlerted) {
  SceneObject& screen = CreateAt("Screen", {0, 1, -5});
  Add<engine::BoxCollider>(screen, R"({"size": [4, 2, 0.2]})");
  AddPlayer({0, 0, -10});
  auto& raider = AddRaider(R"({"lineOfSightRequired": true})");
  // Each call waits up to 4 seconds. The raider starts out facing positive z, so the player at z =
  // -10 is first behind its back, then faced but covered by the screen, and at last faced and in
  // the open.
  const auto notices = [&] { return RunUntil([&] { return raider.navAIDestinationSet; }, 4); };

  screen.SetActive(false);
  EXPECT_FALSE(notices());
  screen.SetActive(true);
  // The alert turns the raider round but does not make the player its destination, so the screen
  // still decides.
  raider.AINavigationAlert(EntityOf("Player"));
  EXPECT_THAT(raider.object().forward(), IsNear({0, 0, -1}));
  EXPECT_FALSE(notices());
  screen.SetActive(false);
  EXPECT_TRUE(notices());
}

TEST_F(NavigationTest, ItsOwnPartsDoNotBlockItsSight) {
  AddPlayer({0, 0, 10});
  auto& raider = AddRaider(R"({"lineOfSightRequired": true})");
  SceneObject& chest = CreateAt("Chest", {0, 1, 0.7F});  // a hit box, or a drawn sword, across its eyes
  // The sphere spans 0.2 to 1.2 m in front of the raider, squarely between it and the player.
  // Being a child is what makes it one of the raider's own parts.
  chest.SetParent(&Named("Raider"));
  Add<engine::SphereCollider>(chest, R"({"radius": 0.5})");
  EXPECT_TRUE(RunUntil([&] { return raider.navAIDestinationSet; }, 4));
}

TEST_F(NavigationTest, WandersFromPointToPointUntilItHasADestination) {
  auto& raider = AddRaider(R"({"wanderTillDestinationSet": true, "wanderInterval": 12, "wanderAreaRange": 15})");
  // Three legs show that a new point follows each arrival. The limit of 15 seconds leaves room for
  // the interval of 12.
  for (int leg = 0; leg < 3; ++leg) {
    ASSERT_TRUE(RunUntilPlaying({"wander"}, 15));
    const Vector3 point = raider.meNavAgent->destination();
    EXPECT_LE(Distance(point, raider.object().position()), 15);
    EXPECT_EQ(raider.meNavAgent->speed, 2);
    ASSERT_TRUE(RunUntilPlaying({}));
    EXPECT_LE(Distance(point, raider.object().position()), 2.1);
  }
  ASSERT_TRUE(RunUntilPlaying({"wander"}, 15));
  // Placed in the middle of a wander, the player takes over within 0.4 s, and the wander animation
  // has to end as well.
  AddPlayer(raider.object().position() + Vector3(0, 0, 8));
  RunFor(0.4);
  EXPECT_THAT(Playing(), ElementsAre("toDestination"));
}

TEST_F(NavigationTest, CirclesWithItsWholeBodyForTheDrawnTimeAndThenPauses) {
  const SceneObject& player = AddPlayer({0, 0, 8});
  auto& raider = AddRaider(R"({"isChildInHierarchy": true, "enableRotationBehaviour": true, "rotationInterval": 3,
    "rotationSpeed": 20, "rotationMinDuration": 2, "rotationMaxDuration": 2})");
  ASSERT_TRUE(RunUntilPlaying({"rotateAroundLeft"}, 30));
  const Vector3 before = Named("Raider").position() - player.position();
  EXPECT_TRUE(raider.AINavigationInProgress());

  ASSERT_TRUE(RunUntilPlaying({}));
  // 20 degrees a second for the fixed 2 seconds make 40. The angle is positive because the test
  // waited for a circle to the left.
  EXPECT_NEAR(SignedAngle(before, Named("Raider").position() - player.position(), Vector3::Up()), 40, 1);
  EXPECT_NEAR(Gap(), before.Length(), 0.05);
  // The controller sits on a child: had it moved itself rather than the body, its local position
  // would no longer be zero.
  EXPECT_THAT(raider.object().localPosition(), IsNear({}, 0.05F));
  // Just short of the interval of 3 seconds, no new circle may begin.
  EXPECT_FALSE(RunUntil([&] { return raider.navAIRotateAroundDestination; }, 2.9));
  EXPECT_TRUE(RunUntilPlaying({"rotateAroundRight"}, 60));
}

TEST_F(NavigationTest, InALongFrameItCirclesAlongAWallAndNotThroughIt) {
  AddPlayer({0, 0, 8});
  AddRaider(R"({"enableRotationBehaviour": true, "rotationInterval": 0.1, "rotationSpeed": 60,
    "rotationMinDuration": 5, "rotationMaxDuration": 5})");
  // A thickness of 0.2 around 1.2 puts the inner faces 1.1 m to either side of the raider's path.
  for (const float x : {-1.2F, 1.2F}) AddWall({x, 0, 4}, {0.2F, 0, 12});
  ASSERT_TRUE(RunUntil([&] { return !Playing().empty() && Playing()[0].starts_with("rotateAround"); }, 60));
  // A frame of a third of a second turns 60 / 3 = 20 degrees. At 4 m from the player that is 4 *
  // sin 20 = 1.37 m sideways, past the face at 1.1 m, unless the way is tested.
  world().RunFrame(1.0 / 3);
  EXPECT_LT(std::abs(Named("Raider").position().x), 1.1F);
}

TEST_F(NavigationTest, ABrainThatOutlivesItsBodyTakesItselfForTheRoot) {
  AddPlayer({0, 0, 8});
  auto& raider = AddRaider(R"({"isChildInHierarchy": true})");
  RunFor(0.5);
  ASSERT_EQ(raider.meTransform.Get(), &Named("Raider"));
  // The brain is let go first, so that it does not go down with its body.
  raider.object().SetParent(nullptr);
  Named("Raider").Destroy();
  RunFor(1);
  EXPECT_EQ(raider.meTransform.Get(), &raider.object());
  EXPECT_THAT(TakeProblems(), IsEmpty());
}

TEST_F(NavigationTest, ABrainThatSpokeForItsBodyFindsItsOwnEntityOnceTheBodyHasGone) {
  AddPlayer({0, 0, 8});
  auto& raider = AddRaider(R"({"isChildInHierarchy": false})");
  RunFor(0.5);
  // Despite the false setting the controller sits on a child, and it uses the body's entity for as
  // long as the body is there.
  ASSERT_EQ(raider.meEntity->gameObject().Get(), &Named("Raider"));
  raider.object().SetParent(nullptr);
  Named("Raider").Destroy();
  RunFor(1);
  EXPECT_EQ(raider.meEntity->gameObject().Get(), &raider.object());
  EXPECT_THAT(TakeProblems(), IsEmpty());
}

TEST_F(NavigationTest, StepsBackAndForthWithinItsBandAndComesToRestEachTime) {
  AddPlayer({0, 0, 6});
  auto& raider = AddRaider(R"({"enableDistanceBehaviour": true, "distanceChangeInterval": 8, "moveBackSpeed": 3,
    "moveForwardSpeed": 2.5, "minimumStopDistance": 2, "maximumStopDistance": 16})");
  for (const std::string step : {"moveBack", "moveForward", "moveBack"}) {
    ASSERT_TRUE(RunUntilPlaying({step}, 200)) << step;
    const float before = Gap();
    // 7.5 seconds is less than the interval of 8, so the raider must come to rest before the next
    // change of distance is due.
    ASSERT_TRUE(RunUntilPlaying({}, 7.5)) << step;
    // A step back ends 2.5 m inside the stopping distance: with 10 m set, 7.5 is far enough. A
    // step closer has to reach the stopping distance itself. A step back must also not end nearer
    // than it began.
    const float wanted = raider.meNavAgent->stoppingDistance - (step == "moveBack" ? 2.5F : 0);
    EXPECT_TRUE(step == "moveBack" ? Gap() >= wanted && Gap() >= before : Gap() <= wanted + 0.05F) << step;
  }
}

TEST_F(NavigationTest, AtBothEndsOfItsBandItNeitherStepsCloserNorBack) {
  AddPlayer({0, 0, 8});
  auto& raider = AddRaider(R"({"enableDistanceBehaviour": true, "distanceChangeInterval": 0.1})");
  ASSERT_TRUE(RunUntilArrived());
  // Minimum and maximum are both 4 here, so there is no other distance to change to, however often
  // the interval of 0.1 s runs out.
  EXPECT_FALSE(RunUntil([&] { return !Playing().empty(); }, 30)) << ::testing::PrintToString(Playing());
  EXPECT_EQ(raider.meNavAgent->stoppingDistance, 4);
}

// A fighter that falls mid-step and comes back walks to its next destination as to any other, not at its step's pace.
TEST_F(NavigationTest, AFighterSwitchedOffInTheMiddleOfAStepComesBackWithoutIt) {
  SceneObject& player = AddPlayer({0, 0, 6});
  auto& raider = AddRaider(R"({"enableDistanceBehaviour": true, "distanceChangeInterval": 8, "moveBackSpeed": 3,
    "moveForwardSpeed": 0.5, "minimumStopDistance": 2, "maximumStopDistance": 16})");
  // At a speed of 0.5 the step lasts long enough to be cut short in the middle.
  ASSERT_TRUE(RunUntil([&] { return raider.navAIChangeDestinationMovingTowards; }, 300));
  raider.object().SetActive(false);
  // A band without width keeps a new step from starting, and 3 m is just outside the stopping
  // distance of 2, so the raider has to walk. Its pace must then be the ordinary speed, not the
  // 0.5 of the step.
  raider.minimumStopDistance = raider.maximumStopDistance = 2;
  player.SetPosition(raider.object().position() + Vector3(0, 0, 3));
  raider.object().SetActive(true);

  ASSERT_TRUE(RunUntil([&] { return raider.navAIDestinationSet; }, 5));
  RunFor(0.1);
  EXPECT_THAT(Playing(), ElementsAre("toDestination"));
  EXPECT_EQ(raider.meNavAgent->speed, raider.speed);
  EXPECT_FALSE(raider.navAIChangeDestinationMovingTowards);
}

/// A step closer whose speed, after any slow, is 0 or less.
struct StalledStepCloser {
  float moveForwardSpeed;
  float slow;
};
// GoogleTest finds this overload by its name and argument type and uses it to describe the case
// when a test fails.
void PrintTo(const StalledStepCloser& step, std::ostream* out) {
  *out << fmt::format("moveForwardSpeed {} under a slow of {}", step.moveForwardSpeed, step.slow);
}

class StalledStepCloserTest : public NavigationTest, public testing::WithParamInterface<StalledStepCloser> {};

TEST_P(StalledStepCloserTest, ItWalksTheStepAtItsOrdinarySpeedAndComesToRest) {
  AddPlayer({0, 0, 6});
  auto& raider =
      AddRaider(fmt::format(R"({{"enableDistanceBehaviour": true, "distanceChangeInterval": 8, "moveBackSpeed": 3,
    "moveForwardSpeed": {}, "minimumStopDistance": 2, "maximumStopDistance": 16}})",
                            GetParam().moveForwardSpeed));
  // The slow is an adjustment of the navigation speed and counts against the step as well: in the
  // last case 1.6 - 1.6 = 0.
  raider.AdjustNavSpeed(-GetParam().slow);
  ASSERT_TRUE(RunUntil([&] { return raider.navAIChangeDestinationMovingTowards; }, 300));
  // At a speed of 0 or less the step would never get closer, so coming to rest within 5 seconds
  // needs another speed in its place. The setting itself must stay as given, which the last check
  // covers.
  ASSERT_TRUE(RunUntilPlaying({}, 5)) << ::testing::PrintToString(Playing());
  EXPECT_LE(Gap(), raider.meNavAgent->stoppingDistance + 0.05F);
  EXPECT_FALSE(raider.navAIChangeDestinationMovingTowards);
  EXPECT_EQ(raider.moveForwardSpeed, GetParam().moveForwardSpeed);
}

INSTANTIATE_TEST_SUITE_P(Speeds, StalledStepCloserTest,
                         testing::Values(StalledStepCloser{0, 0}, StalledStepCloser{-1, 0},
                                         StalledStepCloser{1.6F, 1.6F}));

TEST_F(NavigationTest, RefusedByACrowdedTargetItStepsBackUntilItHasItsDistance) {
  SceneObject& player =
      AddPlayer({0, 0, 6}, R"({"TargeterLimitations": [{"targeterTags": ["Raider"], "maxNumberOfTargeters": 1}]})");
  auto& raider = AddRaider(R"({"isChildInHierarchy": true, "moveBackSpeed": 4})");
  ASSERT_TRUE(RunUntilArrived());
  auto& rival = AddFighter("Rival", {9, 0, 9}, "{}", R"({"TarqTag": ["Raider"]})");
  // The rival takes the player's one place for the Raider tag, so the raider's own attempt below
  // has to fail.
  ASSERT_TRUE(rival.SetTarget(player, false, false, false));
  player.SetPosition(Named("Raider").position() + Vector3::Forward());

  EXPECT_FALSE(raider.SetTarget(player, false, false, false));
  // The step back begins within the call, before a frame has run.
  EXPECT_THAT(Playing(), ElementsAre("moveBack"));
  ASSERT_TRUE(RunUntilPlaying({}, 3));
  EXPECT_GE(raider.meNavAgent->stoppingDistance, 4.5);
  // The refusal raises the stopping distance from 4 to at least 4.5, and the step ends 2.5 m
  // inside it: for 4.5 that is a gap of 2 m.
  EXPECT_NEAR(Gap(), raider.meNavAgent->stoppingDistance - 2.5, 0.1);
}

// A crowded foe pushes the stopping distance out past its band. Once the foe has room again, the fighter comes back
// within its band: it stood for good where the push had left it, out of reach of its own blows.
TEST_F(NavigationTest, RefusedByACrowdedTargetItComesBackOnceThereIsRoom) {
  SceneObject& player =
      AddPlayer({0, 0, 6}, R"({"TargeterLimitations": [{"targeterTags": ["Raider"], "maxNumberOfTargeters": 1}]})");
  // The rule's reach of 4.4 lies between the usual stopping distance of 4 and the pushed one, so a
  // blow tells that the raider is back within its band.
  auto& raider = AddRaider(R"({"moveBackSpeed": 4, "minimumAICheckIntermission": 1, "maximumAICheckIntermission": 1,
    "Abilities": [{"name": "Jab", "abilityID": 1, "abilityActivationRaiseEvent": true}],
    "AIRules": [{"AIAbilityID": 1, "AIRangeMax": 4.4}]})");
  int blows = 0;
  raider.onAbilityActivation.Subscribe(raider, [&](const std::string&, int) { ++blows; });
  ASSERT_TRUE(RunUntilArrived());
  auto& rival = AddFighter("Rival", {9, 0, 9}, "{}", R"({"TarqTag": ["Raider"]})");
  ASSERT_TRUE(rival.SetTarget(player, false, false, false));
  raider.ToggleAI(true);
  ASSERT_TRUE(RunUntil([&] { return raider.meNavAgent->stoppingDistance > 4; }, 10));
  RunFor(3);
  ASSERT_EQ(blows, 0);

  rival.object().Destroy();
  // Two metres more make the gap too wide for a blow until the raider has walked up.
  player.MoveBy({0, 0, 2});
  EXPECT_TRUE(RunUntil([&] { return blows > 0; }, 10));
  EXPECT_NEAR(Gap(), 4, 0.3);
}

// Only the destination's own refusal is answered once it has room: a push by a crowded foe beside a destination that
// admits the fighter sent it back to the destination and off again at each refusal, 34 times in twenty seconds.
TEST_F(NavigationTest, RefusedByACrowdedFoeBesideItsDestinationItDoesNotGoBackAndForth) {
  AddPlayer({0, 0, 10});
  SceneObject& boss = AddTarget("Boss", {2, 0, 10}, R"({"TargeterLimitations": [{"targeterTags": ["Raider"],
    "maxNumberOfTargeters": 1}]})")
                          .object();
  boss.SetTag("Boss");
  // The boss's one place is taken before the raider exists, so the raider is refused there from
  // its first attempt, while the player, its destination, has no limit.
  ASSERT_TRUE(AddFighter("Rival", {9, 0, 20}, "{}", R"({"TarqTag": ["Raider"]})").SetTarget(boss, false, false, false));
  auto& raider = AddRaider(R"({"moveBackSpeed": 2, "enableAI": true, "minimumAICheckIntermission": 1,
    "maximumAICheckIntermission": 1, "Abilities": [{"name": "Jab", "abilityID": 1}],
    "AIRules": [{"AIAbilityID": 1, "AITags": ["Boss"]}]})");
  // The walk up and the first refusals fall into these 8 seconds. The loop then runs until 28,
  // which is twenty seconds more, and counts the steps at which the flag turns true.
  RunFor(8);
  int stepsBack = 0;
  for (bool was = raider.navAIChangeDestinationMovingAway; engine::Time::now() < 28;) {
    Step();
    stepsBack += raider.navAIChangeDestinationMovingAway && !was;
    was = raider.navAIChangeDestinationMovingAway;
  }
  EXPECT_LE(stepsBack, 1);
}

TEST_F(NavigationTest, RefusedByACrowdedTargetAtNoBackSpeedItEndsItsStepBack) {
  SceneObject& player =
      AddPlayer({0, 0, 6}, R"({"TargeterLimitations": [{"targeterTags": ["Raider"], "maxNumberOfTargeters": 1}]})");
  auto& raider = AddRaider(R"({"moveBackSpeed": 0})");
  ASSERT_TRUE(RunUntilArrived());
  auto& rival = AddFighter("Rival", {9, 0, 9}, "{}", R"({"TarqTag": ["Raider"]})");
  ASSERT_TRUE(rival.SetTarget(player, false, false, false));
  player.SetPosition(Named("Raider").position() + Vector3::Forward());
  const Vector3 from = Named("Raider").position();

  EXPECT_FALSE(raider.SetTarget(player, false, false, false));
  // At a speed of 0 the gap never grows, so the step back has to end by something other than
  // distance. The position is compared exactly, so even a slight drift fails.
  RunFor(60);
  EXPECT_EQ(Named("Raider").position(), from);
  EXPECT_THAT(Playing(), IsEmpty()) << "a minute of stepping back without a step";
  EXPECT_FALSE(raider.navAIChangeDestinationMovingAway);
}

TEST_F(NavigationTest, ASpeedThatIsNoNumberOrOverflowsLeavesItWalking) {
  AddPlayer({15, 0, 0});
  auto& raider = AddRaider();
  const EntityPtr entity = EntityOf(raider);
  // Once added, a value that is no number would stay in each later sum.
  entity->AdjustMovementSpeed(std::numeric_limits<float>::quiet_NaN());
  constexpr float kHuge = std::numeric_limits<float>::max();
  // A plain sum would reach infinity at the second amount and stay there. The adjustment must
  // instead come out at exactly 1, the share of the last call.
  for (const float amount : {kHuge, kHuge, -kHuge}) raider.AdjustNavSpeed(amount);
  entity->AdjustMovementSpeed(1);
  EXPECT_EQ(raider.navSpeedAdjustment, 1);
  RunFor(6);
  EXPECT_LT(Gap(), 10);
}

TEST_F(NavigationTest, RefusedByACrowdedTargetWithAWallBehindItStepsBackAsFarAsTheWallLets) {
  SceneObject& player =
      AddPlayer({0, 0, 6}, R"({"TargeterLimitations": [{"targeterTags": ["Raider"], "maxNumberOfTargeters": 1}]})");
  auto& raider = AddRaider(R"({"moveBackSpeed": 4})");
  ASSERT_TRUE(RunUntilArrived());
  const Vector3 arrived = Named("Raider").position();
  // The wall is 0.2 m thick, so its near face is 1.2 - 0.1 = 1.1 m behind the raider.
  AddWall(arrived - Vector3::Forward() * 1.2F, {6, 0, 0.2F});
  auto& rival = AddFighter("Rival", {9, 0, 9}, "{}", R"({"TarqTag": ["Raider"]})");
  ASSERT_TRUE(rival.SetTarget(player, false, false, false));
  player.SetPosition(arrived + Vector3::Forward());

  EXPECT_FALSE(raider.SetTarget(player, false, false, false));
  // A speed of 4 for a third of a second covers 1.33 m, enough to pass that face in a single frame
  // if the way were not tested.
  world().RunFrame(1.0 / 3);
  EXPECT_GT(Named("Raider").position().z, arrived.z - 1.1F) << "a long frame does not leap the wall";
  RunFor(20);
  EXPECT_THAT(Playing(), IsEmpty()) << "held by the wall, it ends its step back";
  EXPECT_FALSE(raider.navAIChangeDestinationMovingAway);
}

TEST_F(NavigationTest, BlockedOrWithoutAnAgentItStaysWhereItIs) {
  AddPlayer({0, 0, 12});
  auto& raider = AddRaider(R"({"wanderTillDestinationSet": true, "wanderInterval": 1})");
  // The player and the wander setting both give the raider reason to move, so the block is what
  // holds it for the first 4 seconds, and the lack of an agent after that.
  raider.BlockAINavigation(true);
  RunFor(4);
  raider.meNavAgent->Destroy();
  raider.BlockAINavigation(false);
  RunFor(16);
  raider.AINavigationMoveAwayFromDestination(true);
  EXPECT_NEAR(Gap(), 12, 0.1);
  EXPECT_FALSE(raider.AINavigationInProgress());
}

TEST_F(NavigationTest, TheFallingStateLastsWhileItIsInTheAir) {
  auto& raider = AddRaider();
  // With the agent off, nothing ties the raider to the mesh, and it can be set 5 m up.
  raider.meNavAgent->SetEnabled(false);
  raider.object().SetPosition({0, 5, 0});
  Step(3);
  EXPECT_THAT(Playing(), ElementsAre("aiFall"));
  raider.object().SetPosition({});
  Step(3);
  EXPECT_THAT(Playing(), IsEmpty());
}

TEST_F(NavigationTest, ItWaitsFurtherOutForACrowdedDestinationAndArrivesOnlyAtRestWhenAskedTo) {
  SceneObject& player =
      AddPlayer({0, 0, 20}, R"({"TargeterLimitations": [{"targeterTags": ["Raider"], "maxNumberOfTargeters": 1}]})");
  auto& raider = AddRaider();
  ASSERT_TRUE(RunUntil([&] { return Gap() < 8; }));
  EXPECT_FALSE(raider.AINavigationWithinStoppingDistance());

  // No step runs from here on, so the raider is still walking, less than 8 m away. With the one
  // place taken, the waiting room of 5 m makes 4 + 5 = 9, and the same spot now counts as arrived,
  // until the velocity is checked as well.
  AddFighter("Rival", {9, 0, 9}, "{}", R"({"TarqTag": ["Raider"]})").SetNewTarget(player);
  EXPECT_TRUE(raider.AINavigationWithinStoppingDistance());
  raider.stopDistanceCheckVelocity = true;
  EXPECT_FALSE(raider.AINavigationWithinStoppingDistance());
}

// Arrived early at a crowded destination, it ended its walk and slid on over the 5 m of its waiting room to its own
// stopping distance, at its full speed and without a step.
TEST_F(NavigationTest, AtACrowdedDestinationItWaitsFurtherOutRatherThanSlidingIn) {
  SceneObject& player =
      AddPlayer({0, 0, 20}, R"({"TargeterLimitations": [{"targeterTags": ["Raider"], "maxNumberOfTargeters": 1}]})");
  auto& rival = AddFighter("Rival", {9, 0, 20}, "{}", R"({"TarqTag": ["Raider"]})");
  ASSERT_TRUE(rival.SetTarget(player, false, false, false));
  AddRaider();
  ASSERT_TRUE(RunUntilPlaying({"toDestination"}));
  float slid = 0;  // metres, of which braking from its walk takes up to one
  for (int frame = 0; frame < 600; ++frame) {
    const Vector3 before = Named("Raider").position();
    Step();
    if (Playing().empty()) slid += Distance(before, Named("Raider").position());
  }
  EXPECT_LT(slid, 1.2F);
  // Waiting begins at 4 + 5 = 9 m, and braking takes up to one more, which 7.5 leaves room for.
  EXPECT_GT(Gap(), 7.5);

  // With the place free again, the raider has to walk in to its usual 4 m by itself.
  rival.object().Destroy();
  EXPECT_TRUE(RunUntilArrived());
  EXPECT_NEAR(Gap(), 4, 0.3);
}

TEST_F(NavigationTest, ItCanStandStillWhileItLeavesTheIdleStance) {
  AddPlayer({0, 0, 20});
  auto& raider = AddRaider(R"({"inIdleMode": true, "idleToggleDelay": 2, "navAIToggleIdleMode": true,
    "navAIPreventMovementWhenSwitchingIdleMode": true})");
  // The switch takes 2 seconds, and the destination that caused it is known meanwhile. A raider
  // that set out at once would have closed part of the gap by now.
  ASSERT_TRUE(RunUntil([&] { return !raider.inIdleMode; }));
  EXPECT_NEAR(Gap(), 20, 0.1);
  EXPECT_TRUE(RunUntilArrived());
}

TEST_F(NavigationTest, ItsRulesFavourTheDestinationAndItLooksForANearerOneFromTimeToTime) {
  SceneObject& other = AddTarget("Other", {0, 0, -20}, R"({"TarqTag": ["Player"]})").object();
  const SceneObject& player = AddPlayer({0, 0, 6});
  auto& raider = AddRaider(R"({"enableAI": true, "AIRules": [{"AIAbilityID": 1}], "aiNavNewDestinationInterval": 10})");
  ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(raider.GetCurrentTarget()); }, 9));
  EXPECT_EQ(raider.GetCurrentTarget(), &player);

  // The other player is now the nearer one, but the raider keeps its destination until the next
  // search is due.
  other.SetPosition({});
  RunFor(1);
  EXPECT_EQ(raider.currentNavAIDestination, &player);
  EXPECT_TRUE(RunUntil([&] { return raider.currentNavAIDestination == &other; }, 5));
}

TEST_F(NavigationTest, WalkingAnimationsNeedAnAgentThatIsNotStoppedAndMostClipsTheMesh) {
  using enum ControllerAnimationState;
  engine::ClipMaker("Walk", 2).Loop().Pitch("Head", 0, 40).Create();
  auto& raider = AddRaider(R"({"wanderAnimationRunnerClip": "Walk", "toDestinationAnimationRunnerClip": "Walk"})");
  const RunnerHandle runner = raider.meEntity->animationRunner();
  // Both ways are asked for together because they follow different rules: for one state, the
  // parameter may be set while the runner gets no clip.
  const auto start = [&](ControllerAnimationState state) {
    raider.StartAnimation(state, raider.Ani);
    raider.StartAnimationRunner(state, runner);
    return std::pair(Playing(), static_cast<bool>(runner->animationClip));
  };
  raider.meNavAgent->SetStopped(true);
  for (const auto state : {AINavWander, AINavMoveToDestination}) EXPECT_THAT(start(state), Pair(IsEmpty(), false));

  raider.meNavAgent->SetEnabled(false);
  // With the agent off, the wander parameter is set but its clip is refused, while the clip of the
  // walk to a destination runs. The first call's parameter is still set at the second, so both
  // names are listed there.
  EXPECT_THAT(start(AINavWander), Pair(ElementsAre("wander"), false));
  EXPECT_THAT(start(AINavMoveToDestination), Pair(ElementsAre("wander", "toDestination"), true));
}

// A push moves a fighter without a body by its transform, through whatever is in the way, unless the way is tested.
TEST_F(NavigationTest, APushedFighterLedByAnAgentGoesNowhereThroughKneeHighSceneryButUpARamp) {
  // The push goes towards negative z. An end of 0 means that the fighter does not set out at all,
  // rather than stopping at the obstacle, whose near face is 2.7 m away in the first row and 2 m
  // in the second.
  const struct {
    const char* what;
    std::function<void()> arrange;
    float distance;
    float lift;
    float endZ;
  } rows[] = {
      {"a wall to vault",
       [] {
         AddScenery({0, 0.5F, -3}, {6, 1, 0.6F});
       },
       6, 0, 0},
      {"a platform that the push would lift it onto",
       [] {
         // The top is 1 m high, so a lift of 1.2 would clear the edge, and a push of 6 m would end
         // in the middle, at z = -6.
         AddScenery({0, 0.5F, -6}, {6, 1, 8});
       },
       6, 1.2F, 0},
      {"a ramp that it could walk up",
       [] {
         // The offset puts the near end of the box's top face at its pivot, at z = -1. From there
         // 6.325 m at 18.435 degrees rise 2 m over a run of 6, and the turn by 180 makes the ramp
         // climb towards negative z.
         AddScenery({0, 0, -1}, {4, 2, 6.325F}, {-18.435F, 180, 0}, {0, -1, 3.162F});
       },
       4, 0, -3.4F},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    Restart();
    Add<engine::BoxCollider>(CreateAt("Ground", {0, -0.5F, 0}), R"({"size": [60, 1, 60]})");
    Named("Ground").AddComponent<engine::NavigationSurface>();
    row.arrange();
    SceneObject& fighter = AddTarget("Fighter").object();
    fighter.AddComponent<NavigationAgent>();
    // The agent was added after the entity, so the setup runs again for the entity to take it into
    // account.
    EntityOf("Fighter")->ReSetupEntity();
    RunFor(0.5);
    EntityOf("Fighter")->Push(row.distance, {}, 0.5F, row.lift, 0);
    RunFor(2);
    EXPECT_NEAR(fighter.position().z, row.endZ, 0.3F);
  }
}

}  // namespace
}  // namespace tarq

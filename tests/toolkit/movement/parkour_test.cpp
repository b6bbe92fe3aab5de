/*
 * Checks when a parkour may start, which path it takes and what it gives back at its end. Most
 * tests put one obstacle in front of the hero, walk the hero against it with RunIntoIt and press
 * the key with Starts, which reads the animation runner to see whether a clip began. The touch has
 * to come before the key. A started parkour goes on over the following frames, so a test that
 * loops waits it out and destroys its obstacle before the next pass.
 */
#include <limits>

#include "movement_test.h"
#include "toolkit/movement/parkour_obstacle.h"

namespace tarq {
namespace {

class ParkourTest : public MovementTest {
 protected:
  ParkourTest() {
    // Makes a list of one entry of the given type. Doubled braces come out of the format as single
    // ones. The clip lasts 1 s at speed 1, so its vital point of 50 percent falls about half a
    // second in.
    const auto list = [](const char* type) {
      return fmt::format(R"([{{"parkourType": "{}", "parkourAnimation": "Stunt", "parkourAnimationSpeed": 1,
                              "parkourAnimationVitalPercentagePoint": 50}}])",
                         type);
    };
    Configure(
        *movement,
        fmt::format(R"({{"parkourVaultAnimations": {}, "parkourLiftUpAnimations": {}, "parkourSlideAnimations": {}}})",
                    list("Vault"), list("LiftUp"), list("Slide")));
  }

  /// Its near face is at z 2.
  static Tarq_ParkourObstacle& AddObstacle(float bottom, float top, float depth, std::string_view json = "{}") {
    // A bottom of 1.1, a top of 2.2 and a depth of 1 give a centre at y 1.65 and z 2.5, with a gap
    // of 1.1 m left beneath.
    return Add<Tarq_ParkourObstacle>(
        AddBlock("Obstacle", {0, (bottom + top) / 2, 2 + depth / 2}, {4, top - bottom, depth}), json);
  }
  // The stick is let go before the parkour is asked for, so that what moves the hero afterwards is
  // not its own walking.
  void RunIntoIt() {
    Steer(0, 1);
    RunFor(1.2);
    Steer(0, 0);
    Step();
  }
  // This acts as well as asks: when it returns true, the parkour is under way and goes on in the
  // next frames.
  bool Starts() {
    Press(KeyCode::LeftShift);
    return !RunnerClip().empty();
  }
};

TEST_F(ParkourTest, EachKindTakesItsOwnPath) {
  struct Case {
    const char* json;
    float bottom, top, depth;
    Vector3 halfway, end;
  };
  // The vault is over the middle of the top halfway and comes down beyond the far face at z 3. The
  // lift stops at the near edge of the top, so its halfway point is also its end. The slide stays
  // on the floor, through the gap below 1.1.
  for (const Case& each : {Case{R"({"parkourType": "Vault"})", 0, 1, 1, {0, 1, 2.5F}, {0, 0, 6.2F}},
                           Case{R"({"parkourType": "LiftUp"})", 0, 2, 4, {0, 2, 2}, {0, 2, 2}},
                           Case{R"({"parkourType": "Slide"})", 1.1F, 2.2F, 1, {0, 0, 2.5F}, {0, 0, 6.05F}}}) {
    SCOPED_TRACE(each.json);
    hero.SetPosition({});
    SceneObject& obstacle = AddObstacle(each.bottom, each.top, each.depth, each.json).object();
    RunIntoIt();
    EXPECT_LT(hero.position().z, 2);
    ASSERT_TRUE(Starts());
    EXPECT_FALSE(EntityOf("Hero")->abilityActivationPermitted());
    Step(29);
    EXPECT_THAT(hero.position(), IsNear(each.halfway, 0.15F));
    RunFor(1.5);
    EXPECT_THAT(hero.position(), IsNear(each.end, 0.06F));
    EXPECT_TRUE(EntityOf("Hero")->abilityActivationPermitted());
    EXPECT_FALSE(animator->GetBool("Jump"));
    obstacle.Destroy();
  }
}

TEST_F(ParkourTest, AnObstacleLeftBehindDoesNotDragTheCharacterBack) {
  AddObstacle(0, 1, 1);
  // The wall's near face is at z -5.5, which bounds the walk back.
  AddBlock("Wall", {0, 1, -6}, {4, 2, 1});
  RunIntoIt();
  Steer(0, -1);
  RunFor(2.5);
  Steer(0, 0);
  EXPECT_FALSE(Starts());
  // Back in its default rotation, the hero is refused again, so the way it faces after walking off
  // is not what holds the parkour back.
  hero.SetRotation({});
  EXPECT_FALSE(Starts());
}

TEST_F(ParkourTest, ItWaitsForAFreeCharacterAndAUsableMovement) {
  AddObstacle(0, 1, 1);
  RunIntoIt();
  // A reference into the list, so each change below reaches the movement component at once, and
  // the copy puts the entry right again.
  ParkourMovement& vault = movement->parkourVaultAnimations.front();
  const ParkourMovement usable = vault;
  vault.parkourAnimationSpeed = 0;
  EXPECT_FALSE(Starts());
  vault = usable;
  vault.parkourAnimation.SetAnimationClip(nullptr);
  EXPECT_FALSE(Starts());
  EXPECT_TRUE(EntityOf("Hero")->abilityActivationPermitted());
  vault = usable;

  movement->LockOnTarget(CreateAt("Target", {0, 0, 9}));
  EXPECT_FALSE(Starts());
  movement->LockOnTarget(nullptr);
  // A jump holds the parkour back for a while: it is still refused 1.3 s after the press and
  // allowed about half a second later.
  Press("Jump");
  RunFor(1.3);
  EXPECT_FALSE(Starts());
  RunFor(0.5);
  EXPECT_TRUE(Starts());
}

TEST_F(ParkourTest, AnObstacleCanAskForATaggedMovementAndNeedNoKey) {
  for (int copies = 0; copies < 8; ++copies) {
    // The list grows to nine entries, of which only index 5 gets the tag and the other clip. A
    // choice that ignored the tag would play "Stunt" for eight of the nine.
    movement->parkourVaultAnimations.push_back(movement->parkourVaultAnimations.front());
  }
  Configure(movement->parkourVaultAnimations[5], R"({"parkourTag": "High", "parkourAnimation": "Other"})");
  AddObstacle(0, 1, 1,
              R"({"activateWithoutInput": true, "activateSpecificParkour": true, "specificParkourTag": "High"})");
  RunIntoIt();
  EXPECT_EQ(RunnerClip(), "Other");
}

TEST_F(ParkourTest, AnObstaclesOwnMovementCanEndInRootMotion) {
  // The lift brings the hero to the near edge at z 2. Root motion then takes over for the second
  // half of a clip that travels 4 m, which adds 2 m and ends at z 4, still on a top that reaches
  // to z 10.
  engine::ClipMaker("Leap", 1).Travel({0, 0, 4}).Create();
  AddObstacle(0, 1, 8, R"({"enableDynamicParkour": true, "dynamicParkourMovement": {"parkourType": "LiftUp",
    "parkourAnimation": "Leap", "parkourAnimationSpeed": 1, "parkourAnimationVitalPercentagePoint": 25,
    "enableRootMotion": true, "enableRootMotionPercentage": 50}})");
  RunIntoIt();
  ASSERT_TRUE(Starts());
  RunFor(1.5);
  EXPECT_THAT(hero.position(), IsNear({0, 1, 4}, 0.15F));
  EXPECT_FALSE(animator->applyRootMotion);
}

TEST_F(ParkourTest, OnlyALiftUpMayFollowALandingAtOnceAndNoneFollowsAnAbility) {
  for (const auto& [type, startsAfterLanding] : {std::pair("Vault", false), {"Slide", false}, {"LiftUp", true}}) {
    SCOPED_TRACE(type);
    hero.SetPosition({});
    SceneObject& obstacle = AddObstacle(0, 1, 1, fmt::format(R"({{"parkourType": "{}"}})", type)).object();
    RunIntoIt();
    Press("Jump");
    ASSERT_TRUE(animator->GetBool("Jump"));
    // The key is pressed right after the frame that ends the jump, so the answer is about the
    // landing itself and not about a later moment.
    ASSERT_TRUE(RunUntil([&] { return !animator->GetBool("Jump"); }, 2));
    EXPECT_EQ(Starts(), startsAfterLanding);
    RunFor(2);
    obstacle.Destroy();
  }

  AddObstacle(0, 1, 1);
  hero.SetPosition({});
  RunIntoIt();
  // Stands in for an ability used just now: the parkour is refused 0.9 s later and allowed after
  // about 1 s.
  controller->timeOfLastAbilityActivation = Time::now();
  RunFor(0.9);
  EXPECT_FALSE(Starts());
  RunFor(0.1);
  EXPECT_TRUE(Starts());
}

TEST_F(ParkourTest, AMovementFollowsItsOwnPathWhicheverListItIsIn) {
  // The entry stays in the vault list but calls itself a slide. Halfway it is at y 0 inside the
  // obstacle's depth, where a vault would be at y 1.
  Configure(movement->parkourVaultAnimations.front(), R"({"parkourType": "Slide"})");
  AddObstacle(0, 1, 1);
  RunIntoIt();
  ASSERT_TRUE(Starts());
  Step(29);
  EXPECT_THAT(hero.position(), IsNear({0, 0, 2.5F}, 0.15F));
}

TEST_F(ParkourTest, AfterAParkourTheObstacleMustBeTouchedAgain) {
  AddObstacle(0, 1, 1);
  RunIntoIt();
  ASSERT_TRUE(Starts());
  RunFor(1.5);
  // Near the obstacle but not against it: with a radius of 0.4 the hero's front is at z 1.4, short
  // of the face at z 2.
  hero.SetPositionAndRotation({0, 0, 1}, {});
  RunFor(1);
  EXPECT_FALSE(Starts());
  RunIntoIt();
  EXPECT_TRUE(Starts());
}

// Root motion stays off while gravity is, and comes back as it was before the parkour.
TEST_F(ParkourTest, GravitySwitchedDuringAParkourGivesRootMotionBackAsItWas) {
  for (const bool toRootMotion : {false, true}) {
    SCOPED_TRACE(toRootMotion);
    movement->parkourVaultAnimations.front().enableRootMotion = toRootMotion;
    movement->parkourVaultAnimations.front().enableRootMotionPercentage = 60;
    animator->applyRootMotion = true;
    hero.SetPositionAndRotation({}, {});
    SceneObject& obstacle = AddObstacle(0, 1, 1).object();
    RunIntoIt();
    ASSERT_TRUE(Starts());
    Step(5);
    state->RaiseDisableGravityEvent();
    // The wait must run out: root motion stays off for the whole 1.5 s, past the end of the 1 s
    // clip, because gravity is still off.
    EXPECT_FALSE(RunUntil([&] { return animator->applyRootMotion; }, 1.5));
    state->RaiseEnableGravityEvent();
    Step();
    EXPECT_TRUE(animator->applyRootMotion);
    obstacle.Destroy();
  }

  // The last pass leaves root motion on for the hero and the vault entry asking for it from 60
  // percent. Five frames in, that point is still ahead, so gravity coming back must not switch it
  // on yet.
  hero.SetPositionAndRotation({}, {});
  AddObstacle(0, 1, 1);
  RunIntoIt();
  state->RaiseDisableGravityEvent();
  ASSERT_TRUE(Starts());
  Step(5);
  state->RaiseEnableGravityEvent();
  EXPECT_FALSE(animator->applyRootMotion) << "the parkour holds it off";
  RunFor(1.5);
  EXPECT_TRUE(animator->applyRootMotion) << "switched on again midway";
}

// A stopped character stays where it is, whether the parkour waits for its key or needs none; it may go once the stop
// ends.
TEST_F(ParkourTest, NoParkourStartsWhileMovementIsStopped) {
  for (const bool needsNoKey : {false, true}) {
    SCOPED_TRACE(needsNoKey ? "needs no key" : "with its key");
    hero.SetPositionAndRotation({}, {});
    Tarq_ParkourObstacle& obstacle = AddObstacle(0, 1, 1);
    RunIntoIt();
    state->RaiseDisableMovementEvent();
    Step();
    // Set only once movement is stopped, since an obstacle that needs no key would start the
    // parkour during RunIntoIt.
    obstacle.activateWithoutInput = needsNoKey;
    const Vector3 before = hero.position();
    EXPECT_FALSE(Starts());
    RunFor(1.5);
    EXPECT_THAT(hero.position(), IsNear(before, 0.05F));

    state->RaiseEnableMovementEvent();
    if (needsNoKey) {
      Step();
      EXPECT_FALSE(RunnerClip().empty());
    } else {
      EXPECT_TRUE(Starts());
    }
    RunFor(1.5);
    EXPECT_GT(hero.position().z, 5);
    obstacle.object().Destroy();
  }
}

// The end of a parkour gives back only what the parkour itself took: a switch-off made before or during it stays. One
// for a while, which would end midway, lasts to the end of the parkour instead.
TEST_F(ParkourTest, TheEndOfAParkourLeavesOthersSwitchOffsBe) {
  struct Case {
    const char* name;
    float offBefore;  // seconds; 0 for none, infinity for good
    bool offDuring, blockedBefore, canActivateAfter;
  };
  constexpr float kForGood = std::numeric_limits<float>::infinity();
  for (const Case& each : {Case{"neither", 0, false, false, true},
                           {"off before", kForGood, false, false, false},
                           {"off for a while before", 0.3F, false, false, true},
                           {"off during", 0, true, false, false},
                           {"override blocked before", 0, false, true, true}}) {
    SCOPED_TRACE(each.name);
    hero.SetPositionAndRotation({}, {});
    SceneObject& obstacle = AddObstacle(0, 1, 1).object();
    RunIntoIt();
    if (each.offBefore == kForGood) {
      EntityOf("Hero")->ToggleAbilityActivation(false);
    } else if (each.offBefore > 0) {
      EntityOf("Hero")->TemporarilyDisableAbilityActivation(each.offBefore);
    }
    if (each.blockedBefore) EntityOf("Hero")->ToggleCrossHairOverrideBlock(true);
    ASSERT_TRUE(Starts());
    Step(10);
    if (each.offDuring) EntityOf("Hero")->ToggleAbilityActivation(false);
    Step(40);
    EXPECT_FALSE(controller->canActivateAbilities) << "midway";
    EXPECT_TRUE(controller->blockCrosshairOverride) << "midway";
    RunFor(1.5);
    EXPECT_EQ(controller->canActivateAbilities, each.canActivateAfter);
    EXPECT_EQ(controller->blockCrosshairOverride, each.blockedBefore);
    // The same hero goes through each case, so both switches are put back for the next one.
    EntityOf("Hero")->ToggleAbilityActivation(true);
    EntityOf("Hero")->ToggleCrossHairOverrideBlock(false);
    obstacle.Destroy();
  }
}

// A switch-off, as a load makes, ends a parkour where the character is, and its clip with it.
TEST_F(ParkourTest, AParkourCutShortEndsItsClip) {
  AddObstacle(0, 1, 1);
  RunIntoIt();
  ASSERT_TRUE(Starts());
  Step(10);
  SwitchOffAndOn();
  // Too short for the 1 s clip to run out by itself, so an empty runner means that it was ended.
  RunFor(0.4);
  EXPECT_EQ(RunnerClip(), "");
  EXPECT_LT(hero.position().z, 2);
}

TEST_F(ParkourTest, DisablingMidwayGivesTheAbilitiesBack) {
  AddObstacle(0, 1, 1);
  RunIntoIt();
  ASSERT_TRUE(Starts());
  movement->SetEnabled(false);
  // No frame passes between the switch-off and this check, so the abilities must be given back
  // within the call itself.
  EXPECT_TRUE(EntityOf("Hero")->abilityActivationPermitted());
  EXPECT_EQ(Speed(), 0);
}

}  // namespace
}  // namespace tarq

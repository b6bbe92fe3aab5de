/*
 * Checks jumps, falls and landings of the hero: their height, speed, clips, sounds and animator
 * flags, and what happens when one is cut short or its forces are out of range. The animator's
 * Jump flag marks the time in the air, for jumps and falls alike, and Peak() waits on it to reach
 * the landing. Tests set up the component, press or hold Jump or put the hero in the air, then
 * look at the state around the landing. Later tests deal with standing on edges and on other
 * characters.
 */
#include <functional>
#include <limits>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "movement_test.h"
#include "toolkit/animation/ik_controller.h"
#include "toolkit/effects/camera_shake.h"

namespace tarq {
namespace {

// Peak() belongs after the Jump flag is set; on a hero standing on the ground it would stop at the
// first look and report no real peak.
class JumpingTest : public MovementTest {
 protected:
  /// Runs to the landing.
  float Peak() {
    float peak = 0;
    // The condition is run for its side effect too: it records the height in each frame before it
    // looks at the flag.
    EXPECT_TRUE(RunUntil([&] {
      peak = std::max(peak, hero.position().y);
      return !animator->GetBool("Jump");
    }));
    return peak;
  }
  void StandOnLedge(float height) {
    // A block is placed by its centre, so half the height puts its foot at 0 and its top at the
    // given height. It reaches 1 to each side of the origin.
    AddBlock("Ledge", {0, height / 2, 0}, {2, height, 2});
    hero.SetPosition({0, height, 0});
    Step();
  }
};

TEST_F(JumpingTest, AJumpRisesByItsForceAndEndsOnTheGround) {
  Configure(*movement, R"({"landingClip": "Stunt"})");
  const float ground = hero.position().y;
  Press("Jump");
  EXPECT_TRUE(animator->GetBool("JumpTrigger"));
  EXPECT_NEAR(Peak(), 1.4, 0.1);
  EXPECT_EQ(RunnerClip(), "Stunt");
  EXPECT_NEAR(hero.position().y, ground, 0.005);

  // A press right at the landing is refused, and 0.3 s later one is accepted. That second jump
  // also ends the landing clip, and it has its full speed of 10 at once, without a ramp.
  Press("Jump");
  EXPECT_FALSE(animator->GetBool("Jump"));
  RunFor(0.3);
  Steer(0, 1);
  Press("Jump");
  EXPECT_EQ(RunnerClip(), "");
  EXPECT_NEAR(Speed(), 10, 0.01);
}

// The hands get their IK back half a second after the landing: a deactivation before then must not keep it from them,
// nor one in a second jump that began before the first landing had given it back.
TEST_F(JumpingTest, AJumpCutShortByADeactivationGivesTheHandsTheirIKBack) {
  const Handle<Tarq_IKController> ik = EntityOf("Hero")->ikController();
  ASSERT_TRUE(ik);
  const std::pair<const char*, std::function<void()>> moments[] = {
      {"in the air", [] {}},
      {"just after the landing", [this] { Peak(); }},
      {"in a second jump soon after the landing",
       [this] {
         Peak();
         // The second jump starts 0.35 s after the landing, before the hands are due back at 0.5
         // s. Ten frames and 0.3 s more make about 0.82 s, so that moment passes in the air, and
         // the IK must still be off then.
         RunFor(0.35);
         Press("Jump");
         Step(10);
         RunFor(0.3);
         ASSERT_GT(hero.position().y, 0.2) << "in the air again";
       }},
  };
  for (const auto& [moment, reach] : moments) {
    SCOPED_TRACE(moment);
    Press("Jump");
    Step(10);
    reach();
    ASSERT_FALSE(ik->enableIK);
    hero.SetActive(false);
    hero.SetActive(true);
    RunFor(3);
    EXPECT_LT(hero.position().y, 0.1);
    EXPECT_TRUE(ik->enableIK);
  }
}

// A load switches the component off and on, which forgets the jump: the animator must not stay in it.
TEST_F(JumpingTest, ASwitchOffInTheAirEndsTheJumpsAnimation) {
  Press("Jump");
  RunFor(0.3);
  ASSERT_TRUE(animator->GetBool("Jump"));
  // Makes sure that the switch happens well off the ground, so that the flag has to be cleared by
  // the switch or what follows and not by a landing already made.
  ASSERT_GT(hero.position().y, 0.5);
  SwitchOffAndOn();
  RunFor(3);
  EXPECT_LT(hero.position().y, 0.05);
  EXPECT_FALSE(animator->GetBool("Jump"));
  Press("Jump");
  EXPECT_TRUE(animator->GetBool("Jump")) << "and the next jump starts as usual";
}

// A fighter taken out of play in a long fall and sent in again above the ground, as at a raised spawn point, begins its
// new life at rest: the old fall's speed would slam it down, there or after a switch of the component alone.
TEST_F(JumpingTest, ANewLifeInTheAirFallsFromRestNotAtTheLastLifesSpeed) {
  const std::pair<const char*, std::function<void(bool)>> switches[] = {
      {"the fighter taken out of play", [this](bool on) { hero.SetActive(on); }},
      {"the component switched off", [this](bool on) { movement->SetEnabled(on); }},
  };
  for (const auto& [what, set] : switches) {
    SCOPED_TRACE(what);
    // From 40 up, 1.5 s of falling at ordinary gravity covers some 11, so the hero is still in the
    // air and fast when it is taken out.
    hero.SetPosition({0, 40, 0});
    RunFor(1.5);
    ASSERT_LT(Velocity().y, -10) << "falling fast";
    set(false);
    hero.SetPosition({0, 2, 20});
    set(true);
    // Read right after the return, before a fresh fall could have built up much speed of its own.
    EXPECT_GT(Velocity().y, -1);
    RunFor(3);
  }
}

TEST_F(JumpingTest, OnlyALongerJumpOnTheRunEndsInTheRunningLanding) {
  Configure(*movement, R"({"landingClip": "Stunt", "landingRunClip": "Other"})");
  Steer(0, 1);
  // The standing landing's clip must not appear in either round. The weaker jump shows no clip at
  // all.
  for (const auto& [force, clip] : {std::pair(4.0F, ""), {6.0F, "Other"}}) {
    movement->jumpForce = force;
    // Also carries the second round past the short time after a landing in which a jump is
    // refused.
    RunFor(0.5);
    Press("Jump");
    Peak();
    EXPECT_EQ(RunnerClip(), clip);
  }
}

TEST_F(JumpingTest, ASprintJumpHasItsOwnTriggerAndIsHeardAtBothEnds) {
  Configure(*movement,
            R"({"enableSprintJumping": true, "jumpingAudio": "Sounds/Jump", "landingAudio": "Sounds/Land"})");
  const auto lastHeard = [] {
    // The newest voice is at the back; the list may be empty, and back() on an empty list is
    // undefined.
    const auto& voices = World::Service<engine::Audio>().voices();
    return voices.empty() ? "" : voices.back().clip->name();
  };
  Steer(0, 1);
  Press("Sprint");
  Press("Jump");
  EXPECT_TRUE(animator->GetBool("SprintJumpTrigger"));
  EXPECT_FALSE(animator->GetBool("JumpTrigger"));
  EXPECT_EQ(lastHeard(), "Jump");
  Peak();
  EXPECT_EQ(lastHeard(), "Land");
}

// The stick is held forward, yet z must stay at 0 while the jump still rises. Move is still set,
// so the animation knows of the steering.
TEST_F(JumpingTest, InRootMotionModeTheControllerMovesTheCharacterOnlyUpAndDown) {
  movement->rootMotionMode = true;
  Steer(0, 1);
  Press("Jump");
  EXPECT_GT(Peak(), 1);
  RunFor(0.5);
  EXPECT_NEAR(hero.position().z, 0, 1e-3);
  EXPECT_GT(animator->GetFloat("Move"), 0);
}

TEST_F(JumpingTest, ThereIsOneDoubleJumpAndItIsStrongerInAFall) {
  // One long hold gives the jump and then the double jump, at 5 * 1.4 = 7 upward. With the button
  // still down a second later the hero is falling, so no third jump came of it.
  input().SetButton("Jump", true);
  ASSERT_TRUE(RunUntil([&] { return animator->GetBool("DoubleJump"); }, 0.35));
  EXPECT_NEAR(Velocity().y, 5 * 1.4, 0.2);
  RunFor(1);
  EXPECT_LT(Velocity().y, -2);
  input().SetButton("Jump", false);
  Peak();

  RunFor(0.5);
  // This time the button is let go, and 0.7 s later the hero is on its way down: the double jump
  // then starts at 5 * 2.2 = 11.
  Press("Jump");
  RunFor(0.7);
  input().SetButton("Jump", true);
  EXPECT_NEAR(Velocity().y, 5 * 2.2, 0.01);
}

// A jump too strong for one frame's move must not hold the character where it is.
TEST_F(JumpingTest, AHugeDoubleJumpStillMovesTheCharacter) {
  movement->jumpForce = 3e9F;
  // Put in the air first, so that the press is a double jump out of a fall.
  hero.SetPosition({0, 5, 0});
  Step(10);
  Press("Jump");
  const float height = hero.position().y;
  Steer(0, 1);
  RunFor(1);
  EXPECT_GT(hero.position().y, height + 1);
  EXPECT_GT(hero.position().z, 1);
}

// Only code can set a force that is not a number; the character must still fall, and move again once it is mended.
TEST_F(JumpingTest, AForceThatIsNotANumberDoesNotHoldTheCharacterInTheAir) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  {
    SCOPED_TRACE("moveForce, in a fall");
    Steer(0, 1);
    // A NaN that got into the ramped speed or the position would stay there. Comparisons with NaN
    // are false, so the checks below would fail on a spoilt position as well.
    movement->moveForce = kNaN;
    hero.SetPosition({0, 3, 0});
    RunFor(2);
    EXPECT_LT(hero.position().y, 0.1);
    EXPECT_EQ(animator->GetFloat("Move"), 0);
    movement->moveForce = 5;
    RunFor(1.5);
    EXPECT_NEAR(Speed(), 5, 0.01);
  }
  {
    SCOPED_TRACE("jumpForce, in a fall with a double jump");
    StandOnLedge(7);
    Steer(0, 1);
    ASSERT_TRUE(RunUntil([&] { return animator->GetBool("FallTrigger"); }, 2));
    // Set only once the fall has begun, so that the double jump is the one to use it.
    movement->jumpForce = kNaN;
    RunFor(0.4);
    input().SetButton("Jump", true);
    RunFor(0.2);
    input().SetButton("Jump", false);
    RunFor(3);
    EXPECT_LT(hero.position().y, 0.1);
    const float z = hero.position().z;
    RunFor(0.5);
    EXPECT_GT(hero.position().z, z + 1) << "it runs on over the ground";
  }
}

TEST_F(JumpingTest, TheMoveFloatIsAtLeastATenthAndNoneInTheAirOrJustAfterLanding) {
  Steer(0, 0.2F);
  Step();
  // A fifth of a push in its first frame would give less than this, so the floor shows.
  EXPECT_FLOAT_EQ(animator->GetFloat("Move"), 0.1F);
  Steer(0, 1);
  RunFor(1);
  Press("Jump");
  EXPECT_EQ(animator->GetFloat("Move"), 0);
  Peak();
  // Move is held at 0 for between 0.15 and 0.25 s after the landing, though the stick stays
  // forward.
  RunFor(0.15);
  EXPECT_EQ(animator->GetFloat("Move"), 0);
  RunFor(0.1);
  EXPECT_GT(animator->GetFloat("Move"), 1);
}

TEST_F(JumpingTest, NoJumpStartsWhenItIsNotAllowedOrTheGameIsPaused) {
  movement->allowJumping = false;
  Press("Jump");
  // The press must not be remembered: jumping is allowed again before the check, and so is time,
  // and still the hero stays down.
  movement->allowJumping = true;
  Time::SetTimeScale(0);
  Press("Jump");
  Time::SetTimeScale(1);
  Step(5);
  EXPECT_LT(hero.position().y, 0.05);
}

TEST_F(JumpingTest, ALongFallFromALedgeEndsWithAnImpact) {
  Configure(*movement, R"({"landingImpactClip": "Stunt", "landingRunClip": "Other"})");
  StandOnLedge(7);
  Steer(0, 1);
  ASSERT_TRUE(RunUntil([&] { return animator->GetBool("FallTrigger"); }, 2));
  EXPECT_GT(hero.position().z, 1);
  // Used here just to wait for the landing. The impact clip takes precedence over the running
  // landing although the stick is still forward.
  Peak();
  EXPECT_EQ(RunnerClip(), "Stunt");
  RunFor(0.2);
  EXPECT_TRUE(view.GetComponent<Tarq_CameraShake>());
}

// Together with the test before, this puts the height from which the camera shakes between 3 and
// 7.
TEST_F(JumpingTest, AShorterFallEndsWithAnImpactButShakesNothing) {
  Configure(*movement, R"({"landingImpactClip": "Stunt", "landingRunClip": "Other"})");
  StandOnLedge(3);
  Steer(0, 1);
  ASSERT_TRUE(RunUntil([&] { return animator->GetBool("FallTrigger"); }, 2));
  Peak();
  EXPECT_EQ(RunnerClip(), "Stunt");
  RunFor(0.2);
  EXPECT_FALSE(view.GetComponent<Tarq_CameraShake>());
}

TEST_F(JumpingTest, StandingOnTheVeryEdgeIsNoFall) {
  StandOnLedge(7);
  // The ledge ends at 1, so the hero's axis is 0.05 beyond it and the width of its body alone
  // holds it up. It must count as grounded, or the jump below would be refused.
  hero.MoveBy({0, 0, 1.05F});
  RunFor(1);
  EXPECT_FALSE(animator->GetBool("Jump"));
  Press("Jump");
  EXPECT_GT(Velocity().y, 4);
}

TEST_F(JumpingTest, WithoutGravityItHangsAndRootMotionComesBackAsItWas) {
  // Hanging turns root motion off, so both starting values are tried: putting back a fixed value
  // would fail one of them.
  for (const bool rootMotion : {false, true}) {
    animator->applyRootMotion = rootMotion;
    hero.SetPosition({0, 5, 0});
    state->RaiseDisableGravityEvent();
    RunFor(0.5);
    EXPECT_NEAR(hero.position().y, 5, 1e-3);
    EXPECT_FALSE(animator->applyRootMotion);
    state->RaiseEnableGravityEvent();
    RunFor(1.5);
    EXPECT_LT(hero.position().y, 0.05);
    EXPECT_EQ(animator->applyRootMotion, rootMotion);
  }
}

TEST_F(JumpingTest, ItSlidesOffAnotherCharactersHead) {
  engine::MakeHumanoid(AddTarget("Guard", {0, 0, 5}).object());
  EntityOf("Guard")->ReSetupEntity();
  hero.SetPosition({0, 2.1F, 5});
  RunFor(1);
  EXPECT_LT(hero.position().y, 0.05);
  // The guard stands at z 5, so the hero has come down more than 0.8 from its axis and not on top
  // of it.
  EXPECT_LT(hero.position().z, 4.2);
}

// A little off the axis of one whose body is not a capsule, or whose capsule is scaled up, a character still slides
// off.
TEST_F(JumpingTest, ItSlidesOffAHeadAlsoOffItsAxisWhateverTheBodyBelow) {
  struct Case {
    const char* body;
    std::function<void(SceneObject&)> add;
  };
  const Case cases[] = {
      {"a character controller",
       [](SceneObject& guard) {
         guard.AddComponent<engine::CharacterController>([](auto& body) {
           body.radius = 0.4F;
           body.height = 1.8F;
         });
       }},
      {"a box",
       [](SceneObject& guard) {
         guard.AddComponent<engine::BoxCollider>([](auto& box) {
           box.size = {0.8F, 1.8F, 0.8F};
           box.offset = {0, 0.9F, 0};
         });
       }},
  };
  int n = 0;
  for (const Case& each : cases) {
    SCOPED_TRACE(each.body);
    // Each round has its own name and its own place, at z 5 and then 15, so the lookup by name and
    // the fall concern this round's guard.
    SceneObject& guard = CreateAt("Guard" + std::to_string(n), {0, 0, 5.0F + 10 * n});
    each.add(guard);
    guard.AddComponent<Tarq_StateManager>([](Tarq_StateManager& guardState) { guardState.fullHealthOnEnable = false; });
    engine::MakeHumanoid(guard);
    EntityOf(guard.name())->ReSetupEntity();
    // The hero is 0.5 off the axis while the box reaches 0.4, so its centre is just past the side
    // and it rests on the edge.
    hero.SetPosition({0.5F, 2.0F, 5.0F + 10 * n});
    hero.SetRotation({});
    RunFor(2);
    EXPECT_LT(hero.position().y, 0.05) << "still on its head";
    guard.Destroy();
    ++n;
  }
}

// Only a character right on another's head is to be pushed off it.
TEST_F(JumpingTest, ACharacterThatIsOnlyHigherThanAnotherNearbyStaysPut) {
  engine::MakeHumanoid(AddTarget("Guard", {0, 0, 1.2F}).object());
  EntityOf("Guard")->ReSetupEntity();
  struct Case {
    const char* where;
    Vector3 blockCentre, blockSize;
  };
  for (const Case& each : {Case{"on a 30 cm step beside the guard", {0, 0.15F, -1}, {3, 0.3F, 4}},
                           Case{"on a floor above the guard's head", {0, 2.05F, 0}, {3, 0.1F, 1}}}) {
    SCOPED_TRACE(each.where);
    SceneObject& block = AddBlock("Block", each.blockCentre, each.blockSize);
    // Starts 0.03 above the block's top: 0.15 + 0.15 + 0.03 = 0.33 on the step, and 2.05 + 0.05 +
    // 0.03 = 2.13 on the floor, which is higher than the guard's head but 1.2 to its side.
    hero.SetPosition({0, each.blockCentre.y + each.blockSize.y / 2 + 0.03F, 0});
    hero.SetRotation({});
    state->RaiseDisableMovementEvent();
    Step(4);
    EXPECT_NEAR(hero.position().z, 0, 0.05) << "the hero's movement is even stopped";
    state->RaiseEnableMovementEvent();
    block.Destroy();
    Step();
  }
}

}  // namespace
}  // namespace tarq

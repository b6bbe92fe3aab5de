#pragma once

#include "support/animation_fixture.h"
#include "support/toolkit/toolkit_test.h"
#include "toolkit/animation/animations_runner.h"
#include "toolkit/state/state_manager.h"

namespace tarq {

/// A humanoid whose clips each hold the head and a leg at an angle of their own, so the pose tells what plays where.
class RunnerTest : public ToolkitTest {
 protected:
  static constexpr float kIdle = 10;
  static constexpr float kRun = 20;
  static constexpr float kSlash = 60;
  static constexpr float kAim = 80;

  RunnerTest() {
    Pose("Idle", kIdle).Loop().Create();
    Pose("RunFast", kRun).Loop().Create();
    SceneObject& hero = AddTarget("Hero").object();
    animator = engine::MakeHumanoid(hero, engine::MakeStateMachine(R"({
      "parameters": [{"name": "Go", "kind": "Bool"}],
      "states": [
        {"name": "Idle", "clip": "Idle", "transitions": [{"to": "Run", "conditions": ["Go"], "duration": 0}]},
        {"name": "Run", "clip": "RunFast", "transitions": [{"to": "Idle", "conditions": ["!Go"], "duration": 0}]}]})"));
    EntityOf("Hero")->ReSetupEntity();
    runner = EntityOf("Hero")->animationRunner();
    Settle();
  }

  static engine::ClipMaker Pose(std::string name, float degrees, float length = 1) {
    return engine::ClipMaker(std::move(name), length).Hold("Head", degrees).Hold("LeftUpperLeg", degrees);
  }
  float head() const { return PitchOf(*animator, "Head"); }
  float leg() const { return PitchOf(*animator, "LeftUpperLeg"); }
  void ExpectPose(float headDegrees, float legDegrees) const {
    EXPECT_NEAR(head(), headDegrees, 0.1);
    EXPECT_NEAR(leg(), legDegrees, 0.1);
  }

  Handle<AnimationClip> slash = Pose("Slash", kSlash).Create();
  Handle<AnimationClip> aim = Pose("Aim", kAim).Loop().Create();
  Handle<BodyMask> upperBody = engine::MakeBodyMask("Upper", {engine::BodyPart::Head});
  Handle<Animator> animator;
  RunnerHandle runner;
};

}  // namespace tarq

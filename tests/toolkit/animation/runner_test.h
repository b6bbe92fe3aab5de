/*
 * Sets up a humanoid whose animator switches between idle and run, together with clips, a head
 * mask and an event log for testing the runner. The members make their clips first; the
 * constructor then adds the remaining ones, builds the animator from them by name and fetches the
 * runner.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_listeners.h"
#include "support/animation_fixture.h"
#include "support/toolkit/toolkit_test.h"
#include "toolkit/animation/animations_runner.h"
#include "toolkit/state/state_manager.h"

namespace tarq {

/// Notes the clip events of the animator on its object.
struct EventLog : Script, engine::AnimationEventListener {
  SETTINGS_OF(EventLog);

  // The name arrives as a view, so the log keeps its own copy for checks made frames later.
  void OnAnimationEvent(std::string_view eventName) override { events.emplace_back(eventName); }

  std::vector<std::string> events;
};

/// A humanoid whose clips each hold the head and a leg at an angle of their own, so the pose tells what plays where.
class RunnerTest : public ToolkitTest {
 protected:
  // The angles lie at least 10 apart, so a pose matched to within 0.1 cannot be mistaken for
  // another.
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
    // The animator was added after the entity, so the entity is set up again before its runner is
    // fetched.
    EntityOf("Hero")->ReSetupEntity();
    runner = EntityOf("Hero")->animationRunner();
    Settle();
  }

  // Returns the maker unfinished, so that callers can add a loop or events before Create.
  static engine::ClipMaker Pose(std::string name, float degrees, float length = 1) {
    return engine::ClipMaker(std::move(name), length).Hold("Head", degrees).Hold("LeftUpperLeg", degrees);
  }
  /// Another humanoid, whose animator loops `walk` from now on.
  static EventLog& AddWalker(const std::string& name, Vector3 position) {
    SceneObject& walker = AddTarget(name, position).object();
    engine::MakeHumanoid(walker, engine::MakeStateMachine(R"({"states": [{"name": "Walk", "clip": "Walk"}]})"));
    EntityOf(name)->ReSetupEntity();
    return walker.AddComponent<EventLog>();
  }
  float head() const { return PitchOf(*animator, "Head"); }
  float leg() const { return PitchOf(*animator, "LeftUpperLeg"); }
  void ExpectPose(float headDegrees, float legDegrees) const {
    EXPECT_NEAR(head(), headDegrees, 0.1);
    EXPECT_NEAR(leg(), legDegrees, 0.1);
  }

  Handle<AnimationClip> slash = Pose("Slash", kSlash).Create();
  // Made with the fixture, before any walker's state machine asks for it by name.
  Handle<AnimationClip> walk = engine::ClipMaker("Walk", 1).Loop().Event(0.5F, "Step").Create();
  Handle<AnimationClip> aim = Pose("Aim", kAim).Loop().Create();
  Handle<BodyMask> upperBody = engine::MakeBodyMask("Upper", {engine::BodyPart::Head});
  Handle<Animator> animator;
  RunnerHandle runner;
};

}  // namespace tarq

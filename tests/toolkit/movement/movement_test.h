/*
 * Builds the scene that the movement tests share and gives them short ways to steer the hero and
 * measure it. The constructor makes the clips first, since the state machine names one of them,
 * then adds the components to a switched-off hero and switches it on, so that they wake together
 * with their settings in place. A test sets the axes with Steer and lets frames pass; Velocity and
 * RunnerClip then tell what came of it.
 */
#pragma once

#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "support/animation_fixture.h"
#include "support/toolkit/toolkit_test.h"
#include "toolkit/animation/animations_runner.h"
#include "toolkit/controller/controller.h"
#include "toolkit/movement/movement_controller.h"
#include "toolkit/state/state_manager.h"

namespace tarq {

/// A hero at the origin of a floor, with a camera that looks along +z. Its animator only collects parameters.
class MovementTest : public ToolkitTest {
 protected:
  MovementTest() {
    AddGround();
    view.SetTag("MainCamera");
    view.AddComponent<Camera>();
    engine::ClipMaker("Stand", 1).Loop().Create();
    engine::ClipMaker("Stunt", 1).Create();
    engine::ClipMaker("Other", 1).Create();
    hero.SetActive(false);
    animator = engine::MakeHumanoid(hero, engine::MakeStateMachine(R"({
      "parameters": [{"name": "Move"}, {"name": "SideStep"}, {"name": "ForwardStep"},
        {"name": "MoveAccelerated", "kind": "Bool"}, {"name": "Walking", "kind": "Bool"}, {"name": "Jump", "kind": "Bool"},
        {"name": "JumpTrigger", "kind": "Trigger"}, {"name": "SprintJumpTrigger", "kind": "Trigger"},
        {"name": "DoubleJump", "kind": "Trigger"}, {"name": "FallTrigger", "kind": "Trigger"}],
      "states": [{"name": "Stand", "clip": "Stand"}]})"));
    Add<engine::CharacterController>(hero, R"({"radius": 0.4, "height": 1.8})");
    state = Add<Tarq_StateManager>(hero);
    controller = Add<Tarq_Controller>(hero);
    movement = Add<Tarq_MovementController>(hero, R"({"allowJumping": true, "jumpForce": 5, "walkInIdleOnly": false})");
    hero.SetActive(true);
    RunFor(2.1);  // the start of the game counts as an ability's activation
  }

  // The centre is the middle of the block, not its foot: a block 2 m high stands on a floor at 0
  // when its centre is at y 1.
  static SceneObject& AddBlock(std::string name, Vector3 centre, Vector3 size) {
    SceneObject& block = CreateAt(std::move(name), centre);
    block.AddComponent<engine::BoxCollider>([size](engine::BoxCollider& box) { box.size = size; });
    return block;
  }
  static void Steer(float x, float z) {
    input().SetAxis("Horizontal", x);
    input().SetAxis("Vertical", z);
  }
  /// Over the next frame.
  Vector3 Velocity() {
    // Measuring moves the game on by one frame, so two calls in a row measure two different
    // frames.
    const Vector3 before = hero.position();
    Step();
    return (hero.position() - before) / static_cast<float>(kFrame);
  }
  float Speed() { return Velocity().WithY(0).Length(); }
  std::string RunnerClip() const {
    // The name is empty while the runner holds no clip, which tests read as nothing being played.
    const Handle<AnimationClip> clip = EntityOf("Hero")->animationRunner()->animationClip;
    return clip ? clip->name() : "";
  }
  void SwitchOffAndOn() {
    movement->SetEnabled(false);
    movement->SetEnabled(true);
  }

  SceneObject& view = CreateAt("View", {0, 2, -5});
  SceneObject& hero = CreateAt("Hero", {});
  Handle<Animator> animator;
  Handle<Tarq_StateManager> state;
  Handle<Tarq_Controller> controller;
  Handle<Tarq_MovementController> movement;
};

}  // namespace tarq

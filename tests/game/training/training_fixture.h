#pragma once

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/fwd.h"
#include "support/world_test.h"
#include "toolkit/controller/controller.h"
#include "toolkit/state/state_manager.h"

namespace game {

using engine::Camera;
using engine::Vector2;

/// Plays shipped scenes with the inputs that a person has.
class PlayerTest : public engine::WorldTest {
 protected:
  static engine::Input& input() { return World::Service<engine::Input>(); }
  static void PlugInGamepad();

  /// Lets the characters draw their weapons and find a target.
  void Enter(std::string_view scene);
  /// Waits for a loading screen to come and go.
  void AwaitScene(std::string_view scene);

  void Tap(KeyCode key, double thenWait = 0.1);
  void Click(std::string_view part);
  void Touch(std::string_view part);
  void Drag(std::string_view from, std::string_view to);
  /// Steers the gamepad's cursor onto that part of the interface.
  void PointAt(std::string_view part);
  /// Pushes the left stick the way that the camera shows this direction.
  static void Steer(Vector3 direction);
  void WalkTo(float x, float z);

  static SceneObject& Player();
  static bool Shown(std::string_view name);
  static Vector2 CenterOf(std::string_view part);
  static float& Health(std::string_view name) { return ComponentOf<tarq::Tarq_StateManager>(name).healthTarq; }
  static tarq::Tarq_Controller& controller() { return *Player().GetComponent<tarq::Tarq_Controller>(); }
  static std::string WeaponInHand();
  /// The lowest that its health falls in that time.
  float LowestHealth(std::string_view name, double seconds);
};

class TrainingTest : public PlayerTest {
 protected:
  void SetUp() override { Enter("TrainingGround"); }

  /// Opens the menu and clicks these buttons in turn.
  void Choose(std::initializer_list<std::string_view> buttons);
  void TakeTheHammer();
  /// The opponents that were called and are still up.
  static std::vector<ObjectHandle> Opponents();
};

}  // namespace game

/*
 * Turns goals in the world, such as a place to reach or a point to aim at, into the walking and
 * looking that Hands accepts for one frame. Nothing is remembered between calls, so a player calls
 * these functions anew each frame.
 */
#include "players.h"

#include "engine/navigation/navigation.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "toolkit/controller/controller.h"

namespace game::play {
namespace {

// In metres
constexpr float kMashingDistance = 2.2F;
constexpr float kCornerReached = 0.3F;
constexpr float kWidestGlance = 20;  // degrees
constexpr float kLookDamping = 0.5F;

const SceneObject& View() { return engine::Camera::Main()->object(); }

// Measures from the ray through the crosshair, which need not be in the middle of the view. The
// pitch is subtracted the other way round because Look counts upwards.
Vector2 TurnTowards(Vector3 point) {
  const Vector3 wanted = Quaternion::LookAlong(point - View().position()).ToEuler();
  const tarq::Tarq_Controller& hero = HeroController();
  const engine::Ray aim =
      engine::Camera::Main()->RayThroughViewportPoint({hero.crosshairPositionX, hero.crosshairPositionY});
  const Vector3 present = Quaternion::LookAlong(aim.direction).ToEuler();
  return {engine::AngleDifference(present.y, wanted.y), engine::AngleDifference(wanted.x, present.x)};
}

}  // namespace

void ClumsyPlayer::Play(Hands& hands) {
  sight_.Look();
  const Foe* foe = sight_.NearestTo(Hero().position());
  if (foe == nullptr) return;
  KeepInView(hands, foe->position);
  if (Distance(Hero().position(), foe->position) > kMashingDistance) return WalkTo(hands, foe->position);
  hands.Tap(Action::Attack);
}

void WalkTo(Hands& hands, Vector3 goal) {
  const Vector3 feet = Hero().position();
  // Skips corners the hero has already reached, measured on the ground, so that he does not linger
  // at them. Without a farther corner he walks straight to the goal.
  for (const Vector3 corner : engine::Navigation::FindWay(feet, goal)) {
    if ((corner - feet).WithY(0).Length() > kCornerReached) return WalkAlong(hands, corner - feet);
  }
  WalkAlong(hands, goal - feet);
}

void WalkAlong(Hands& hands, Vector3 direction) {
  // Takes out the camera's yaw, so a direction along its heading becomes straight ahead on the
  // screen.
  const Vector3 onScreen = Quaternion::FromEuler({0, -View().eulerAngles().y, 0}) * direction;
  hands.Walk({onScreen.x, onScreen.z});
}

float AimAt(Hands& hands, Vector3 point) {
  const Vector2 turn = TurnTowards(point);
  // Asks for half the error, so 8 degrees shrink to 4 and then 2. The answer is the error before
  // this turn.
  hands.Look(turn * kLookDamping);
  return turn.Length();
}

void KeepInView(Hands& hands, Vector3 point) {
  const float turn = TurnTowards(point).x;
  if (std::abs(turn) > kWidestGlance) hands.Look({turn * kLookDamping, 0});
}

}  // namespace game::play

/*
 * Plays a scene through simulated keys, touches, pointer and gamepad, and reads the outcome back
 * from the scene. An input helper sets a device state and then steps frames so that the game can
 * see it before the next change. PointAt and WalkTo are feedback loops: at every poll they measure
 * the way that is left, push the left stick along it, and let go on arrival. Player looks its
 * object up anew at every call, so a scene load leaves no stale reference behind.
 */
#include "training_fixture.h"

#include "engine/ui/layout.h"
#include "engine/ui/pointers.h"
#include "toolkit/weapons/weapon.h"

namespace game {

using engine::Stick;

void PlayerTest::PlugInGamepad() {
  input().AddDevice(std::make_shared<engine::InputDevice>(engine::DeviceKind::Gamepad, "Pad", true));
}

void PlayerTest::Enter(std::string_view scene) {
  Scene::LoadNow(scene);
  RunFor(2.5);
}

void PlayerTest::AwaitScene(std::string_view scene) {
  // The curtain must be up already at the call. Without this check, a load that had not begun
  // would pass the wait below at once.
  ASSERT_TRUE(Scene::Find("LoadingCurtain"));
  ASSERT_TRUE(RunUntil([] { return !Scene::Find("LoadingCurtain"); }));
  ASSERT_EQ(Scene::name(), scene);
  EXPECT_EQ(Time::timeScale(), 1);
}

void PlayerTest::Tap(KeyCode key, double thenWait) {
  input().SetKey(key, true);
  Step(2);
  input().SetKey(key, false);
  RunFor(thenWait);
}

void PlayerTest::Click(std::string_view part) {
  const ObjectHandle object = Scene::Find(part);
  ASSERT_TRUE(object && World::Service<engine::Pointers>().Click(*object)) << part << " is not showing";
  Step(6);
}

void PlayerTest::Touch(std::string_view part) {
  const Vector2 spot = CenterOf(part);
  input().SetTouch(1, spot);
  Step(3);
  input().EndTouch(1, spot);
  Step(3);
}

void PlayerTest::Drag(std::string_view from, std::string_view to) {
  // The pointer rests on the source for a frame before the press and on the target for two before
  // the release, so the game sees them as separate events.
  input().MovePointer(CenterOf(from));
  Step();
  input().SetKey(KeyCode::Mouse0, true);
  Step();
  input().MovePointer(CenterOf(to));
  Step(2);
  input().SetKey(KeyCode::Mouse0, false);
  Step(2);
}

void PlayerTest::PointAt(std::string_view part) {
  EXPECT_TRUE(RunUntil([&] {
    const Vector2 way = CenterOf(part) - CenterOf("Cursor");
    const bool there = way.Length() < 15;
    input().SetStick(Stick::Left, there ? Vector2() : way.Normalized());
    return there;
  })) << part;
  Step();
}

void PlayerTest::Steer(Vector3 direction) {
  // Height is dropped so that a camera looking down still gives a level heading. With the camera
  // facing +x, `ahead` is (1, 0, 0) and `right` is (0, 0, -1), so the direction (1, 0, 0) becomes
  // the stick (0, 1), straight up.
  const Vector3 ahead = Camera::Main()->object().forward().WithY(0).Normalized();
  const Vector3 right(ahead.z, 0, -ahead.x);
  input().SetStick(Stick::Left, Vector2(Dot(direction, right), Dot(direction, ahead)).Normalized());
}

void PlayerTest::WalkTo(float x, float z) {
  EXPECT_TRUE(RunUntil([&] {
    const Vector3 way = (Vector3(x, 0, z) - Player().position()).WithY(0);
    Steer(way);
    return way.Length() < 0.2F;
  })) << "never reached "
      << x << ", " << z;
  Steer({});
  RunFor(0.3);
}

SceneObject& PlayerTest::Player() { return *Scene::FindWithTag("Player"); }

bool PlayerTest::Shown(std::string_view name) { return Named(name).activeInHierarchy(); }

Vector2 PlayerTest::CenterOf(std::string_view part) { return engine::PlacementOf(*Scene::Find(part)).value().center(); }

std::string PlayerTest::WeaponInHand() {
  const tarq::WeaponPtr weapon = controller().CurrentEquippedWeapon();
  return weapon && weapon->isDrawn ? weapon->weaponName : "";
}

float PlayerTest::LowestHealth(std::string_view name, double seconds) {
  float lowest = Health(name);
  for (double time = 0; time < seconds; time += kFrame) {
    Step();
    lowest = std::min(lowest, Health(name));
  }
  return lowest;
}

void TrainingTest::Choose(std::initializer_list<std::string_view> buttons) {
  Tap(KeyCode::Escape);
  for (const std::string_view button : buttons) Click(button);
}

void TrainingTest::TakeTheHammer() {
  WalkTo(-2, 4);
  WalkTo(-5.3F, 8.2F);
  // The wait leaves time to draw, as WeaponInHand answers an empty name until the weapon is drawn.
  Tap(KeyCode::E, 1.2);
  ASSERT_EQ(WeaponInHand(), "Hammer");
}

std::vector<ObjectHandle> TrainingTest::Opponents() {
  std::vector<ObjectHandle> opponents = Scene::FindAllWithTag("Enemy");
  std::erase_if(opponents, [](const ObjectHandle& enemy) { return enemy->name().starts_with("Dummy"); });
  return opponents;
}

}  // namespace game

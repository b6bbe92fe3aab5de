/*
 * Tests the small scripts that scenes attach to objects: a random animation number, a spawner, a
 * character switcher, a control map, a rotation, demo switches, a menu display and a flying
 * camera. A test loads a scene from JSON, sets a script's fields or feeds keys and axes to the
 * input service, lets the world run, and reads back objects, clock and cursor. The time scale and
 * the cursor lock belong to the whole world, not to one script, so many of the display tests ask
 * whether a script gives back what it took and leaves alone what another one set.
 */
#include <limits>
#include <set>

#include "engine/input/input.h"
#include "engine/physics/sphere_collider.h"
#include "game/scene_scripts/animator_random_state.h"
#include "game/scene_scripts/demo_mods.h"
#include "game/scene_scripts/display_controller.h"
#include "game/scene_scripts/entity_spawner.h"
#include "game/scene_scripts/fly_cam.h"
#include "game/scene_scripts/player_switcher.h"
#include "support/animation_fixture.h"
#include "support/world_test.h"
#include "toolkit/controller/controller.h"
#include "toolkit/entity/entity.h"
#include "toolkit/entity/utilities.h"
#include "toolkit/state/state_manager.h"
#include "toolkit/weapons/weapon.h"

namespace game {
namespace {

using engine::IsNear;

class SceneScriptsTest : public engine::WorldTest {
 protected:
  static engine::Input& input() { return World::Service<engine::Input>(); }
  static bool IsActive(std::string_view name) { return Named(name).activeSelf(); }
  // The key is down for one frame and up for the next, so two taps of the same key count as two
  // separate presses.
  void Tap(KeyCode key) {
    input().SetKey(key, true);
    Step();
    input().SetKey(key, false);
    Step();
  }
};

TEST_F(SceneScriptsTest, RandomStateDrawsEveryValueOfItsRangeInEitherOrder) {
  engine::StateMachine& machine = engine::MakeStateMachine(R"({
    "parameters": [{"name": "Pick", "kind": "Integer"}, {"name": "Bored", "kind": "Bool"}],
    "states": [{"name": "Idle", "transitions": [{"to": "Fidget", "conditions": ["Bored"]}]},
               {"name": "Fidget", "transitions": [{"to": "Idle", "conditions": ["!Bored"]}]}]})");
  SceneObject& object = SceneObject::Create("Guard");
  engine::Animator& animator = engine::MakeHumanoid(object, &machine);
  auto& script = object.AddComponent<AnimatorRandomState>();
  script.watched = "Fidget";
  script.animationTransitionName = "Pick";
  // Both orders of the ends must give the values 1, 2 and 3, ends included.
  for (const auto& [from, to] : {std::pair{1, 3}, {3, 1}}) {
    script.minRange = from;
    script.maxRange = to;
    std::set<int> drawn;
    // With even draws, the chance that 30 of them miss one of the three values is about 3 *
    // (2/3)^30, or 1.6 in 100,000.
    for (int i = 0; i < 30; ++i) {
      animator.SetBool("Bored", true);
      Step();
      drawn.insert(animator.GetInteger("Pick"));
      animator.SetBool("Bored", false);
      Step();
      // Outside the watched state the number goes back to 0, which lies outside the range and so
      // cannot be mistaken for a draw.
      EXPECT_EQ(animator.GetInteger("Pick"), 0);
    }
    EXPECT_THAT(drawn, testing::ElementsAre(1, 2, 3));
  }
}

TEST_F(SceneScriptsTest, SpawnerPutsACopyNearThePlayerBehindAShortGraphic) {
  LoadObjects(R"([{"name": "Hero", "tag": "Player", "position": [10, 0, 0]},
    {"name": "Spawner", "components": [{"type": "EntitySpawner", "spawnableEntities": [
      {"spawnID": 1, "spawnObject": "Models/Dummy", "spawnRadius": 2, "spawnGraphic": "Models/Orb"},
      {"spawnID": 2, "spawnObject": "Models/Brawler"}]}]}])");
  auto& spawner = ComponentOf<EntitySpawner>("Spawner");
  spawner.SpawnEntity(1);
  // The copy exists at once but stays switched off behind the graphic for a moment.
  EXPECT_FALSE(IsActive("Dummy"));
  // The bound of 2.9 is just over 2 * sqrt(2) = 2.83, the corner of a square that reaches 2 to
  // each side of the player.
  EXPECT_THAT(Named("Dummy").position(), IsNear({10, 0, 0}, 2.9F));
  EXPECT_THAT(Named("Orb").position(), IsNear(Named("Dummy").position() + Vector3(0, 1.3F, 0)));
  RunFor(0.3);
  EXPECT_TRUE(IsActive("Dummy") && IsActive("Orb"));
  RunFor(2);
  EXPECT_FALSE(Scene::Find("Orb"));

  for (int i = 0; i < 20; ++i) {
    // The spawner takes the flag back when it acts, so it is set anew for each of the 20 spawns.
    // With the Dummy from before, that makes 21 copies.
    spawner.randomSpawn = true;
    Step(2);
  }
  RunFor(3);
  EXPECT_EQ(Scene::FindAll("Dummy").size() + Scene::FindAll("Brawler").size(), 21);
  // Both entries must turn up among the random picks.
  EXPECT_THAT(Scene::FindAll("Brawler").size(), testing::AllOf(testing::Gt(0), testing::Lt(20)));

  // Without an active player there is no place to spawn at. The count of objects shows that
  // neither a copy nor a graphic was left behind.
  Named("Hero").SetActive(false);
  const std::size_t before = World::TakeCensus().objects;
  spawner.SpawnEntity(1);
  EXPECT_EQ(World::TakeCensus().objects, before);
}

TEST_F(SceneScriptsTest, SpawnerCopiesAFighterOfTheSceneWithoutThePooledGraphicsHungOnIt) {
  LoadObjects(R"([{"template": "Arenas/FieldStrip"}, {"name": "Hero", "tag": "Player"},
    {"name": "Soldier", "template": "Characters/Shooter", "position": [0, 0, 20]},
    {"name": "Spawner", "components": [{"type": "EntitySpawner", "spawnableEntities": [
      {"spawnID": 1, "spawnObject": "Soldier", "spawnRadius": 2}]}]}])");
  // Gives the soldier time to get its own crossbow graphics, so that the copy is taken from an
  // object that already carries them.
  RunFor(3);
  const auto before = Scene::FindAll("Crossbow").size();
  ASSERT_GT(before, 0U);
  ComponentOf<EntitySpawner>("Spawner").SpawnEntity(1);
  RunFor(3);
  EXPECT_EQ(Scene::FindAll("Soldier").size(), 2U);
  // Copied graphics on top of the copy's own would push the count above twice the number.
  EXPECT_EQ(Scene::FindAll("Crossbow").size(), 2 * before);
}

// Far out the physics no longer takes the copy's colliders, and a position that is no number is refused, which left the
// copy where its template stands.
TEST_F(SceneScriptsTest, SpawnerKeepsACopyOfAHugeOrBrokenRadiusWithinTheWorld) {
  // A huge radius of either sign must be cut to a distance that the world can hold, and one that
  // is no number must put the copy where the player stands.
  const std::pair<float, float> cases[] = {{1e30F, 1.5e4F},
                                           {-1e30F, 1.5e4F},
                                           {std::numeric_limits<float>::infinity(), 1.5e4F},
                                           {std::numeric_limits<float>::quiet_NaN(), 0.01F}};
  for (const auto& [radius, farthest] : cases) {
    SCOPED_TRACE(radius);
    LoadObjects(R"([{"name": "Hero", "tag": "Player", "position": [10, 0, 0]},
      {"name": "Spawner", "components": [{"type": "EntitySpawner", "spawnableEntities": [
        {"spawnID": 1, "spawnObject": "Models/Dummy"}]}]}])");
    auto& spawner = ComponentOf<EntitySpawner>("Spawner");
    // Set in code because JSON cannot express infinity or NaN.
    spawner.spawnableEntities[0].spawnRadius = radius;
    spawner.SpawnEntity(1);
    RunFor(0.3);
    ASSERT_TRUE(IsActive("Dummy"));
    EXPECT_LE(Distance(Named("Dummy").position(), Named("Hero").position()), farthest);
  }
}

TEST_F(SceneScriptsTest, DisablingTheSpawnerStopsASpawnUnderWay) {
  LoadObjects(R"([{"name": "Hero", "tag": "Player"},
    {"name": "Spawner", "components": [{"type": "EntitySpawner", "spawnableEntities": [
      {"spawnID": 1, "spawnObject": "Models/Dummy", "spawnRadius": -2, "spawnGraphic": "Models/Orb"},
      {"spawnID": 2}]}]}])");
  auto& spawner = ComponentOf<EntitySpawner>("Spawner");
  // The second entry names no object to copy and the third does not exist; both calls must pass
  // without effect. The first has a radius of -2, which is to work like 2.
  for (const int id : {1, 2, 3}) spawner.SpawnEntity(id);
  // This comes in the same frame, before the copy has been switched on. The copy stays in the
  // scene, placed but switched off, while its graphic is removed.
  spawner.SetEnabled(false);
  RunFor(1);
  EXPECT_FALSE(IsActive("Dummy"));
  EXPECT_THAT(Named("Dummy").position(), IsNear({0, 0, 0}, 2.9F));
  EXPECT_FALSE(Scene::Find("Orb"));

  // So also once the copy has come in and the graphic lingers.
  spawner.SetEnabled(true);
  spawner.SpawnEntity(1);
  // Half a second is long enough for the copy to come in and short enough for the graphic to be
  // still there.
  RunFor(0.5);
  ASSERT_TRUE(Scene::Find("Orb"));
  spawner.SetEnabled(false);
  Step();
  EXPECT_FALSE(Scene::Find("Orb"));
}

// Called again and again, fallen copies would pile up in the scene and in every save.
TEST_F(SceneScriptsTest, SpawnerClearsAwayACopyOnlyOnceItHasFallenAndBeenSwitchedOff) {
  LoadObjects(R"([{"name": "Hero", "tag": "Player"},
    {"name": "Fighter", "position": [0, 0, 50], "components": [
      {"type": "Tarq_StateManager", "fullHealthOnEnable": false, "disableDelay": 0.5}]},
    {"name": "Spawner", "components": [{"type": "EntitySpawner", "spawnableEntities": [
      {"spawnID": 1, "spawnObject": "Fighter"}, {"spawnID": 2, "spawnObject": "Models/Dummy"}]}]}])");
  // Gives four copies of the fighter and one of the dummy. With the original, five objects are
  // then called Fighter.
  for (const int id : {1, 1, 1, 1, 2}) ComponentOf<EntitySpawner>("Spawner").SpawnEntity(id);
  RunFor(0.3);
  std::vector<ObjectHandle> fighters = Scene::FindAll("Fighter");
  ASSERT_EQ(fighters.size(), 5U);
  // The code relies on the original being listed ahead of its copies.
  fighters.erase(fighters.begin());  // the original
  const ObjectHandle fallen = fighters[0];
  const ObjectHandle resting = fighters[1];
  const ObjectHandle standing = fighters[2];
  const ObjectHandle taken = fighters[3];
  const ObjectHandle model = Named("Dummy");

  // A copy must be both down and switched off to be cleared away. The fallen one switches itself
  // off after 0.5 seconds. The standing one has no health left but stays on, while the resting one
  // and the model are switched off without having fallen.
  fallen->GetComponent<tarq::Tarq_StateManager>()->healthTarq = 0;
  standing->GetComponent<tarq::Tarq_StateManager>()->healthTarq = 0;
  standing->GetComponent<tarq::Tarq_StateManager>()->disableEntityOnZeroHealth = false;
  resting->SetActive(false);
  model->SetActive(false);
  RunFor(1);
  // After one second the fallen copy is off but still exists, since the handle is followed here.
  // The clearing comes some time later.
  EXPECT_FALSE(fallen->activeSelf());
  RunFor(2.5);
  EXPECT_FALSE(fallen);
  EXPECT_TRUE(resting && standing && model);
  EXPECT_TRUE(standing->activeSelf());

  // A copy that something else destroyed must not upset the spawner, which still has to clear the
  // standing one once that meets the second condition.
  taken->Destroy();
  standing->SetActive(false);
  RunFor(1.1);
  EXPECT_FALSE(standing);
}

// A fighter refilled as it is switched off, as by default, has fallen all the same.
TEST_F(SceneScriptsTest, SpawnerClearsAwayAFallenCopyThatWasRefilledAsItWentOff) {
  LoadObjects(R"([{"name": "Hero", "tag": "Player"},
    {"name": "Fighter", "position": [0, 0, 50], "components": [{"type": "Tarq_StateManager", "disableDelay": 0.5}]},
    {"name": "Spawner", "components": [{"type": "EntitySpawner", "spawnableEntities": [
      {"spawnID": 1, "spawnObject": "Fighter"}]}]}])");
  ComponentOf<EntitySpawner>("Spawner").SpawnEntity(1);
  RunFor(0.3);
  // Index 1 is the copy; the original comes first.
  const ObjectHandle copy = Scene::FindAll("Fighter").at(1);
  // With this set, the health looks full again once the copy is off. The spawner therefore cannot
  // judge by the health it finds then and has to have noticed the fall earlier.
  ASSERT_TRUE(copy->GetComponent<tarq::Tarq_StateManager>()->fullHealthOnEnable);
  copy->GetComponent<tarq::Tarq_StateManager>()->healthTarq = 0;
  RunFor(1);
  ASSERT_TRUE(copy);
  EXPECT_FALSE(copy->activeSelf());
  RunFor(5);
  EXPECT_FALSE(copy);
  EXPECT_EQ(Scene::FindAll("Fighter").size(), 1U) << "the original stays";
}

TEST_F(SceneScriptsTest, SwitcherLeavesOneCharacterAndItsCameraActive) {
  LoadObjects(
      R"([{"name": "A"}, {"name": "ACamera"}, {"name": "B", "active": false}, {"name": "BCamera", "active": false},
    {"name": "Twin"}, {"name": "Switcher", "components": [{"type": "PlayerSwitcher", "switchEntities": [
      {"name": "First", "switchID": 1, "entityObject": "A", "entityCamera": "ACamera"},
      {"name": "Second", "switchID": 2, "entityObject": "B", "entityCamera": "BCamera"},
      {"switchID": 2, "entityObject": "Twin"}, {"switchID": 3}]}]}])");
  auto& switcher = ComponentOf<PlayerSwitcher>("Switcher");
  // Twin shares the number 2 with the entry called Second, so the switch turns on both entries'
  // objects.
  switcher.SwitchToEntity("Second");
  // No entry has this number, and the characters must stay as they are.
  switcher.SwitchToEntity(7);
  EXPECT_TRUE(IsActive("B") && IsActive("BCamera") && IsActive("Twin"));
  EXPECT_FALSE(IsActive("A") || IsActive("ACamera"));
  EXPECT_TRUE(RunUntil([&] {
    // Set again at each check because a random pick may land on another entry; the condition waits
    // for one that leaves A alone active.
    switcher.randomSwitch = true;
    return IsActive("A") && !IsActive("B") && !IsActive("Twin");
  }));
}

// Switching everyone else off for a character that is gone would leave no one to play.
TEST_F(SceneScriptsTest, SwitcherRefusesAnEntryWhoseCharacterOrCameraIsGone) {
  for (const std::string_view gone : {"B", "BCamera"}) {
    LoadObjects(R"([{"name": "A"}, {"name": "B", "active": false}, {"name": "BCamera", "active": false},
      {"name": "Switcher", "components": [{"type": "PlayerSwitcher", "switchEntities": [
        {"name": "First", "switchID": 1, "entityObject": "A"},
        {"name": "Second", "switchID": 2, "entityObject": "B", "entityCamera": "BCamera"},
        {"name": "None", "switchID": 0}]}]}])");
    Named(gone).Destroy();
    // Lets the destruction take effect before the switch is asked for.
    Step();
    auto& switcher = ComponentOf<PlayerSwitcher>("Switcher");
    switcher.SwitchToEntity("Second");
    EXPECT_TRUE(IsActive("A")) << gone;
    // The refusal is reported with the entry's name, so the scene's author can find it.
    EXPECT_THAT(TakeProblems(), testing::ElementsAre(testing::HasSubstr("Second"))) << gone;
    // An entry that was given no character is valid and switches everyone off, unlike one whose
    // character has gone.
    switcher.SwitchToEntity("None");
    EXPECT_FALSE(IsActive("A")) << gone;
  }
}

TEST_F(SceneScriptsTest, ControlMapFollowsTheConnectedGamepads) {
  LoadObjects(R"([{"name": "Pad"}, {"name": "Keys"},
    {"name": "Help", "components": [{"type": "KeyMapIdenticator", "GamePadMap": "Pad", "KeyboardMap": "Keys"}]},
    {"components": [{"type": "KeyMapIdenticator"}]}])");
  // The second, nameless script has no maps to show and must do no harm.
  EXPECT_TRUE(IsActive("Keys") && !IsActive("Pad"));
  input().AddDevice(std::make_shared<engine::InputDevice>(engine::DeviceKind::Gamepad, "Pad", true));
  // Switching the script off and on makes it look at the devices again, now with a gamepad among
  // them.
  Named("Help").SetActive(false);
  Named("Help").SetActive(true);
  EXPECT_TRUE(IsActive("Pad") && !IsActive("Keys"));
}

TEST_F(SceneScriptsTest, RotationStartsAfterItsDelay) {
  LoadObjects(R"([{"name": "Top", "components": [
    {"type": "RotateObject", "yRotationSpeed": 90, "zRotationSpeed": 0, "Delay": 1}]}])");
  RunFor(0.9);
  EXPECT_THAT(Named("Top").forward(), IsNear({0, 0, 1}));
  // That makes 2 seconds in all, of which 1 is delay. One second at 90 degrees turns the view from
  // +z to +x. The tolerance of 0.07 is about 4 degrees, less than 0.05 seconds of turning.
  RunFor(1.1);
  EXPECT_THAT(Named("Top").forward(), IsNear({1, 0, 0}, 0.07F));
}

TEST_F(SceneScriptsTest, DemoSwitchesActOnceOnThePlayers) {
  LoadObjects(R"([{"name": "Hero", "tag": "Player", "components": [
      {"type": "Tarq_StateManager", "healthRegenPerSecond": 2},
      {"type": "Tarq_Controller", "Weapons": [{"weaponID": 1, "weaponEnabled": false}]}]},
    {"name": "Mods", "components": [{"type": "DemoMods"}]}])");
  RunFor(0.5);
  auto& mods = ComponentOf<DemoMods>("Mods");
  // A reference, so the later checks read the current value.
  const float& regeneration = ComponentOf<tarq::Tarq_StateManager>("Hero").healthRegenPerSecond;
  mods.EnableWeapons = mods.EnableInvincibility = true;
  // Three frames show that a switch acts once: 2 + 5000 = 5002, where acting in each frame would
  // add 15000.
  Step(3);
  EXPECT_TRUE(tarq::Tarq_Utilities::GetStaticTarqEntity(&Named("Hero"))->AllWeapons().at(0)->weaponEnabled);
  EXPECT_EQ(regeneration, 5002);
  mods.DisableInvincibility = true;
  Step(3);
  EXPECT_EQ(regeneration, 2);
}

TEST_F(SceneScriptsTest, LoweringRegenerationThatWasNeverRaisedStopsAtNothing) {
  LoadObjects(R"([{"name": "Hero", "tag": "Player", "components": [
      {"type": "Tarq_StateManager", "healthRegenPerSecond": 2}]},
    {"name": "Mods", "components": [{"type": "DemoMods"}]}])");
  RunFor(0.5);
  auto& mods = ComponentOf<DemoMods>("Mods");
  const float& regeneration = ComponentOf<tarq::Tarq_StateManager>("Hero").healthRegenPerSecond;
  mods.DisableInvincibility = true;
  Step(2);
  // The step down is 5000, and 2 - 5000 is held at 0 because a negative rate would drain health.
  EXPECT_EQ(regeneration, 0);
  mods.EnableInvincibility = true;
  Step(2);
  // The 2 from before is lost by the cut, so the next raise starts from 0.
  EXPECT_EQ(regeneration, 5000);
}

TEST_F(SceneScriptsTest, DisplayOpensByButtonAndByTheRightContact) {
  // The second display script has no object to show but a time scale of 0. It must leave the clock
  // alone, or the menu's 0.5 below would not be seen.
  LoadObjects(R"([{"name": "Menu", "active": false},
    {"components": [{"type": "SphereCollider", "isTrigger": true},
      {"type": "DisplayController", "displayObject": "Menu", "enabledTimeMod": 0.5, "QuitGameEnabled": true,
       "collisionOnTags": true, "collisionTag": "Player"}]},
    {"components": [{"type": "DisplayController", "enabledTimeMod": 0}]},
    {"name": "Visitor", "components": [{"type": "SphereCollider"}, {"type": "PhysicsBody", "isKinematic": true}]}])");
  Tap(KeyCode::Q);
  // Q counts only while the menu is open. The visitor already touches the zone here, but without
  // the right tag.
  EXPECT_FALSE(IsActive("Menu") || world().quitRequested() || input().cursorVisible());
  Tap(KeyCode::Escape);
  EXPECT_TRUE(IsActive("Menu") && input().cursorVisible());
  EXPECT_EQ(Time::timeScale(), 0.5);
  Tap(KeyCode::Escape);
  EXPECT_EQ(input().cursorLock(), engine::CursorLock::Locked);
  EXPECT_EQ(Time::timeScale(), 1);

  Named("Visitor").SetTag("Player");
  // Starts outside, so that the next move is a fresh entry made with the new tag. Going in and out
  // twice shows that the menu opens on each entry.
  for (const float x : {9.0F, 0.0F, 9.0F, 0.0F}) {
    Named("Visitor").SetPosition({x, 0, 0});
    RunFor(0.2);
    EXPECT_EQ(IsActive("Menu"), x == 0);
  }
  // The loop ended with the visitor inside and the menu open, so Q now quits.
  Tap(KeyCode::Q);
  EXPECT_TRUE(world().quitRequested());
}

// A partner switched off or destroyed sends no exit, so the menu it opened must notice that it went.
TEST_F(SceneScriptsTest, AMenuShownByContactClosesWhenWhatTouchedItGoes) {
  // Plain function pointers work because the ways capture nothing and look their objects up by
  // name in the scene that is loaded at the time.
  const std::pair<std::string_view, void (*)()> ways[] = {
      {"switched off", [] { Named("Visitor").SetActive(false); }},
      {"its parent switched off", [] { Named("Group").SetActive(false); }},
      {"destroyed", [] { Named("Visitor").Destroy(); }}};
  for (const auto& [how, leave] : ways) {
    LoadObjects(R"([{"name": "Menu", "active": false},
      {"name": "Zone", "components": [{"type": "SphereCollider", "isTrigger": true},
        {"type": "DisplayController", "displayObject": "Menu", "enabledTimeMod": 0.5}]},
      {"name": "Group", "children": [{"name": "Visitor", "position": [9, 0, 0],
        "components": [{"type": "SphereCollider"}, {"type": "PhysicsBody", "isKinematic": true}]}]}])");
    // The visitor starts outside and is moved in, so the menu opens by a contact that begins
    // during the test.
    Named("Visitor").SetPosition({0, 0, 0});
    RunFor(0.2);
    ASSERT_TRUE(IsActive("Menu")) << how;
    leave();
    // One frame must be enough for the menu to notice.
    Step();
    EXPECT_FALSE(IsActive("Menu")) << how;
    EXPECT_EQ(Time::timeScale(), 1) << how;
    EXPECT_EQ(input().cursorLock(), engine::CursorLock::Locked) << how;
  }
}

// A zone that goes, or stops hearing contacts, hears no exit either, so what a contact showed must go with it.
TEST_F(SceneScriptsTest, AMenuShownByContactClosesWhenItsZoneGoesOrStopsHearing) {
  const std::pair<std::string_view, void (*)()> ways[] = {
      {"zone destroyed", [] { Named("Zone").Destroy(); }},
      {"zone switched off and on elsewhere", [] { Named("Zone").SetActive(false); }},
      {"zone's collider switched off",
       [] { Named("Zone").GetComponent<engine::SphereCollider>()->SetEnabled(false); }}};
  for (const auto& [how, leave] : ways) {
    LoadObjects(R"([{"name": "Menu", "active": false},
      {"name": "Zone", "components": [{"type": "SphereCollider", "isTrigger": true},
        {"type": "DisplayController", "displayObject": "Menu", "enabledTimeMod": 0.5}]},
      {"name": "Visitor", "position": [9, 0, 0],
        "components": [{"type": "SphereCollider"}, {"type": "PhysicsBody", "isKinematic": true}]}])");
    Named("Visitor").SetPosition({0, 0, 0});
    RunFor(0.2);
    ASSERT_TRUE(IsActive("Menu")) << how;
    leave();
    RunFor(0.2);
    // Moved off so that a zone switched on again finds nobody inside and has no reason to open the
    // menu.
    Named("Visitor").SetPosition({30, 0, 0});
    RunFor(0.2);
    // The search among the scenes also has to find a zone that is switched off. In the case where
    // it was destroyed there is nothing to switch on.
    if (Scene::Find("Zone", engine::Among::Scenes)) Named("Zone").SetActive(true);
    // A menu that was still remembered as open by contact would show itself in this second.
    RunFor(1);
    EXPECT_FALSE(IsActive("Menu")) << how;
    EXPECT_EQ(Time::timeScale(), 1) << how;
    EXPECT_EQ(input().cursorLock(), engine::CursorLock::Locked) << how;
  }
}

// As when a page of the pause menu switches the character standing in a zone.
TEST_F(SceneScriptsTest, AHintWhoseVisitorGoesWhileTheGameIsPausedLeavesThePauseAlone) {
  // The hint has no trigger button, so Escape opens the pause menu and nothing else. It also has
  // no say over the mouse, neither when shown nor when hidden.
  LoadObjects(R"([{"name": "Hint", "active": false}, {"name": "Menu", "active": false},
    {"components": [{"type": "SphereCollider", "isTrigger": true}, {"type": "DisplayController", "displayObject": "Hint",
      "triggerButton": "", "unlockMouseOnDisplay": false, "lockMouseOnHide": false}]},
    {"name": "Pause", "components": [{"type": "DisplayController", "displayObject": "Menu", "enabledTimeMod": 0}]},
    {"name": "Visitor", "components": [{"type": "SphereCollider"}, {"type": "PhysicsBody", "isKinematic": true}]}])");
  RunFor(0.2);
  ASSERT_TRUE(IsActive("Hint"));
  Tap(KeyCode::Escape);
  Named("Visitor").SetActive(false);
  // The time scale is 0 here, so noticing the loss must not depend on game time passing.
  Step();
  EXPECT_FALSE(IsActive("Hint"));
  EXPECT_TRUE(IsActive("Menu"));
  // The 0 was set by the pause menu. A hint that put the clock back to 1 as it closed would let
  // the game run on behind the open menu.
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_TRUE(input().cursorVisible());
}

TEST_F(SceneScriptsTest, AMenuControllerThatGoesWhileItsMenuIsUpGivesTheTimeScaleBack) {
  const std::pair<std::string_view, void (*)()> ways[] = {
      {"disabled", [] { ComponentOf<DisplayController>("Pause").SetEnabled(false); }},
      {"switched off", [] { Named("Pause").SetActive(false); }},
      {"destroyed", [] { Named("Pause").Destroy(); }}};
  for (const auto& [how, leave] : ways) {
    LoadObjects(R"([{"name": "Menu", "active": false},
      {"name": "Pause", "components": [{"type": "DisplayController", "displayObject": "Menu", "enabledTimeMod": 0}]},
      {"name": "Idle", "components": [{"type": "DisplayController", "displayObject": "Menu", "triggerButton": ""}]}])");
    Tap(KeyCode::Escape);
    ASSERT_EQ(Time::timeScale(), 0) << how;
    // Idle names the same menu but did not open it, so it has nothing to give back.
    ComponentOf<DisplayController>("Idle").SetEnabled(false);
    EXPECT_EQ(Time::timeScale(), 0) << how << ": one that never showed the menu leaves the time scale alone";
    leave();
    // Checked without a step in between: the time scale must be back by the time the call returns.
    EXPECT_EQ(Time::timeScale(), 1) << how;
  }
}

// The clock holds the time scale to 0..100, so the menu's own value may never be the one that it wrote.
TEST_F(SceneScriptsTest, AMenuWithATimeScaleBeyondTheClocksRangeStillGivesItBack) {
  const std::pair<std::string_view, void (*)()> ways[] = {
      {"visitor gone", [] { Named("Visitor").SetActive(false); }},
      {"controller disabled", [] { ComponentOf<DisplayController>("Zone").SetEnabled(false); }}};
  // The clock turns -1 into 0 and 200 into 100. A script that compares the clock with its own
  // field would take the result for someone else's setting and leave it in place.
  for (const float mod : {-1.0F, 200.0F}) {
    for (const auto& [how, leave] : ways) {
      LoadObjects(R"([{"name": "Menu", "active": false},
        {"name": "Zone", "components": [{"type": "SphereCollider", "isTrigger": true},
          {"type": "DisplayController", "displayObject": "Menu"}]},
        {"name": "Visitor", "position": [9, 0, 0],
          "components": [{"type": "SphereCollider"}, {"type": "PhysicsBody", "isKinematic": true}]}])");
      ComponentOf<DisplayController>("Zone").enabledTimeMod = mod;
      Named("Visitor").SetPosition({0, 0, 0});
      RunFor(0.2);
      ASSERT_TRUE(IsActive("Menu")) << mod << ", " << how;
      // Makes sure that the menu really changed the clock, or the check for 1 below would prove
      // nothing.
      ASSERT_NE(Time::timeScale(), 1) << mod;
      leave();
      Step();
      EXPECT_EQ(Time::timeScale(), 1) << mod << ", " << how;
      // Keeps a case that failed from spoiling those after it.
      Time::SetTimeScale(1);
    }
  }
}

TEST_F(SceneScriptsTest, AContactWithTheWrongTagLeavesTheDisplayAlone) {
  LoadObjects(R"([{"name": "Menu", "active": false},
    {"components": [{"type": "SphereCollider", "isTrigger": true},
      {"type": "DisplayController", "displayObject": "Menu", "collisionOnTags": true, "collisionTag": "Player"}]},
    {"name": "Visitor", "tag": "Enemy", "position": [9, 0, 0],
     "components": [{"type": "SphereCollider"}, {"type": "PhysicsBody", "isKinematic": true}]}])");
  // Goes in and then out again, since leaving with the wrong tag must not touch the display
  // either.
  for (const float x : {0.0F, 9.0F}) {
    Named("Visitor").SetPosition({x, 0, 0});
    RunFor(0.2);
    EXPECT_FALSE(IsActive("Menu")) << x;
  }
}

TEST_F(SceneScriptsTest, FlyCamClimbingAndDescendingAtOnceStaysLevel) {
  LoadObjects(R"([{"name": "Eye", "components": [{"type": "FlyCam"}]}])");
  // Space climbs and E descends. Held together they cancel out, and after E is let go one second
  // of climbing gives 4.
  input().SetKey(KeyCode::Space, true);
  input().SetKey(KeyCode::E, true);
  RunFor(1);
  EXPECT_NEAR(Named("Eye").position().y, 0, 1e-3);
  input().SetKey(KeyCode::E, false);
  RunFor(1);
  EXPECT_NEAR(Named("Eye").position().y, 4, 0.1);
}

TEST_F(SceneScriptsTest, FlyCamLooksNoFurtherThanStraightUpAndFliesAtItsFactors) {
  LoadObjects(R"([{"name": "Eye", "components": [{"type": "FlyCam"}]}])");
  // One second of this turns the camera a quarter to the right, from +z to +x, so the W key then
  // flies along x.
  input().SetAxis("Mouse X", 1);
  RunFor(1);
  input().SetAxis("Mouse X", 0);
  for (const KeyCode key : {KeyCode::W, KeyCode::LeftShift, KeyCode::LeftControl, KeyCode::Space}) {
    input().SetKey(key, true);
  }
  RunFor(1);
  // The 30 along x is flown with both Shift and Control held. The climb is 4 a second, the same as
  // without them, so these keys do not scale it.
  EXPECT_THAT(Named("Eye").position(), IsNear({30, 4, 0}, 0.05F));
  input().SetAxis("Mouse Y", 1);
  // Two seconds at the rate that made a quarter turn in one would carry the view past the
  // vertical, where it has to stop.
  RunFor(2);
  EXPECT_THAT(Named("Eye").forward(), IsNear({0, 1, 0}));
}

TEST_F(SceneScriptsTest, FlyCamHoldsTheCursorOnlyWhileItIsOn) {
  LoadObjects(R"([{"name": "Eye", "components": [{"type": "FlyCam"}]}])");
  Step();
  EXPECT_EQ(input().cursorLock(), engine::CursorLock::Locked);
  Named("Eye").SetActive(false);
  // Read without a step, so the cursor must be released as the camera is switched off, and taken
  // again below as it is switched on.
  EXPECT_EQ(input().cursorLock(), engine::CursorLock::None);
  EXPECT_TRUE(input().cursorVisible());
  Named("Eye").SetActive(true);
  EXPECT_EQ(input().cursorLock(), engine::CursorLock::Locked);
  EXPECT_FALSE(input().cursorVisible());
}

// One step too large for a float, or so large that the yaw lost its degrees, would stop the look for good.
TEST_F(SceneScriptsTest, FlyCamLooksAgainOnceAHugeSensitivityIsTakenBack) {
  LoadObjects(R"([{"name": "Eye", "components": [{"type": "FlyCam"}]}])");
  auto& cam = *Named("Eye").GetComponent<FlyCam>();
  const float sensitivity = cam.cameraSensitivity;
  // With 1 the step is huge but finite. With 100 the product, 3e40, is beyond the largest float of
  // about 3.4e38 and becomes infinite.
  for (const float mouse : {1.0F, 100.0F}) {
    SCOPED_TRACE(mouse);
    cam.cameraSensitivity = 3e38F;
    input().SetAxis("Mouse X", mouse);
    Step(2);
    cam.cameraSensitivity = 90;
    // The axis is cleared and a frame passed, so that the direction taken next no longer changes.
    input().SetAxis("Mouse X", 0);
    Step();
    const Vector3 before = Named("Eye").forward();
    input().SetAxis("Mouse X", 1);
    RunFor(1);
    input().SetAxis("Mouse X", 0);
    Step();
    const Vector3 after = Named("Eye").forward();
    ASSERT_TRUE(std::isfinite(after.x) && std::isfinite(after.y) && std::isfinite(after.z));
    // At 90 degrees a second, one second of turning gives two directions at right angles, whose
    // product is 0. The 0.1 allows for about 6 degrees.
    EXPECT_NEAR(Dot(before, after), 0, 0.1F) << "a quarter turn";
  }
  const Vector3 level = Named("Eye").forward();
  // Again 3e38 * 100 overflows, this time for the pitch. The step is to be dropped, not cut to
  // straight up, so the view stays level.
  cam.cameraSensitivity = 3e38F;
  input().SetAxis("Mouse Y", 100);
  Step();
  input().SetAxis("Mouse Y", 0);
  EXPECT_THAT(Named("Eye").forward(), IsNear(level)) << "a pitch step past the largest float";
  cam.cameraSensitivity = sensitivity;
}

}  // namespace
}  // namespace game

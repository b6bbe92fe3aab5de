/*
 * Plays a fight in one process of the built program, saves it there, and loads it in a second
 * process that starts in a different scene. Both processes use the fixture's folder as working
 * folder and data folder, so the second finds the save that the first one wrote. The result is
 * what the second script prints about the fighters after the load.
 */
#include <fmt/core.h>

#include <cstdlib>

#include "engine/core/files.h"
#include "program_fixture.h"

namespace game {
namespace {

// This scene has neither Hero nor Raider, so what the second process prints about them must have
// come out of the save.
constexpr const char* kMenu = R"({"objects": [
  {"name": "Tarq*_Pool", "components": [{"type": "Tarq_MbSurrogate"}]},
  {"name": "Saves", "components": [{"type": "Tarq_SaveManager"}]}]})";

/// The hero has two shots of 20 damage and 30 mana. The raider bites once its computer control is on.
constexpr const char* kFight = R"({"objects": [
  {"name": "Tarq*_Pool", "components": [{"type": "Tarq_MbSurrogate"}]},
  {"name": "Saves", "components": [{"type": "Tarq_SaveManager"}]},
  {"name": "Hero", "components": [
    {"type": "CapsuleCollider", "radius": 0.5, "height": 2, "offset": [0, 1, 0]}, {"type": "Tarq_StateManager"},
    {"type": "Tarq_Controller", "manaRegenPerSecond": 0, "hitsPreventCasting": false, "hitsInterruptCasting": false,
     "Weapons": [{"weaponName": "Sling", "weaponID": 11, "UseWeaponAmmo": true, "weaponAmmoCount": 2}],
     "Abilities": [{"name": "Shot", "abilityID": 1, "key": "F", "manaCost": 30, "UseAmmo": true,
                    "useEquippedWeaponAmmo": true, "startingPositionOffset": [0, 1, 0],
                    "effects": [{"effectName": "AdjustHealth", "potency": -20}]}]}]},
  {"name": "Raider", "position": [0, 0, 10], "rotation": [0, 180, 0], "components": [
    {"type": "CapsuleCollider", "radius": 0.5, "height": 2, "offset": [0, 1, 0]}, {"type": "Tarq_StateManager"},
    {"type": "Tarq_Controller", "minimumAICheckIntermission": 0.5, "maximumAICheckIntermission": 0.5,
     "AIRules": [{"AIAbilityID": 2, "AITargets": ["Hero"], "castWithoutConditions": true, "updateTarget": true}],
     "Abilities": [{"name": "Bite", "abilityID": 2, "startingPositionOffset": [0, 1, 0],
                    "effects": [{"effectName": "AdjustHealth", "potency": -5}]}]}]}]})";

/// Each run is a process of its own, so that nothing but the save file passes from one to the next.
class SavingTest : public ProgramTest {
 protected:
  SavingTest() {
    folder_.Write("assets/Scenes/Menu.json", kMenu);
    folder_.Write("assets/Scenes/Fight.json", kFight);
    folder_.Write("assets/Tarq-Defaults/Tarq_DefaultProjectile.json", "{}");
  }

  /// Answers the values that the script prints.
  std::vector<std::string> RunProcess(std::string_view scene, std::string_view script) const {
    const std::string& home = folder_.path();
    // The program is started from the test's folder because the data folder and the assets are
    // given as relative paths. The next run overwrites steps.json, out and log, so a run's files
    // are read before another one starts.
    const std::string command = fmt::format(
        "cd '{}' && '{}' --headless --fps 20 --seconds 7 --data-dir . --assets assets --scene {} --script '{}' >out "
        "2>log",
        home, TARQ_PROGRAM, scene, folder_.Write("steps.json", script));
    EXPECT_EQ(std::system(command.c_str()), 0);
    EXPECT_THAT(engine::ReadFile(home + "/log"), testing::Not(testing::ContainsRegex("(warning|error): ")));

    Outcome outcome;
    outcome.output = engine::ReadFile(home + "/out");
    return outcome.Values();
  }
};

TEST_F(SavingTest, AFightSavedInOneProcessGoesOnInAnotherThatStartsInAnotherScene) {
  // The shot costs 30 mana and one of the two rounds and takes 20 from the Raider: mana goes from
  // 500 to 470, the Raider's health from 500 to 480. The steps at 3 seconds run in list order, so
  // the save comes last and holds the new position, the health of 300 and the computer control
  // switched on.
  RunProcess("Fight", R"([
      {"at": 2, "press": "F"},
      {"at": 3, "object": "Hero", "set": "position", "value": [0, 0, 2]},
      {"at": 3, "object": "Hero", "component": "Tarq_StateManager", "set": "healthTarq", "value": 300},
      {"at": 3, "object": "Raider", "component": "Tarq_Controller", "set": "enableAI", "value": true},
      {"at": 3, "object": "Saves", "component": "Tarq_SaveManager", "call": "NewSaveGameLocally", "args": ["Slot"]}])");

  // The first press fires the last round.
  const std::vector<std::string> values = RunProcess("Menu", R"([
      {"at": 0.1, "object": "Saves", "component": "Tarq_SaveManager", "call": "NewLoadGameLocally", "args": ["Slot", false]},
      {"at": 0.4, "object": "Hero", "component": "Tarq_StateManager", "print": "healthTarq"},
      {"at": 2, "object": "Hero", "print": "position"},
      {"at": 2, "object": "Hero", "component": "Tarq_Controller", "print": "manaTarq"},
      {"at": 2, "object": "Raider", "component": "Tarq_StateManager", "print": "healthTarq"},
      {"at": 2, "press": "F"}, {"at": 3, "release": "F"}, {"at": 4, "press": "F"},
      {"at": 6, "object": "Raider", "component": "Tarq_StateManager", "print": "healthTarq"},
      {"at": 6, "object": "Hero", "component": "Tarq_StateManager", "print": "healthTarq"}])");
  // The 300 is read 0.3 seconds after the load, before a bite has landed. One round was left, so
  // of the two presses one hits: 480 - 20 = 460. How many bites of 5 the Hero has taken by the end
  // depends on timing, so that value is left open here.
  ASSERT_THAT(values, testing::ElementsAre("300", R"({"x":0,"y":0,"z":2})", "470", "480", "460", testing::_));
  // Less than 300 shows that the Raider's computer control was still on after the load.
  EXPECT_LT(std::stof(values.back()), 300);
}

}  // namespace
}  // namespace game

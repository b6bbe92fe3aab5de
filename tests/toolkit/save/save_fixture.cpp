/*
 * Builds the small game that the save tests play, from scenes and templates held here as JSON
 * text. The constructor hands them over as assets and starts a run in the Arena; a test can call
 * StartIn again for a fresh run in either scene. The other helpers find a save's file, turn the
 * state of the game into comparable text and search the log.
 */
#include "save_fixture.h"

#include <algorithm>

#include "engine/core/files.h"

namespace tarq {
namespace {

constexpr const char* kMenu = R"({"objects": [{"name": "Saves", "components": [{"type": "Tarq_SaveManager"}]}]})";

constexpr const char* kTarget = R"({"components": [
    {"type": "CapsuleCollider", "radius": 0.5, "height": 2, "offset": [0, 1, 0]}, {"type": "Tarq_StateManager"}]})";

// The Hero's weapon list refers to this asset by its file name, Bow. Its graphic goes on an object
// called Hand, so the Hero needs the child of that name.
constexpr const char* kBow = R"({"type": "Tarq_GlobalElement", "elementType": "Weapon", "ElementWeapon":
    {"weaponName": "Bow", "weaponID": 12, "UseWeaponAmmo": true, "weaponAmmoCount": 30,
     "useWeaponReload": true, "weaponClipSize": 5,
     "weaponGraphics": [{"weaponObjMainGraphic": "BowModel", "weaponEnabledPositionOnObject": "Hand"}]}})";

// The tests expect the saved records in the order of the objects here. The Raider at z = 10 is
// turned by 180 degrees to face the Hero, and its equal minimum and maximum intermission fix its
// checks at 0.5 s. Rage starts disabled and belongs to group 21, which G enables. The Dummies
// share a name with each other and with a child, so a name alone does not identify an object.
constexpr const char* kArena = R"({"objects": [
  {"name": "Saves", "components": [{"type": "Tarq_SaveManager"}]},
  {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [100, 1, 100]}]},
  {"name": "Hero", "tag": "Player", "template": "Target", "children": [{"name": "Hand"}], "components": [
    {"type": "Tarq_Controller", "manaRegenPerSecond": 0, "hitsPreventCasting": false, "hitsInterruptCasting": false,
     "nextWeapon": true, "nextWeaponKey": "N",
     "Weapons": [{"weaponName": "Sling", "weaponID": 11, "UseWeaponAmmo": true, "weaponAmmoCount": 9},
                 {"globalWeapon": "Bow"}],
     "AbilityGroups": [{"groupName": "Fury", "groupID": 21, "enableGroupedAbilitiesOnInput": true,
                        "abilityGroupEnableKey": "G"}],
     "Abilities": [
       {"name": "Shot", "abilityID": 1, "key": "F", "manaCost": 30, "UseAmmo": true, "useEquippedWeaponAmmo": true,
        "startingPositionOffset": [0, 1, 0], "randomlySwapAbilityPosition": true,
        "effects": [{"effectName": "AdjustHealth", "potency": -20, "playEffect": true, "effectGraphic": "Spark"}]},
       {"name": "Rage", "abilityID": 2, "key": "R", "abilityEnabled": false, "randomlySwapAbilityPosition": true,
        "allowAbilityGroupAssignment": true, "assignedAbilityGroupIDs": [21]}]}]},
  {"name": "Raider", "template": "Target", "position": [0, 0, 10], "rotation": [0, 180, 0], "components": [
    {"type": "Tarq_Controller", "minimumAICheckIntermission": 0.5, "maximumAICheckIntermission": 0.5,
     "AIRules": [{"AIAbilityID": 3, "AITargets": ["Hero"], "castWithoutConditions": true, "updateTarget": true}],
     "Abilities": [{"name": "Bite", "abilityID": 3, "startingPositionOffset": [0, 1, 0],
                    "effects": [{"effectName": "AdjustHealth", "potency": -5}]}]}]},
  {"name": "Dummy", "template": "Target", "position": [10, 0, 0], "children": [{"name": "Dummy"}]},
  {"name": "Dummy", "template": "Target", "position": [20, 0, 0]},
  {"name": "Loot", "position": [-10, 0, 0], "components": [{"type": "Tarq_WeaponPickUp"}]},
  {"name": "Crate", "tag": "Prop", "position": [-20, 0, 0]}]})";

}  // namespace

SaveTest::SaveTest() {
  // Cut breaks off after its first brace, while Misspelt is well-formed JSON with two letters of a
  // key swapped.
  UseAssets({{"Scenes/Menu.json", kMenu},
             {"Scenes/Arena.json", kArena},
             {"Scenes/Cut.json", "{"},
             {"Scenes/Misspelt.json", R"({"objects": [{"template": "Target", "positoin": [0, 0, 0]}]})"},
             {"Target.json", kTarget},
             {"Bow.json", kBow},
             {"BowModel.json", "{}"},
             {"Spark.json", "{}"},
             {"Cry.ogg", engine::ReadFile(engine::ProjectPath("tests/data/half_second_tone.ogg"))},
             {"Tarq-Defaults/Tarq_DefaultProjectile.json", "{}"}});
  StartIn("Arena");
}

// The assets are not handed over again, so they have to outlast Restart.
void SaveTest::StartIn(std::string_view scene) {
  Restart();
  Scene::LoadNow(scene);
  Settle();
}

// Holds for the default folder only: a test that sets saveFilePath has to build its own path.
std::string SaveTest::FileOf(std::string_view saveName) const {
  return fmt::format("{}/data/Saves/{}-TarqSave.json", folder().path(), saveName);
}

// The objects are gathered anew at each call, so one created or destroyed in between changes the
// text.
std::string SaveTest::Snapshot() {
  const ObjectList objects = Tarq_Utilities::GetAllObjectsInScene();
  return fmt::format("{} {} {}", Scene::name(), engine::ToJson(manager()),
                     *Tarq_SaveManager::CreateSaveData(objects, ""));
}

// Looks at info lines only; the errors that TakeProblems returns are not among them.
bool SaveTest::WasLogged(std::string_view start) const {
  return std::ranges::any_of(infoLines(), [start](const std::string& line) { return line.starts_with(start); });
}

}  // namespace tarq

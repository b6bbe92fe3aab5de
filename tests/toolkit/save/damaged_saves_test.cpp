/*
 * Feeds the save manager saves that are cut, altered, sealed under another key or overtaken by a
 * different scene, and checks what is left of the scene in play. A save is nested: component texts
 * sit in the records, the records are sealed into the master's savedData, and the master is sealed
 * again. The fixture keeps a sound form of each layer and rebuilds those around a damaged one, so
 * that the damage gets past the unsealing and reaches the step meant to meet it. The last test
 * does the same with random damage from a fixed seed.
 */
#include "engine/core/files.h"
#include "engine/core/json.h"
#include "save_fixture.h"
#include "toolkit/controller/controller.h"
#include "toolkit/save/sealing.h"

namespace tarq {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

/// Makes a save and then plays on, so that even a part of a load would show.
class DamagedSaves : public SaveTest {
 protected:
  DamagedSaves() {
    sound = *manager().CreateSaveGame();
    // Copied before "Later" is saved below, since that replaces the manager's current master.
    master = *manager().currentSaveMaster;
    engine::OverwriteFromJson(data, Unseal(master.savedData, key));
    // From here the scene differs from the save: the hero drops from 500 to 400 health and the
    // raider leaves {0, 0, 10}.
    EntityOf("Hero")->AdjustHealth(-100);
    Named("Raider").SetPosition({3, 0, 3});
    manager().CreateNewSaveGame("Later");
  }

  std::string Sealed(std::string text) const { return *Seal(std::move(text), key); }
  // Changes one setting in a copy, so that the sound master serves the next case too, and seals it
  // under the right key.
  std::string WithMaster(std::string SaveMaster::*setting, std::string value) const {
    SaveMaster changed = master;
    changed.*setting = std::move(value);
    return Sealed(engine::ToJson(changed));
  }
  // Seals twice: the records by themselves, then the master that carries them.
  std::string WithRecords(std::string text) const {
    return WithMaster(&SaveMaster::savedData, Sealed(std::move(text)));
  }
  // Records are picked by their place in the save: 0 is the hero and 1 the raider. A place past
  // the end throws.
  std::string WithComponent(std::size_t record, std::string GameData::*component, std::string text) const {
    SaveData changed = data;
    changed.saveData.at(record).*component = std::move(text);
    return WithRecords(engine::ToJson(changed));
  }

  const std::string key = manager().key32Char;
  std::string sound;
  SaveMaster master;
  SaveData data;
};

TEST_F(DamagedSaves, AreRefusedWithNothingChanged) {
  const auto raiderWith = [this](std::string text) {
    return WithComponent(1, &GameData::dataTarq_Controller, std::move(text));
  };
  std::string flipped = sound;
  // Picks a letter that differs from the one there, so the text is changed whatever it held.
  flipped[100] = flipped[100] == 'A' ? 'B' : 'A';
  // The cases run from the outer seal inwards to single component texts. The two cuts count as
  // damage only while the sound save is longer than 6400 characters, as substr would otherwise
  // return it whole.
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"cut anywhere", sound.substr(0, 1001)},
      {"cut at a block", sound.substr(0, 6400)},
      {"a flipped bit", flipped},
      {"another key", *Seal(engine::ToJson(master), "sixteen letters!")},
      {"no key", engine::ToJson(master)},
      {"no JSON", Sealed("saved")},
      {"a list", Sealed("[]")},
      {"a wrongly typed switch", Sealed(R"({"saveName": "Other", "loadScene": "yes"})")},
      {"a name with a path", WithMaster(&SaveMaster::saveName, "../Other")},
      {"an unknown scene", WithMaster(&SaveMaster::sceneName, "Nowhere")},
      {"a cut scene", WithMaster(&SaveMaster::sceneName, "Cut")},
      {"a scene with a misspelt setting", WithMaster(&SaveMaster::sceneName, "Misspelt")},
      {"a path for a scene", WithMaster(&SaveMaster::sceneName, folder().path() + "/assets/Scenes/Menu.json")},
      {"no records", WithMaster(&SaveMaster::savedData, "")},
      {"records under another key", WithMaster(&SaveMaster::savedData, *Seal("{}", "sixteen letters!"))},
      {"wrongly typed records", WithRecords(R"({"saveData": [{"objName": "Hero"}, 5]})")},
      {"a cut controller", raiderWith(R"({"manaTarq": 1)")},
      {"a gap in a list", raiderWith(R"({"Abilities": [null]})")},
      {"an unknown enumeration value", raiderWith(R"({"targetSelectType": 99})")},
      {"a wrongly typed link", raiderWith(R"({"worldTargetObject": {"path": "Gone", "component": 3}})")},
      {"a wrongly typed health", WithComponent(3, &GameData::dataTarq_StateManager, R"({"healthTarq": "full"})")},
      {"a wrongly typed pick-up", WithComponent(4, &GameData::dataTarq_WeaponPickUp, "true")},
  };
  // Taken once for the whole table, so a change that slips through in one case also fails those
  // after it.
  const std::string before = Snapshot();
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    folder().Write("data/Saves/Damaged-TarqSave.json", text);
    EXPECT_FALSE(manager().NewLoadGameLocally("Damaged", false));
    // Each refusal reports exactly one error, and its text must not give the key away.
    EXPECT_THAT(TakeProblems(),
                testing::ElementsAre(testing::AllOf(StartsWith("error: "), testing::Not(HasSubstr(key)))));
    EXPECT_TRUE(Snapshot() == before);
  }
  EXPECT_FALSE(WasLogged("Game Loading Completed"));
}

TEST_F(DamagedSaves, NothingIsRestoredIntoASceneThatOvertookTheSavedOne) {
  manager().LoadGame(WithMaster(&SaveMaster::sceneName, "Menu"), false);
  // Asked for before a frame has run, so the scene that comes up is not the "Menu" that the load
  // is waiting for.
  Scene::Load("Arena");
  Step(3);
  EXPECT_THAT(TakeProblems(), testing::Contains(HasSubstr("Loading Failed")));
  EXPECT_EQ(manager().currentSaveMaster->saveName, "Later");
}

// The next save writes the scene that stayed, so it must not go into the file of the save that did not land.
TEST_F(DamagedSaves, AnOvertakenLoadGivesBackItsSlotUnlessAnotherWasChosenSince) {
  const std::string other = WithMaster(&SaveMaster::sceneName, "Menu");
  // An empty first entry means that nobody chooses a slot meanwhile, and the slot goes back to the
  // fixture's "Later". A chosen "Third" must stay.
  const std::pair<std::string, std::string> cases[] = {{"", "Later"}, {"Third", "Third"}};
  for (const auto& [chosenMeanwhile, slotAfter] : cases) {
    SCOPED_TRACE(chosenMeanwhile);
    folder().Write("data/Saves/Other-TarqSave.json", other);
    ASSERT_TRUE(manager().NewLoadGameLocally("Other", false));
    if (!chosenMeanwhile.empty()) manager().saveFileName = chosenMeanwhile;
    Scene::Load("Arena");
    Step(3);
    EXPECT_THAT(TakeProblems(), testing::Contains(HasSubstr("Loading Failed")));
    EXPECT_EQ(manager().saveFileName, slotAfter);
    ASSERT_TRUE(manager().SaveGameLocally());
    EXPECT_TRUE(engine::ReadFile(FileOf("Other")) == other);
  }
}

TEST_F(DamagedSaves, AnEntityThatCannotSetItselfUpDoesNotHoldTheOthersBack) {
  // These assets have no default graphic for a melee ability.
  manager().LoadGame(WithComponent(0, &GameData::dataTarq_Controller, R"({"_currentAbilities": [{"abilityType": 2}]})"),
                     false);
  EXPECT_THAT(TakeProblems(), testing::Contains(HasSubstr("mainGraphic")));
  // The raider's record comes after the hero's faulty one, so its return from {3, 0, 3} shows that
  // the load went on.
  EXPECT_THAT(Named("Raider").position(), IsNear({0, 0, 10}));
}

TEST_F(DamagedSaves, AnEmptyComponentTextAndALineBreakDoNoHarm) {
  // The line break is added outside the seal, as an editor might leave one at the end of the file.
  EXPECT_TRUE(manager().LoadGame(WithComponent(0, &GameData::dataTarq_StateManager, "") + "\r\n", false));
  // With no text for the component, the hero keeps its wound, 500 - 100, while the raider's return
  // below shows that the rest was loaded.
  EXPECT_EQ(HealthOf("Hero"), 400);
  EXPECT_THAT(Named("Raider").position(), IsNear({0, 0, 10}));
}

// A record may leave a controller's working lists out.
TEST_F(DamagedSaves, AControllerRecordWithoutWorkingListsLeavesTheControllerItsOwn) {
  ASSERT_TRUE(manager().LoadGame(WithComponent(0, &GameData::dataTarq_Controller, R"({"manaTarq": 500})"), false));
  Settle();
  auto& hero = ComponentOf<Tarq_Controller>("Hero");
  EXPECT_EQ(hero.CurrentAbilities().size(), 2U);
  EXPECT_EQ(hero.CurrentWeapons().size(), 2U);
  // Full lists alone would not show that the abilities work, so a shot has to land as well.
  const float raider = HealthOf("Raider");
  Press(KeyCode::F);
  RunFor(2);
  EXPECT_LT(HealthOf("Raider"), raider);
}

TEST_F(DamagedSaves, RandomDamageAtAnyLevelIsRefusedOrLoadsAndPlaysOn) {
  engine::RandomGenerator random(13);
  // The result serves as an index, so it has to stay below count.
  const auto pick = [&random](std::size_t count) {
    return static_cast<std::size_t>(random.Range(0, static_cast<int>(count)));
  };
  const auto damage = [&](std::string text) {
    const TextList values = {"null", "-1", "0", "1e38", "2147483647", "true", "\"\"", "[]", "{}"};
    const std::size_t at = pick(text.size());
    // When no colon follows, find gives npos, and adding 1 wraps it to 0, which the flip below
    // takes as "no value here".
    const std::size_t value = text.find(':', at) + 1;
    const std::size_t kind = pick(6);
    if (kind == 0) return text.substr(0, at);
    // Flips a single one of the character's eight bits.
    if (kind == 1 || value == 0) return text.replace(at, 1, 1, static_cast<char>(text[at] ^ (1 << pick(8))));
    // Swaps what stands between the colon and the next comma or brace: in {"a": 5, "b": 6} with at
    // = 1, value is 5 and two characters go, which may give {"a":null, "b": 6}. A list is cut at
    // its first comma, which breaks the JSON. With no comma or brace left, the count is huge and
    // replace stops at the end of the text.
    return text.replace(value, text.find_first_of(",}", value) - value, values[pick(values.size())]);
  };
  const auto damageComponent = [&](std::size_t record, std::string GameData::*component) {
    return WithComponent(record, component, damage(data.saveData.at(record).*component));
  };
  const auto damagedSave = [&](int level) {
    switch (level) {
      case 0: return damage(sound);
      case 1: return Sealed(damage(engine::ToJson(master)));
      case 2: return WithRecords(damage(engine::ToJson(data)));
      case 3: return damageComponent(0, &GameData::dataTarq_StateManager);
      case 4: return damageComponent(4, &GameData::dataTarq_WeaponPickUp);
      // Levels 5, 6 and 7 all land here, so three rounds in eight damage the controller of the
      // hero or the raider.
      default: return damageComponent(pick(2), &GameData::dataTarq_Controller);
    }
  };

  int loaded = 0;
  std::string before = Snapshot();
  for (int round = 0; round < 64; ++round) {
    SCOPED_TRACE(round);
    // Either outcome is right for random damage, but a refusal must leave the scene as the last
    // accepted round left it.
    if (!manager().LoadGame(damagedSave(round % 8), false)) {
      EXPECT_THAT(TakeProblems(), testing::SizeIs(1));
      EXPECT_TRUE(Snapshot() == before);
      continue;
    }
    ++loaded;
    Press(KeyCode::F);
    RunFor(1);
    // Warnings are allowed after an accepted load, errors are not.
    EXPECT_THAT(TakeProblems(), testing::Not(testing::Contains(StartsWith("error: "))));
    // The load and the second of play have changed the scene, so later refusals are measured
    // against this state.
    before = Snapshot();
  }
  // Guards against a run in which nearly everything is refused and the play after a load goes
  // untested: at least 4 of the 64 rounds must load.
  EXPECT_GT(loaded, 3);
}

}  // namespace
}  // namespace tarq

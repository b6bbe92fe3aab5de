/*
 * Checks what a save leaves behind: the JSON, the cipher around it, the log, and the file and the
 * manager's state after a save that is refused or fails. The tests call the manager of the
 * fixture's Arena scene and then look at the files on the disk. The check of the cipher runs the
 * openssl command, which has to be installed.
 */
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>

#include "engine/core/files.h"
#include "engine/core/json.h"
#include "save_fixture.h"

namespace tarq {
namespace {

using engine::Json;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

class SaveFile : public SaveTest {
 protected:
  static TextList NamesIn(const Json& object) {
    TextList names;
    for (const Json::Member& member : object.members()) names.push_back(member.name);
    return names;
  }

  // The length of the manager's current key picks the cipher: 16 bytes give aes-128-cbc, 24 give
  // 192 and 32 give 256. So the key must already be the one that sealed the text. -K and -iv take
  // hex, hence the IV's sixteen characters are converted too.
  std::string DecryptWithOpenSsl(std::string_view text) const {
    const auto hex = [](std::string_view bytes) {
      std::string digits;
      for (const char byte : bytes) digits += fmt::format("{:02x}", byte);
      return digits;
    };
    const std::string& key = manager().key32Char;
    const std::string file = folder().Write("sealed", text);
    const std::string command = fmt::format("openssl enc -d -aes-{}-cbc -a -A -K {} -iv {} -in '{}' -out '{}.plain'",
                                            key.size() * 8, hex(key), hex("7204861395518237"), file, file);
    EXPECT_EQ(std::system(command.c_str()), 0);
    return engine::ReadFile(file + ".plain");
  }
};

TEST_F(SaveFile, IsJsonAtTwoLevelsEachOfWhichOpenSslDecrypts) {
  manager().includeObjTags = {"Prop", "Player"};
  for (const std::string& key : TextList{manager().key32Char, "sixteen letters!", "twenty-four letters long", ""}) {
    SCOPED_TRACE(key);
    manager().key32Char = key;
    const auto open = [&](const std::string& text) {
      return Json::Parse(key.empty() ? text : DecryptWithOpenSsl(text), "save");
    };
    ASSERT_TRUE(manager().SaveGameLocally());
    EXPECT_EQ(infoLines().back(), "Game Saved Locally to: " + folder().path() + "/data/Saves");

    const Json master = open(engine::ReadFile(FileOf("Save1")));
    ASSERT_THAT(NamesIn(master), ElementsAre("saveName", "saveDate", "sceneName", "savedData", "includeObjTags",
                                             "persistantEntityNames", "loadTransform", "loadEnableState", "loadScene"));
    EXPECT_EQ(master.Find("sceneName")->text(), "Arena");

    // savedData is itself a sealed JSON text, hence the second open. The records are held by value
    // because the parsed document is a temporary.
    const std::vector<Json> records = open(master.Find("savedData")->text()).Find("saveData")->elements();
    TextList saved;
    for (const Json& record : records) saved.push_back(record.Find("objName")->text());
    // The Hero bears a listed tag and has components to save, yet appears once. The Ground, the
    // Hand and the Dummy's child of the same name stay out.
    ASSERT_THAT(saved, ElementsAre("Hero", "Raider", "Dummy", "Dummy", "Loot", "Crate"));
    const Json& dummy = records[2];
    ASSERT_THAT(NamesIn(dummy),
                ElementsAre("objName", "objID", "transformPosition", "transformRotation", "objEnabled",
                            "dataTarq_Controller", "dataTarq_StateManager", "dataTarq_WeaponPickUp", "abilityClips"));
    EXPECT_EQ(dummy.Find("transformRotation")->Dump(), R"({"x":0,"y":0,"z":0,"w":1})");
    EXPECT_EQ(dummy.Find("dataTarq_Controller")->text(), "");
    EXPECT_THAT(dummy.Find("dataTarq_StateManager")->text(), HasSubstr(R"("healthTarq":500)"));
  }
}

TEST_F(SaveFile, IsNotWrittenWithAnUnfitKeyWhichIsNeverLogged) {
  manager().key32Char = "ten secret";
  EXPECT_FALSE(manager().SaveGameLocally());
  EXPECT_FALSE(engine::FileExists(FileOf("Save1")));
  EXPECT_THAT(infoLines().back(), testing::AllOf(StartsWith("Error: "), testing::Not(HasSubstr("secret"))));
}

TEST_F(SaveFile, AKeyCountsCharactersOutsideAsciiAsQuestionMarks) {
  // The key has 16 characters but 19 bytes in UTF-8; é and € each become one question mark, which
  // makes 16 bytes. The text loses only its byte order mark.
  const auto bytes = Tarq_SaveManager::Encrypt("\xEF\xBB\xBFgrüße", "sixteen lettérs€");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(Tarq_SaveManager::Decrypt(*bytes, "sixteen lett?rs?"), "grüße");
}

TEST_F(SaveFile, StaysAsItWasWhenTheDiskFillsUp) {
  manager().SaveGameLocally();
  const std::string before = engine::ReadFile(FileOf("Save1"));
  const std::size_t linesBefore = infoLines().size();
  const std::string headerBefore = engine::ToJson(manager().currentSaveMaster.value());
  // Makes the next header differ from the saved one, so that a failed save that still changed
  // something would show.
  manager().loadTransform = !manager().loadTransform;
  {
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    // Only the soft limit drops, to 1000 bytes a file; an ordinary process could not raise the
    // hard limit again.
    const rlimit small{1000, usual.rlim_max};
    // Writing past the limit raises SIGXFSZ, which by default ends the process; ignored, it lets
    // the write fail instead.
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    const engine::ScopeExit restore([&] {
      setrlimit(RLIMIT_FSIZE, &usual);
      std::signal(SIGXFSZ, handler);
    });
    manager().SaveGameLocally();
    manager().NewSaveGameLocally("Other");
  }
  EXPECT_THAT(TakeProblems(), ElementsAre(StartsWith("error: Saving Failed"), StartsWith("error: Saving Failed")));
  EXPECT_EQ(infoLines().size(), linesBefore);
  EXPECT_TRUE(engine::ReadFile(FileOf("Save1")) == before);
  EXPECT_EQ(engine::ToJson(manager().currentSaveMaster.value()), headerBefore) << "as the file on the disk";
  EXPECT_EQ(manager().saveFileName, "Save1");
}

TEST_F(SaveFile, CannotLieOutsideItsFolder) {
  manager().SaveGameLocally();
  // A valid save exactly where ../Out leads from data/Saves, so a refusal can't be due to a
  // missing file.
  const std::string outside = folder().Write("data/Out-TarqSave.json", engine::ReadFile(FileOf("Save1")));
  // The length of 4 keeps the null character in the last name, which would otherwise end at Out.
  for (const std::string& name : TextList{"../Out", "..\\Out", std::string("Out\0", 4)}) {
    EXPECT_FALSE(manager().NewSaveGameLocally(name));
    EXPECT_FALSE(manager().NewLoadGameLocally(name, false));
    EXPECT_FALSE(manager().DeleteLocalSaveFile(name));
    EXPECT_THAT(TakeProblems(), testing::AllOf(testing::SizeIs(3), testing::Each(HasSubstr("path separator"))));
  }
  EXPECT_EQ(manager().saveFileName, "Save1");
  EXPECT_TRUE(engine::FileExists(outside));
}

TEST_F(SaveFile, IsDeletedByNameAndThenReportedMissing) {
  manager().usePersistantDataPath = false;
  manager().saveFilePath = folder().path() + "/elsewhere";
  const std::string saves = manager().saveFilePath + "/Saves";
  // New is saved last, so the load without a name should still succeed once Old is gone.
  manager().NewSaveGameLocally("Old");
  manager().NewSaveGameLocally("New");

  EXPECT_TRUE(manager().DeleteLocalSaveFile("Old"));
  EXPECT_TRUE(manager().LoadGameLocally(false));
  EXPECT_FALSE(manager().DeleteLocalSaveFile("Old"));
  EXPECT_FALSE(manager().NewLoadGameLocally("Old", false));
  EXPECT_THAT(TakeProblems(),
              ElementsAre("error: Delete Failed, File Old does not exist in the following location: " + saves,
                          "error: Loading Failed, File Old does not exist in the following location: " + saves));
}

}  // namespace
}  // namespace tarq

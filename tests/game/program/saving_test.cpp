#include "program_fixture.h"

namespace game {
namespace {

TEST_F(ProgramTest, AScriptSavesInOneRunAndLoadsInTheNext) {
  const std::string scene = folder_.Write("Yard.json", R"({"objects": [
      {"name": "Saves", "components": [{"type": "Tarq_SaveManager"}]},
      {"name": "Target", "components": [{"type": "Tarq_StateManager"}]}]})");
  const std::vector<std::string> arguments = {"--scene", scene, "--data-dir", folder_.path()};
  RunScript(R"([
      {"at": 1, "object": "Target", "component": "Tarq_StateManager", "set": "healthTarq", "value": 80},
      {"at": 1, "object": "Saves", "component": "Tarq_SaveManager", "call": "NewSaveGameLocally", "args": ["Slot"]}])",
            arguments);

  const Outcome outcome = RunScript(R"([
      {"at": 0.1, "object": "Saves", "component": "Tarq_SaveManager", "call": "NewLoadGameLocally", "args": ["Slot", false]},
      {"at": 2, "object": "Target", "component": "Tarq_StateManager", "print": "healthTarq"}])",
                                    arguments);
  EXPECT_THAT(outcome.Values(), testing::ElementsAre("80"));
  EXPECT_THAT(outcome.problems, testing::IsEmpty());
}

}  // namespace
}  // namespace game

/*
 * Runs the whole program without a window on a private copy of the assets and checks its exit
 * status, its log and what its script prints. The mutation tests damage one file, run the game for
 * a few seconds and put the file back, expecting either a normal run or a refusal that says why.
 * The last test plays a long random script three times, to show that the seed and the script alone
 * decide the fight.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "brawl_fixture.h"
#include "engine/core/files.h"
#include "game/program/program.h"
#include "mutation.h"
#include "vocabulary.h"

namespace game {
namespace {

using testing::IsEmpty;

/// Runs the program on the brawl, with a copy of the assets and a script that a test may change.
class BrawlProgramTest : public testing::TestWithParam<int> {
 protected:
  struct Outcome {
    int status = 0;
    std::string probes;
    // Whatever was logged at another level than Info.
    std::vector<std::string> problems;
  };

  // Relative to the assets folder, so PathOf, Write and the mutation tests can treat the script
  // like an asset, although it lies beside them.
  static constexpr const char* kScript = "../script.json";

  // The assets come first: the path of the script leads through their folder, which has to exist
  // by then.
  BrawlProgramTest() {
    CopyAssetsWithBrawl(PathOf(""));
    std::filesystem::copy(engine::ProjectPath("tests/data/brawl_script.json"), PathOf(kScript));
  }

  std::string PathOf(const std::string& asset) const { return folder_.path() + "/assets/" + asset; }
  // The stream is a temporary, so the file is complete and closed before the next statement reads
  // it.
  void Write(const std::string& asset, const std::string& content) const { std::ofstream(PathOf(asset)) << content; }

  Outcome Run(int seconds, int seed) const {
    Outcome outcome;
    // Has to stay alive while the program runs, hence a named variable ahead of the call.
    const engine::LogRedirect log([&](engine::LogLevel level, std::string_view text) {
      if (level != engine::LogLevel::Info) outcome.problems.emplace_back(text);
    });
    std::ostringstream probes;
    outcome.status = RunProgram(
        {"--headless", "--scene", "Brawl", "--assets", PathOf(""), "--script", PathOf(kScript), "--data-dir",
         folder_.path(), "--fps", "10", "--seconds", std::to_string(seconds), "--seed", std::to_string(seed)},
        probes);
    outcome.probes = probes.str();
    return outcome;
  }

 private:
  engine::TemporaryFolder folder_;
};

class MutationTest : public BrawlProgramTest {
 protected:
  /// Each of the places is a file or a folder of files.
  void ExpectRefusedOrRun(std::initializer_list<const char*> places) {
    // With the two seeds below, a test makes 16 runs unless the environment asks for others.
    constexpr int kRuns = 8;
    Dice dice(GetParam());
    for (int run = 0; run < kRuns; ++run) {
      const std::string asset = AnyFileIn(dice.Pick(places), dice);
      const std::string original = engine::ReadFile(PathOf(asset));
      Write(asset, Mutated(original, dice));
      Outcome outcome = Run(4, run);
      // Put back before the checks, so that the next run again has a single flaw.
      Write(asset, original);

      SCOPED_TRACE(fmt::format("run {}, of {}: {}", run, asset, testing::PrintToString(outcome.problems)));
      EXPECT_THAT(outcome.status, testing::AnyOf(kExitSuccess, kExitBadInput));
      // Bad input must not be refused in silence: at least one problem has to be logged.
      EXPECT_FALSE(outcome.status == kExitBadInput && outcome.problems.empty());
      EXPECT_FALSE(std::ranges::any_of(outcome.problems, MarksABug));
    }
  }

 private:
  std::string AnyFileIn(const std::string& place, Dice& dice) const {
    if (!std::filesystem::is_directory(PathOf(place))) return place;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(PathOf(place)))
      names.push_back(entry.path().filename());
    // The order in which a directory lists its entries is unspecified. Without sorting, a seed
    // might pick another file on another machine.
    std::ranges::sort(names);
    // Goes down until it meets a file. The draw is even among the entries of a folder, not among
    // the files below it.
    return AnyFileIn(place + "/" + dice.Pick(names), dice);
  }
};

TEST_P(MutationTest, Scenes) { ExpectRefusedOrRun({"Scenes/Brawl.json", "Arenas/Yard.json", "Input/InputMap.json"}); }

TEST_P(MutationTest, Templates) {
  ExpectRefusedOrRun({"Characters/Hero.json", "Characters/Enemy.json", "Characters/CameraRig.json", "Effects/Parts",
                      "Effects/Missiles", "PickUps", "Animators", "Interface/Hud.json", "Interface/Slot.json"});
}

TEST_P(MutationTest, GlobalElements) { ExpectRefusedOrRun({"Elements/Abilities", "Elements/Weapons"}); }

TEST_P(MutationTest, Scripts) { ExpectRefusedOrRun({kScript}); }

TEST_P(MutationTest, Models) {
  ExpectRefusedOrRun({"Models/Hero.glb", "Models/Brawler.glb", "Models/Sword.glb", "Models/Clips.glb"});
}

INSTANTIATE_TEST_SUITE_P(Seeds, MutationTest, Seeds(2), testing::PrintToStringParamName());

/// Half a minute of random buttons, with everybody's place and health printed every second.
std::string LongScript() {
  Dice dice;
  std::string steps;
  for (int tenth = 0; tenth < 300; ++tenth) {
    const double at = tenth / 10.0;
    // Attack gets a step in every tenth of a second, next to a random button, which makes 600
    // button steps.
    for (const char* button : {"Attack", dice.Pick(kButtons)}) {
      steps += fmt::format(R"({{"at": {}, "{}": "{}"}},)", at, dice.Chance(0.3F) ? "press" : "release", button);
    }
    // The probes fall on whole seconds, from 0 to 29.
    if (tenth % 10 != 0) continue;
    for (const char* fighter : {"Hero", "Brawler", "Blocker", "Shooter", "Healer", "Boss"}) {
      steps += fmt::format(R"({{"at": {0}, "object": "{1}", "print": "position"}},
          {{"at": {0}, "object": "{1}", "component": "Tarq_StateManager", "print": "healthTarq"}},)",
                           at, fighter);
    }
  }
  // Each step ends in a comma, and JSON allows none after the last.
  steps.pop_back();
  return "[" + steps + "]";
}

TEST_F(BrawlProgramTest, TheSameSeedAndScriptGiveTheSameFight) {
  Write(kScript, LongScript());
  const Outcome first = Run(30, 7);
  // The run in between also leaves the heap in another state, on which nothing may depend.
  const Outcome other = Run(30, 8);
  const Outcome again = Run(30, 7);

  EXPECT_THAT(first.problems, IsEmpty());
  EXPECT_EQ(first.probes, again.probes);
  // Shows that the seed does change the probes. Without this, the equality above would prove
  // little.
  EXPECT_NE(first.probes, other.probes);
  // The fight is real: both have been hurt by the end, whatever the health they start with.
  for (const std::string fighter : {"Hero", "Brawler"}) {
    // The value may hold no bracket or comma, so a position, printed as a list, is passed over and
    // the health is found.
    const std::regex atStart(R"("at": 0\.0, "object": ")" + fighter + R"(", "value": ([^\]\[,}]+)\})");
    std::smatch start;
    ASSERT_TRUE(std::regex_search(first.probes, start, atStart)) << fighter;
    // 29 is the last second with probes. The closing brace keeps a health of 10 from matching 100.
    const std::string unhurt = R"("at": 29.0, "object": ")" + fighter + R"(", "value": )" + start[1].str() + "}";
    EXPECT_EQ(first.probes.find(unhurt), std::string::npos) << fighter << " is unhurt at the end";
  }
}

}  // namespace
}  // namespace game

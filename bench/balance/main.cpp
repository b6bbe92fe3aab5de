// Lets the test players play every mission many times, and prints how hard each one is and whatever went wrong.

#include <CLI/CLI.hpp>

#include "game/play/playthrough.h"
#include "game/play/restless_player.h"
#include "game/shell/progress.h"
#include "support/world_test.h"

namespace game::play {
namespace {

// The survey as it runs without options, since main writes the options over these fields. The
// defaults come to 2 chapters of 10 missions with 2 players and 20 runs each, which is 800 fights.
struct Request {
  std::vector<int> chapters{1, 2};
  std::vector<int> missions{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  std::vector<std::string> players{"skilled", "clumsy"};
  // Run n plays with firstSeed + n, so the defaults use seeds 1 to 20. A fault reported for seed 7
  // is played again with a first seed of 7 and a single run.
  int firstSeed = 1;
  int runs = 20;
  float framesPerSecond = 30;
  Device device = Device::KeyboardAndMouse;
};

// Whatever name is not matched here gets the bystander. "still" is meant to end up there, and main
// lets no unknown name through.
std::unique_ptr<Player> MakePlayer(std::string_view name, std::uint64_t seed) {
  if (name == "skilled") return std::make_unique<SkilledPlayer>(seed);
  if (name == "clumsy") return std::make_unique<ClumsyPlayer>();
  if (name == "restless") return std::make_unique<RestlessPlayer>(seed);
  return std::make_unique<Bystander>();
}

class Survey {
 public:
  explicit Survey(Request request) : request_(std::move(request)) {}

  /// True when nothing went wrong.
  bool Run() {
    fmt::print("mission player    won  seconds (longest) health lost  lowest health (of all runs)\n");
    for (const int chapter : request_.chapters) {
      for (const int mission : request_.missions) {
        for (const std::string& player : request_.players) PrintRow(chapter, mission, player);
      }
    }
    for (const auto& [deed, count] : deeds_) fmt::print("{:7} {}\n", count, deed);
    return sound_;
  }

 private:
  // Plays one fight with a new playthrough and a new player, so that runs share only the folder.
  // Faults are printed at once and deeds are added to the survey's totals.
  FightRecord Play(int chapter, int mission, std::string_view player, std::uint64_t seed) {
    Playthrough game({folder_.path(), seed, request_.device, request_.framesPerSecond}, chapter, mission);
    FightRecord record = game.Fight(*MakePlayer(player, seed));
    record.faults.insert(game.problems().begin(), game.problems().end());
    // An undecided fight is a fault in itself, but it is named only when no other fault is there
    // to explain it.
    if (record.outcome == Outcome::Undecided && record.faults.empty()) record.faults.insert("undecided");
    for (const std::string& fault : record.faults) {
      // Read while the playthrough is still in scope, so this is where the hero stood when the
      // fight ended.
      const Vector3 feet = Hero().position();
      fmt::print("! {}-{} {} seed {}, {:.1f} s, hero at ({:.1f}, {:.1f}, {:.1f}): {}\n", chapter, mission, player, seed,
                 record.seconds, feet.x, feet.y, feet.z, fault);
      sound_ = false;
    }
    for (const auto& [deed, count] : record.deeds) deeds_[deed] += count;
    return record;
  }

  void PrintRow(int chapter, int mission, std::string_view player) {
    // A float, because 100 / runs and the shares below must not be cut to whole numbers.
    const auto runs = static_cast<float>(request_.runs);
    FightRecord mean;
    float won = 0;
    float longest = 0;
    // Any real value is lower, so the first run replaces it.
    float lowest = engine::kInfinity;
    for (int run = 0; run < request_.runs; ++run) {
      const FightRecord record = Play(chapter, mission, player, request_.firstSeed + run);
      // Each win adds its share of the percentage: of 20 runs each is worth 5, so 13 wins print as
      // 65%.
      won += record.outcome == Outcome::Won ? 100 / runs : 0;
      mean.seconds += record.seconds / runs;
      mean.healthLost += record.healthLost / runs;
      mean.lowestHealth += record.lowestHealth / runs;
      longest = std::max(longest, record.seconds);
      lowest = std::min(lowest, record.lowestHealth);
    }
    fmt::print("{}-{:<5} {:8} {:3.0f}% {:8.0f} ({:7.0f}) {:11.0f} {:14.0f} ({:11.0f})\n", chapter, mission, player, won,
               mean.seconds, longest, mean.healthLost, mean.lowestHealth, lowest);
    // Shows each row as soon as its runs are over, even when the output goes to a file or a pipe.
    std::fflush(stdout);
  }

  Request request_;
  engine::TemporaryFolder folder_;
  std::map<std::string, int> deeds_;
  // Turns false at the first fault and stays so, which makes the program end with 1.
  bool sound_ = true;
};

}  // namespace
}  // namespace game::play

// The try spans the whole function, so an exception from any playthrough is logged and also ends
// with 1.
int main(int argc, char** argv) try {
  using game::play::Device;
  const std::map<std::string, Device> devices{
      {"keyboard", Device::KeyboardAndMouse}, {"gamepad", Device::Gamepad}, {"touch", Device::Touchscreen}};
  game::play::Request request;
  CLI::App app("Plays the missions many times and reports how hard they are.");
  app.add_option("--chapters", request.chapters)->check(CLI::Range(1, 2));
  app.add_option("--missions", request.missions)->check(CLI::Range(1, game::kMissionsInChapter));
  app.add_option("--players", request.players)->check(CLI::IsMember({"skilled", "clumsy", "restless", "still"}));
  app.add_option("--seed", request.firstSeed, "That of the first run");
  // At least one run, as the means are divided by this number.
  app.add_option("--runs", request.runs, "For each mission and player")->check(CLI::PositiveNumber);
  app.add_option("--fps", request.framesPerSecond)->check(CLI::PositiveNumber);
  app.add_option("--device", request.device)->transform(CLI::CheckedTransformer(devices));
  CLI11_PARSE(app, argc, argv);
  return game::play::Survey(request).Run() ? 0 : 1;
} catch (const std::exception& error) {
  engine::Log::Error(error.what());
  return 1;
}

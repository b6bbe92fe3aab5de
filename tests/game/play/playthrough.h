#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "players.h"
#include "referee.h"

namespace game::play {

inline constexpr float kLongestFight = 240;  // seconds

struct PlayOptions {
  std::string dataFolder;
  std::uint64_t seed = 1;
  Device device = Device::KeyboardAndMouse;
  float framesPerSecond = 30;
};

/// One run of the shipped game, in stepped frames, with a pair of hands on it. Whatever waits for something that
/// does not come throws.
class Playthrough {
 public:
  /// Starts at the main menu.
  explicit Playthrough(const PlayOptions& options);
  /// Starts at a briefing, as the program does with a stored mission. Both count from 1.
  Playthrough(const PlayOptions& options, int chapter, int mission);

  void Step();
  void RunFor(float seconds);
  void WaitUntil(std::string_view what, const std::function<bool()>& condition);
  void WaitFor(std::string_view shownObject);
  /// Waits for a button and presses it, until it has gone.
  void Choose(std::string_view button);
  /// Accepts the briefing, and lets the player play until the fight is decided or goes wrong.
  FightRecord Fight(Player& player, float mostSeconds = kLongestFight);

  static bool IsShown(std::string_view objectName);
  Hands& hands() { return *hands_; }
  /// The warnings and errors of the log.
  const std::vector<std::string>& problems() const { return problems_; }

 private:
  Playthrough(const PlayOptions& options, std::unique_ptr<Hands> hands);

  float frameSeconds_;
  std::vector<std::string> problems_;
  engine::LogRedirect log_;
  World world_;
  std::unique_ptr<Hands> hands_;
};

}  // namespace game::play

/*
 * Runs the game in frames of fixed length and builds waiting, pressing buttons and fighting on
 * Step. Waits and runs measure unscaled time, so they also end while the game is paused.
 */
#include "playthrough.h"

#include <stdexcept>

#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "engine/ui/layout.h"
#include "game/shell/progress.h"

namespace game::play {
namespace {

constexpr float kLongestWait = 15;  // seconds

engine::WorldOptions WorldOptionsOf(const PlayOptions& options) {
  return {.dataFolder = options.dataFolder, .seed = options.seed};
}

}  // namespace

// The members' order matters: the log's callback writes to problems_, which must exist before it,
// and the redirect stands before the world so that it hears the world being built and torn down.
Playthrough::Playthrough(const PlayOptions& options, std::unique_ptr<Hands> hands)
    : frameSeconds_(1 / options.framesPerSecond),
      log_([this](engine::LogLevel level, std::string_view text) {
        if (level != engine::LogLevel::Info) problems_.emplace_back(text);
      }),
      world_(WorldOptionsOf(options)),
      hands_(std::move(hands)) {}

Playthrough::Playthrough(const PlayOptions& options) : Playthrough(options, Hands::On(options.device)) {
  Scene::LoadNow("MainMenu");
}

Playthrough::Playthrough(const PlayOptions& options, int chapter, int mission)
    : Playthrough(options, Hands::On(options.device)) {
  // Stored before the scene loads, so that the chapter opens at this mission. Progress counts from
  // 0, so mission 10 is stored as 9.
  Progress::SetMission(mission - 1);
  Scene::LoadNow(fmt::format("Chapter{}", chapter));
}

void Playthrough::Step() {
  // Input goes in first, so a wish takes effect in the frame about to run.
  hands_->Feed(frameSeconds_);
  world_.RunFrame(frameSeconds_);
}

void Playthrough::RunFor(float seconds) {
  for (const float end = Time::unscaledNow() + seconds; Time::unscaledNow() < end;) Step();
}

void Playthrough::WaitUntil(std::string_view what, const std::function<bool()>& condition) {
  for (const float end = Time::unscaledNow() + kLongestWait; !condition(); Step()) {
    if (Time::unscaledNow() > end) throw std::runtime_error(fmt::format("waited in vain for {}", what));
  }
}

void Playthrough::WaitFor(std::string_view shownObject) {
  WaitUntil(shownObject, [&] { return IsShown(shownObject); });
}

void Playthrough::Choose(std::string_view button) {
  WaitFor(button);
  // Keeps hold of this one object, so that a button of the same name in the next scene is not
  // pressed as well.
  const ObjectHandle object = Scene::Find(button);
  WaitUntil(fmt::format("{} to answer", button), [&] {
    if (!object || !object->activeInHierarchy()) return true;
    hands_->ReachFor(*object);
    return false;
  });
}

FightRecord Playthrough::Fight(Player& player, float mostSeconds) {
  Choose("AcceptButton");
  Referee referee;
  const FightRecord& record = referee.record();
  while (record.outcome == Outcome::Undecided && record.faults.empty() && record.seconds < mostSeconds) {
    // Scaled time would stand still here, so the limit in seconds could never end the loop.
    if (Time::timeScale() == 0 && HealthOf(Hero()) > 0) throw std::runtime_error("the fight has frozen");
    player.Play(*hands_);
    Step();
    referee.Watch();
  }
  return record;
}

bool Playthrough::IsShown(std::string_view objectName) {
  const ObjectHandle object = Scene::Find(objectName);
  return object && engine::IsShownOnScreen(*object);
}

}  // namespace game::play

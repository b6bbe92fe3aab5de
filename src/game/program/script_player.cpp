/*
 * Runs the steps of a script in the world's Input phase, once the unscaled time reaches theirs.
 * The first DataError that a step throws stops the script; it is kept, and ThrowIfFailed throws it
 * again outside the world's frame.
 */
#include "game/program/script_player.h"

#include <algorithm>
#include <limits>

#include "engine/scene/world.h"
#include "game/program/frame_timing.h"

namespace game {

ScriptPlayer::ScriptPlayer(std::ostream& probes) : probes_(probes) {
  engine::World::Current().Schedule(engine::FramePhase::Input, [this] {
    try {
      if (!failure_ && HasTimeReached(earliest_)) RunDueSteps();
    } catch (const engine::DataError&) {
      failure_ = std::current_exception();
    }
  });
}

void ScriptPlayer::Load(const std::string& file) {
  document_ = engine::Json::Load(file);
  source_.file = file;
  const engine::DataNode steps(document_, source_);
  for (std::size_t i = 0; i < steps.size(); ++i) waiting_.push_back(ReadScriptStep(steps[i], probes_));
}

void ScriptPlayer::ThrowIfFailed() const {
  if (failure_) std::rethrow_exception(failure_);
}

void ScriptPlayer::RunDueSteps() {
  std::vector<ScriptStep> due;
  // Infinity is never reached, so a script with nothing left costs one comparison a frame. With
  // steps at 1, 2 and 5, the pass at 2 s leaves 5 here.
  earliest_ = std::numeric_limits<double>::infinity();
  for (ScriptStep& step : std::exchange(waiting_, {})) {
    const bool isDue = HasTimeReached(step.at);
    if (!isDue) earliest_ = std::min(earliest_, step.at);
    (isDue ? due : waiting_).push_back(std::move(step));
  }
  // In list order, even where a later entry has an earlier time.
  for (const ScriptStep& step : due) step.run();
}

}  // namespace game

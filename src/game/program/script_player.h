#pragma once

#include <exception>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/core/data_node.h"
#include "game/program/script_steps.h"

namespace game {

/// Plays a script of timed input and probes in the current world, see docs/running.md.
class ScriptPlayer {
 public:
  /// Make it before anything uses the world's input: its steps then come before the sample of their frame.
  explicit ScriptPlayer(std::ostream& probes);
  ScriptPlayer(const ScriptPlayer&) = delete;
  ScriptPlayer& operator=(const ScriptPlayer&) = delete;

  /// Throws DataError for all that can be found wrong without the scene.
  void Load(const std::string& file);
  /// Throws the DataError of a step that could not be carried out; no step has run since.
  void ThrowIfFailed() const;

 private:
  void RunDueSteps();

  std::ostream& probes_;
  engine::Json document_;
  engine::DataSource source_;
  std::vector<ScriptStep> waiting_;  // in list order
  double earliest_ = 0;              // no waiting step is due before this
  std::exception_ptr failure_;
};

}  // namespace game

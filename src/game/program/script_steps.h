#pragma once

#include <functional>
#include <iosfwd>

#include "engine/core/data_node.h"

namespace game {

struct ScriptStep {
  double at = 0;  // unscaled seconds
  /// Throws DataError when the scene lacks what the step needs.
  std::function<void()> run;
};

/// Checks one entry of a script, whose document must outlive the step. Throws DataError.
ScriptStep ReadScriptStep(const engine::DataNode& step, std::ostream& probes);

}  // namespace game

#pragma once

#include <vector>

#include "engine/core/color.h"
#include "engine/core/vector.h"

namespace engine {

class Camera;
class DrawQueue;

/// Thin lines in the world, for looking into problems. A world service.
class DebugLines {
 public:
  struct Line {
    Vector3 from;
    Vector3 to;
    Color color;
    double endTime;  // game time
  };

  DebugLines();

  /// Shown for `seconds` of game time, and at least in this frame.
  static void Draw(Vector3 from, Vector3 to, Color color = Color::White(), float seconds = 0);

  const std::vector<Line>& lines() const { return lines_; }

 private:
  void Submit(const Camera& camera, DrawQueue& queue) const;

  std::vector<Line> lines_;
};

}  // namespace engine

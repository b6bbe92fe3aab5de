#pragma once

#include "engine/core/vector.h"

namespace engine {

/// The size in pixels of what the game draws on, a world service. It holds without a screen too.
class Screen {
 public:
  int width() const { return width_; }
  int height() const { return height_; }
  Vector2 size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
  /// Width over height.
  float aspect() const { return size().x / size().y; }

  /// Each side is at least 1.
  void SetSize(int width, int height) {
    width_ = width > 1 ? width : 1;
    height_ = height > 1 ? height : 1;
  }

 private:
  int width_ = 1280;
  int height_ = 720;
};

}  // namespace engine

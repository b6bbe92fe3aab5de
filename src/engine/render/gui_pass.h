#pragma once

#include <vector>

#include "engine/core/color.h"
#include "engine/core/geometry.h"
#include "engine/core/handle.h"

namespace engine {

class Overlay;
class Texture;

enum class TextureFit { Stretch, KeepAspect };

/// The last drawing of a frame, over the interface. Rectangles are in pixels from the TOP left of the screen.
class GuiPass {
 public:
  struct Picture {
    Rect rect;  // after fitting
    Handle<Texture> texture;
    Color tint;
  };

  /// KeepAspect centres the texture in the rectangle, as large as fits.
  void DrawTexture(Rect rect, const Texture& texture, TextureFit fit = TextureFit::Stretch,
                   Color tint = Color::White());

  /// What was asked for in the latest frame, also without a screen.
  const std::vector<Picture>& pictures() const { return pictures_; }
  void Clear() { pictures_.clear(); }
  void AddTo(Overlay& overlay, float screenHeight) const;

 private:
  std::vector<Picture> pictures_;
};

/// A live component that inherits this is called in every frame's GUI pass.
class GuiListener {
 public:
  virtual void OnGuiPass(GuiPass& gui) = 0;

 protected:
  GuiListener();
  ~GuiListener() = default;
};

}  // namespace engine

#include "engine/render/gui_pass.h"

#include "engine/assets/texture.h"
#include "engine/render/overlay.h"
#include "engine/render/rendering.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

Rect FitInside(Rect rect, const Texture& texture) {
  const Vector2 natural(static_cast<float>(texture.width()), static_cast<float>(texture.height()));
  const Vector2 size = natural * std::min(rect.width / natural.x, rect.height / natural.y);
  const Vector2 corner = rect.center() - size / 2;
  return {corner.x, corner.y, size.x, size.y};
}

}  // namespace

void GuiPass::DrawTexture(Rect rect, const Texture& texture, TextureFit fit, Color tint) {
  if (texture.bitmap().pixels().empty()) return;
  // Handles know no const; the picture is only ever read.
  pictures_.push_back(
      {fit == TextureFit::KeepAspect ? FitInside(rect, texture) : rect, const_cast<Texture*>(&texture), tint});
}

void GuiPass::AddTo(Overlay& overlay, float screenHeight) const {
  for (const Picture& picture : pictures_) {
    if (!picture.texture) continue;
    const auto corner = [&](float u, float v) {
      const Vector2 point = picture.rect.min() + Scale(picture.rect.size(), {u, v});
      return FlatVertex{{point.x, screenHeight - point.y, 0}, {u, v}, picture.tint};
    };
    overlay.AddQuads(std::array{corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1)}, {picture.texture.Get()});
  }
}

// The service runs the pass, so it has to exist even in a scene without a camera.
GuiListener::GuiListener() { World::Service<Rendering>(); }

}  // namespace engine

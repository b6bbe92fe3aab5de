#pragma once

#include "engine/scene/component.h"

namespace engine {

/// Where positional sound is heard from: the listener that was enabled last, or without one the main camera.
class AudioListener final : public Component {
 public:
  SETTINGS_OF(AudioListener);

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine

#pragma once

#include "engine/scene/component.h"
#include "toolkit/fwd.h"

namespace tarq {

/// Bobs its object up and down around the height that it had when the component was enabled.
class Tarq_Hover : public Script {
 public:
  SETTINGS_OF(Tarq_Hover);

  SETTING(float, hoverDistance, 0.3F);  // metres each way

  void OnEnable() override;
  void OnFrame() override;
  void OnDisable() override;

  /// The height that switching it off gives back.
  float restingY() const { return startingY; }

 private:
  float startingY = 0.0F;
};

}  // namespace tarq

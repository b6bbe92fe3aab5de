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
  /// Takes along a rise of the object that came from outside, such as a teleport, which the bob would otherwise take
  /// back in its next frame.
  void CarryAlong(float rise) { startingY += rise; }

 private:
  float startingY = 0.0F;
};

}  // namespace tarq

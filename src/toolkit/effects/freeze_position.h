#pragma once

#include "engine/scene/component.h"
#include "toolkit/fwd.h"

namespace tarq {

/// Pins its object to where it stood when the component was enabled.
class Tarq_FreezePosition : public Script {
 public:
  SETTINGS_OF(Tarq_FreezePosition);

  SETTING(bool, removeComponentOnDisable, true);
  SETTING(bool, enableFreezePosition, true);
  /// Takes the position only after 3 seconds, and puts the object back there only every 15.
  SETTING(bool, slowReset, false);

  void RecordFreezePosition();
  void FreezePosition();

  void OnEnable() override;
  void OnFrame() override;
  void OnDisable() override;

 private:
  Vector3 freezePosition;
  float timeOfLastPositionReset = 0.0F;  // game time
};

}  // namespace tarq

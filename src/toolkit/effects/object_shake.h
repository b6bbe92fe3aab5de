#pragma once

#include <optional>

#include "engine/scene/component.h"
#include "toolkit/fwd.h"

namespace tarq {

/// Jitters its object by an amount that decays, then restores the rotation and removes itself, unless a request still
/// waits out its delay; switching it off restores and removes it at once.
class Tarq_ObjectShake : public Script {
 public:
  SETTINGS_OF(Tarq_ObjectShake);

  SETTING(float, shakeAmount, 0.1F);   // metres, at the start
  SETTING(float, shakeDecay, 0.007F);  // taken off the amount in each frame
  SETTING(bool, shake, false);         // starts a shake with these settings in the next frame

  /// A shake that is already running only takes the new decay, and ends at once if that cannot lower its amount. One
  /// that would never end (a decay that is not above 0 or too small to lower the amount, or an amount or decay that is
  /// not finite) is refused with a warning, and leaves a running shake as it was.
  Routine ActivateObjectShake(float amount, float decay, float delay);
  void ShakeObject();

  void OnFrame() override;
  /// Ends the shake as its decay does.
  void OnDisable() override;

  /// The rotation that the end of the shake under way gives back, if one is under way.
  std::optional<Quaternion> rotationToComeBackTo() const {
    return shakeActivated ? std::optional(originalRotation) : std::nullopt;
  }

 private:
  float currentShakeAmount = 0.0F;
  Quaternion originalRotation;
  bool shakeActivated = false;
  int delayedRequests = 0;  // requests that wait out their delay before they start a shake
};

}  // namespace tarq

#pragma once

#include "toolkit/fwd.h"

namespace tarq {

/// What gives a hit its weight: slow motion, hit stop, shakes, pushes and flashes.
struct AbilityImpactSettings {
  SETTINGS_OF(AbilityImpactSettings);

  /// At initiation the game speed is changed for a while (only when the originator passes the global-impact tag test).
  SETTING(bool, modifyGameSpeedOnInitiation, false);
  SETTING(float, modifyGameSpeedOnInitiationSpeedFactor, 0.05F);
  SETTING(float, modifyGameSpeedOnInitiationDelay, 0.2F);     // seconds
  SETTING(float, modifyGameSpeedOnInitiationDuration, 0.5F);  // seconds
  SETTING(bool, modifyGameSpeedOnImpact, false);
  SETTING(float, modifyGameSpeedOnImpactSpeedFactor, 0.05F);
  SETTING(float, modifyGameSpeedOnImpactDuration, 0.5F);  // seconds
  SETTING(float, modifyGameSpeedOnImpactDelay, 0.2F);     // seconds

  /// An impact starts a hit stop: animations freeze briefly and the ability's hit-stop-aware waits pause.
  SETTING(bool, enableHitStopOnImpact, false);
  SETTING(float, hitStopOnImpactDelay, 0.0F);  // seconds
  SETTING(float, hitStopOnImpactDuration, 0.1F);
  /// Seconds after the hit stop starts before the hit entity also freezes.
  SETTING(float, hitStopOnImpactEntityHitDelay, 0.2F);
  /// True while the ability's hit stop is active; timed waits of the ability do not count meanwhile.
  SETTING(bool, hitStopCurrentlyActive, false);
  /// The hit-stop time that lengthens the current activation. Cleared when an activation starts.
  SETTING(float, hitStopCurrentTotalExtendDuration, 0.0F);

  /// When not empty, slow motion and camera shakes need one of these on the originator or what it hit.
  SETTING(TextList, globalImpactRequiredTag);
  /// At initiation the originator's camera shakes (only when the originator passes the global-impact tag test).
  SETTING(bool, shakeCameraOnInitiation, false);
  SETTING(float, shakeCameraOnInitiationDelay, 0.0F);     // seconds
  SETTING(float, shakeCameraOnInitiationDuration, 0.5F);  // seconds
  SETTING(float, shakeCameraOnInitiationAmount, 0.5F);
  SETTING(float, shakeCameraOnInitiationSpeed, 25.0F);

  SETTING(bool, shakeCameraOnImpact, false);
  SETTING(float, shakeCameraOnImpactDelay, 0.0F);     // seconds
  SETTING(float, shakeCameraOnImpactDuration, 0.5F);  // seconds
  SETTING(float, shakeCameraOnImpactAmount, 0.5F);
  SETTING(float, shakeCameraOnImpactSpeed, 25.0F);

  SETTING(bool, pushEntityOnImpact, false);       // the hit entity is pushed back on impact
  SETTING(float, pushEntityOnImpactDelay, 0.1F);  // seconds
  SETTING(float, pushEntityOnImpactAmount, 1.5F);
  SETTING(float, pushEntityOnImpactLiftForce, 0.0F);

  SETTING(bool, defyEntityGravityOnImpact, false);          // the hit entity defies gravity for a while on impact
  SETTING(float, defyEntityGravityOnImpactDelay, 0.1F);     // seconds
  SETTING(float, defyEntityGravityOnImpactDuration, 1.5F);  // seconds

  SETTING(bool, shakeEntityOnImpact, false);
  SETTING(float, shakeEntityOnImpactShakeAmount, 0.1F);
  /// How much the shake decreases each cycle; the shake ends when it has decayed to 0.
  SETTING(float, shakeEntityOnImpactShakeDecay, 0.007F);
  SETTING(float, shakeEntityOnImpactShakeDelay, 0.0F);  // seconds

  SETTING(bool, attachToObjectOnImpact, false);  // the ability object attaches to the first object it hits
  SETTING(float, attachToObjectProbabilityMinValue, 0.0F);
  SETTING(float, attachToObjectProbabilityMaxValue, 100.0F);
  /// How far the attached object is moved back along its own forward axis.
  SETTING(float, attachToObjectStickOutFactor, 0.5F);
  SETTING(bool, attachToObjectNearestBone, false);

  /// The hit object switches to switchColorOnImpactColor for a while, then reverts.
  SETTING(bool, switchColorOnImpact, false);
  SETTING(Color, switchColorOnImpactColor, 70.0F, 4.0F, 4.0F, 1.0F);
  SETTING(float, switchColorOnImpactDelay, 0.0F);     // seconds
  SETTING(float, switchColorOnImpactDuration, 0.2F);  // seconds
  /// Change the emission colour when the material has emission; otherwise the main colour.
  SETTING(bool, switchColorOnImpactUseEmission, false);
};

}  // namespace tarq

#pragma once

#include "toolkit/entity/references.h"
#include "toolkit/fwd.h"

namespace tarq {

/// An ability object's collider, how long it travels and what it leaves behind.
struct AbilityColliderSettings {
  SETTINGS_OF(AbilityColliderSettings);

  SETTING(bool, addAbilityCollider, true);
  SETTING(bool, applyColliderSettingsToParent, true);
  SETTING(bool, applyColliderSettingsToChildren, false);
  SETTING(LayerMask, affectLayer);  // layers the ability affects (used by the ray casts)
  /// The collider radius is taken from the graphic's renderer bounds instead of colliderRadius.
  SETTING(bool, useGraphicRadius, false);
  SETTING(float, colliderRadius, 0.5F);
  SETTING(Vector3, colliderOffset);

  SETTING(bool, applyTravelDuration, false);  // travel stops after travelDurationTime
  /// When not empty, the travel duration applies only when the originator carries one of these tags.
  SETTING(TextList, travelDurationOriginatorTagsRequired);
  /// Seconds of travel before the object stops, counted from the start of travel.
  SETTING(float, travelDurationTime, 0.0F);
  /// At the end of the travel duration the object's velocity becomes zero; otherwise it coasts on under physics.
  SETTING(bool, travelDurationStopSuddenly, false);

  SETTING(bool, colliderTimeDelay, false);  // the object's collider is switched on after colliderDelayTime (a bomb)
  SETTING(float, colliderDelayTime, 0.0F);  // seconds
  /// The collider is switched on when the collider key or button is pressed (a remote bomb).
  SETTING(bool, colliderKeyPressDelay, false);
  SETTING(InputType, colliderDelayInputType, InputType::Key);
  SETTING(std::string, colliderDelayButton);
  SETTING(KeyCode, colliderDelayKey, KeyCode::None);
  SETTING(bool, ignoreActiveTerrain, true);
  SETTING(bool, persistIK, false);  // hand IK stays on during the activation

  SETTING(bool, spawnObject, false);  // spawn spawningObject where the object collides or ends
  SETTING(bool, spawnObjectOnDestroy, false);
  SETTING(bool, spawnObjectOnCollide, false);
  SETTING(Tarq_GameObjectReference, spawningObject);
};

}  // namespace tarq

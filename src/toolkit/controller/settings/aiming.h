#pragma once

#include "toolkit/entity/references.h"
#include "toolkit/fwd.h"

namespace tarq {

/// How picks are aimed, and the crosshair with its override.
struct ControllerAimingSettings {
  SETTINGS_OF(ControllerAimingSettings);

  SETTING(TargetSelectType, targetSelectType, TargetSelectType::None);
  SETTING(bool, selectSoftTarget, false);  // picks by ray become soft targets
  /// Largest distance (inclusive) at which an entity can be selected, kept, tabbed to or auto-targeted.
  SETTING(float, targetSelectRange, 40.0F);
  /// Period of the repeating selection call; 0 makes the late pass select every frame.
  SETTING(float, targetSelectInterval, 0.0F);
  SETTING(LayerMask, targetSelectLayerMask, LayerMask::All());  // layers the selection ray hits
  SETTING(bool, targetSelectRaiseEvent, false);                 // raise onTargetSet when the hard target changes
  SETTING(bool, targetSelectLeeway, false);  // when the accurate pick finds no entity, make a second, forgiving pick
  SETTING(float, targetSelectLeewayRadius, 0.5F);  // radius of the forgiving pick around the ray's hit point

  SETTING(bool, crosshairEnabled, false);
  SETTING(Tarq_TextureReference, crosshair);
  /// The crosshair point as a fraction of the screen (viewport coordinates, y from the bottom).
  SETTING(float, crosshairPositionX, 0.5F);
  SETTING(float, crosshairPositionY, 0.5F);
  SETTING(bool, showCrossHairOnKey, false);  // the ShowCrossHair input switches to the override
  SETTING(InputType, showCrossHairInputType, InputType::Key);
  SETTING(std::string, showCrossHairButton);
  SETTING(KeyCode, showCrossHairKey, KeyCode::Mouse1);
  SETTING(Tarq_TextureReference, crossHairOverride);

  SETTING(bool, useCrossHairOverrideAesthetics, false);  // the override also shows the graphic and plays the animations
  /// The equipped weapon's own crosshair animations replace the ones below.
  SETTING(bool, prioritiseCurrentWeaponCrosshairAnimation, true);
  /// The graphic and animations are shown without holding the input and are not taken down.
  SETTING(bool, persistentCrosshairAestheticMode, false);
  SETTING(Vector3, crossHairOverrideAestheticsPositionOffset);
  SETTING(float, crossHairOverrideAestheticsPositionForwardOffset, 0.0F);
  SETTING(float, crossHairOverrideAestheticsPositionRightOffset, 0.0F);

  SETTING(bool, crossHairOverrideAnimateOnEntity, true);
  SETTING(bool, crossHairOverrideAnimateOnScrollGraphic, false);
  SETTING(bool, crossHairOverrideAnimateOnWeapon, false);
  SETTING(std::string, crossHairOverrideAnimatorParameter);
  SETTING(Tarq_AnimationClipReference, crossHairOverrideAnimationRunnerClip);
  SETTING(Tarq_AvatarMaskReference, crossHairOverrideAnimationRunnerMask);
  SETTING(float, crossHairOverrideAnimationRunnerClipSpeed, 1.0F);
  SETTING(float, crossHairOverrideAnimationRunnerClipDelay, 0.0F);
  SETTING(bool, crossHairOverrideAnimationRunnerOnEntity, true);
  SETTING(bool, crossHairOverrideAnimationRunnerOnScrollGraphic, false);
  SETTING(bool, crossHairOverrideAnimationRunnerOnWeapon, false);
  SETTING(AnimatorParameterType, crossHairOverrideAnimatorParameterType, AnimatorParameterType::Float);
  SETTING(std::string, crossHairOverrideAnimatorOnValue);
  SETTING(std::string, crossHairOverrideAnimatorOffValue);

  SETTING(Tarq_GameObjectReference, crossHairOverrideParticle);
  SETTING(Tarq_GameObjectReference, crossHairOverrideObject);  // extra object attached to the graphic
  SETTING(StartingPosition, crossHairOverrideStartPosition, StartingPosition::Self);
  /// With base Target, use the soft target when there is no hard target.
  SETTING(bool, crossHairOverridePositionAuxiliarySoftTarget, false);
  SETTING(Tarq_GameObjectReference, crossHairOverridePositionOnObject);
  SETTING(std::string, crossHairOverridePositionOnTag);
};

}  // namespace tarq

/*
 * Holds the look of two kinds of target mark in parallel blocks, one for the selected target and
 * one for the soft target, each with an outline glow, a shader, an indicator object and that
 * indicator's placement and size. The inputs for confirming a soft target follow.
 */
#pragma once

#include "toolkit/entity/references.h"
#include "toolkit/fwd.h"

namespace tarq {

/// How the target and the soft target are marked.
struct ControllerTargetMarkSettings {
  SETTINGS_OF(ControllerTargetMarkSettings);

  SETTING(bool, targetOutlineGlow, false);
  SETTING(Color, targetOutlineGlowColour, 1.0F, 0.0F, 0.0F, 1.0F);
  SETTING(Tarq_ShaderReference, selectedTargetShader);  // shader put on the hard target while selected
  SETTING(Tarq_GameObjectReference, selectedTargetIndicator);
  SETTING(bool, targetIndicatorFreezeRotation, true);
  SETTING(Vector3, targetIndicatorOffset);
  SETTING(float, targetIndicatorForwardOffset, 0.0F);
  SETTING(float, targetIndicatorRightOffset, 0.0F);
  SETTING(bool, targetIndicatorScaleSize, true);
  // Being added and not multiplied, it enlarges small targets relatively more: at 1.0 a scale of
  // (1, 1, 1) gives (2, 2, 2), while (4, 4, 4) gives (5, 5, 5).
  SETTING(float, targetIndicatorScaleFactor, 1.0F);  // added to each component of the target's local scale

  SETTING(bool, softTargetOutlineGlow, false);
  SETTING(Color, softTargetOutlineGlowColour, 1.0F, 1.0F, 1.0F, 1.0F);
  SETTING(Tarq_ShaderReference, softTargetShader);
  SETTING(Tarq_GameObjectReference, softTargetIndicator);
  SETTING(bool, softTargetIndicatorFreezeRotation, true);
  SETTING(Vector3, softTargetIndicatorOffset);
  SETTING(float, softTargetIndicatorForwardOffset, 0.0F);
  SETTING(float, softTargetIndicatorRightOffset, 0.0F);
  SETTING(bool, softTargetIndicatorScaleSize, true);
  SETTING(float, softTargetIndicatorScaleFactor, 1.0F);

  // Chooses between the button name and the key code below.
  SETTING(InputType, softTargetConfirmInputType, InputType::Key);
  SETTING(std::string, softTargetConfirmButton);
  SETTING(KeyCode, softTargetConfirmKey, KeyCode::KeypadEnter);
  SETTING(bool, softTargetSetRaiseEvent, false);
};

}  // namespace tarq

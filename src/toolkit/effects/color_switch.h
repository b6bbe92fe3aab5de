#pragma once

#include "engine/scene/component.h"
#include "toolkit/fwd.h"

namespace tarq {

/// Tints an entity's renderers for a moment. It stays for later switches.
class Tarq_ColorSwitch : public Script {
 public:
  SETTINGS_OF(Tarq_ColorSwitch);

  SETTING(engine::Color, Color);
  SETTING(float, switchDelay, 0.0F);           // seconds
  SETTING(float, switchDuration, 0.1F);        // seconds
  SETTING(bool, useEmission, false);           // switch the emission colour instead, where the material emits
  SETTING(bool, activateColourSwitch, false);  // starts a switch with these settings in the next frame

  /// While a switch runs this starts no other, but one that is still in its delay takes the new values.
  void ActivateColorSwitch(engine::Color color, float duration, float delay, bool emission);
  /// Ends a switch under way or still in its delay, and gives the renderers their own colours back.
  void EndColorSwitch();

  void OnCreate() override;
  void OnFrame() override;

 private:
  Routine SwitchColor();
  void Tint() const;
  void ClearTint() const;

  bool colorSwitchInProgress = false;
  std::vector<Handle<Renderer>> entityRenderers;
};

}  // namespace tarq

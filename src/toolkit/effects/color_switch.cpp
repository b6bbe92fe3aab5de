/*
 * Tints renderers through their property overrides for a set time, then clears those overrides. A
 * request, by flag or by call, starts SwitchColor as a routine, which waits out the delay, tints
 * and waits again. Its scope exits do the cleaning up, so running to the end and being stopped
 * leave the same state.
 */
#include "toolkit/effects/color_switch.h"

#include <utility>

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/component_type.h"
#include "engine/scene/scene_object.h"

namespace tarq {

// The list is made once, so a renderer that is added later is not tinted.
void Tarq_ColorSwitch::OnCreate() {
  // What hangs deeper, such as a weapon in a hand, keeps its colour.
  entityRenderers = object().GetComponentsBelow<Renderer>();
  std::erase_if(entityRenderers, [this](const Handle<Renderer>& renderer) {
    const ObjectHandle parent = renderer->object().parent();
    return parent && parent != &object();
  });
}

void Tarq_ColorSwitch::OnFrame() {
  if (std::exchange(activateColourSwitch, false)) StartRoutine(SwitchColor());
}

void Tarq_ColorSwitch::ActivateColorSwitch(engine::Color color, float duration, float delay, bool emission) {
  // These overwrite the settings, so a later switch through activateColourSwitch uses them too.
  Color = color;
  switchDuration = duration;
  switchDelay = delay;
  useEmission = emission;
  StartRoutine(SwitchColor());
}

void Tarq_ColorSwitch::EndColorSwitch() {
  // A request that OnFrame has not picked up yet would otherwise start a switch after this call.
  activateColourSwitch = false;
  // Its routine clears the tint as it ends.
  StopAllRoutines();
}

Routine Tarq_ColorSwitch::SwitchColor() {
  if (entityRenderers.empty() || colorSwitchInProgress) co_return;
  colorSwitchInProgress = true;
  // Made after the check above, so that a routine turned away there does not clear the flag of the
  // one that runs.
  const engine::ScopeExit finish([this] { colorSwitchInProgress = false; });
  if (switchDelay > 0) co_await WaitSeconds(switchDelay);

  Tint();
  // Made after the delay, so a switch stopped before its tint leaves the overrides alone. It is
  // destroyed before finish, so the tint is gone before the flag falls.
  const engine::ScopeExit restore([this] { ClearTint(); });
  co_await WaitSeconds(switchDuration);
}

void Tarq_ColorSwitch::Tint() const {
  for (const Handle<Renderer>& renderer : entityRenderers) {
    if (!renderer) continue;
    // Chosen for each renderer, so one entity can glow in one part and change its plain colour in
    // another.
    const bool glow = useEmission && renderer->material().emits();
    renderer->overrides().Set(glow ? engine::kEmissionProperty : engine::kColorProperty, Color);
  }
}

void Tarq_ColorSwitch::ClearTint() const {
  for (const Handle<Renderer>& renderer : entityRenderers) {
    if (renderer) renderer->overrides().Clear();
  }
}

REGISTER_COMPONENT(Tarq_ColorSwitch);

}  // namespace tarq

/*
 * Turns named inputs into actions that raise an event when their use starts and when it ends.
 * Input calls Update on each living action once a frame, and both Update and Disable go through
 * SetState, the one place that raises events. Assets and settings make their action on first
 * request and then keep it.
 */
#include "engine/input/input_action.h"

#include "engine/assets/asset_loader.h"
#include "engine/input/input.h"
#include "engine/scene/world.h"

namespace engine {

DEFINE_SETTINGS(InputActionSetting);
REGISTER_DATA_ASSET(InputActionAsset);

std::shared_ptr<InputAction> InputAction::Create(InputActionNames names) {
  std::shared_ptr<InputAction> action(new InputAction(std::move(names)));
  // Input keeps only a weak reference, so the action lives as long as the caller holds it.
  World::Service<Input>().actions_.push_back(action);
  return action;
}

void InputAction::Disable() {
  enabled_ = false;
  SetState(false, {});
}

void InputAction::Update(const Input& input) {
  if (!enabled_) return;
  // An action may work a menu, as a virtual mouse does.
  SetState(input.IsInterfaceButtonHeld(names_.button),
           {input.InterfaceAxis(names_.xAxis), input.InterfaceAxis(names_.yAxis)});
}

void InputAction::SetState(bool pressed, Vector2 value) {
  const bool wasInUse = inUse();
  pressed_ = pressed;
  value_ = value;
  // Raised after the fields are set, so listeners read the new state. A value going from (0.5, 0)
  // to (1, 0) raises nothing, since the action was in use before and after.
  if (inUse() != wasInUse) (wasInUse ? onCancelled : onStarted).Raise(*this);
}

InputAction& InputActionAsset::action() {
  if (!action_) action_ = InputAction::Create(*this);
  return *action_;
}

InputAction* InputActionSetting::action() {
  if (asset) return &asset->action();
  const bool namesSomething = !button.empty() || !xAxis.empty() || !yAxis.empty();
  if (!inlineAction_ && namesSomething) inlineAction_ = InputAction::Create(*this);
  return inlineAction_.get();
}

}  // namespace engine

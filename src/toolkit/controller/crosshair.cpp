// The crosshair, and the override that replaces it while the player aims.

#include <utility>

#include "engine/assets/texture.h"
#include "engine/core/time.h"
#include "engine/platform/screen.h"
#include "engine/scene/world.h"
#include "toolkit/animation/animation_targets.h"
#include "toolkit/controller/controller.h"
#include "toolkit/controller/indicators.h"
#include "toolkit/entity/entity.h"
#include "toolkit/entity/placement.h"
#include "toolkit/entity/utilities.h"
#include "toolkit/weapons/weapon.h"

namespace tarq {

namespace {

constexpr float kFollowThrough = 0.2F;  // seconds that an ability's animation is left alone after the interval

bool HasRecoveredFromLastAbility(const Tarq_Controller& controller) {
  const float adjustment = controller.tempAbilityActivationIntervalAdjustment;
  const float pause = controller.abilityActivationInterval + (adjustment < 0 ? 0 : adjustment + kFollowThrough);
  return Time::now() - controller.timeOfLastAbilityActivation > pause;
}

bool IsFreeToAim(Tarq_Controller& controller) {
  const bool busy = controller.IsReloading() || controller.isCurrentlyWeaponBlocking() ||
                    controller.isCurrentlyWeaponParrying() || controller.AINavigationInProgress() ||
                    controller.hitRestrictsAbilityActivation || controller.IsActivatingAbility() ||
                    controller.weaponBeingToggled;
  return !busy && HasRecoveredFromLastAbility(controller);
}

void ToggleOwnAimAnimations(Tarq_Controller& controller, bool on) {
  constexpr auto kState = ControllerAnimationState::CrossHairOverride;
  for (const RunnerHandle& runner : RUNNER_TARGETS(controller, crossHairOverride).Runners(controller.meEntity)) {
    if (on) {
      controller.StartAnimationRunner(kState, runner);
    } else {
      controller.EndAnimationRunner(kState, runner, 0);
    }
  }
  if (controller.crossHairOverrideAnimatorParameter.empty()) return;
  const auto toggle = on ? &Tarq_Controller::StartAnimation : &Tarq_Controller::EndAnimation;
  for (const auto& animator : ANIMATOR_TARGETS(controller, crossHairOverride).Animators(controller.meEntity)) {
    (controller.*toggle)(kState, animator);
  }
}

void StartAimAnimations(Tarq_Controller& controller) {
  const WeaponPtr weapon = controller.CurrentEquippedWeapon();
  if (controller.prioritiseCurrentWeaponCrosshairAnimation && weapon && weapon->useWeaponCrosshairOverrideAnimations) {
    weapon->ToggleCrosshairOverrideAnimation(controller.meEntity, true);
    controller.crossHairAnimatedWeapon = weapon;
    return;
  }
  ToggleOwnAimAnimations(controller, true);
  controller.crossHairAnimatedByController = true;
}

// A weapon switched during the aim would otherwise leave the other weapon's, or the controller's, aim on for good.
void EndAimAnimations(Tarq_Controller& controller) {
  if (const WeaponPtr weapon = std::exchange(controller.crossHairAnimatedWeapon, {}).lock()) {
    weapon->ToggleCrosshairOverrideAnimation(controller.meEntity, false);
  }
  if (std::exchange(controller.crossHairAnimatedByController, false)) ToggleOwnAimAnimations(controller, false);
}

void ShowAesthetics(Tarq_Controller& controller) {
  // It hangs on its anchor while it shows, and a target destroyed meanwhile took it along.
  if (controller.CrossHairOverrideGraphic.lost()) CreateCrossHairOverrideGraphic(controller);
  const ObjectHandle graphic = controller.CrossHairOverrideGraphic;
  if (graphic && !graphic->activeInHierarchy()) controller.ActivateGraphic(ControllerGraphicType::CrossHairOverride);
  if (IsFreeToAim(controller)) StartAimAnimations(controller);
}

void HideAesthetics(Tarq_Controller& controller) {
  const ObjectHandle graphic = controller.CrossHairOverrideGraphic;
  if (graphic && graphic->activeSelf()) Tarq_Utilities::PoolObject(graphic, 0);
  EndAimAnimations(controller);
}

}  // namespace

bool Tarq_Controller::IsCrossHairOverrideActive(bool returnTrueIfNotSetup) const {
  return showCrossHairOverride || (returnTrueIfNotSetup && (!crosshairEnabled || !showCrossHairOnKey));
}

void Tarq_Controller::ToggleCrossHairOverrideBlock(bool blocked) { blockCrosshairOverride = blocked; }

void Tarq_Controller::CheckCrossHairOverrideKeyPress() {
  const bool persistent = persistentCrosshairAestheticMode;
  if (!persistent && !crosshairEnabled) return;

  // A fighter that may not read triggers holds no aim key, and one that took it before lets it go; in persistent mode
  // the flag still follows the key.
  const bool held = (persistent || CanActivateAbilitiesFromTriggers()) &&
                    ButtonPressed(ControllerButtonPressState::ShowCrossHair, ControllerButtonPressType::Hold);
  if (!blockCrosshairOverride) {
    if (held) showCrossHairOverride = true;
    if (useCrossHairOverrideAesthetics && (held || persistent)) ShowAesthetics(*this);
  }
  if (held || !showCrossHairOverride) return;
  showCrossHairOverride = false;
  if (useCrossHairOverrideAesthetics && !persistent) HideAesthetics(*this);
}

void Tarq_Controller::EndCrossHairOverride() {
  if (std::exchange(showCrossHairOverride, false) && useCrossHairOverrideAesthetics) HideAesthetics(*this);
}

ObjectHandle Tarq_Controller::ActivateGraphic(ControllerGraphicType graphicType) {
  const Placement placement = GRAPHIC_PLACEMENT(*this, crossHairOverride);
  placement.ReportIfUnknown(meEntity, engine::EnumName(graphicType));
  if (!CrossHairOverrideGraphic) return nullptr;

  Spot spot = placement.Locate(meEntity, AimedAt::Of(*meEntity, crossHairOverridePositionAuxiliarySoftTarget));
  if (placement.start == StartingPosition::Self) spot.anchor = object();
  spot.Attach(*CrossHairOverrideGraphic);
  // Shown on a hidden entity, it stays hidden until the entity shows.
  meEntity->HideWithEntity(*CrossHairOverrideGraphic);
  return CrossHairOverrideGraphic;
}

void Tarq_Controller::OnGuiPass(engine::GuiPass& gui) {
  if (!crosshairEnabled || Time::timeScale() == 0 || (showCrossHairOverride && !showCrossHairOnKey)) return;
  // The screen is the player's, and a fighter that may not read the player's input does not aim on it.
  if (!CanActivateAbilitiesFromTriggers()) return;
  const Handle<Texture> texture = (showCrossHairOverride ? crossHairOverride : crosshair).Texture();
  if (!texture) return;

  // The rectangle is the texture's turned on its side, so one that is not square is drawn smaller.
  const int width = texture->height();
  const int height = texture->width();
  const int halfWidth = width / 2;
  const int halfHeight = height / 2;
  const Vector2 screen = World::Service<engine::Screen>().size();
  const engine::Rect rect = {crosshairPositionX * screen.x - static_cast<float>(halfWidth),
                             screen.y - crosshairPositionY * screen.y - static_cast<float>(halfHeight),
                             static_cast<float>(width), static_cast<float>(height)};
  gui.DrawTexture(rect, *texture, engine::TextureFit::KeepAspect);
}

}  // namespace tarq

// The facade: hand IK, speeds, colour, shaking and visibility.

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/render/camera.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/animation/ik_controller.h"
#include "toolkit/effects/camera_shake.h"
#include "toolkit/effects/color_switch.h"
#include "toolkit/effects/hover.h"
#include "toolkit/effects/object_shake.h"
#include "toolkit/entity/entity_base.h"
#include "toolkit/entity/utilities.h"
#include "toolkit/state/restorations.h"

namespace tarq {
namespace {

/// The facades whose hiding switched off renderers that they have not switched on again.
struct Hiders {
  std::vector<std::weak_ptr<Tarq_IEntityBase>> facades;
};

}  // namespace

void Tarq_IEntityBase::SetIKTarget(IkGoal ikGoal, ObjectHandle target, float weight, float transitionSpeed) {
  if (const auto ik = ikController()) ik->SetIKTarget(ikGoal, target, weight, transitionSpeed);
}

void Tarq_IEntityBase::RemoveIKTarget(IkGoal ikGoal) {
  if (const auto ik = ikController()) ik->RemoveIKTarget(ikGoal);
}

Routine Tarq_IEntityBase::ToggleIK(float functionRequestTime, bool enabled, float delay) {
  if (!ikController()) co_return;
  if (delay > 0) co_await WaitSeconds(delay);
  if (AcceptRequest("ToggleIK", functionRequestTime) && ikController()) ikController()->ToggleIK(enabled);
}

void Tarq_IEntityBase::ModifyGameSpeed(float speedFactor, float duration, float delay) {
  Tarq_Utilities::RunOnHost(Tarq_Utilities::ModifyGameSpeed(speedFactor, duration, delay));
}

void Tarq_IEntityBase::ModifyAnimatorSpeed(float functionRequestTime, float speedFactor) {
  if (!AcceptRequest("ModifyAnimatorSpeed", functionRequestTime)) return;
  const auto setSpeed = [speedFactor](const Handle<Animator>& toChange) {
    if (toChange) toChange->speed = speedFactor;
  };
  setSpeed(_ani);
  if (!HasTarqController()) return;
  if (const AbilityPtr ability = currentScrollAbility()) setSpeed(ability->GetCurrentScrollAbilityAnimator(nullptr));
  for (const Handle<Animator>& ofWeapon : GetCurrentEquippedWeaponAnimators()) setSpeed(ofWeapon);
}

void Tarq_IEntityBase::SwitchEntitiesColor(Color color, float duration, float delay, bool useEmission) {
  if (!_entityGameObj) return;
  _entityGameObj->GetOrAddComponent<Tarq_ColorSwitch>().ActivateColorSwitch(color, duration, delay, useEmission);
}

void Tarq_IEntityBase::ShakeEntity(float amount, float decay, float delay) {
  if (!_entityGameObj) return;
  auto& shake = _entityGameObj->GetOrAddComponent<Tarq_ObjectShake>();
  Tarq_Utilities::RunOnHost(shake.ActivateObjectShake(amount, decay, delay));
}

Routine Tarq_IEntityBase::ShakeCamera(float duration, float amount, float speed, float delay) {
  // The camera is the player's view, which a fighter that may not read the player's input does not shake.
  if (!Camera() || (_entityTarq && !CanActivateAbilitiesFromTriggers())) co_return;
  const int loads = Restorations::OfWorld().loads;
  if (delay > 0) co_await WaitSeconds(delay);
  // Not looked up again: after a change of scene, that would shake a camera that has nothing to do with the entity.
  // Nor does one asked for before a load come over the loaded game.
  if (!_mainCamera || Restorations::OfWorld().loads != loads) co_return;
  _mainCamera->object().GetOrAddComponent<Tarq_CameraShake>().ActivateCameraShake(duration, amount, speed);
}

void Tarq_IEntityBase::ToggleVisibility(bool enabled) {
  if (!_entityGameObj) return;
  entityHidden = !enabled;
  if (!enabled) {
    HideBelow(*_entityGameObj);
    return;
  }
  for (const HiddenRenderer& shown : std::exchange(hiddenRenderers, {})) ShowAgain(shown);
  for (const Handle<Renderer>& renderer : _entityGameObj->GetComponentsBelow<Renderer>()) renderer->SetEnabled(true);
}

void Tarq_IEntityBase::HideWithEntity(const SceneObject& graphic) {
  if (entityHidden && _entityGameObj && graphic.IsWithin(*_entityGameObj)) HideBelow(graphic);
}

void Tarq_IEntityBase::HideBelow(const SceneObject& part) {
  std::erase_if(hiddenRenderers, [](const HiddenRenderer& gone) { return !gone.renderer; });
  for (const Handle<Renderer>& renderer : part.GetComponentsBelow<Renderer>()) {
    const auto isIt = [&renderer](const HiddenRenderer& recorded) { return recorded.renderer == renderer; };
    if (renderer->enabled() && std::ranges::none_of(hiddenRenderers, isIt)) {
      hiddenRenderers.push_back(RecordHidden(renderer));
    }
    renderer->SetEnabled(false);
  }
  if (hiddenRenderers.empty()) return;
  auto& hiders = World::Service<Hiders>().facades;
  const auto isThis = [this](const std::weak_ptr<Tarq_IEntityBase>& hider) { return hider.lock().get() == this; };
  if (std::ranges::none_of(hiders, isThis)) hiders.push_back(weak_from_this());
}

void Tarq_IEntityBase::ShowWhatHidingSwitchedOff(const SceneObject& graphic) {
  Hiders* hiders = World::FindService<Hiders>();
  if (hiders == nullptr) return;
  std::erase_if(hiders->facades, [&graphic](const std::weak_ptr<Tarq_IEntityBase>& facade) {
    const std::shared_ptr<Tarq_IEntityBase> hider = facade.lock();
    if (!hider) return true;
    // Switched on afresh: the graphic's next use starts its effects from the beginning.
    std::erase_if(hider->hiddenRenderers, [&graphic](const HiddenRenderer& hidden) {
      if (!hidden.renderer) return true;
      if (!hidden.renderer->object().IsWithin(graphic)) return false;
      hidden.renderer->SetEnabled(true);
      return true;
    });
    return hider->hiddenRenderers.empty();
  });
}

Tarq_IEntityBase::HiddenRenderer Tarq_IEntityBase::RecordHidden(const Handle<Renderer>& renderer) {
  const Handle<engine::ParticleEmitter> emitter = renderer.As<engine::ParticleEmitter>();
  const std::uint32_t activations = renderer->object().activations();
  if (!emitter || !emitter->emitting()) return {renderer, std::nullopt, activations};
  return {renderer, emitter->playTime(), activations};
}

void Tarq_IEntityBase::ShowAgain(const HiddenRenderer& hidden) {
  if (!hidden.renderer) return;
  hidden.renderer->SetEnabled(true);
  // Switching on has started the emitter's round afresh; it goes on from where hiding left it, or stays finished,
  // unless its object has been switched off and on since and so begun a new life.
  const Handle<engine::ParticleEmitter> emitter = hidden.renderer.As<engine::ParticleEmitter>();
  if (!emitter || hidden.renderer->object().activations() != hidden.activations) return;
  if (hidden.emitterPlayTime) {
    emitter->PlayFrom(*hidden.emitterPlayTime);
  } else {
    emitter->Stop();
  }
}

void Tarq_IEntityBase::ToggleHover(bool enabled, float hoverDistance) {
  if (!_entityGameObj) return;
  if (enabled) {
    auto& hover =
        _entityGameObj->AddComponent<Tarq_Hover>([hoverDistance](auto& added) { added.hoverDistance = hoverDistance; });
    // A rider's carrier alone moves it: a hover would hold it at a height of its own for the rest of the ride.
    if (surroundingObjectLinkedProjectile()) hover.SetEnabled(false);
  } else if (const auto hover = _entityGameObj->GetComponent<Tarq_Hover>()) {
    hover->Destroy();
  }
}

}  // namespace tarq

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/guard.h"
#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/controller/ability_group.h"
#include "toolkit/controller/controller.h"
#include "toolkit/entity/entity.h"
#include "toolkit/entity/graphic_pool.h"
#include "toolkit/entity/readouts.h"
#include "toolkit/entity/utilities.h"
#include "toolkit/hud/outline_glow.h"
#include "toolkit/state/restorations.h"
#include "toolkit/state/state_manager.h"

namespace tarq {
namespace {

// Seconds
constexpr float kFirstTickDelay = 1;
constexpr float kRegenPeriod = 1;
constexpr float kTargeterResetPeriod = 10;
constexpr float kRefillDelay = 0.8F;

void DropIndicators(const SceneObject& owner) {
  for (const std::string_view name : {"Tarq_TargetIndicator", "Tarq_SoftTargetIndicator"}) {
    if (const ObjectHandle indicator = owner.FindChild(name)) {
      indicator->SetActive(false);
      indicator->SetParent(nullptr);
    }
  }
}

/// Hides what shows only while the entity is selected and leaves what always shows as it is. The displays may be
/// shared, as one bar for the selected foe, so those of an entity that nobody has selected are left to the selection.
void HideDisplaysShownOnSelection(Tarq_StateManager& state) {
  const bool hasSelectionDisplays =
      std::ranges::any_of(state.HealthGUIList,
                          [](const HealthGUI& display) {
                            return display.onlyShowSliderWhenSelected || display.onlyShowTextWhenSelected;
                          }) ||
      std::ranges::any_of(state.EntityStatList, &EntityStat::onlyShowTextWhenSelected);
  if (!hasSelectionDisplays || !IsShownAsSelected(state.object())) return;
  for (HealthGUI& display : state.HealthGUIList) {
    if (display.onlyShowSliderWhenSelected) display.ToggleSliderGUI(false);
    if (display.onlyShowTextWhenSelected) display.ToggleTextGUI(false);
  }
  if (std::ranges::any_of(state.EntityStatList, &EntityStat::onlyShowTextWhenSelected)) state.ShowStatsGUI(false);
}

/// A fallen entity that is switched off may be sent in again, as a new life. What its old hits do to it ends with the
/// old one: the entities hit hold those effects, and would go on draining or buffing the new life and refuse its hits
/// as duplicates. Delayed ones still waiting find the fall in the ledger and skip it.
void EndWhatOldHitsDoTo(Tarq_StateManager& fallen) {
  const SceneObject& entity = fallen.object();
  Restorations::OfWorld().Note({&fallen.object()});
  for (const Handle<Tarq_StateManager>& holder : Scene::FindComponents<Tarq_StateManager>()) {
    if (!holder || holder == &fallen) continue;
    const bool holdsItsEffects = std::ranges::any_of(holder->ActiveEffects, [&](const OriginatorEffects& entry) {
      return entry.originator && entry.originator->gameObject() == &entity;
    });
    if (holdsItsEffects) engine::Guarded(*holder, [&] { holder->RemoveActiveEffectsActingOn(entity); });
  }
}

/// A copy of an entity that a fighter marks as its target comes with the marks, though nobody has the copy selected:
/// its outline, and the indicator hung on it, which belongs to no pool and would stay on it for good.
void TakeOffMarksOfNobody(SceneObject& entity) {
  const Handle<Tarq_OutlineGlowRenderer> glow = entity.GetComponent<Tarq_OutlineGlowRenderer>();
  std::vector<ObjectHandle> indicators;
  for (SceneObject* child : entity.children()) {
    const std::string& name = child->name();
    const bool indicator = name.ends_with("_Tarq_TargetIndicator") || name.ends_with("_Tarq_SoftTargetIndicator");
    if (indicator && !GraphicPool::IsMade(*child)) indicators.emplace_back(child);
  }
  if ((!glow || !glow->enabled()) && indicators.empty()) return;
  const bool marked =
      std::ranges::any_of(Scene::FindComponents<Tarq_Controller>(), [&](const Handle<Tarq_Controller>& controller) {
        return (controller->targetMarksOn && controller->targetObject.Get() == &entity) ||
               (controller->softTargetMarksOn && controller->softTarget.Get() == &entity);
      });
  if (marked) return;
  if (glow) glow->SetEnabled(false);
  for (const ObjectHandle& indicator : indicators) indicator->Destroy();
}

/// The templates of the group graphics that a controller shows.
std::vector<ObjectHandle> GroupGraphics(const Tarq_Controller& controller) {
  std::vector<ObjectHandle> templates;
  for (const AbilityGroupPtr& group : controller.AbilityGroups) {
    const ObjectHandle graphic = group->abilityGroupEnableGraphic.GameObject();
    if (group->useAbilityGroupEnableAesthetics && graphic) templates.push_back(graphic);
  }
  return templates;
}

/// A copy of an entity also comes with copies of the graphics that pools show on it, which no pool holds: other
/// fighters' aims and groups, and the graphics of effects that hit it. They would stay on the copy for good. Those of
/// the entity's own groups are left to it, as its set-up shows none for a group already on.
void TakeOffGraphicsOfOthers(SceneObject& entity) {
  std::vector<ObjectHandle> own;
  if (const auto controller = Tarq_Utilities::TraverseObjectForComponent<Tarq_Controller>(entity)) {
    own = GroupGraphics(*controller);
  }
  std::vector<ObjectHandle> copied;
  for (const ObjectHandle& part : entity.SelfAndDescendants(engine::Include::Inactive)) {
    if (part == ObjectHandle(entity) || !GraphicPool::IsCopyOfMade(*part)) continue;
    const bool ownGroups = std::ranges::any_of(
        own, [&](const ObjectHandle& graphic) { return graphic != part && graphic->name() == part->name(); });
    if (!ownGroups) copied.push_back(part);
  }
  for (const ObjectHandle& graphic : copied) {
    if (graphic) graphic->Destroy();
  }
}

}  // namespace

const EntityPtr& Tarq_StateManager::meEntity() {
  if (!meEntity_) meEntity_ = Tarq_Utilities::GetStaticTarqEntity(object());
  return meEntity_;
}

void Tarq_StateManager::SetMeEntity(EntityPtr entity) { meEntity_ = std::move(entity); }

void Tarq_StateManager::OnCreate() {
  TakeOffMarksOfNobody(object());
  TakeOffGraphicsOfOthers(object());
  CreatePools();
  meTransform = object();
  Tarq_Ability::PutDownCopyOfCarried(object());

  // A controller that is still to be created prepares the facade itself.
  const auto controller = Tarq_Utilities::TraverseObjectForComponent<Tarq_Controller>(object());
  madeWithTheFallsControllerOff_ =
      controller && !controller->enabled() && !(healthTarq > 0) && healthIntergrationType == TarqIntegrationType::Tarq;
  if (controller && !controller->created()) return;
  SetMeEntity(Tarq_Utilities::GetStaticTarqEntity(object()));
  if (!meEntity_->HasTarqStateManager()) meEntity_->ReSetupEntity();
}

void Tarq_StateManager::CreatePools() {
  if (enablePooling) CreateEffectTextObjects(false);
}

void Tarq_StateManager::OnEnable() {
  // An entity switched off at zero health is handed out again alive, so it wears its living model; a recovery on the
  // spot keeps the swap.
  UndoModelSwap();
  MakeCutOffReleases();
  InitialiseComponent(false);
}

void Tarq_StateManager::InitialiseComponent(bool skipFullHealthRestore) {
  LeaveZeroHealth();
  HideDisplaysShownOnRequest();

  CallRepeatedly("RegenHealth", kFirstTickDelay, kRegenPeriod, [this] { RegenHealth(); });
  CallRepeatedly("ResetAllCurrentTargeters", kFirstTickDelay, kTargeterResetPeriod,
                 [this] { ResetAllCurrentTargeters(); });
  if (fullHealthOnEnable && !skipFullHealthRestore) {
    // A fall meanwhile stands: the refill would count as a recovery and leave the entity up with its controller off
    // until its switching off came due. Being switched off refills it anyway.
    CallAfter("RestoreHealth", kRefillDelay, [this] {
      if (!entityZeroHealthReached) RestoreHealth();
    });
  }
}

void Tarq_StateManager::OnFrame() {
  if (Time::timeScale() == 0) return;
  // The first frame of a new life gives back what the last one's effects lowered before health is looked at: a refill
  // made up to a maximum that they took to nothing or below would otherwise drop the entity as it comes back.
  const bool firstOfLife = lastLifeToReverse_;
  if (firstOfLife) ActiveEffectsWatcher();
  HealthManager();
  UpdateEntityStatsGUI();
  if (!firstOfLife) ActiveEffectsWatcher();
}

void Tarq_StateManager::OnDisable() {
  RemoveAllActiveEffects();
  // This entity's own effects are undone when it is enabled again, which a killed one never is: those that also act on
  // an originator are undone at once, on both, or the originator would keep its share for good.
  if (!World::Current().closing()) {
    RemoveActiveEffectsOnOriginators();
    if (entityZeroHealthReached) {
      EndWhatOldHitsDoTo(*this);
      // A defiance of gravity under way would leave the next life floating for the rest of it.
      meEntity()->EndGravityDefiance();
    }
  }
  DropIndicators(object());
  // What the effects dispelled above changed is reversed in the first frame of the next life, and this refill, made up
  // to the maximum that they still lower, is made again then.
  lastLifeToReverse_ = true;
  refillHealthOnceReversed_ = refillManaOnceReversed_ = refillBlockDurabilityOnceReversed_ = false;
  if (fullHealthOnEnable) RestoreHealth();
  // An entity that only went with an ancestor has to come back with it.
  if (!enabled()) object().SetActive(false);

  CancelAllCalls();
  StopAllRoutines();
  if (switchedOffController_ && switchedOffController_->enabled()) switchedOffController_ = nullptr;
}

void Tarq_StateManager::OnDestroy() {
  // A controller that has this entity selected lets go of it once it is destroyed, but can no longer reach its
  // displays then: they go with it, also when it was switched off before, as a pool takes back and clears its member.
  if (!World::Current().closing()) HideDisplaysShownOnSelection(*this);
}

void Tarq_StateManager::Reload() {
  CancelAllCalls();
  StopAllRoutines();
  // The creation makes the floating texts afresh, perhaps from another graphic; those still showing finish first.
  GraphicPool(EffectTextOnScreenPool).DestroyWhenFree();
  OnCreate();
  MakeCutOffReleases();
  InitialiseComponent(true);
}

Routine Tarq_StateManager::StopMovementFor(float duration, bool freezePosition, bool disableComponents) {
  const PendingStop stop{Time::now(), freezePosition, disableComponents};
  unreleasedStops_.push_back(stop);
  auto stopping = meEntity()->StopMovementForDuration(duration, true, freezePosition, disableComponents);
  co_await stopping;
  std::erase(unreleasedStops_, stop);
}

void Tarq_StateManager::DisableEntity() {
  // Only a controller that was on is this switching off's to put back: one that a stun holds off stays off until the
  // stun ends, even if the entity gets up first.
  const Handle<Tarq_Controller> controller =
      Tarq_Utilities::TraverseObjectForComponent<Tarq_Controller>(meEntity()->gameObject());
  // A copy made during a fall comes with the controller that the fall held off, and nothing else would put it back.
  const bool itsToPutBack = controller && (controller->enabled() || madeWithTheFallsControllerOff_);
  madeWithTheFallsControllerOff_ = false;
  switchedOffController_ = itsToPutBack ? Handle<Component>(controller) : nullptr;
  disabling_ = StartRoutine(meEntity()->Disable(disableDelay));
}

bool Tarq_StateManager::LeaveControllerToTheFall(const Handle<Component>& controller, bool enabled) {
  if (!disabling_.running()) return false;
  switchedOffController_ = enabled ? controller : nullptr;
  return enabled;
}

void Tarq_StateManager::CallOffDisableEntity() {
  std::exchange(disabling_, {}).Stop();
  if (const Handle<Component> controller = std::exchange(switchedOffController_, nullptr)) controller->SetEnabled(true);
}

void Tarq_StateManager::MakeCutOffReleases() {
  for (const PendingStop& stop : unreleasedStops_) StartRoutine(ReleaseCutOffStop(stop));
  if (const Handle<Component> controller = std::exchange(switchedOffController_, nullptr)) controller->SetEnabled(true);
}

Routine Tarq_StateManager::ReleaseCutOffStop(PendingStop stop) {
  // Those who listen to the movement events may be enabled after this component, and subscribe only then.
  co_await WaitEndOfFrame();
  std::erase(unreleasedStops_, stop);
  meEntity()->ToggleMovement(stop.requestTime, true, stop.freezePosition, stop.disableComponents);
  meEntity()->ToggleMovementRaiseEvent(stop.requestTime, true);
}

void Tarq_StateManager::RaiseEffectActivationEvent(const EffectPtr& effect, const EntityPtr& target,
                                                   const EntityPtr& originator) {
  if (effect) onEffectActivation.Raise(effect, target, originator);
}

void Tarq_StateManager::RaiseEffectDeactivationEvent(const EffectPtr& effect, const EntityPtr& target,
                                                     const EntityPtr& originator) {
  if (effect) onEffectDeActivation.Raise(effect, target, originator);
}

/// Notes where things stand for those who start listening later, then tells those who listen now.
void Tarq_StateManager::Announce(bool& allowed, bool now, Event<>& event) {
  allowed = now;
  event.Raise();
}

void Tarq_StateManager::RaiseEnableMovementEvent() { Announce(movementAllowed_, true, onEnableMovement); }
void Tarq_StateManager::RaiseDisableMovementEvent() { Announce(movementAllowed_, false, onDisableMovement); }
void Tarq_StateManager::RaiseEnableGravityEvent() { Announce(gravityAllowed_, true, onEnableGravity); }
void Tarq_StateManager::RaiseDisableGravityEvent() { Announce(gravityAllowed_, false, onDisableGravity); }

}  // namespace tarq

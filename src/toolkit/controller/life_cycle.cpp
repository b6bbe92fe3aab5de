#include "engine/animation/animator.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/navigation/navigation_agent.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/controller/ability_group.h"
#include "toolkit/controller/controller.h"
#include "toolkit/controller/indicators.h"
#include "toolkit/controller/timed_calls.h"
#include "toolkit/effects/disable_movement_components.h"
#include "toolkit/effects/effect.h"
#include "toolkit/entity/entity.h"
#include "toolkit/entity/graphic_pool.h"
#include "toolkit/entity/utilities.h"
#include "toolkit/projectiles/markers.h"
#include "toolkit/state/state_manager.h"
#include "toolkit/weapons/weapon.h"

namespace tarq {
namespace {

/// What the effects that are still to be reversed have added to the entity's speed. One that acts on its originator is
/// held by whoever was hit, so every state component is asked.
float SpeedAddedByEffects(const ObjectHandle& entityObject) {
  float sum = 0;
  if (!entityObject) return sum;
  for (const auto& holder : Scene::FindComponents<Tarq_StateManager>(engine::Among::Scenes)) {
    for (const OriginatorEffects& fromOne : holder->ActiveEffects) {
      for (const ActiveEffectPtr& active : fromOne.effects) {
        if (engine::Trim(active->effect->effectName) != "AdjustMovementSpeed") continue;
        sum += active->effect->PotencyToReverseOn(*entityObject, holder->meEntity(), fromOne.originator);
      }
    }
  }
  return sum;
}

Routine DisableAfterTimedEnable(AbilityPtr ability, EntityPtr originator, float enabledAt, float wait) {
  co_await WaitSeconds(wait);
  if (ability->abilityEnabled && ability->abilityEnableTime == enabledAt) ability->Disable(originator);
}

/// The fall bars abilities only once, and the getting up lifts the bar, so a restart in between must leave it.
bool HasFallen(const ObjectHandle& entityObject) {
  const auto state = Tarq_Utilities::TraverseObjectForComponent<Tarq_StateManager>(entityObject);
  return state && state->entityZeroHealthReached;
}

/// A silence that outlives a stun, or a fall, still bars abilities once the controller is back on.
bool SilencedByAnEffect(const ObjectHandle& entityObject) {
  return entityObject && Tarq_StateManager::FlagHeldByAnEffect(*entityObject, "ToggleAbilityActivation", false);
}

/// The graphics that a fighter's weapons and abilities show on it: a weapon's models, a scroll ability's graphic, held
/// while it is current and holstered while it is put away, the graphics of an activation under way and the aim's.
std::vector<ObjectHandle> GraphicTemplatesShownOnIt(const Tarq_Controller& controller) {
  std::vector<ObjectHandle> templates;
  if (const ObjectHandle aim = controller.crossHairOverrideParticle.GameObject()) templates.push_back(aim);
  for (const WeaponList* weapons : {&controller.Weapons, &controller._currentWeapons}) {
    for (const WeaponPtr& weapon : *weapons) {
      for (const WeaponObjPtr& entry : weapon ? weapon->weaponGraphics : std::vector<WeaponObjPtr>()) {
        if (const ObjectHandle graphic = entry ? entry->weaponObjMainGraphic.GameObject() : nullptr) {
          templates.push_back(graphic);
        }
      }
    }
  }
  for (const AbilityList* abilities : {&controller.Abilities, &controller._currentAbilities}) {
    for (const AbilityPtr& ability : *abilities) {
      if (!ability) continue;
      for (const Tarq_GameObjectReference* graphic : {&ability->scrollAbilityGraphic, &ability->preparingGraphic,
                                                      &ability->initiatingGraphic, &ability->reloadAbilityGraphic}) {
        if (const ObjectHandle shown = graphic->GameObject()) templates.push_back(shown);
      }
    }
  }
  return templates;
}

/// A copy of a fighter comes with copies of the graphics shown on it, which no entry of the copy's holds: they would
/// stay on the copy for good, beside those that the copy shows itself. Those sent ahead of a shot are named as the
/// ability's objects are.
void TakeOffCopiedGraphics(SceneObject& root, const Tarq_Controller& controller) {
  const std::vector<ObjectHandle> templates = GraphicTemplatesShownOnIt(controller);
  std::vector<ObjectHandle> copied;
  for (const ObjectHandle& part : root.SelfAndDescendants(engine::Include::Inactive)) {
    if (part == ObjectHandle(root) || GraphicPool::IsMade(*part)) continue;
    const bool copiedGraphic =
        IsNamedAsAbilityObject(*part) || std::ranges::any_of(templates, [&](const ObjectHandle& graphic) {
          return graphic != part && graphic->name() == part->name();
        });
    if (copiedGraphic) copied.push_back(part);
  }
  for (const ObjectHandle& graphic : copied) {
    if (graphic) graphic->Destroy();
  }
}

/// What a fighter leaving play leaves out on other objects or for its next life. Its group graphics and a model held
/// or stowed on another object would stay there, and so would the aim's graphic that the persistent mode keeps out
/// between aims; the return builds and shows them anew. The recovery that an ability lent to the pause before the next
/// one is its life's: kept, a fighter sent in again soon after a heavy blow would stand idle for the rest of it.
void EndWhatItsLifeLeftOut(Tarq_Controller& controller) {
  for (const AbilityGroupPtr& group : controller.AbilityGroups) group->PutAwayLastingGraphic();
  for (const WeaponPtr& weapon : controller._currentWeapons) {
    if (weapon) weapon->DisableWeaponGraphics();
  }
  if (controller._currentEquippedWeapon) controller._currentEquippedWeapon->DisableWeaponGraphics();
  const ObjectHandle& aim = controller.CrossHairOverrideGraphic;
  if (aim && aim->activeSelf()) Tarq_Utilities::PoolObject(aim, 0);
  controller.tempAbilityActivationIntervalAdjustment = 0;
}

/// An automatic reload, a weapon's or an ability's, runs on the shared host, which goes on without this entity: a
/// fighter killed while reloading would fill its clip and show the reload graphic where its hidden body is. One on the
/// controller stops with it.
void CutOffReloadsOnTheHost(Tarq_Controller& controller) {
  for (const WeaponPtr& weapon : controller._currentWeapons) {
    if (weapon && weapon->weaponIsReloading) weapon->weaponReloadInterrupted = true;
  }
  for (const AbilityPtr& ability : controller._currentAbilities) {
    if (ability && ability->isReloading) ability->reloadInterrupted = true;
  }
}

}  // namespace

void Tarq_Controller::OnCreate() {
  // The copy of a running entity comes with links to what its original has pooled.
  abilityRangeIndicatorObj = abilityWorldTargetIndicatorObj = abilityMouseTargetIndicatorObj = nullptr;
  for (const AbilityGroupPtr& group : AbilityGroups) group->abilityGroupEnablePool.clear();
  // So do the effects of its abilities, listed and working, whose graphics may be showing the original's hits: the
  // copy would put them away as it builds its own.
  for (const AbilityList* abilities : {&Abilities, &_currentAbilities}) {
    for (const AbilityPtr& ability : *abilities) {
      for (const EffectPtr& effect : ability ? ability->effects : EffectList()) {
        if (effect) effect->effectPool.clear();
      }
    }
  }

  FindOwnParts();
  if (meTransform) TakeOffCopiedGraphics(*meTransform, *this);
  CreatePools();
}

void Tarq_Controller::OnEnable() { StartRoutine(InitialiseComponent(false, -1)); }

void Tarq_Controller::OnDisable() {
  if (World::Current().closing()) return;

  if (navAIEnabled) {
    ClearAINavigationDestination();
    // A step or a circling belongs to the destination that has just been let go: kept, it would shape the walk to the
    // next one once the controller is back.
    AINavigationStopDestinationBehaviours();
  }
  ShowTargetIndicator(false, nullptr);
  ShowSoftTargetIndicator(false, nullptr);
  RemoveSoftTarget(false);
  RemoveTarget(false);
  // A target that could not be dropped must still have room for other attackers.
  if (targetObject) Tarq_Utilities::GetStaticTarqEntity(targetObject)->RemoveObjectFromTargeterTracker(meTransform);

  StopWeaponBlocking();
  // Nothing would hear the key let go: an archer killed while aiming would die holding the aim.
  EndCrossHairOverride();
  // Nor would a held toggle hear its key let go: it would hold the fighter still and stay on for good. A fighter that
  // leaves play takes every toggle with it, or their objects would go on acting in the world without it; one whose
  // controller alone is switched off is still there, and may take the controller back. Nor would anything put away
  // what it left shown on other objects: its return shows it anew.
  const bool leavesPlay = dying() || !meTransform || !meTransform->activeInHierarchy();
  for (const AbilityPtr& ability : AbilityList(CurrentAbilities())) {
    if (ability->toggled && (leavesPlay || ability->abilityToggle == AbilityToggle::Hold)) {
      ability->ToggleOff(meEntity, true);
    }
    if (leavesPlay) ability->HandBackLastingGraphics();
  }
  if (leavesPlay) EndWhatItsLifeLeftOut(*this);
  InterruptAbilityActivation(false);
  CutOffReloadsOnTheHost(*this);
  waitingOnNewTarget = waitingOnNewMouseTarget = waitingOnNewWorldTarget = false;
  StopOwnWork();
  canActivateAbilities = false;
}

void Tarq_Controller::Reload() {
  if (!created()) return;
  StopOwnWork();
  weaponBeingToggled = false;  // the toggle that held it has just been stopped
  FindOwnParts();
  RestartLoadedTimedEnables();
  CreatePools();
  if (live()) StartRoutine(InitialiseComponent(true, -1));
}

void Tarq_Controller::RestartLoadedTimedEnables() {
  // A list not yet built is not built for this: its own records are the configured ones, and the copies that it takes
  // from elements are made afresh.
  const AbilityList& abilities = currentAbilitiesBuilt ? _currentAbilities : Abilities;
  for (const AbilityPtr& ability : abilities) {
    ability->abilityEnableTime = Time::now();
    if (!ability->abilityEnabled || ability->enableDuration == 0 || !ability->abilityTimedEnableRunning) continue;
    EndTimedEnableAfter(ability, ability->enableDuration);
  }
}

void Tarq_Controller::EndTimedEnableAfter(const AbilityPtr& ability, float wait) {
  Tarq_Utilities::RunOnHost(DisableAfterTimedEnable(ability, meEntity, ability->abilityEnableTime, wait));
}

void Tarq_Controller::FindOwnParts() {
  meTransform = isChildInHierarchy && object().parent() ? object().parent() : ObjectHandle(object());
  meNavAgent = Tarq_Utilities::TraverseObjectForComponent<NavigationAgent>(meTransform);
  Ani = Tarq_Utilities::TraverseObjectForComponent<Animator>(meTransform);
  meEntity = Tarq_Utilities::GetStaticTarqEntity(meTransform);
  if (!meEntity->HasTarqController()) meEntity->ReSetupEntity();
}

void Tarq_Controller::FindOwnPartsIfGone() {
  if (!meTransform || !meEntity || !meEntity->gameObject()) FindOwnParts();
}

void Tarq_Controller::StopOwnWork() {
  CancelAllCalls();
  StopAllRoutines();

  // Nothing is left that would lift these.
  hitRestrictsAbilityActivation = false;
  autoWeaponBlock = false;
}

Routine Tarq_Controller::InitialiseComponent(bool gameReload, int weaponEquipID) {
  if (gameReload) {
    PutAwayGroupAesthetics();
    ReloadGlobalElements();
  } else {
    DiscardWorkingLists();
    navWeaponSpeedAdjustment = 0;
  }
  CreatePools();
  if (gameReload) PlaceTargetIndicators(*this);
  GenerateListOfAbilityInputComboKeys();

  if (!HasFallen(meTransform) && !SilencedByAnEffect(meTransform)) EnableAbilityActivation();
  hitRestrictsAbilityActivation = IsCallPending(kEndHitRestrictionCall);
  toggledAbilityRestrictsAbilityActivation = false;  // no toggle outlasts its pool
  navSpeedAdjustment = navAIEnabled ? SpeedAddedByEffects(meTransform) : 0;
  const auto state = Tarq_Utilities::TraverseObjectForComponent<Tarq_StateManager>(meTransform);
  if (fullManaOnEnable && !gameReload) {
    RestoreMana();
    if (state) state->RefillManaOnceLastLifeReversed();
  }
  if (fullBlockDurabilityOnEnable && !gameReload) {
    RestoreBlockDurability();
    if (state) state->RefillBlockDurabilityOnceLastLifeReversed();
  }

  HideManaGUIShownOnRequest();
  SetupUIIcons();
  HideAbilityGroupsGUIShownOnRequest();

  RoutineHandle groups = StartRoutine(SetupAbilityGroups(!gameReload));
  co_await groups;
  if (!live()) co_return;

  // An import reloads without stopping the controller's work, so a toggle under way keeps the guard until it ends.
  if (!gameReload) {
    weaponBeingToggled = false;
    scrollGroupsPending = true;
  }
  RoutineHandle weapons = StartRoutine(SetupWeaponsAndScrollAbilities(weaponEquipID, true));
  co_await weapons;
  if (!live()) co_return;

  weaponBlockingDisabled = false;
  // A stop that is still in force, as after a load, goes on holding navigation until it is lifted.
  const auto stop = meTransform ? meTransform->GetComponent<Tarq_DisableMovementComponents>() : nullptr;
  blockNavAI = stop && stop->enabled() && stop->blockTarqAINavigation;
  blockCrosshairOverride = false;
  SetupAbilityTriggerLinks();
  ScheduleRepeatingCalls();
}

Routine Tarq_Controller::SetupWeaponsAndScrollAbilities(int equipWeaponID, bool quickToggle) {
  RoutineHandle weapons = StartRoutine(SetupWeapons(equipWeaponID, quickToggle));
  co_await weapons;
  if (!live()) co_return;

  Routine scrollAbilities = SetupScrollAbilities();
  co_await scrollAbilities;
}

void Tarq_Controller::SetupAbilityTriggerLinks() {
  for (const AbilityPtr& ability : CurrentAbilities()) ability->AbilityTriggerLinkSetup(meEntity);
}

Handle<Camera> Tarq_Controller::GetEntitiesCamera() {
  const Handle<Camera> own = entityCamera.Camera();
  return own ? own : Camera::Main();
}

}  // namespace tarq

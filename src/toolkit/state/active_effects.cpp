#include <fmt/core.h>

#include <algorithm>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "toolkit/controller/controller.h"
#include "toolkit/controller/list_search.h"
#include "toolkit/effects/effect.h"
#include "toolkit/entity/entity_log.h"
#include "toolkit/entity/utilities.h"
#include "toolkit/projectiles/projectile.h"
#include "toolkit/state/restorations.h"
#include "toolkit/state/state_manager.h"

namespace tarq {
namespace {

using EffectsByOriginator = std::vector<OriginatorEffects>;

std::span<const ActiveEffectPtr> RecordsOf(const EffectsByOriginator& all, const EntityPtr& originator) {
  const auto found = std::ranges::find(all, originator, &OriginatorEffects::originator);
  return found != all.end() ? std::span(found->effects) : std::span<const ActiveEffectPtr>();
}

void AddRecord(EffectsByOriginator& all, const EntityPtr& originator, const ActiveEffectPtr& record) {
  const auto found = std::ranges::find(all, originator, &OriginatorEffects::originator);
  if (found != all.end()) {
    found->effects.push_back(record);
  } else {
    all.push_back({originator, {record}});
  }
}

bool IsSameEffect(const Effect& a, const Effect& b) {
  return a.effectID == b.effectID && a.effectAbilityID == b.effectAbilityID;
}

template <class Test>
void DispelWhere(const EffectsByOriginator& all, bool bypassDispelRestriction, Test matches) {
  for (const OriginatorEffects& entry : all) {
    for (const ActiveEffectPtr& record : entry.effects) {
      if (matches(*record)) record->effect->Dispel(bypassDispelRestriction);
    }
  }
}

using Removal = std::pair<ActiveEffectPtr, EntityPtr>;  // a record and its originator

/// A reversal runs other code, so the lists are not walked meanwhile.
template <class Test>
std::vector<Removal> RecordsWhere(const EffectsByOriginator& all, Test matches) {
  std::vector<Removal> found;
  for (const OriginatorEffects& entry : all) {
    for (const ActiveEffectPtr& record : entry.effects) {
      if (matches(*record, entry.originator)) found.emplace_back(record, entry.originator);
    }
  }
  return found;
}

std::string HistoryLine(const ActiveEffect& record, std::string_view targetName, const EntityPtr& originator) {
  const ObjectHandle source = originator ? originator->gameObject() : nullptr;
  return fmt::format("{}: {} from {} was activated on {} by {}", engine::DateTime::LocalNow().ToText(),
                     record.effect->effectName, record.abilityName, targetName, source ? source->name() : "");
}

/// The ledger's count when the shot was fired: one in flight while its originator fell and was switched off lands as
/// an effect that waited out a delay meanwhile would. The count now for a hit without a shot of that originator.
int RestorationsAtShot(const ObjectHandle& projectile, const EntityPtr& originator) {
  const Handle<Tarq_Projectile> shot = projectile ? projectile->GetComponent<Tarq_Projectile>() : nullptr;
  return shot && shot->originator == originator ? shot->restorationsAtFiring : Restorations::OfWorld().count;
}

/// A load restarts the work of every entity it puts back, but not that of one without a record, whose delayed effects
/// would then act on the loaded state of another. Likewise the hit of an originator that has since fallen and been
/// switched off must not act on it while it is off, or when it is sent in again: its next life would keep what the
/// old one was given.
bool ReachesRestoredSince(const Effect& effect, int restorationsAtShot, const EntityPtr& holder,
                          const EntityPtr& originator) {
  const ObjectHandle source = originator ? originator->gameObject() : nullptr;
  if (!source || !holder || source == holder->gameObject() || !effect.ActsOn(*source, holder, originator)) {
    return false;
  }
  const auto state = Tarq_Utilities::TraverseObjectForComponent<Tarq_StateManager>(source);
  const bool fallenAndOff = state && state->entityZeroHealthReached && !source->activeInHierarchy();
  return fallenAndOff || Restorations::OfWorld().RestoredSince(*source, restorationsAtShot);
}

/// Healing that was meant for the living must not undo a death that has overtaken it, on the holder or on the
/// originator: one that stood at the hit and has fallen since is left out, and the other still gets its share. False
/// when that leaves the effect nobody to heal. A change of maximum health that may refill is told the same.
bool HealsAnyoneStill(Effect& effect, const EntityPtr& holder, const EntityPtr& originator, bool holderStood,
                      bool originatorStood) {
  const ObjectHandle holderObject = holder ? holder->gameObject() : nullptr;
  const ObjectHandle source = originator ? originator->gameObject() : nullptr;
  const std::pair<ObjectHandle, bool> reached[] = {{holderObject, holderStood},
                                                   {source != holderObject ? source : nullptr, originatorStood}};
  bool healsSomeone = false;
  for (const auto& [object, stood] : reached) {
    if (!object || !effect.ActsOn(*object, holder, originator)) continue;
    const EntityPtr& entity = object == holderObject ? holder : originator;
    if (stood && entity->healthValue() <= 0) {
      effect.OvertakenByDeathOn(*object, holder, originator);
    } else {
      healsSomeone = true;
    }
  }
  return healsSomeone;
}

}  // namespace

Routine Tarq_StateManager::ActivateEffects(std::string abilityName, EffectList effects, EntityPtr afflictingOriginator,
                                           AbilityType abilityType, bool wasCriticalHit, ObjectHandle projectile,
                                           ObjectHandle objectHit, Vector3 abilityHitPoint) {
  // The fall is noticed only in the next frame, but a blow that took the last health felled the entity already.
  const bool wasStanding = !entityZeroHealthReached && currentHealth() > 0;
  const bool originatorWasStanding = afflictingOriginator && afflictingOriginator->healthValue() > 0;
  // A delay can outlast the shot, whose object may be destroyed or fly again on a later one: the range is then
  // measured from where it hit.
  const ShotAtHit shot = ShotAtHit::Of(projectile);
  const int restorationsAtShot = RestorationsAtShot(projectile, afflictingOriginator);
  for (const EffectPtr& definition : effects) {
    if (!live()) co_return;  // an earlier effect of this very hit may have switched the entity off
    const EffectPtr effect = definition->CopyForHit();
    auto delay = effect->WaitForActivationDelay();
    co_await delay;
    if (ReachesRestoredSince(*effect, restorationsAtShot, meEntity(), afflictingOriginator)) continue;

    // A change of maximum health goes ahead whoever has fallen meanwhile: only its refill is left out.
    const bool restoresOnlyTheFallen =
        effect->MayRestoreHealth() &&
        !HealsAnyoneStill(*effect, meEntity(), afflictingOriginator, wasStanding, originatorWasStanding);
    const bool healsOnlyTheFallen = restoresOnlyTheFallen && effect->Heals();
    std::optional<Vector3> projectilePlace;
    if (shot.FiredAgain() || projectile.lost()) projectilePlace = shot.place;
    if (healsOnlyTheFallen || !EffectCanBeAdded(abilityName, effect, afflictingOriginator, objectHit, wasCriticalHit) ||
        !effect->TargetInRange(abilityName, meEntity(), projectile, projectilePlace)) {
      effect->LogEffectText(meEntity(), abilityName, EffectAction::NoEffect, nullptr);
      continue;
    }

    const auto record =
        std::make_shared<ActiveEffect>(ActiveEffect{abilityName, effect, abilityHitPoint, Time::now(), {}});
    AddRecord(ActiveEffects, afflictingOriginator, record);
    if (editorRecordActiveEffectHistory) {
      editorActiveEffectHistory.push_back(HistoryLine(*record, name(), afflictingOriginator));
    }
    record->ActivateRoutine = StartRoutine(effect->Activate(abilityName, meEntity(), afflictingOriginator, abilityType,
                                                            wasCriticalHit, abilityHitPoint, shot));
    if (afflictingOriginator) {
      LogDiagnostic(afflictingOriginator, "{} {} effect is now active on {}", abilityName, effect->effectName, name());
    }
  }
}

bool Tarq_StateManager::EffectCanBeAdded(const std::string& abilityName, const EffectPtr& effect,
                                         const EntityPtr& originator, ObjectHandle objectHit, bool wasCriticalHit) {
  if (!effect->CanActivate(originator, meEntity(), std::move(objectHit))) return false;
  if (effect->requireCriticalHitToActivate && !wasCriticalHit) return false;

  const bool mayDuplicate = effect->allowDuplicateEffectActivation && !blockDuplicateEffectActivation &&
                            (!effect->limitNoOfDuplicateEffectActivations ||
                             CountDuplicateActiveEffect(effect, originator) < effect->maxNoDuplicateEffectActivations);
  return mayDuplicate || !IsEffectActive(abilityName, effect, originator);
}

int Tarq_StateManager::CountDuplicateActiveEffect(const EffectPtr& effect, const EntityPtr& originator) const {
  return static_cast<int>(
      std::ranges::count_if(RecordsOf(ActiveEffects, originator),
                            [&](const ActiveEffectPtr& record) { return IsSameEffect(*record->effect, *effect); }));
}

bool Tarq_StateManager::IsEffectActive(const std::string& abilityName, const EffectPtr& effect,
                                       const EntityPtr& castingOriginator) const {
  return std::ranges::any_of(RecordsOf(ActiveEffects, castingOriginator), [&](const ActiveEffectPtr& record) {
    return IsSameEffect(*record->effect, *effect) && record->abilityName == abilityName;
  });
}

bool Tarq_StateManager::IsEffectActive(const TextList& effectList) const {
  for (const OriginatorEffects& entry : ActiveEffects) {
    for (const ActiveEffectPtr& record : entry.effects) {
      if (ListHas(effectList, record->abilityName)) return true;
    }
  }
  return false;
}

bool Tarq_StateManager::FlagHeldByAnEffect(const SceneObject& entityObject, std::string_view action, bool held) {
  // One that acts on its originator is held by whoever was hit, so every state component is asked.
  for (const auto& holder : Scene::FindComponents<Tarq_StateManager>(engine::Among::Scenes)) {
    for (const OriginatorEffects& entry : holder->ActiveEffects) {
      for (const ActiveEffectPtr& record : entry.effects) {
        const Effect& effect = *record->effect;
        if (engine::Trim(effect.effectName) == action && engine::ParseBool(effect.miscellaneousProperty) == held &&
            effect.ReversesOn(entityObject, holder->meEntity(), entry.originator)) {
          return true;
        }
      }
    }
  }
  return false;
}

void Tarq_StateManager::OweLessToTheEntityOf(const SceneObject& entityObject, std::string_view action, float amount) {
  for (const auto& holder : Scene::FindComponents<Tarq_StateManager>(engine::Among::Scenes)) {
    for (const OriginatorEffects& entry : holder->ActiveEffects) {
      for (const ActiveEffectPtr& record : entry.effects) {
        if (amount <= 0) return;
        Effect& effect = *record->effect;
        if (engine::Trim(effect.effectName) != action) continue;
        amount -= effect.OweLessOn(entityObject, holder->meEntity(), entry.originator, amount);
      }
    }
  }
}

void Tarq_StateManager::ForgetASwitchBackSince(const SceneObject& entityObject, std::uint64_t order,
                                               const std::function<bool(const Effect& other)>& switchesBack) {
  for (const auto& holder : Scene::FindComponents<Tarq_StateManager>(engine::Among::Scenes)) {
    for (const OriginatorEffects& entry : holder->ActiveEffects) {
      for (const ActiveEffectPtr& record : entry.effects) {
        Effect& other = *record->effect;
        if (other.TakenOn(entityObject, holder->meEntity(), entry.originator) > order && switchesBack(other)) {
          other.ForgetWhatWasTakenOn(entityObject, holder->meEntity(), entry.originator);
          return;
        }
      }
    }
  }
}

void Tarq_StateManager::RemoveAbilitiesEffects(int abilityID, bool bypassDispelRestriction) {
  DispelWhere(ActiveEffects, bypassDispelRestriction,
              [&](const ActiveEffect& record) { return record.effect->effectAbilityID == abilityID; });
}

void Tarq_StateManager::RemoveAbilitiesEffects(const std::string& abilityName, bool bypassDispelRestriction) {
  DispelWhere(ActiveEffects, bypassDispelRestriction,
              [&](const ActiveEffect& record) { return record.abilityName == abilityName; });
}

void Tarq_StateManager::RemoveAllActiveEffects() {
  DispelWhere(ActiveEffects, true, [](const ActiveEffect& /*record*/) { return true; });
}

void Tarq_StateManager::ActiveEffectsWatcher() {
  std::erase_if(ActiveEffects, [](const OriginatorEffects& entry) { return entry.effects.empty(); });

  const std::vector<Removal> over = RecordsWhere(ActiveEffects, [](const ActiveEffect& record, const EntityPtr&) {
    return record.effect->DurationReached(record.activationTime);
  });
  for (const auto& [record, originator] : over) RemoveActiveEffect(record, originator);

  // The last life's effects are reversed here, in the first frame of the next one rather than as it is switched on,
  // so that the components switched on after this one hear their removal. The new life's refills, made up to the
  // maxima that they still lowered, are made good now that those are back: health moves as its maximum moved since,
  // and the blows meanwhile still count.
  lastLifeToReverse_ = false;
  const float refilled = HealthOnceLastLifeReversed(currentHealth(), currentMaxHealth());
  const bool refillHealth = std::exchange(refillHealthOnceReversed_, false);
  const bool refillMana = std::exchange(refillManaOnceReversed_, false);
  const bool refillBlockDurability = std::exchange(refillBlockDurabilityOnceReversed_, false);
  if (over.empty()) return;
  // One that fell meanwhile stays down: the refill would count as a recovery.
  if (refillHealth && !entityZeroHealthReached) SetCurrentHealth(refilled);
  const Handle<Tarq_Controller> controller = Tarq_Utilities::TraverseObjectForComponent<Tarq_Controller>(object());
  if (refillMana && controller) controller->RestoreMana();
  if (refillBlockDurability && controller) controller->RestoreBlockDurability();
}

void Tarq_StateManager::RemoveActiveEffectsActingOn(const SceneObject& entityObject) {
  const std::vector<Removal> reaching =
      RecordsWhere(ActiveEffects, [&](const ActiveEffect& record, const EntityPtr& originator) {
        return record.effect->ActsOn(entityObject, meEntity(), originator);
      });
  for (const auto& [record, originator] : reaching) {
    record->effect->Dispel(true);
    RemoveActiveEffect(record, originator);
  }
}

void Tarq_StateManager::RemoveActiveEffectsOnOriginators() {
  std::vector<ObjectHandle> originators;
  for (const OriginatorEffects& entry : ActiveEffects) {
    const ObjectHandle source = entry.originator ? entry.originator->gameObject() : nullptr;
    if (source && source != &object()) originators.push_back(source);
  }
  for (const ObjectHandle& source : originators) {
    if (source) RemoveActiveEffectsActingOn(*source);
  }
}

void Tarq_StateManager::RemoveActiveEffect(ActiveEffectPtr activeEffect, EntityPtr castingOriginator) {
  const auto entry = std::ranges::find(ActiveEffects, castingOriginator, &OriginatorEffects::originator);
  if (entry == ActiveEffects.end() || std::erase(entry->effects, activeEffect) == 0) return;

  activeEffect->ActivateRoutine.Stop();
  activeEffect->effect->Deactivate(activeEffect->abilityName, meEntity(), castingOriginator);
  if (castingOriginator) {
    LogDiagnostic(castingOriginator, "{} Has been removed from {}", activeEffect->effect->effectName, name());
  }
}

void Tarq_StateManager::ClearActiveEffectHistory() { editorActiveEffectHistory.clear(); }

}  // namespace tarq

#include <algorithm>
#include <utility>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "toolkit/controller/controller.h"
#include "toolkit/effects/action_table.h"
#include "toolkit/effects/effect.h"
#include "toolkit/entity/entity.h"
#include "toolkit/entity/utilities.h"
#include "toolkit/projectiles/projectile.h"
#include "toolkit/state/state_manager.h"

namespace tarq {

/// The hit that a copy runs for.
struct Effect::Hit {
  std::string abilityName;
  EntityPtr target;
  EntityPtr originator;
  bool critical = false;
  Vector3 point;
  ShotAtHit projectile;
};

namespace {

constexpr float kWaitAfterLastPass = 0.1F;  // seconds

/// Tells which of two switches of one thing took it from the other.
struct Takings {
  std::uint64_t count = 0;
};

EntityPtr IfPresent(const EntityPtr& entity) { return entity && entity->gameObject() ? entity : nullptr; }

/// The entity hit, then the originator; null in the place of one that is not acted on.
std::array<EntityPtr, 2> EntitiesActedOn(ActivateOn activateOn, const EntityPtr& target, const EntityPtr& originator) {
  switch (activateOn) {
    case ActivateOn::Entity: return {target, nullptr};
    case ActivateOn::Originator: return {nullptr, originator};
    case ActivateOn::BothSimultaneously:
      return {target, originator && originator->gameObject() != target->gameObject() ? originator : nullptr};
  }
  return {};
}

bool Happens(bool wanted, bool byChance, float min, float max) {
  return wanted && (!byChance || Tarq_Utilities::DiceRoll(min, max));
}

void DisruptCasting(const Effect& effect, Tarq_IEntity& entity) {
  if (Happens(effect.hitInterruptsCasting, effect.hitInterruptsCastingRandomChance,
              effect.hitInterruptsCastingProbabilityMin, effect.hitInterruptsCastingProbabilityMax)) {
    entity.HitInterruptAbilityActivation();
  }
  if (Happens(effect.hitPreventsCasting, effect.hitPreventsCastingRandomChance, effect.hitPreventsCastingProbabilityMin,
              effect.hitPreventsCastingProbabilityMax)) {
    entity.HitRestrictAbilityActivation();
  }
}

void DisruptMovement(const Effect& effect, Tarq_IEntity& entity) {
  if (Happens(effect.hitStopsMovement, effect.hitStopsMovementRandomChance, effect.hitStopsMovementProbabilityMin,
              effect.hitStopsMovementProbabilityMax)) {
    entity.HitStopMovement();
  }
}

bool RaisesEvents(const Effect& effect) { return effect.eventType != EffectEventType::Standard; }

/// Null for an unknown name, and for an effect that only raises events.
const ActionRow* RowOf(const Effect& effect) {
  return effect.eventType != EffectEventType::RaiseEvent ? FindAction(effect.effectName) : nullptr;
}

EffectUse UseOf(const Effect& effect, Tarq_IEntity& entity, const EntityPtr& target, const EntityPtr& originator,
                float potency) {
  return {entity,
          target,
          IfPresent(originator),
          potency,
          {effect.miscellaneousProperty},
          {effect.miscellaneousAltProperty}};
}

/// False, with an error in the log, when a property text does not parse.
bool Perform(ActionRow::Action action, const EffectUse& use, const Effect& effect, std::string_view abilityName) {
  try {
    if (action != nullptr && use.entity.gameObject()) action(use);
    return true;
  } catch (const PropertyError& error) {
    Log::Error("Effect {} of ability {}: {}", effect.effectName, abilityName, error.what());
    return false;
  }
}

}  // namespace

Routine Effect::Activate(std::string abilityName, EntityPtr target, EntityPtr originator, AbilityType abilityType,
                         bool wasCriticalHit, Vector3 hitPoint, ShotAtHit projectile) {
  effectDispelled = false;
  effectAbilityType = abilityType;
  const Hit hit{abilityName, target, originator, wasCriticalHit, hitPoint, projectile};

  // Both ends of the span get a pass, except that a span of exactly one interval counts as no repeat.
  const int intervals =
      repeatEffect && repeatDuration >= 1 && repeatInterval >= 1 ? repeatDuration / repeatInterval : 1;
  // Each pass keeps its place in the rhythm, so that a frame that ends past one pass's time does not put off the rest.
  const double firstPass = Time::clock().time;
  for (int pass = 0; pass <= intervals; ++pass) {
    if (!RunPass(hit, pass == 0)) co_return;
    if (intervals == 1) break;
    const double nextPass = firstPass + ((pass + 1.0) * repeatInterval);
    co_await WaitSeconds(static_cast<float>(nextPass - Time::clock().time));
  }
  co_await WaitSeconds(kWaitAfterLastPass);
}

bool Effect::RunPass(const Hit& hit, bool firstPass) {
  const ActionRow* row = RowOf(*this);
  const bool withFeedback = firstPass || repeatAesthetics;
  const std::array<EntityPtr, 2> entities = EntitiesActedOn(activateOn, hit.target, hit.originator);
  for (std::size_t i = 0; i < entities.size(); ++i) {
    const EntityPtr entity = IfPresent(entities[i]);
    if (!entity) continue;
    // The event or the action may have switched the target off, which takes this copy back: a share done after that
    // would never be given back.
    if (deactivated_) return true;
    // A change of maximum health goes on, so that its removal is balanced, but without its refill.
    const bool overtakenByDeath = MayRestoreHealth() && IsOvertakenByDeath(*entity, i, firstPass);
    if (overtakenByDeath && Heals()) continue;

    DisruptCasting(*this, *entity);
    appliedEffectPotency = CalculatePotencyValue(entity, hit.originator, hit.critical);
    if (withFeedback) ShowFeedback(entity, hit);
    DisruptMovement(*this, *entity);
    if (RaisesEvents(*this)) entity->RaiseEffectActivationEvent(shared_from_this(), hit.target, hit.originator);
    if (row == nullptr || deactivated_) continue;

    potencyToReverse_[i] = appliedEffectPotency;
    if (row->rateOf != nullptr) {
      // The value stops at 0: the removal gives back one pass's amount, but never more than the passes took.
      const float took = std::min(-appliedEffectPotency, std::max(row->rateOf(*entity), 0.0F));
      if (took > 0) rateTaken_[i] += took;
      potencyToReverse_[i] = std::max(appliedEffectPotency, -rateTaken_[i]);
    }
    EffectUse use = UseOf(*this, *entity, hit.target, hit.originator, appliedEffectPotency);
    use.abilityType = effectAbilityType;
    use.hitPoint = hit.point;
    use.projectile = hit.projectile.object;
    use.overtakenByDeath = overtakenByDeath;
    if (hit.projectile.FiredAgain()) use.placeOfShot = hit.projectile.place;
    if (row->findsWhatItTakes != nullptr && row->findsWhatItTakes(use) && !std::exchange(tookSomething_[i], true)) {
      takenAt_[i] = ++World::Service<Takings>().count;
    }
    if (!Perform(row->action, use, *this, hit.abilityName)) return false;
  }
  return true;
}

bool Effect::IsOvertakenByDeath(const Tarq_IEntity& entity, std::size_t index, bool firstPass) {
  // Healing that was meant for the living must not undo a death that overtook it; healing that began on the fallen
  // may raise them. A refill of a larger maximum heals as well.
  const bool standing = entity.healthValue() > 0;
  if (firstPass) beganOnTheLiving_[index] = standing;
  if (beganOnTheLiving_[index] && !standing) overtakenByDeath_[index] = true;
  return overtakenByDeath_[index];
}

bool Effect::Heals() const { return engine::Trim(effectName) == "AdjustHealth" && potency > 0; }

bool Effect::MayRestoreHealth() const { return Heals() || engine::Trim(effectName) == "AdjustMaxHealth"; }

void Effect::OvertakenByDeathOn(const SceneObject& object, const EntityPtr& target, const EntityPtr& originator) {
  const std::array<EntityPtr, 2> entities = EntitiesActedOn(activateOn, target, originator);
  for (std::size_t i = 0; i < entities.size(); ++i) {
    if (entities[i] && entities[i]->gameObject().Get() == &object) overtakenByDeath_[i] = true;
  }
}

void Effect::ShowFeedback(const EntityPtr& entity, const Hit& hit) {
  const Handle<AudioClip> sound = hit.critical ? potencyCriticalHitAudio.AudioClip() : nullptr;
  if (sound && hit.originator) {
    // The camera is the player's ear: a fighter that may not read the player's input is heard where it stands, also
    // while its controller is off, under a stun say.
    ObjectHandle from = hit.originator->gameObject();
    if (Tarq_Controller::ActsForThePlayer(*hit.originator)) {
      const Handle<Camera> camera = hit.originator->Camera();
      from = camera ? &camera->object() : nullptr;
    }
    if (from) engine::Audio::PlayAt(sound, from->position());
  }

  Tarq_Utilities::RunOnHost(ActivateGraphic(entity, hit.point));
  Tarq_Utilities::RunOnHost(
      ActivateTextGraphic(entity, hit.abilityName, EffectAction::Add, hit.originator, hit.critical));
  LogEffectText(entity, hit.abilityName, EffectAction::Add, hit.originator);
}

void Effect::Deactivate(const std::string& abilityName, const EntityPtr& target, const EntityPtr& originator) {
  if (!enableRemoveEffect) return;
  deactivated_ = true;
  const ActionRow* row = RowOf(*this);
  const std::array<EntityPtr, 2> entities = EntitiesActedOn(activateOn, target, originator);
  for (std::size_t i = 0; i < entities.size(); ++i) {
    const EntityPtr entity = IfPresent(entities[i]);
    if (!entity) continue;

    Tarq_Utilities::RunOnHost(ActivateTextGraphic(entity, abilityName, EffectAction::Remove, originator, false));
    LogEffectText(entity, abilityName, EffectAction::Remove, originator);
    repeatCount = 0;
    if (RaisesEvents(*this)) entity->RaiseEffectDeactivationEvent(shared_from_this(), entity, originator);
    // Giving back what a pass did not take would be a gift.
    if (row == nullptr || (row->findsWhatItTakes != nullptr && !tookSomething_[i])) continue;

    EffectUse use = UseOf(*this, *entity, target, originator, ReverseValue(potencyToReverse_[i]));
    use.reversing = true;
    const float rateBefore = row->rateOf != nullptr ? row->rateOf(*entity) : 0;
    if (!Perform(row->reversal, use, *this, abilityName)) return;
    // A switch the other way that took what this one gave has now had it given back: its own end must give back
    // nothing, or the entity would be left as neither switch found it.
    const ObjectHandle object = entity->gameObject();
    if (row->switchesBack != nullptr && object) {
      Tarq_StateManager::ForgetASwitchBackSince(*object, takenAt_[i],
                                                [&](const Effect& other) { return row->switchesBack(*this, other); });
    }
    // A boost that ends while a drain holds the value at 0 cannot take back all it gave: the drains then owe that much
    // less, or their ends would leave the value above where it was.
    if (row->rateOf != nullptr && use.potency < 0) {
      const float shortfall = -use.potency - (rateBefore - row->rateOf(*entity));
      if (shortfall > 0 && object) Tarq_StateManager::OweLessToTheEntityOf(*object, row->name, shortfall);
    }
  }
}

float Effect::OweLessOn(const SceneObject& object, const EntityPtr& target, const EntityPtr& originator, float amount) {
  const std::array<EntityPtr, 2> entities = EntitiesActedOn(activateOn, target, originator);
  for (std::size_t i = 0; i < entities.size(); ++i) {
    if (!entities[i] || entities[i]->gameObject().Get() != &object) continue;
    // What the passes took beyond what the end gives back stays taken anyway, so it bears the lessening first.
    const float owed = std::clamp(-potencyToReverse_[i], 0.0F, rateTaken_[i]);
    const float fromKept = std::min(amount, rateTaken_[i] - owed);
    const float fromOwed = std::min(amount - fromKept, owed);
    potencyToReverse_[i] += fromOwed;
    rateTaken_[i] -= fromKept + fromOwed;
    return fromKept + fromOwed;
  }
  return 0;
}

float Effect::KeptOn(const SceneObject& object, const EntityPtr& target, const EntityPtr& originator) const {
  const std::array<EntityPtr, 2> entities = EntitiesActedOn(activateOn, target, originator);
  for (std::size_t i = 0; i < entities.size(); ++i) {
    if (entities[i] && entities[i]->gameObject().Get() == &object) {
      return rateTaken_[i] - std::clamp(-potencyToReverse_[i], 0.0F, rateTaken_[i]);
    }
  }
  return 0;
}

float Effect::PotencyToReverseOn(const SceneObject& object, const EntityPtr& target,
                                 const EntityPtr& originator) const {
  if (!enableRemoveEffect) return 0;
  const std::array<EntityPtr, 2> entities = EntitiesActedOn(activateOn, target, originator);
  for (std::size_t i = 0; i < entities.size(); ++i) {
    if (entities[i] && entities[i]->gameObject().Get() == &object) return potencyToReverse_[i];
  }
  return 0;
}

bool Effect::ActsOn(const SceneObject& object, const EntityPtr& target, const EntityPtr& originator) const {
  const std::array<EntityPtr, 2> entities = EntitiesActedOn(activateOn, target, originator);
  return std::ranges::any_of(entities,
                             [&](const EntityPtr& entity) { return entity && entity->gameObject().Get() == &object; });
}

bool Effect::ReversesOn(const SceneObject& object, const EntityPtr& target, const EntityPtr& originator) const {
  const ActionRow* row = RowOf(*this);
  if (!enableRemoveEffect || row == nullptr || row->reversal == nullptr) return false;
  const std::array<EntityPtr, 2> entities = EntitiesActedOn(activateOn, target, originator);
  for (std::size_t i = 0; i < entities.size(); ++i) {
    const bool givesBack = row->findsWhatItTakes == nullptr || tookSomething_[i];
    if (entities[i] && entities[i]->gameObject().Get() == &object) return givesBack;
  }
  return false;
}

std::uint64_t Effect::TakenOn(const SceneObject& object, const EntityPtr& target, const EntityPtr& originator) const {
  const std::array<EntityPtr, 2> entities = EntitiesActedOn(activateOn, target, originator);
  for (std::size_t i = 0; i < entities.size(); ++i) {
    if (entities[i] && entities[i]->gameObject().Get() == &object) return tookSomething_[i] ? takenAt_[i] : 0;
  }
  return 0;
}

void Effect::ForgetWhatWasTakenOn(const SceneObject& object, const EntityPtr& target, const EntityPtr& originator) {
  const std::array<EntityPtr, 2> entities = EntitiesActedOn(activateOn, target, originator);
  for (std::size_t i = 0; i < entities.size(); ++i) {
    if (entities[i] && entities[i]->gameObject().Get() == &object) tookSomething_[i] = false;
  }
}

ShotAtHit ShotAtHit::Of(ObjectHandle object) {
  if (!object) return {};
  const auto shot = object->GetComponent<Tarq_Projectile>();
  return {object, object->position(), shot ? shot->timeActivated : 0};
}

bool ShotAtHit::FiredAgain() const { return object && Of(object).firedAt != firedAt; }

float Effect::ReverseValue(float value) { return -value; }

bool Effect::ReverseBoolean(bool value) { return !value; }

}  // namespace tarq

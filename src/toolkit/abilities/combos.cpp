#include <algorithm>

#include "engine/core/time.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/abilities/object_queries.h"
#include "toolkit/entity/entity.h"

namespace tarq {

namespace {

// Extra seconds for a computer-controlled fighter, whose rules are only looked at now and then.
constexpr float kSlack = 4;
constexpr float kSlackAfterLastStep = 1;

/// What one ability needs to know of the combo steps that share its trigger.
struct Chain {
  int length = 0;
  bool startsHere = true;                   // also for an ability that is not in its own chain
  const Tarq_Ability* lastFired = nullptr;  // the step that was locked most recently
  const Tarq_Ability* finalStep = nullptr;
};

bool IsInChainOf(const Tarq_Ability& ability, const Tarq_Ability& other) {
  if (!other.abilityCombo || !other.abilityEnabled || other.scrollAbility) return false;
  if (other.LandOrAir != AbilityLandOrAir::LandOrAir && other.LandOrAir != ability.LandOrAir) return false;
  return ability.keyInputType == InputType::Button ? other.keyButton == ability.keyButton : other.key == ability.key;
}

Chain ChainOf(const Tarq_Ability& ability, const EntityPtr& originator) {
  Chain chain;
  for (const AbilityPtr& step : originator->CurrentAbilities()) {
    if (!IsInChainOf(ability, *step)) continue;
    if (step.get() == &ability) chain.startsHere = chain.length == 0;
    if (step->comboLocked && (chain.lastFired == nullptr || step->comboLockedTime > chain.lastFired->comboLockedTime)) {
      chain.lastFired = step.get();
    }
    chain.finalStep = step.get();
    ++chain.length;
  }
  return chain;
}

/// Makes the ability's trigger that of the combo under way. True when that was another one.
bool TakeOverComboInput(const Tarq_Ability& ability, const EntityPtr& originator) {
  if (ability.keyInputType == InputType::Button) {
    if (originator->currentComboButton() == ability.keyButton) return false;
    originator->SetCurrentComboButton(ability.keyButton);
  } else {
    if (originator->currentComboKey() == ability.key) return false;
    originator->SetCurrentComboKey(ability.key);
  }
  return true;
}

}  // namespace

bool Tarq_Ability::IsComboBlocked(const EntityPtr& originator, bool ignoreComboLockResets, bool aiActivated) {
  if (!abilityCombo || triggerType == TriggerType::InputCombo || scrollAbility) {
    if (!ignoreComboLockResets && !aiActivated) ResetAllComboLocks(originator, false);
    return false;
  }
  if (TakeOverComboInput(*this, originator) && !ignoreComboLockResets) ResetAllComboLocks(originator, false);

  const Chain chain = ChainOf(*this, originator);
  if (chain.lastFired == nullptr) return !chain.startsHere;

  const Tarq_Ability& last = *chain.lastFired;
  float slack = 0;
  if (aiActivated) slack = chain.startsHere && chain.lastFired == chain.finalStep ? kSlackAfterLastStep : kSlack;
  const float waited = Time::now() - last.comboLockedTime - slack;
  const float allowed = last.comboNextActivateTime + last.hitStopCurrentTotalExtendDuration;
  // Written so that a wait that is not a number counts as over, or the chain could never start again.
  if (chain.startsHere && !(waited <= allowed)) {
    if (!ignoreComboLockResets) ResetAllComboLocks(originator, true);
    return false;
  }

  // Never shorter than the chain's life, or a fast fighter would have moments in which no step answers the trigger.
  const float window = std::max(allowed, ModifyTimeByInitiatingAdjustments(originator, allowed));
  const bool isNext = !comboLocked && waited <= window && (!last.comboHitRequired || last.comboLockHit);
  return !isNext && chain.length > 1;
}

void Tarq_Ability::SetComboLock(ObjectHandle objHit) {
  if (abilityCombo && !comboLocked) {
    comboLockedTime = Time::now();
    comboLocked = true;
  }
  if (comboLocked && HasStateComponent(objHit)) comboLockHit = true;
}

void Tarq_Ability::ResetAllComboLocks(const EntityPtr& originator, bool bypassResetRestriction) {
  if (neverResetOtherCombos && !bypassResetRestriction) return;
  for (const AbilityPtr& ability : originator->CurrentAbilities()) {
    if (!ability->abilityCombo) continue;
    ability->comboLocked = false;
    ability->comboLockHit = false;
    ability->comboLockedTime = 0;
  }
}

}  // namespace tarq

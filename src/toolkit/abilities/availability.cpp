#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/time.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/abilities/stage_support.h"
#include "toolkit/entity/entity_log.h"
#include "toolkit/entity/utilities.h"

namespace tarq {

Routine Tarq_Ability::Enable(float delay, EntityPtr originator) {
  if (delay > 0) co_await WaitSeconds(delay);
  const bool wasEnabled = abilityEnabled;
  const float enabledAt = Time::now();
  abilityEnabled = true;
  abilityEnableTime = enabledAt;
  abilityTimedEnableRunning = enableDuration != 0;

  if (originator && scrollAbility) {
    // The current one, enabled already, is out: its graphic stays in the hand.
    if (!wasEnabled || !IsCurrentScrollAbilityFor(originator)) {
      SetScrollAbilityAesthetic(ActivateGraphic(originator, AbilityGraphicType::ScrollAbilityDeactivation, true, 0));
    }
    // The set-up that came with the request ran before the delay was over, and found nothing to take out, or left the
    // one current then put away for being disabled.
    if (delay > 0 && !wasEnabled && WouldBeTakenOut(originator)) originator->SetupScrollAbilities();
    co_await WaitNextFrame();
  }

  if (enableDuration == 0) co_return;
  co_await WaitSeconds(enableDuration);
  const bool enabledAgain = abilityEnableTime > enabledAt;
  if (!enabledAgain) Disable(originator);
}

bool Tarq_Ability::WouldBeTakenOut(const EntityPtr& originator) const {
  const AbilityPtr current = originator->currentScrollAbility();
  return scrollAbility && (!current || current.get() == this || !current->IsAnEnabledScrollAbility());
}

void Tarq_Ability::Disable(const EntityPtr& originator) {
  const bool current = IsCurrentScrollAbilityFor(originator);
  if (current && originator->ScrollAbilityCount() > 1) {
    originator->EquipNextScrollAbility(false);
  } else if (scrollAbility) {
    // The last one stays current, and no set-up puts it away: one that finds none enabled does nothing. The graphic
    // that putting it away shows goes with the rest. In the idle stance it is away already.
    const bool lastOut = current && abilityEnabled && !originator->inIdleMode();
    if (lastOut) Tarq_Utilities::RunOnHost(DeinitializeScrollAbility(originator, false));
    HandBack(*this, scrollAbilityAesthetic());
  }
  abilityEnabled = false;
  abilityTimedEnableRunning = false;
}

bool Tarq_Ability::isPrimed() const { return abilityEnabled && !abilityOnCooldown && !isToggled(); }

Routine Tarq_Ability::StartCooldown(EntityPtr originator) {
  abilityCooldownStartTime = Time::now();
  const float recast = GetAbilityRecast(originator);
  Routine count = EndCooldownAfter(originator, abilityCooldownStartTime, recast);
  // An activation under way as a copy took its place, or one of its objects, fires for the copy in use now.
  if (const AbilityPtr next = successor.lock()) next->TakeOverCooldown(*this, originator);
  return count;
}

// A fresh copy would be ready at once. The count of the one replaced is handed over with the rest of the cooldown:
// game time is never negative, so that count then ends nothing and says nothing.
void Tarq_Ability::TakeOverCooldown(Tarq_Ability& replaced, const EntityPtr& originator) {
  if (!replaced.abilityOnCooldown || !originator) return;
  abilityOnCooldown = true;
  abilityCooldownStartTime = replaced.abilityCooldownStartTime;
  const float left = replaced.GetRemainingCooldown(originator, false);
  replaced.abilityCooldownStartTime = -1;
  Tarq_Utilities::RunOnHost(EndCooldownAfter(originator, abilityCooldownStartTime, left));
  if (const AbilityPtr next = successor.lock()) next->TakeOverCooldown(*this, originator);
}

// Each object's end starts a count of its own, so only the last one started may end the cooldown: an earlier one
// would make the ability ready while a later count runs, or cut short the cooldown of its next activation.
Routine Tarq_Ability::EndCooldownAfter(EntityPtr originator, float startedAt, float wait) {
  co_await WaitSeconds(wait);
  if (abilityCooldownStartTime != startedAt) co_return;
  abilityOnCooldown = false;
  LogToBoth(originator, LoggingType::ReadyToCastAgain, "{} is ready to cast again", name);
}

float Tarq_Ability::GetAbilityRecast(const EntityPtr& originator) {
  abilityCurrentCooldownAdjustment = originator->GetAbilityGlobalCooldownAdjustment();
  const float product = abilityCurrentCooldownAdjustment * abilityRecast;
  if (std::isfinite(product)) return product / 100;
  // Past the largest float the product is infinite, and so would be the share of it still to run: scaling the
  // percentage first keeps what still fits, and the rest is held to the largest float.
  return std::min(abilityRecast * (abilityCurrentCooldownAdjustment / 100), std::numeric_limits<float>::max());
}

float Tarq_Ability::GetRemainingCooldown(const EntityPtr& originator, bool returnPercentage) {
  if (!abilityOnCooldown) return 0;
  const float recast = GetAbilityRecast(originator);
  if (recast <= 0) return 0;
  const float remaining = std::max(recast - (Time::now() - abilityCooldownStartTime), 0.0F);
  if (!returnPercentage) return remaining;
  // A recast that is no number leaves the whole of it to run.
  return std::isfinite(recast) ? remaining / recast * 100 : 100;
}

}  // namespace tarq

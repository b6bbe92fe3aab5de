/*
 * Decides whether a rule lets a computer-controlled entity act, and on whom. ChooseTarget walks
 * the candidates in the order given, tests them through one Conditions object, turns the first
 * match into a final target with FinaliseTarget and accepts it if CanActOn agrees. The cooldown is
 * kept apart from this: ChooseTarget never looks at it, so the caller asks WaitsForCooldown
 * beforehand and calls ActivateRuleCoolDown once the rule has acted. Dice are rolled afresh
 * wherever they are needed, so the same question can get a different answer the next time.
 */
#include "toolkit/controller/ai_rule.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "toolkit/controller/list_search.h"
#include "toolkit/controller/perception.h"
#include "toolkit/entity/utilities.h"
#include "toolkit/projectiles/markers.h"

namespace tarq {

namespace {

bool IsBetween(float value, float least, float most) { return value >= least && value <= most; }

// Both bounds are inclusive: 30 of 120 is 25 percent and passes a band of 0 to 25. A maximum of
// zero fails the test instead of dividing by it.
bool IsPercentageBetween(float value, float maximum, float least, float most) {
  return maximum != 0 && IsBetween(value / maximum * 100, least, most);
}

int CountActivating(Vector3 position, float range, const TextList& tags) {
  const EntityList nearby = Tarq_Utilities::GetAllTarqEntitiesInRange(position, range, false);
  return static_cast<int>(std::ranges::count_if(nearby, [&](const EntityPtr& entity) {
    return entity->HasTarqController() && entity->activatingAbility() &&
           Tarq_Utilities::ObjectHasTag(entity->gameObject(), tags);
  }));
}

/// Otherwise the final target is the same whoever matched.
bool AimsAtItsMatch(const AIRule& rule) { return !rule.updateTarget || rule.AIAbilityTarget == AIRuleTarget::Original; }

/// An ability needs a target that can be selected: living, and not carried off by an ability object. The other actions
/// only need to know that somebody is there: an object deactivated since the entities were gathered, or still held as
/// the target of a nearest one, is not.
bool CanActOn(const AIRule& rule, const ObjectHandle& target) {
  return target && target->activeInHierarchy() &&
         (rule.selectedAIAction != AIRule::AIAction::ActivateAbility ||
          (!IsDead(target) && !IsNamedAsCarried(*target)));
}

/// A rule's conditions for one originator, with the tags converted once for all the targets of a search.
class Conditions {
 public:
  // The tags are converted through the member originator_, since the argument has been moved from
  // by then.
  Conditions(const AIRule& rule, EntityPtr originator)
      : rule_(rule),
        originator_(std::move(originator)),
        targetTags_(Tarq_Utilities::ConvertTags(originator_, rule.AITags)) {
    // Only HasRoomAround reads areaTags_, and it returns before doing so when the limit is off.
    if (!rule.AIAreaActivationLimit) return;
    areaTags_ = Tarq_Utilities::ConvertTags(originator_, rule.AIAreaActivationLimitTags);
  }

  // Reach is tested before the dice, so a candidate out of range costs no roll, while each one in
  // reach gets a roll of its own. The roll comes before tags, health and the rest, so it is also
  // spent on candidates that go on to fail those.
  bool AreMetBy(const EntityPtr& target) const {
    const ObjectHandle object = target ? target->gameObject() : nullptr;
    if (!object || !IsWithinReach(*object) || !rule_.DiceRollValid()) return false;
    if (rule_.castWithoutConditions) return true;
    return target->HasTarqStateManager() && IsWanted(object) && IsFaced(target) && HasHealth(*target) &&
           HasMana(*target) && HasEffects(*target) && HasRoomAround(*object);
  }

 private:
  bool IsWithinReach(const SceneObject& target) const {
    const ObjectHandle self = originator_->gameObject();
    // With ignoreCaster off, the originator is at distance 0 from itself and so still fails when
    // AIRangeMin is above 0.
    if (rule_.ignoreCaster && self == &target) return false;
    return target.activeInHierarchy() &&
           IsBetween(Distance(self->position(), target.position()), rule_.AIRangeMin, rule_.AIRangeMax);
  }

  bool IsWanted(const ObjectHandle& target) const {
    // When both tags and AITargets are set, an object must satisfy both. FinaliseTarget differs:
    // there a tag or a place in the list is enough.
    if (!targetTags_.empty() && !Tarq_Utilities::ObjectHasTag(target, targetTags_)) return false;
    return rule_.AITargets.empty() || ListHas(rule_.AITargets, target);
  }

  bool IsFaced(const EntityPtr& target) const {
    return !rule_.AIFacingTarget || rule_.FacingTargetCheck(target, originator_);
  }

  bool HasHealth(const Tarq_IEntity& target) const {
    return !rule_.AIHP || IsPercentageBetween(target.healthValue(), target.maxHealthValue(), rule_.AIHealthGreaterThan,
                                              rule_.AIHealthLessThan);
  }

  bool HasMana(const Tarq_IEntity& target) const {
    if (!rule_.AIMP) return true;
    if (target.HasTarqController()) {
      return IsPercentageBetween(target.manaValue(), target.maxManaValue(), rule_.AIManaGreaterThan,
                                 rule_.AIManaLessThan);
    }
    // The condition fails with or without diagnostics; the flag only decides whether the message
    // is built.
    if (originator_->WantsDiagnostics()) {
      originator_->AddToDiagnosticLog("Could not test condition for AIRule: " + rule_.RuleName + " from " +
                                      originator_->gameObject()->name() + " Due to " + target.gameObject()->name() +
                                      "not having mana setup correctly. Rule condition failed.");
    }
    return false;
  }

  // An empty list asks for nothing, so the effects are queried only for lists that have entries.
  bool HasEffects(const Tarq_IEntity& target) const {
    if (!rule_.stateEffectConditions.empty() && !target.IsEffectActive(rule_.stateEffectConditions)) return false;
    return rule_.stateEffectAbsentConditions.empty() || !target.IsEffectActive(rule_.stateEffectAbsentConditions);
  }

  bool HasRoomAround(const SceneObject& target) const {
    if (!rule_.AIAreaActivationLimit) return true;
    const int attackers = CountActivating(target.position(), rule_.AIAreaActivationLimitRange, areaTags_);
    return attackers <= rule_.AIAreaActivationLimitMax;
  }

  // Held by reference, so a Conditions object must not outlive its rule.
  const AIRule& rule_;
  // Must stay declared before targetTags_: members are initialised in declaration order, and
  // converting the tags reads this one.
  EntityPtr originator_;
  TextList targetTags_;
  TextList areaTags_;
};

}  // namespace

ObjectHandle AIRule::ChooseTarget(const EntityPtr& originator, const EntityList& potentialTargets) const {
  const Conditions conditions(*this, originator);
  for (const EntityPtr& entity : potentialTargets) {
    if (!conditions.AreMetBy(entity)) continue;
    ObjectHandle target = FinaliseTarget(entity->gameObject(), originator, potentialTargets);
    if (CanActOn(*this, target)) return target;
    // Another match would lead to the same final target, so going on is pointless. When the match
    // itself is the target, the search continues, and a dead match can give way to a living one
    // further on.
    if (!AimsAtItsMatch(*this)) break;
  }
  return nullptr;
}

// Converts the tags on each call, which ChooseTarget avoids by sharing one object across its
// candidates.
bool AIRule::CorrectTargetConditions(const EntityPtr& target, const EntityPtr& originator) const {
  return Conditions(*this, originator).AreMetBy(target);
}

// A failed roll here does not end the rule's turn: the caller goes on to ChooseTarget, which rolls
// again for the candidates.
bool AIRule::CanActivateWithoutTarget() const {
  return castWithoutConditions && activateWithoutTarget && DiceRollValid();
}

ObjectHandle AIRule::FinaliseTarget(ObjectHandle currentTarget, const EntityPtr& originator,
                                    const EntityList& potentialTargets) const {
  if (AimsAtItsMatch(*this)) return currentTarget;
  if (AIAbilityTarget == AIRuleTarget::Self) return originator->gameObject();

  // Read as the rule's own tags are, so that one side's rules serve a fighter that swaps the names of the sides.
  const TextList nearestTags = Tarq_Utilities::ConvertTags(originator, AINearestTags);
  // List order decides which entity comes first; distances are not compared here.
  for (const EntityPtr& entity : potentialTargets) {
    const ObjectHandle object = entity->gameObject();
    if (!object) continue;
    const bool tagged = entity->HasTarqStateManager() && Tarq_Utilities::ObjectHasTag(object, nearestTags);
    if (!tagged && !ListHas(AINearestTargets, object)) continue;
    // For the target of a nearest entity, one that has no usable target is passed over and the
    // next is tried.
    ObjectHandle target = AIAbilityTarget == AIRuleTarget::Nearest ? object : entity->target();
    if (CanActOn(*this, target)) return target;
  }
  return nullptr;
}

void AIRule::ActivateRuleCoolDown() {
  if (!AIEnableRuleCooldown) return;
  // The first draw starts at 0, which spreads out first actions: with a minimum of 30 and a
  // maximum of 90 it gives 0 to 90, and later draws give 30 to 90. This has to be read before the
  // activation time is overwritten below.
  const float least = AIRuleLastActivationTime == 0 ? 0 : AIRuleCooldownMinValue;
  AIRuleCurrentCooldown = Random::Range(least, AIRuleCooldownMaxValue);
  AIRuleLastActivationTime = Time::now();
}

bool AIRule::WaitsForCooldown() {
  if (!AIEnableRuleCooldown) return false;
  // A time in the future comes from the clock of the run that wrote a save.
  if (AIRuleLastActivationTime > Time::now()) AIRuleLastActivationTime = 0;
  if (AIRuleLastActivationTime == 0) ActivateRuleCoolDown();
  // The comparison includes equality, so a cooldown started at this same moment still holds the
  // rule back, even if 0 was drawn.
  return Time::now() - AIRuleLastActivationTime <= AIRuleCurrentCooldown;
}

bool AIRule::FacingTargetCheck(const EntityPtr& target, const EntityPtr& originator) const {
  const ObjectHandle self = originator->gameObject();
  const ObjectHandle other = target->gameObject();
  // An entity counts as facing itself, so a rule that may match its own originator is not stopped
  // here.
  return other && (other == self || Faces(*self, *other));
}

int AIRule::NumberOfSurroundingTagsActivating(Vector3 surroundingPosition, float range,
                                              const EntityPtr& originator) const {
  return CountActivating(surroundingPosition, range,
                         Tarq_Utilities::ConvertTags(originator, AIAreaActivationLimitTags));
}

bool AIRule::DiceRollValid() const { return Tarq_Utilities::DiceRoll(probabilityMinValue, probabilityMaxValue); }

}  // namespace tarq

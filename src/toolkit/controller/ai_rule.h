#pragma once

#include "toolkit/controller/controller_enums.h"
#include "toolkit/fwd.h"

namespace tarq {

/// Tells a computer-controlled entity what to do when a target meets its conditions.
struct AIRule {
  enum class AIAction { ActivateAbility, ActivateAbilityGroup, ActivateBlocking, EquipWeapon };

  SETTINGS_OF(AIRule);

  SETTING(std::string, RuleName);
  SETTING(float, AIRuleLastActivationTime, 0.0F);  // game time the rule's cooldown last started; 0 = never

  SETTING(AIAction, selectedAIAction, AIAction::ActivateAbility);
  SETTING(int, AIAbilityID, -1);
  SETTING(int, AIAbilityListChoice, 0);  // editor only
  SETTING(IdList, AIActivateAbilityGroupIDs);
  SETTING(int, AIActivateGroupListChoice, 0);  // editor only
  SETTING(int, AIWeaponID, -1);
  SETTING(int, AIWeaponListChoice, 0);        // editor only
  SETTING(float, AIBlockDurationMin, 10.0F);  // seconds
  SETTING(float, AIBlockDurationMax, 20.0F);

  SETTING(bool, AIEnableRuleCooldown, false);
  SETTING(float, AIRuleCooldownMinValue, 30.0F);  // seconds
  SETTING(float, AIRuleCooldownMaxValue, 90.0F);
  SETTING(float, AIRuleCurrentCooldown, 0.0F);  // the cooldown drawn last

  SETTING(float, probabilityMinValue, 0.0F);  // a roll of 0 to 100 must fall within these (inclusive)
  SETTING(float, probabilityMaxValue, 100.0F);
  SETTING(ObjectList, AITargets);  // when not empty, only these objects qualify
  SETTING(TextList, AITags);       // when not empty, only objects carrying one of these tags qualify
  SETTING(AIRuleTarget, AIAbilityTarget, AIRuleTarget::Original);
  SETTING(ObjectList, AINearestTargets);  // objects that Nearest and TargetOfNearest look for
  SETTING(TextList, AINearestTags);

  SETTING(bool, castWithoutConditions, false);    // a target passes once range, activity and the roll pass
  SETTING(bool, activateWithoutTarget, false);    // with castWithoutConditions, the rule may act with no target at all
  SETTING(bool, bypassTargetLimitations, false);  // the target's targeter limit is ignored when the target is set
  SETTING(float, AIRangeMin, 0.0F);               // distance band (inclusive) between the entity and a target
  SETTING(float, AIRangeMax, 30.0F);
  SETTING(bool, updateTarget, false);        // apply AIAbilityTarget; when off, the matched entity itself is the target
  SETTING(bool, ignoreCaster, true);         // the entity itself never qualifies
  SETTING(TextList, stateEffectConditions);  // abilities, one of which must have an effect active on the target
  SETTING(TextList, stateEffectAbsentConditions);  // abilities, none of which may have an effect active on the target

  SETTING(bool, AIHP, false);  // test the target's health percentage
  SETTING(float, AIHealthGreaterThan, 0.0F);
  SETTING(float, AIHealthLessThan, 100.0F);
  SETTING(bool, AIMP, false);  // test the target's mana percentage
  SETTING(float, AIManaGreaterThan, 0.0F);
  SETTING(float, AIManaLessThan, 100.0F);

  /// Limit how many tagged entities near the target may be attacking at once.
  SETTING(bool, AIAreaActivationLimit, false);
  SETTING(float, AIAreaActivationLimitRange, 20.0F);  // radius around the target
  SETTING(int, AIAreaActivationLimitMax, 2);          // largest count that still passes
  SETTING(TextList, AIAreaActivationLimitTags);
  SETTING(bool, AIFacingTarget, false);
  SETTING(bool, AIActive, true);

  /// The final target of the first entity that meets the conditions; absent when there is none.
  ObjectHandle ChooseTarget(const EntityPtr& originator, const EntityList& potentialTargets) const;
  bool CorrectTargetConditions(const EntityPtr& target, const EntityPtr& originator) const;
  bool CanActivateWithoutTarget() const;
  /// Whom to act on, given the object that matched; absent when there is nobody.
  ObjectHandle FinaliseTarget(ObjectHandle currentTarget, const EntityPtr& originator,
                              const EntityList& potentialTargets) const;
  void ActivateRuleCoolDown();
  /// Starts the cooldown of a rule that has never had one, so that entities which appear together act apart.
  bool WaitsForCooldown();
  bool FacingTargetCheck(const EntityPtr& target, const EntityPtr& originator) const;
  /// How many entities with one of AIAreaActivationLimitTags are activating an ability near the position.
  int NumberOfSurroundingTagsActivating(Vector3 surroundingPosition, float range, const EntityPtr& originator) const;
  bool DiceRollValid() const;
};

}  // namespace tarq

// The check of the rules that stands in for a player's input.

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/controller/ability_group.h"
#include "toolkit/controller/controller.h"
#include "toolkit/controller/list_search.h"
#include "toolkit/entity/entity_log.h"
#include "toolkit/entity/utilities.h"

namespace tarq {

namespace {

constexpr float kGatheringJitter = 0.8F;  // seconds; keeps entities from all gathering in one frame
constexpr float kBlockCooldown = 5;       // seconds

/// A bound that is not a number leaves the other to decide, and an infinite one makes a pause that never ends.
void DrawIntermission(Tarq_Controller& controller) {
  const float least = controller.minimumAICheckIntermission;
  const float most = controller.maximumAICheckIntermission;
  const float pause = Random::Range(least, most);
  controller.AICheckIntermission = std::isnan(pause) ? std::fmax(least, most) : pause;
}

std::vector<std::size_t> RuleOrder(const Tarq_Controller& controller) {
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < controller.AIRules.size(); ++i) {
    if (controller.AIRules[i].AIActive) order.push_back(i);
  }
  if (controller.randomizeAIRules && order.size() > 1) Random::Shuffle(order);
  return order;
}

/// An interval that is not a number makes every check gather, rather than none after the first.
bool GatheringIsDue(const Tarq_Controller& controller) {
  return controller.potentialTargets.empty() ||
         !(Time::now() - controller.timeOfLastAIPotentialTargetRetrieval <
           controller.aiPotentialTargetRetrievalIntermission + Random::Range(0.0F, kGatheringJitter));
}

void GatherPotentialTargets(Tarq_Controller& controller) {
  EntityList& targets = controller.potentialTargets;
  targets = Tarq_Utilities::GetAllTarqEntitiesInRange(controller.meTransform->position(), controller.maxAIRange, false);
  controller.timeOfLastAIPotentialTargetRetrieval = Time::now();
  if (controller.aiRandomizePotentialTargets && targets.size() > 1) Random::Shuffle(targets);

  if (!controller.navAIEnabled || !controller.currentNavAIDestination) return;
  const auto destination = std::ranges::find_if(
      targets, [&](const EntityPtr& entity) { return entity->transform() == controller.currentNavAIDestination; });
  if (destination != targets.end()) std::rotate(targets.begin(), destination, destination + 1);
}

/// One rule's turn in a check. It holds the rule by its place, because acting may add rules to the list.
class RuleTurn {
 public:
  RuleTurn(Tarq_Controller& controller, std::size_t index) : controller_(controller), index_(index) {}

  /// True when the rule acted.
  bool Take() {
    if (rule().WaitsForCooldown()) return false;
    ObjectHandle target;
    if (!rule().CanActivateWithoutTarget()) {
      target = rule().ChooseTarget(controller_.meEntity, controller_.potentialTargets);
      if (!target) return false;
    }
    switch (rule().selectedAIAction) {
      case AIRule::AIAction::ActivateAbility: return UseAbility(target);
      case AIRule::AIAction::ActivateAbilityGroup: return EnableGroups();
      case AIRule::AIAction::ActivateBlocking: return Block();
      case AIRule::AIAction::EquipWeapon: return Equip();
    }
    return false;
  }

 private:
  AIRule& rule() { return controller_.AIRules.at(index_); }

  AbilityPtr DueComboStep() {
    AbilityPtr ability = controller_.FindAbility(rule().AIAbilityID);
    if (!ability || !ability->IsComboBlocked(controller_.meEntity, false, true)) return ability;
    return controller_.FindAbility(controller_.meEntity->GetAbilityNextAvaliableComboID(ability->abilityID, true));
  }

  bool UseAbility(const ObjectHandle& target) {
    const int loads = controller_.restorations;
    if (target && !controller_.SetTarget(target, false, true, rule().bypassTargetLimitations)) return false;
    // A listener of the target may have loaded a game, which put back a controller that owes this check nothing.
    if (controller_.restorations != loads) return false;
    const AbilityPtr ability = DueComboStep();
    if (!ability) return false;
    const bool used =
        ability->isToggled() ? SwitchOff(*ability) : controller_.ActivateAbility(ability, true, false, true, true);
    if (!used) {
      LogDiagnostic(controller_.meEntity, "autoCast failed for {} AbilityID: {}  could not activate",
                    controller_.object().name(), ability->name);
      return false;
    }
    if (controller_.meEntity->IsAbilityLastInComboChain(ability->abilityID)) rule().ActivateRuleCoolDown();
    return true;
  }

  /// A toggle that is on is used by switching it off, as a player's second press would. The computer presses through
  /// the ability's one automatic use, since the player's keys never reach its toggles.
  bool SwitchOff(Tarq_Ability& toggle) {
    toggle.autoCast = true;
    if (toggle.ToggleOff(controller_.meEntity, false)) return true;
    toggle.autoCast = false;  // left set, it would fire the ability once the toggle ended some other way
    return false;
  }

  bool EnableGroups() {
    const IdList ids = rule().AIActivateAbilityGroupIDs;
    const auto waitsToBeEnabled = [&](const AbilityGroupPtr& group) {
      return !group->groupEnabled && ListHas(ids, group->groupID);
    };
    if (std::ranges::none_of(controller_.AbilityGroups, waitsToBeEnabled)) return false;
    for (const int id : ids) controller_.EnableAbilityGroup(id);
    rule().ActivateRuleCoolDown();
    return true;
  }

  bool Block() {
    if (!controller_.enableWeaponBlock || controller_.weaponBlockingDisabled) return false;
    if (controller_.isCurrentlyWeaponBlocking()) return false;
    const float duration = Random::Range(rule().AIBlockDurationMin, rule().AIBlockDurationMax);
    controller_.StartRoutine(controller_.ActivateAutoWeaponBlock(duration, kBlockCooldown));
    rule().ActivateRuleCoolDown();
    return true;
  }

  bool Equip() {
    controller_.StartRoutine(controller_.EquipWeapon(rule().AIWeaponID, false));
    rule().ActivateRuleCoolDown();
    return true;
  }

  Tarq_Controller& controller_;
  std::size_t index_;
};

}  // namespace

void Tarq_Controller::ToggleAI(bool enabled) { enableAI = enabled; }

void Tarq_Controller::AutoCastHandler() {
  if (AICheckIntermission == 0) DrawIntermission(*this);
  if (Time::now() - timeOfLastAIAction < AICheckIntermission) return;
  if (!enableAI || IsActivatingAbility() || !canActivateAbilities) return;

  const std::vector<std::size_t> order = RuleOrder(*this);
  if (GatheringIsDue(*this)) GatherPotentialTargets(*this);
  const int loads = restorations;
  for (const std::size_t index : order) {
    const bool acted = RuleTurn(*this, index).Take();
    // A listener of the target or the ability may have taken the fighter out of play, or loaded a game.
    if (!live() || restorations != loads) return;
    if (!acted) continue;
    timeOfLastAIAction = Time::now();
    DrawIntermission(*this);
    return;
  }
}

}  // namespace tarq

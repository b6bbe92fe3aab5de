// Abilities that answer to the same input: combo chains, and those that take turns at random.

#include <algorithm>

#include "engine/core/random.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/controller/controller.h"
#include "toolkit/controller/list_search.h"

namespace tarq {
namespace {

bool SharesTrigger(const Tarq_Ability& ability, const Tarq_Ability& other) {
  if (ability.keyInputType == InputType::Button) return ability.keyButton == other.keyButton;
  return other.keyInputType == InputType::Key && ability.key == other.key;
}

bool InChainOf(const Tarq_Ability& step, const Tarq_Ability& ability) {
  // The test is one-sided: a step marked LandOrAir fits any ability, while another step needs the
  // ability to have its own value. An ability marked LandOrAir is therefore followed only by steps
  // marked the same.
  const bool sameElevation = step.LandOrAir == AbilityLandOrAir::LandOrAir || step.LandOrAir == ability.LandOrAir;
  return step.abilityEnabled && step.abilityCombo && sameElevation && SharesTrigger(step, ability);
}

// Takes the first unblocked step in list order and does not wrap round. With steps 1, 2 and 3 on
// one key, asking for 1 gives 2, or 3 while 2 is blocked, and asking for 3 gives -1.
int NextComboID(Tarq_Controller& controller, const AbilityPtr& ability, bool aiActivated) {
  if (!ability) return -1;
  const AbilityList& abilities = controller.CurrentAbilities();
  // A chain step is searched from the slot after it, any other ability from the head of the list.
  // The increment needs the ability to be in the list, which holds because the callers get it from
  // FindAbility.
  const auto first = InChainOf(*ability, *ability) ? std::ranges::find(abilities, ability) + 1 : abilities.begin();
  const auto next = std::find_if(first, abilities.end(), [&](const AbilityPtr& step) {
    return step->keyInputType == ability->keyInputType && InChainOf(*step, *ability) &&
           !step->IsComboBlocked(controller.meEntity, true, aiActivated);
  });
  return next != abilities.end() ? (*next)->abilityID : -1;
}

// Blocked steps still count here, so an ability may not be last even though NextComboID gives -1.
// An unknown ability, or one that is no chain step itself, is reported as last.
bool EndsItsChain(const AbilityList& abilities, const AbilityPtr& ability) {
  if (!ability || !InChainOf(*ability, *ability)) return true;
  return std::none_of(std::ranges::find(abilities, ability) + 1, abilities.end(),
                      [&](const AbilityPtr& step) { return InChainOf(*step, *ability); });
}

bool IsSwappable(const Tarq_Ability& ability) {
  return ability.abilityEnabled && ability.randomlySwapAbilityPosition && !ability.IsAScrollAbility();
}

}  // namespace

int Tarq_Controller::GetAbilityNextAvaliableComboID(int abilityID, bool aiActivated) {
  return NextComboID(*this, FindAbility(abilityID), aiActivated);
}

int Tarq_Controller::GetAbilityNextAvaliableComboID(const std::string& abilityName, bool aiActivated) {
  return NextComboID(*this, FindAbility(abilityName), aiActivated);
}

bool Tarq_Controller::IsAbilityLastInComboChain(int abilityID) {
  return EndsItsChain(CurrentAbilities(), FindAbility(abilityID));
}

bool Tarq_Controller::IsAbilityLastInComboChain(const std::string& abilityName) {
  return EndsItsChain(CurrentAbilities(), FindAbility(abilityName));
}

void Tarq_Controller::RandomlySwapAbilityPositions() {
  // Swaps keep the list's size, so positions stay valid, but an ability moved to a later slot is
  // visited again there and may move once more.
  for (std::size_t position = 0; position < CurrentAbilities().size(); ++position) {
    AbilityPtr& ability = _currentAbilities[position];
    if (!IsSwappable(*ability)) continue;

    const AbilityList partners = FindAll(_currentAbilities, [&](const AbilityPtr& other) {
      return other != ability && IsSwappable(*other) && SharesTrigger(*other, *ability);
    });
    if (partners.size() < 2) continue;
    const AbilityPtr& partner = partners[Random::Range(0, static_cast<int>(partners.size()))];
    // The partner is looked up again because its index in partners is not its slot in the working
    // list.
    std::swap(ability, *std::ranges::find(_currentAbilities, partner));
  }
}

}  // namespace tarq

#include <algorithm>

#include "toolkit/abilities/ability.h"
#include "toolkit/controller/controller.h"
#include "toolkit/entity/global_element.h"
#include "toolkit/weapons/weapon.h"

namespace tarq {
namespace {

void ImportWeapon(Tarq_Controller& controller, const Handle<Tarq_GlobalElement>& element, bool equip) {
  const auto namesElement = [&](const WeaponPtr& weapon) { return weapon->globalWeapon == element; };
  if (std::ranges::any_of(controller.Weapons, namesElement)) {
    controller.EnableWeapon(element->ElementWeapon->weaponID, equip, false);
    return;
  }
  const auto placeholder = std::make_shared<Weapon>();
  placeholder->globalWeapon = element;
  placeholder->weaponID = -1;
  controller.Weapons.push_back(placeholder);
}

AbilityPtr AbilityPlaceholder(const Handle<Tarq_GlobalElement>& element, bool convert, GameType gameType) {
  auto placeholder = std::make_shared<Tarq_Ability>();
  placeholder->globalAbilities = element;
  placeholder->abilityID = -1;
  placeholder->globalAbilitiesEnableGameTypeModification = convert;
  placeholder->globalAbilitiesGameTypeModification = gameType;
  return placeholder;
}

void ImportRules(std::vector<AIRule>& rules, const std::vector<AIRule>& imported) {
  for (const AIRule& rule : imported) {
    const bool known = std::ranges::any_of(rules, [&](const AIRule& own) {
      return own.selectedAIAction == rule.selectedAIAction && own.AIAbilityID == rule.AIAbilityID;
    });
    if (!known) engine::CopySettings(rules.emplace_back(), rule);
  }
}

struct DroppedWeapon {
  int weaponID;
  ObjectHandle dropObject;
  RoutineHandle stayTimer;  // the copy that takes the object back must be able to stop it when it drops it again
};

/// Takes the drop objects that lie in the world out of their weapons' pools, which are about to be cleared.
std::vector<DroppedWeapon> SetDropObjectsAside(const WeaponList& weapons) {
  std::vector<DroppedWeapon> dropped;
  for (const WeaponPtr& weapon : weapons) {
    const ObjectHandle dropObject = weapon->GiveUpDroppedObject();
    if (dropObject) dropped.push_back({weapon->weaponID, dropObject, weapon->dropObjectTimer});
  }
  return dropped;
}

void HandDropObjectsBack(Tarq_Controller& controller, const std::vector<DroppedWeapon>& dropped) {
  for (const auto& [weaponID, dropObject, stayTimer] : dropped) {
    if (const WeaponPtr weapon = controller.FindWeapon(weaponID)) weapon->TakeBackDroppedObject(dropObject, stayTimer);
  }
}

}  // namespace

Routine Tarq_Controller::AddGlobalElementAtRunTime(Handle<Tarq_GlobalElement> globalElement, bool equipWeapon,
                                                   bool enableGameTypeModification, GameType gameTypeModification) {
  if (!globalElement) co_return;
  const WeaponPtr elementWeapon = globalElement->ElementWeapon;

  if (elementWeapon) ImportWeapon(*this, globalElement, equipWeapon);
  if (!globalElement->ElementAbilities.empty()) {
    // An entry already naming the element alike makes the same copies: one more each time a pick-up grants it again
    // would only make every set-up and every save longer.
    const auto namesElement = [&](const AbilityPtr& ability) {
      return ability->globalAbilities == globalElement &&
             ability->globalAbilitiesEnableGameTypeModification == enableGameTypeModification &&
             ability->globalAbilitiesGameTypeModification == gameTypeModification;
    };
    if (std::ranges::none_of(Abilities, namesElement)) {
      Abilities.push_back(AbilityPlaceholder(globalElement, enableGameTypeModification, gameTypeModification));
    }
  }
  ImportRules(AIRules, globalElement->ElementAIRules);
  if (!live()) co_return;  // the next enable expands the placeholders

  const std::vector<DroppedWeapon> dropped = SetDropObjectsAside(CurrentWeapons());
  const int weaponToEquip = equipWeapon && elementWeapon ? elementWeapon->weaponID : -1;
  RoutineHandle initialisation = StartRoutine(InitialiseComponent(true, weaponToEquip));
  HandDropObjectsBack(*this, dropped);
  co_await initialisation;
}

}  // namespace tarq

/*
 * Adapts an ability's targeting settings to a game type and lists its details as text for display.
 * ConvertToGameType sorts by travel type and ability type, then passes the ability to the melee or
 * the ranged conversion. Both start from small presets that overwrite fields in place, so a line
 * that follows a preset call is often a deliberate exception to it and must stay after it.
 */
#include "engine/core/enum_names.h"
#include "engine/core/text.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/controller/list_search.h"

namespace tarq {

namespace {

constexpr float kChestHeight = 1.21F;  // metres
constexpr float kMeleeReach = 7;       // metres, for a strike that becomes a projectile

// A height of exactly zero counts as not set; any other height is kept.
void AimAtChest(Tarq_Ability& ability) {
  if (ability.selectedTargetOffset.y == 0) ability.selectedTargetOffset.y = kChestHeight;
}

void AimWithCrosshair(Tarq_Ability& ability) {
  ability.travelType = TravelType::Crosshair;
  ability.continuouslyTurnToDestination = false;
  ability.abilityBeforeTarget = false;
  // Takes back only the height that AimAtChest gives: 1.21 returns to 0, while a height of 0.5
  // stays.
  if (ability.selectedTargetOffset.y == kChestHeight) ability.selectedTargetOffset.y = 0;
}

void AimWithPointer(Tarq_Ability& ability, bool pickAfterActivating) {
  ability.travelType = TravelType::MouseTarget;
  ability.rotateToSelectedTarget = true;
  ability.mouseForwardLockY = true;
  ability.continuouslyTurnToDestination = false;
  ability.abilityBeforeTarget = pickAfterActivating;
  AimAtChest(ability);
}

// Uses a target when there is one and still fires without one; callers then tighten or undo single
// fields.
void PreferTarget(Tarq_Ability& ability, AbilityNoTargetRotateBehaviour withoutTarget) {
  ability.noTargetStillTravel = true;
  ability.auxiliarySoftTarget = true;
  ability.rotateToSelectedTarget = true;
  ability.noTargetRotateBehaviour = withoutTarget;
}

void DemandTarget(Tarq_Ability& ability) {
  PreferTarget(ability, AbilityNoTargetRotateBehaviour::CurrentDirection);
  // Reverses what PreferTarget has just set: without a target the ability must not travel.
  ability.noTargetStillTravel = false;
  ability.travelType = TravelType::SelectedTarget;
  ability.affectOnlyTarget = true;
  ability.continuouslyTurnToDestination = true;
  AimAtChest(ability);
}

/// The strike becomes a projectile that appears on an enemy within reach, and so cannot miss.
void LandOnTarget(Tarq_Ability& ability) {
  DemandTarget(ability);
  // From here on the ability is no longer melee, so a later conversion to another game type takes
  // the ranged path.
  ability.abilityType = AbilityType::Projectile;
  ability.targetTravel = false;
  ability.useRange = true;
  ability.selectedTargetRangeGreaterThan = 0;
  ability.selectedTargetRangeLessThan = kMeleeReach;
  ability.selectedTargetRestrictTargets = true;
  TextList& tags = ability.selectedTargetOnlyCastOnTag;
  // Converting twice adds the tag once.
  if (!ListHas(tags, "Enemy")) tags.emplace_back("Enemy");
}

void ConvertMelee(Tarq_Ability& ability, GameType gameType) {
  using enum AbilityNoTargetRotateBehaviour;
  switch (gameType) {
    case GameType::Action: {
      // Must be read before PreferTarget, which sets noTargetStillTravel to true. Only a strike
      // that uses a range and was not to travel without a target goes on needing one.
      const bool strikesAtNothing = ability.noTargetStillTravel || !ability.useRange;
      PreferTarget(ability, CurrentDirection);
      ability.noTargetStillTravel = strikesAtNothing;
      break;
    }
    case GameType::FPS:
      PreferTarget(ability, CameraCenter);
      ability.rotateToSelectedTarget = false;
      break;
    case GameType::TPS: PreferTarget(ability, CameraCenter); break;
    case GameType::RPGMMO: LandOnTarget(ability); break;
    case GameType::MOBA: PreferTarget(ability, MousePosition); break;
    case GameType::TopDownAction:
      // A strike that first moves its user to the target loses its trigger, both button and key.
      if (ability.moveSelfToTargetWhenPreparing) {
        ability.keyButton.clear();
        ability.key = KeyCode::None;
      }
      PreferTarget(ability, MousePosition);
      break;
  }
}

void ConvertRanged(Tarq_Ability& ability, GameType gameType) {
  switch (gameType) {
    case GameType::Action:
      PreferTarget(ability, AbilityNoTargetRotateBehaviour::CurrentDirection);
      ability.travelType = TravelType::SelectedTarget;
      ability.abilityBeforeTarget = false;
      AimAtChest(ability);
      break;
    case GameType::FPS:
      AimWithCrosshair(ability);
      ability.rotateToSelectedTarget = false;
      ability.requireCrossHairOverride = false;
      break;
    case GameType::TPS:
      AimWithCrosshair(ability);
      // AimWithCrosshair leaves noTargetStillTravel alone, so this follows the ability's own
      // setting.
      ability.crossHairRaycastReturnDistancePointOnly = ability.noTargetStillTravel;
      break;
    case GameType::RPGMMO:
      DemandTarget(ability);
      ability.abilityBeforeTarget = false;
      break;
    case GameType::MOBA: AimWithPointer(ability, true); break;
    case GameType::TopDownAction: AimWithPointer(ability, false); break;
  }
}

}  // namespace

void Tarq_Ability::ConvertToGameType(GameType gameType) {
  using enum TravelType;
  if (travelType == Forward || travelType == Self || travelType == CustomScript) return;
  // Tested before the ability type, so a melee ability aimed at the world gets this one change and
  // no melee conversion.
  if (travelType == ToWorld) {
    abilityBeforeTarget = true;
  } else if (abilityType == AbilityType::Melee) {
    // Melee abilities are converted even with NoTravel; others with NoTravel stay as they are.
    ConvertMelee(*this, gameType);
  } else if (travelType != NoTravel) {
    ConvertRanged(*this, gameType);
  }
}

// Costs are cut to whole numbers, not rounded: 12.9 mana reads 12.
TextMap Tarq_Ability::GetAbilityDetails(const EntityPtr& originator) {
  return {{{"Name", name},
           {"Description", description},
           {"Mana", std::to_string(engine::TruncateToInt(manaCost))},
           {"Recast", engine::ToText(GetAbilityRecast(originator))},
           {"StatCost", std::to_string(engine::TruncateToInt(statCost))},
           {"StatIntegrationType", std::string(engine::EnumName(statCostIntegrationType))},
           {"StatCostName", statCostName}}};
}

}  // namespace tarq

/*
 * Decides whether an ability has what it aims at, and stores the targets it will use. TargetExists
 * is the gate: it settles the travel type, refuses if something needed is absent, and for
 * abilities that need it goes on to SetAbilityTargets and the range and facing checks.
 * SetAbilityTargets copies the originator's selection, world point or tagged objects into the
 * ability, and the two checks then read those copies. The order therefore matters: travel type
 * first, then targets, then range and facing.
 */
#include <optional>

#include "toolkit/abilities/ability.h"
#include "toolkit/abilities/object_queries.h"
#include "toolkit/abilities/starting_points.h"
#include "toolkit/controller/perception.h"
#include "toolkit/entity/entity_log.h"
#include "toolkit/entity/utilities.h"

namespace tarq {

namespace {

constexpr LoggingType kRefusal = LoggingType::AbilityActivationError;

bool IsMelee(const Tarq_Ability& ability) { return ability.abilityType == AbilityType::Melee; }
bool Travels(const Tarq_Ability& ability, TravelType type) { return ability.activeTravelType() == type; }
bool StartsOn(const Tarq_Ability& ability, StartingPosition start) { return ability.startingPosition == start; }
bool StrikesAtNothing(const Tarq_Ability& ability) { return IsMelee(ability) && ability.noTargetStillTravel; }

bool AimsByPointer(TravelType travel) {
  using enum TravelType;
  return travel == Mouse2D || travel == MouseForward || travel == MouseTarget || travel == Crosshair;
}

/// Whether the object, or what is sent ahead of it, starts there.
bool AnythingStartsOn(const Tarq_Ability& ability, StartingPosition start) {
  return StartsOn(ability, start) ||
         (ability.useProjectileToStartPosition && ability.projToStartStartingPosition == start);
}

bool HasTarget(const Tarq_Ability& ability, const EntityPtr& originator) {
  return static_cast<bool>(AimedAt::Of(*originator, ability.auxiliarySoftTarget).target);
}

// The search is centred on the ability's starting position, which may lie away from the
// originator, and the originator is left out only if the setting says so.
ObjectList FindTagTargets(Tarq_Ability& ability, const EntityPtr& originator, bool randomise) {
  return Tarq_Ability::GetAllObjectsWithNearestTag(
      ability.GetStartingPosition(originator, AbilityStartPositionType::StartPosition, nullptr),
      ability.travelNearestTagRange, Tarq_Utilities::ConvertTags(originator, ability.travelNearestTagList),
      ability.travelNearestTagIgnoreOriginator ? originator->gameObject() : nullptr, randomise);
}

// Returns false in every case, so that a caller can log and refuse in one statement.
bool RefuseForWantOfTags(const Tarq_Ability& ability, const EntityPtr& originator) {
  LogToBoth(originator, kRefusal, "No tagged targets are in range to activate {}", ability.name);
  return false;
}

void ChooseTravel(Tarq_Ability& ability, const EntityPtr& originator) {
  using enum TravelType;
  // Clears the fallback of the previous activation, so that a target selected since then is used
  // again.
  ability.noTargetStillTravelActivated = NoTargetStillTravelPreviousType::None;
  const TravelType travel = ability.travelType;
  if (travel == SelectedTarget && ability.noTargetStillTravel && !ability.abilityBeforeTarget &&
      !HasTarget(ability, originator)) {
    ability.noTargetStillTravelActivated = NoTargetStillTravelPreviousType::SelectedTarget;
    LogDiagnostic(originator, "Casting {} with forward projection as no target has been selected", ability.name);
  }
  // The pointer and the camera are the player's. One that picks its point first is refused when the pick is asked for.
  if (AimsByPointer(travel) && !ability.abilityBeforeTarget && !originator->CanActivateAbilitiesFromTriggers()) {
    ability.noTargetStillTravelActivated = NoTargetStillTravelPreviousType::Pointer;
  }
  const bool needsAnObject = travel == ToWorld || travel == NoTravel || travel == CustomScript;
  // Unlike the fallbacks above, which only set a marker, this overwrites the travel setting
  // itself, so it also holds for later activations.
  if (needsAnObject && ability.abilityType == AbilityType::RayCast) ability.travelType = Forward;
}

// Meant for starts on an object or a tag, whose anchor does not depend on targets; hence the empty
// set of targets passed to FindAnchor. A tag start with no tag set counts as missing without a
// search.
bool AnchorMissing(const Tarq_Ability& ability, const EntityPtr& originator) {
  if (!StartsOn(ability, StartingPosition::OnObject) && ability.startingPositionOnTag.empty()) return true;
  return !StartOf(ability).FindAnchor(originator, {});
}

// The melee test comes before the one for picking first, so a melee ability that may not strike at
// nothing needs a target already at this point. For the others, picking first puts the question
// off until the pick.
bool TargetMissing(const Tarq_Ability& ability, const EntityPtr& originator) {
  const bool hasTarget = HasTarget(ability, originator);
  if (IsMelee(ability) && !ability.noTargetStillTravel && !hasTarget) return true;
  if (ability.abilityBeforeTarget) return false;
  if (Travels(ability, TravelType::SelectedTarget)) return !hasTarget;
  return StartsOn(ability, StartingPosition::Target) &&
         !AimedAt::Of(*originator, ability.startingPositionAuxiliarySoftTarget).target;
}

bool HasWhatItAimsAt(Tarq_Ability& ability, const EntityPtr& originator) {
  using enum StartingPosition;
  if (StartsOn(ability, OnObject) && AnchorMissing(ability, originator)) {
    LogDiagnostic(originator, "Can't spawn {} OnObject as it doesn't exist", ability.name);
    LogOnScreen(originator, kRefusal, "Can't spawn OnObject as it doesn't exist");
    return false;
  }
  // Only whether anything is found matters here, so the search is not randomised and its result is
  // not kept; TakeTagTargets searches again.
  if (Travels(ability, TravelType::NearestTag) && !ability.noTargetStillTravel &&
      FindTagTargets(ability, originator, false).empty()) {
    return RefuseForWantOfTags(ability, originator);
  }
  if ((StartsOn(ability, OnTag) || StartsOn(ability, OnSelfTag)) && AnchorMissing(ability, originator)) {
    LogDiagnostic(originator, "Can't spawn {} OnTag as it doesn't exist", ability.name);
    LogOnScreen(originator, kRefusal, "Can't spawn OnTag as it doesn't exist");
    return false;
  }
  if ((StartsOn(ability, OnWorld) || Travels(ability, TravelType::ToWorld)) && !ability.abilityBeforeTarget &&
      !originator->worldTargetObj()) {
    LogDiagnostic(originator, "Need to pick a world location to activate {}", ability.name);
    LogOnScreen(originator, kRefusal, "Need to pick a world location to start this ability");
    return false;
  }
  if (TargetMissing(ability, originator)) {
    LogDiagnostic(originator, "Unable to active {} a target needs selecting first", ability.name);
    LogOnScreen(originator, kRefusal, "Need to select a target first");
    return false;
  }
  return true;
}

bool TakeTagTargets(Tarq_Ability& ability, const EntityPtr& originator) {
  ability.tagTargets = FindTagTargets(ability, originator, ability.travelNearestTagRandomiseSearch);
  ability.target = ability.tagTargets.empty() ? nullptr : ability.tagTargets.front();
  if (ability.target) return true;
  // Finding nothing is a refusal only if the ability may not travel without a target. Otherwise
  // the fallback is marked and the activation goes on with a null target.
  if (!ability.noTargetStillTravel) return RefuseForWantOfTags(ability, originator);
  ability.noTargetStillTravelActivated = NoTargetStillTravelPreviousType::NearestTag;
  return true;
}

bool TakeSelectedTarget(Tarq_Ability& ability, const EntityPtr& originator) {
  // One target serves both travel and start, so a soft target is accepted as soon as either use
  // allows it. A setting whose use does not apply is ignored: the starting-position one has no
  // effect unless the ability starts on the target.
  const bool softWillDo =
      (ability.auxiliarySoftTarget && (Travels(ability, TravelType::SelectedTarget) || IsMelee(ability))) ||
      (ability.startingPositionAuxiliarySoftTarget && StartsOn(ability, StartingPosition::Target));
  ability.target = AimedAt::Of(*originator, softWillDo).target;
  // Returns before the tag restriction, so for such an ability the target may be null, and one
  // that is present is not tested for its tag.
  if (StrikesAtNothing(ability)) return true;

  if (ability.target && ability.selectedTargetRestrictTargets &&
      !HasConvertedTag(originator, ability.target, ability.selectedTargetOnlyCastOnTag)) {
    const std::string& targetName = ability.target->name();
    LogDiagnostic(originator, "Target Restriction is on. Unable to cast {} on {}", ability.name, targetName);
    LogOnScreen(originator, kRefusal, "Unable to cast {} on {}", ability.name, targetName);
    // Dropped after the messages, which still need its name. Clearing it makes the return below a
    // refusal and leaves no forbidden target on the ability.
    ability.target = nullptr;
  }
  return static_cast<bool>(ability.target);
}

bool TravelsToChosenPoint(const Tarq_Ability& ability) {
  using enum TravelType;
  return Travels(ability, SelectedTarget) || Travels(ability, Self) || Travels(ability, ToWorld);
}

/// What the range is measured to; nothing when that is a target and there is none.
std::optional<Vector3> RangePoint(const Tarq_Ability& ability, const EntityPtr& originator) {
  // The start takes precedence over the travel. An ability that starts on the target and travels
  // to the world is measured to the target, while one that starts on itself with the same travel
  // is measured to the world point.
  if (StartsOn(ability, StartingPosition::OnWorld)) return ability.worldTargetPosition;
  if (!StartsOn(ability, StartingPosition::Target)) {
    if (Travels(ability, TravelType::ToWorld)) return ability.worldTargetPosition;
    if (Travels(ability, TravelType::Self)) return originator->gameObject()->position();
  }
  return ability.target ? std::optional(ability.target->position()) : std::nullopt;
}

bool MustFaceTarget(const Tarq_Ability& ability, const EntityPtr& originator) {
  using enum StartingPosition;
  const bool aimsAtTarget = StartsOn(ability, Target) || Travels(ability, TravelType::SelectedTarget) ||
                            Travels(ability, TravelType::NearestTag) || (IsMelee(ability) && ability.target);
  // A null target also differs from the originator, so it counts as one to be faced, and
  // OriginatorFacingTarget then refuses. An originator that targets itself is not held to this.
  if (aimsAtTarget && ability.target != originator->gameObject()) return true;
  // Travel to oneself needs no facing if it starts on oneself, at a world point, or on an object
  // within the originator's own hierarchy.
  if (!Travels(ability, TravelType::Self) || StartsOn(ability, Self) || StartsOn(ability, OnWorld)) return false;
  const ObjectHandle start = StartsOn(ability, OnObject) ? ability.startingPositionOnObject.GameObject() : nullptr;
  return !start || !start->IsWithin(*originator->gameObject());
}

}  // namespace

bool Tarq_Ability::TargetExists(const EntityPtr& originator) {
  // Has to run before the checks, which ask for the active travel type and not for the setting.
  ChooseTravel(*this, originator);
  if (!HasWhatItAimsAt(*this, originator)) return false;
  // An ability that picks first has no targets to check yet; EstablishTargets runs the same three
  // checks after the pick. Abilities other than melee that do not travel to a chosen point pass
  // here without them too.
  if (abilityBeforeTarget || (!TravelsToChosenPoint(*this) && !IsMelee(*this))) return true;
  return SetAbilityTargets(originator) && OriginatorInRangeOfTarget(originator) && OriginatorFacingTarget(originator);
}

bool Tarq_Ability::SetAbilityTargets(const EntityPtr& originator) {
  if (Travels(*this, TravelType::NearestTag) && !TakeTagTargets(*this, originator)) return false;
  // What is sent ahead to the starting position may need the world point even if the ability
  // itself does not, so both starts are looked at.
  if (Travels(*this, TravelType::ToWorld) || AnythingStartsOn(*this, StartingPosition::OnWorld)) {
    if (!originator->worldTargetObj()) return false;
    worldTarget = originator->worldTargetObj();
    worldTargetPosition = originator->worldTargetPos();
  }
  const bool usesSelection =
      IsMelee(*this) || Travels(*this, TravelType::SelectedTarget) || AnythingStartsOn(*this, StartingPosition::Target);
  return !usesSelection || TakeSelectedTarget(*this, originator);
}

bool Tarq_Ability::OriginatorInRangeOfTarget(const EntityPtr& originator) {
  // With none of these there is no point to measure to, for example when a ranged ability flies
  // forward from its originator, and the range settings are ignored.
  const bool hasRange = StartsOn(*this, StartingPosition::Target) || StartsOn(*this, StartingPosition::OnWorld) ||
                        TravelsToChosenPoint(*this) || (IsMelee(*this) && target && !noTargetStillTravel);
  if (!useRange || !hasRange) return true;
  const std::optional<Vector3> point = RangePoint(*this, originator);
  // Refuses without a message, as there is no distance to report.
  if (!point) return false;

  const float distance = Distance(originator->gameObject()->position(), *point);
  // Both limits are inclusive: with 2 and 10, distances of 2 and 10 pass and 1.9 is refused.
  // Travel to oneself from one's own position measures 0, so it passes only if the lower limit is
  // 0 or less.
  if (distance >= selectedTargetRangeGreaterThan && distance <= selectedTargetRangeLessThan) return true;
  LogDiagnostic(originator, "Not in range to activate {}. Current Range: {}", name, distance);
  LogOnScreen(originator, LoggingType::Range, "Not in range to activate {}", name);
  return false;
}

bool Tarq_Ability::OriginatorFacingTarget(const EntityPtr& originator) {
  if (!targetFacing || !MustFaceTarget(*this, originator)) return true;
  if (!target) return false;

  if (Faces(*originator->gameObject(), *target)) return true;
  LogDiagnostic(originator, "Not facing target so unable to activate {}", name);
  LogOnScreen(originator, LoggingType::FacingTarget, "Not facing target");
  return false;
}

}  // namespace tarq

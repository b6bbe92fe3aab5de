#include <algorithm>
#include <optional>

#include "toolkit/abilities/ability.h"
#include "toolkit/abilities/starting_points.h"
#include "toolkit/controller/list_search.h"
#include "toolkit/entity/entity.h"
#include "toolkit/entity/graphic_pool.h"
#include "toolkit/entity/utilities.h"

namespace tarq {

namespace {

using enum AbilityGraphicType;

constexpr float kStays = -1;                // a duration: until someone hands the graphic back
constexpr float kPreparingOverhang = 0.3F;  // seconds
constexpr float kStrikeOverhang = 0.05F;    // seconds

/// When a graphic comes and goes, in seconds.
struct Timing {
  float duration = 2;
  float delay = 0;
  bool pausesInHitStop = false;
  std::optional<float> detachAfter = std::nullopt;  // the duration counts from then
};

bool IsScrollGraphic(AbilityGraphicType type) {
  return type == ScrollAbilityActivation || type == ScrollAbilityDeactivation;
}

/// A persistent scroll graphic belongs to no activation: it only moves between its two places.
bool IsPersistent(const Tarq_Ability& ability, AbilityGraphicType type) {
  return IsScrollGraphic(type) && ability.scrollAbilityAestheticDurationType == DurationType::Persistant;
}

const AdditionalStartingPosition* AdditionalPosition(const Tarq_Ability& ability, int index) {
  const auto& positions = ability.additionalStartingPositions;
  return index >= 0 && index < std::ssize(positions) ? &positions[index] : nullptr;
}

/// A graphic waiting out its delay is still inactive, but taken.
bool OnItsWay(const Tarq_Ability& ability, const ObjectHandle& graphic) {
  return std::ranges::any_of(ability.graphicsOnTheirWay, [&](const auto& entry) { return entry.first == graphic; });
}

ObjectHandle TakeGraphic(Tarq_Ability& ability, AbilityGraphicType type) {
  std::erase_if(ability.graphicsOnTheirWay, [](const auto& entry) { return !entry.second.running(); });
  const auto take = [&](ObjectList& pool, ObjectHandle (Tarq_Ability::*create)(bool)) {
    const ObjectHandle free =
        GraphicPool(pool).RandomFree([&](const ObjectHandle& member) { return OnItsWay(ability, member); });
    return free ? free : (ability.*create)(true);
  };
  if (IsPersistent(ability, type) && ability.scrollAbilityAesthetic()) return ability.scrollAbilityAesthetic();
  // Set-ups that overlap take the ability out more than once before any of them puts it away, and an equip may come
  // while an unequip still plays its animation. Its graphic that is still out shows for all of them: each taking one
  // more would leave several out, and where a graphic leads to a further set-up, they would multiply without end.
  if (type == ScrollAbilityActivation) {
    ObjectHandle shown = FindFirst(ability.activeGraphics, [&](const ObjectHandle& listed) {
      return listed && ListHas(ability.scrollActivatePool, listed);
    });
    if (shown) return shown;
  }
  switch (type) {
    case Preparing: return take(ability.preparingPool, &Tarq_Ability::CreatePreparingObjects);
    case Initiating: return take(ability.initiatingPool, &Tarq_Ability::CreateInitiatingObjects);
    case Reloading: return take(ability.reloadAbilityPool, &Tarq_Ability::CreateReloadingObjects);
    case ScrollAbilityDeactivation:
      if (!IsPersistent(ability, type)) return nullptr;
      [[fallthrough]];
    case ScrollAbilityActivation: return take(ability.scrollActivatePool, &Tarq_Ability::CreateScrollActivateObjects);
    case InitiatingAdditionalStartingPosition:
      return take(ability.initiatingAdditionalPool, &Tarq_Ability::CreateInitiatingAdditionalObjects);
  }
  return nullptr;
}

Timing InitiatingTiming(Tarq_Ability& ability, const EntityPtr& originator, float delay) {
  const auto scaled = [&](float seconds) { return ability.ModifyTimeByInitiatingAdjustments(originator, seconds); };
  if (ability.abilityType == AbilityType::Melee && ability.initiatingAestheticActivateWithAbility) {
    return {kStrikeOverhang, 0, true, scaled(ability.duration)};
  }
  const float duration = ability.initiatingAestheticDuration;
  Timing timing{duration == kStays ? kStays : scaled(duration), scaled(delay), true};
  if (ability.initiatingAestheticDetachFromParentAfterDelay) {
    timing.detachAfter = scaled(ability.initiatingAestheticDetachDelay);
  }
  return timing;
}

Timing TimingOf(Tarq_Ability& ability, const EntityPtr& originator, AbilityGraphicType type, int index) {
  switch (type) {
    case Preparing:
      if (!ability.preparingAestheticDurationUsePrepareTime) return {ability.preparingAestheticDuration};
      // A held preparation may end before its time or long after it: the stage hands its graphic back at its end.
      return {ability.PreparesWhileHeld(originator) ? kStays : ability.GetAbilityPrepareTime() + kPreparingOverhang};
    case Initiating: {
      Timing timing = InitiatingTiming(ability, originator, ability.initiatingAestheticDelay);
      if (timing.duration == 0 && ability.IsAToggle()) timing.duration = kStays;
      return timing;
    }
    case Reloading: return {ability.reloadAbilityAestheticDuration};
    case ScrollAbilityActivation: {
      const bool timed = !IsPersistent(ability, type) && ability.scrollAbilityAestheticDuration > 0;
      return {timed ? ability.scrollAbilityAestheticDuration : kStays, ability.scrollAbilityGraphicActivateDelay};
    }
    case ScrollAbilityDeactivation: return {kStays, ability.scrollAbilityGraphicDeactivateDelay};
    case InitiatingAdditionalStartingPosition: {
      const AdditionalStartingPosition* position = AdditionalPosition(ability, index);
      return position != nullptr ? InitiatingTiming(ability, originator, position->repeatInitiatingGraphicDelay)
                                 : Timing();
    }
  }
  return {};
}

Placement PlacementOf(const Tarq_Ability& ability, AbilityGraphicType type, int index) {
  switch (type) {
    case Preparing: return GRAPHIC_PLACEMENT(ability, preparing);
    case Initiating: return GRAPHIC_PLACEMENT(ability, initiating);
    case Reloading: return GRAPHIC_PLACEMENT(ability, reloadAbility);
    case ScrollAbilityActivation: return GRAPHIC_PLACEMENT(ability, scrollAbility);
    case ScrollAbilityDeactivation:
      return {ability.scrollAbilityPersistantAestheticInactivePosition,
              ability.scrollAbilityPersistantAestheticInactivePositionOnObject.GameObject(),
              ability.scrollAbilityPersistantAestheticInactivePositionOnTag,
              OFFSETS(ability, scrollAbilityAestheticsPosition)};
    case InitiatingAdditionalStartingPosition: {
      const AdditionalStartingPosition* position = AdditionalPosition(ability, index);
      if (position == nullptr) break;
      Placement placement = StartOf(*position);
      placement.offsets = OFFSETS(ability, initiatingAestheticsPosition);
      return placement;
    }
  }
  return {};
}

/// Whether the graphic was handed back during its delay, and must not appear after all.
bool WasWithdrawn(const Tarq_Ability& ability, const ObjectHandle& graphic, AbilityGraphicType type, Timing timing) {
  if (IsPersistent(ability, type) || (timing.duration != kStays && !ability.abilityActivationInterrupted)) return false;
  return !ListHas(ability.activeGraphics, graphic);
}

}  // namespace

ObjectHandle Tarq_Ability::ActivateGraphic(const EntityPtr& originator, AbilityGraphicType graphicType,
                                           bool ignoreDelay, int additionalStartPositionIteration) {
  if (!originator->gameObject()) return nullptr;
  ObjectHandle graphic = TakeGraphic(*this, graphicType);
  if (!graphic) return nullptr;
  graphicTimers.StopFor(graphic);
  if (IsPersistent(*this, graphicType)) {
    // The kept graphic only moves between its two places, so the latest request says where it goes: an earlier one
    // still waiting out its delay would move it back once that ends.
    for (const auto& [waiting, showing] : graphicsOnTheirWay) {
      if (waiting == graphic) showing.Stop();
    }
  } else {
    std::erase_if(activeGraphics, [&](const ObjectHandle& listed) { return !listed || listed == graphic; });
    activeGraphics.push_back(graphic);
  }
  const RoutineHandle showing = Tarq_Utilities::RunOnHost(
      EnableGraphic(graphic, originator, graphicType, ignoreDelay, additionalStartPositionIteration));
  if (showing.running()) graphicsOnTheirWay.emplace_back(graphic, showing);
  return graphic;
}

Routine Tarq_Ability::EnableGraphic(ObjectHandle graphicObj, EntityPtr originator, AbilityGraphicType graphicType,
                                    bool ignoreDelay, int additionalStartPositionIteration) {
  const Timing timing = TimingOf(*this, originator, graphicType, additionalStartPositionIteration);
  if (!ignoreDelay && timing.delay > 0) {
    co_await WaitSeconds(timing.delay);
    if (WasWithdrawn(*this, graphicObj, graphicType, timing)) co_return;
  }
  if (!graphicObj || !originator->gameObject()) co_return;

  Locate(*this, originator, PlacementOf(*this, graphicType, additionalStartPositionIteration)).Attach(*graphicObj);
  if (timing.duration == kStays) co_return;
  const RoutineHandle timer =
      Tarq_Utilities::RunOnHost(DestroyObject(graphicObj, timing.duration, timing.pausesInHitStop,
                                              timing.detachAfter.has_value(), timing.detachAfter.value_or(0)));
  graphicTimers.Add(graphicObj, timer);
}

}  // namespace tarq

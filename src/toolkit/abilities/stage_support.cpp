/*
 * Carries out side work shared by the preparing and initiating stages of an ability: moving the
 * originator, stopping its movement, sending projectiles ahead, and giving back animations, speeds
 * and graphics afterwards. Settings named per stage are first gathered into one StageMotion, so a
 * single Move serves both stages. Longer actions are routines handed to RunOnHost. What must be
 * undone is recorded on the ability itself, and the cleanup functions clear that record before
 * acting on it, so calling them again does nothing twice.
 */
#include "toolkit/abilities/stage_support.h"

#include <utility>

#include "engine/core/time.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/abilities/ability_animation.h"
#include "toolkit/abilities/hit_stop.h"
#include "toolkit/entity/entity.h"
#include "toolkit/entity/utilities.h"

namespace tarq {

namespace {

constexpr float kShortestMove = 0.5F;  // metres beyond the stop distance
constexpr float kHandIKDelay = 0.3F;   // seconds

/// Something that a stage does for a while. The times are in seconds at normal initiation speed.
struct Span {
  bool on;
  float duration;
  float delay;
};

/// A view of the settings with which a stage moves its originator.
struct StageMotion {
  Span hover;
  bool raiseGravityEvents;
  Span step;
  Offsets stepOffsets;
  Span approach;
  Offsets approachOffsets;
  float stopDistance;
  bool keepsHeight;  // on the way to the pointer
};

// The names are pasted together: prefix moveSelfPreparing reads moveSelfPreparingDuration and
// moveSelfPreparingDelay. Settings of both stages must therefore keep the same naming pattern, or
// this no longer compiles.
#define STAGE_SPAN(owner, flag, prefix) (Span{(owner).flag, (owner).prefix##Duration, (owner).prefix##Delay})
// The values are matched to StageMotion by position, so the order here and the order of the fields
// there must change together.
#define STAGE_MOTION(owner, Stage, keepsHeight)                                                                   \
  (StageMotion{STAGE_SPAN(owner, defyGravity##Stage, defyGravity##Stage), (owner).defyGravity##Stage##RaiseEvent, \
               STAGE_SPAN(owner, moveSelfWhen##Stage, moveSelf##Stage), OFFSETS(owner, moveSelf##Stage),          \
               STAGE_SPAN(owner, moveSelfToTargetWhen##Stage, moveSelfToTarget##Stage),                           \
               OFFSETS(owner, moveSelfToTarget##Stage), (owner).moveSelfToTarget##Stage##StopDistance, keepsHeight})

// Duration and delay go through the same adjustment, while the switch is passed on unchanged.
Span Scaled(Span span, Tarq_Ability& ability, const EntityPtr& originator) {
  return {span.on, ability.ModifyTimeByInitiatingAdjustments(originator, span.duration),
          ability.ModifyTimeByInitiatingAdjustments(originator, span.delay)};
}

// Returns true only if a move was started. The ability's own target comes first, then whatever the
// originator aims at; the pointer is considered only when both are empty.
bool Approach(const StageMotion& motion, Tarq_Ability& ability, const EntityPtr& originator) {
  const Span span = Scaled(motion.approach, ability, originator);
  const Offsets& offsets = motion.approachOffsets;
  const Vector3 here = originator->gameObject()->position();

  if (const ObjectHandle destination = ability.target ? ability.target : AimedAt::Of(*originator, true).target) {
    // With a stop distance of 5 the limit is 5.5 metres: from 5.4, or exactly 5.5, no move starts,
    // which spares the originator a tiny shuffle.
    if (Distance(here, destination->position()) <= motion.stopDistance + kShortestMove) return false;
    Tarq_Utilities::RunOnHost(originator->MoveSelfToObject(destination, motion.stopDistance, offsets.world,
                                                           offsets.forward, offsets.right, span.duration, span.delay));
    return true;
  }

  // The pointer is the player's, which a fighter that may not read the player's input does not follow.
  if (ability.noTargetRotateBehaviour != AbilityNoTargetRotateBehaviour::MousePosition || !originator->Camera() ||
      !originator->CanActivateAbilitiesFromTriggers()) {
    return false;
  }
  const Vector3 pointer = ability.GetMousePosition(originator);
  // When the height is kept, a pointer at (3, 7, 4) and an originator at height 1 give the
  // destination (3, 1, 4).
  Tarq_Utilities::RunOnHost(originator->MoveSelfToPosition(motion.keepsHeight ? pointer.WithY(here.y) : pointer,
                                                           offsets.world, offsets.forward, offsets.right, span.duration,
                                                           span.delay));
  return true;
}

// Runs hover, step and approach in that order. A false result means either that the ability was
// cut short or that a wanted approach had nowhere to go, so callers can't tell the two apart from
// it.
bool Move(const StageMotion& motion, Tarq_Ability& ability, const EntityPtr& originator) {
  // A listener of the stop's event, or of the hover's, may have taken the fighter out of play.
  if (ability.IsCutShort(originator)) return false;
  if (motion.hover.on && motion.hover.duration > 0) {
    const Span span = Scaled(motion.hover, ability, originator);
    Tarq_Utilities::RunOnHost(originator->DefyOriginatorGravity(span.duration, span.delay, motion.raiseGravityEvents));
    if (ability.IsCutShort(originator)) return false;
  }
  if (motion.step.on) {
    const Span span = Scaled(motion.step, ability, originator);
    const Offsets& offsets = motion.stepOffsets;
    Tarq_Utilities::RunOnHost(
        originator->MoveSelfByOffset(offsets.world, offsets.forward, offsets.right, span.duration, span.delay, true));
  }
  // A stage without an approach reports true, so that it isn't taken for one with no distance to
  // cover.
  return !motion.approach.on || Approach(motion, ability, originator);
}

}  // namespace

bool MoveWhilePreparing(Tarq_Ability& ability, const EntityPtr& originator) {
  return Move(STAGE_MOTION(ability, Preparing, false), ability, originator);
}

bool MoveWhileInitiating(Tarq_Ability& ability, const EntityPtr& originator) {
  return Move(STAGE_MOTION(ability, Initiating, true), ability, originator);
}

MovementStop MovementStop::WhilePreparing(Tarq_Ability& ability) {
  return {ability, ability.stopMovementOnPreparing, ability.stopMovementOnPreparingRaiseEvent,
          ability.stopMovementOnPreparingFreezePosition, ability.stopMovementOnPreparingDisableComponents};
}

MovementStop MovementStop::WhileInitiating(Tarq_Ability& ability) {
  return {ability, ability.stopMovementOnInitiate, ability.stopMovementOnInitiateRaiseEvent,
          ability.stopMovementOnInitiateFreezePosition, ability.stopMovementOnInitiateDisableComponents};
}

// The two flags are tested separately, so the event can be raised without movement being switched,
// and the reverse. With canMove false and 2 seconds, movement is stopped now and allowed again 2
// seconds later; with zero or less the change is not reversed here.
void MovementStop::Switch(const EntityPtr& originator, bool canMove, float seconds) const {
  if (stop) {
    Tarq_Utilities::RunOnHost(
        ability.ToggleOriginatorsMovement(originator, canMove, freezePosition, disableComponents, seconds));
  }
  if (raiseEvent) Tarq_Utilities::RunOnHost(ability.RaiseOriginatorsToggleMovementEvent(originator, canMove, seconds));
}

// The originator is taken by value because a coroutine keeps its own copy of such a parameter,
// which must outlive the wait; a reference could dangle.
Routine Tarq_Ability::ToggleOriginatorsMovement(EntityPtr originator, bool enable, bool freezePosition,
                                                bool disableComponents, float duration) {
  // Taken once before the wait, so the reversal carries the same request time as the change it
  // undoes.
  const float requestTime = Time::now();
  originator->ToggleMovement(requestTime, enable, freezePosition, disableComponents);
  if (duration <= 0) co_return;
  co_await WaitSeconds(duration);
  originator->ToggleMovement(requestTime, !enable, freezePosition, disableComponents);
}

Routine Tarq_Ability::RaiseOriginatorsToggleMovementEvent(EntityPtr originator, bool enable, float duration) {
  const float requestTime = Time::now();
  originator->ToggleMovementRaiseEvent(requestTime, enable);
  if (duration <= 0) co_return;
  co_await WaitSeconds(duration);
  originator->ToggleMovementRaiseEvent(requestTime, !enable);
}

// Can be called from either stage, since it does nothing unless the stage matches the configured
// one. With two additional starting positions it sends three projectiles, all with the same delay.
void SendProjectilesAhead(Tarq_Ability& ability, const EntityPtr& originator, ProjectileToStartType stage,
                          float speed) {
  if (!ability.useProjectileToStartPosition || ability.projectileToStartType != stage) return;
  // A graphic is needed only when the ability object doesn't make the trip itself.
  if (!ability.useOriginalProjectilePTS && !ability.projToStartPosGraphic.GameObject()) return;

  const float delay = Tarq_Utilities::ModifyTimeByPercentage(speed, ability.projToStartDelay);
  const auto send = [&](AbilityStartPositionType type, const AdditionalStartingPosition* additional, Offsets offsets) {
    // The starting object is looked up now, not after the delay has passed.
    const ObjectHandle start = ability.GetStartingPositionObject(originator, type, additional);
    Tarq_Utilities::RunOnHost(ability.SendProjectileToStartPosition(originator, start, offsets, delay));
  };
  send(AbilityStartPositionType::StartPosition, nullptr, OFFSETS(ability, startingPosition));
  for (const AdditionalStartingPosition& additional : ability.additionalStartingPositions) {
    send(AbilityStartPositionType::AdditionalStartPosition, &additional, OFFSETS(additional, startingPosition));
  }
}

void RestoreHandIK(const Tarq_Ability& ability, const EntityPtr& originator, float activationTime) {
  if (!ability.persistIK) Tarq_Utilities::RunOnHost(originator->ToggleIK(activationTime, true, kHandIKDelay));
}

// A weapon that the wind-up taken over sped up may have been put away meanwhile, out of reach of the request below.
void EndInheritedAnimation(Tarq_Ability& ability, const EntityPtr& originator) {
  // Done before the early return, so sped-up animators are given back even when no initiating
  // animation is open.
  GiveBackWindUpSpeeds(ability, *originator);
  if (!std::exchange(ability.initiatingAnimationOpen, false)) return;
  PlayingAnimation(ability, AbilityAnimationState::Initiate, originator).End();
  originator->ModifyAnimatorSpeed(Time::now(), 1);
  RestoreHandIK(ability, originator, ability.abilityActivationTime);
}

void GiveBackWindUpSpeeds(Tarq_Ability& ability, const Tarq_IEntityBase& originator) {
  // The record is emptied before the loop, so a second call finds nothing and changes to
  // windUpSpeeds meanwhile can't disturb the iteration.
  for (const auto& [animator, sped] : std::exchange(ability.windUpSpeeds, {})) {
    SetSpeedOutOfReach(originator, {animator}, sped, 1);
  }
}

// An empty handle is skipped, so callers needn't check whether a graphic was ever created.
void HandBack(Tarq_Ability& ability, ObjectHandle graphic) {
  if (graphic) Tarq_Utilities::RunOnHost(ability.DestroyObject(graphic, 0, false, false, 0));
}

void HandBackAll(Tarq_Ability& ability, ObjectList& graphics) {
  // The caller's list is already empty when the first graphic is handed back; the loop runs over
  // the old contents.
  for (const ObjectHandle& graphic : std::exchange(graphics, {})) HandBack(ability, graphic);
}

void ReleaseToggleHold(Tarq_Ability& ability, const EntityPtr& originator) {
  // Both flags are cleared before anything is released, so a nested or repeated call has nothing
  // left to do.
  const bool animating = std::exchange(ability.toggleHoldsAnimation, false);
  const bool stopped = std::exchange(ability.toggleHoldsMovement, false);
  if (animating) {
    PlayingAnimation(ability, AbilityAnimationState::Initiate, originator).End();
    RestoreHandIK(ability, originator, ability.abilityActivationTime);
  }
  // Either hold leads to a release of movement: a toggle that held only the animation gets here
  // too, while one that held only movement skips the animation and hand steps above.
  if (animating || stopped) MovementStop::WhileInitiating(ability).Release(originator);
}

}  // namespace tarq

#pragma once

// What the stages of an activation do to their originator, and undo again.

#include "toolkit/abilities/ability_enums.h"
#include "toolkit/fwd.h"

namespace tarq {

/// A view of the settings with which a stage holds its originator still.
struct MovementStop {
  Tarq_Ability& ability;
  bool stop;
  bool raiseEvent;
  bool freezePosition;
  bool disableComponents;

  static MovementStop WhilePreparing(Tarq_Ability& ability);
  static MovementStop WhileInitiating(Tarq_Ability& ability);

  /// With 0 seconds or less it lasts until it is released.
  void Hold(const EntityPtr& originator, float seconds) const { Switch(originator, false, seconds); }
  void Release(const EntityPtr& originator) const { Switch(originator, true, 0); }

 private:
  void Switch(const EntityPtr& originator, bool canMove, float seconds) const;
};

/// Both start the stage's hovering and moves. False when a move to the target is set but there is no way to go.
bool MoveWhilePreparing(Tarq_Ability& ability, const EntityPtr& originator);
bool MoveWhileInitiating(Tarq_Ability& ability, const EntityPtr& originator);

/// Sends a graphic or object to each starting position, if `stage` is the one for that. `speed` is in percent.
void SendProjectilesAhead(Tarq_Ability& ability, const EntityPtr& originator, ProjectileToStartType stage, float speed);

/// Gives the hands back to IK shortly, unless a request later than `activationTime` has taken effect by then.
void RestoreHandIK(const Tarq_Ability& ability, const EntityPtr& originator, float activationTime);

/// For an activation that will play no initiating animation after all: ends the one that it took over, if any.
void EndInheritedAnimation(Tarq_Ability& ability, const EntityPtr& originator);

/// Gives normal speed back to the animators that the ability's wind-ups sped up and that speed requests no longer
/// reach, each unless something else has moved it since; empties the list.
void GiveBackWindUpSpeeds(Tarq_Ability& ability, const Tarq_IEntityBase& originator);

/// Returns a graphic to its pool at once. It may be absent.
void HandBack(Tarq_Ability& ability, ObjectHandle graphic);
/// The same for each one; empties the list.
void HandBackAll(Tarq_Ability& ability, ObjectList& graphics);

/// Ends the animation and the stop that were to last for as long as the ability is toggled on.
void ReleaseToggleHold(Tarq_Ability& ability, const EntityPtr& originator);

}  // namespace tarq

#pragma once

#include "toolkit/fwd.h"

namespace tarq {

/// Limits how many objects with certain tags may target an entity at once.
struct TargeterLimitation {
  SETTINGS_OF(TargeterLimitation);

  SETTING(bool, enableTargeterLimit, true);  // the limitation takes part
  /// Tags (after the entity's tag conversions) that an object must carry to count under this limitation.
  SETTING(TextList, targeterTags);
  SETTING(int, maxNumberOfTargeters, 2);                 // most current targeters, and most priority targeters
  SETTING(bool, enableCurrentTargeterResets, false);     // empty the targeter lists periodically
  SETTING(float, resetCurrentTargetersInterval, 40.0F);  // seconds

  // Run-time state
  ObjectList currentTargeters;   // oldest first
  ObjectList priorityTargeters;  // those it hit, which may target it beyond the limit
  float lastResetTime = 0.0F;    // game time

  /// Whether the object carries one of the tags, after the conversions of the limitation's owner.
  bool Matches(const EntityPtr& originator, ObjectHandle targeterObj) const;
  bool CanBeTargetedBy(ObjectHandle targeter);
  bool IsAtTargeterLimit();
  bool ContainsTargeter(ObjectHandle targeterObj) const;
  /// Drops the targeters that are destroyed or inactive, and then the oldest one if there are still too many.
  void CurrentTargetersCleaner();
  /// `originator` owns the limitation; its tag conversions apply.
  bool AddPriorityTargeter(const EntityPtr& originator, ObjectHandle targeterObj);
  bool AddTargeter(const EntityPtr& originator, ObjectHandle targeterObj);
  void RemoveTargeter(ObjectHandle targeterObj);
  void ResetCurrentTargeters();
};

}  // namespace tarq

#pragma once

#include "toolkit/fwd.h"

namespace tarq {

/// A shift in world axes, and two more along an anchor's own axes.
struct Offsets {
  Vector3 world;
  float forward = 0.0F;
  float right = 0.0F;

  Vector3 Along(const SceneObject& axes) const;
};

/// What the Target and OnWorld anchors stand for.
struct AimedAt {
  ObjectHandle target;
  ObjectHandle worldTarget;
  Vector3 worldPosition;

  /// What the entity itself has selected. An ability passes its own targets instead.
  static AimedAt Of(const Tarq_IEntityBase& entity, bool softTargetStandsIn = false);
};

/// Where a placement came out.
struct Spot {
  ObjectHandle anchor;
  Vector3 position;
  bool anchorFound = false;  // otherwise this is the entity and its own position, without offsets

  /// Moves the graphic here as a child of the anchor, turned like it, and activates it.
  void Attach(SceneObject& graphic) const;
};

/// A view of the settings that place something by an anchor and offsets. Make it when it is needed, after any delay.
struct Placement {
  StartingPosition start = StartingPosition::Self;
  ObjectHandle onObject;
  std::string_view onTag;
  Offsets offsets;

  /// False for a number that is no StartingPosition, which callers report in their own words.
  bool IsKnown() const;
  /// The words that graphics use for it, in the entity's diagnostic log.
  void ReportIfUnknown(const EntityPtr& entity, std::string_view graphicName) const;
  /// Absent when the anchor is missing.
  ObjectHandle FindAnchor(const EntityPtr& entity, const AimedAt& aimedAt) const;
  /// The entity's object must still exist.
  Spot Locate(const EntityPtr& entity, const AimedAt& aimedAt) const;
};

}  // namespace tarq

/// The settings `<prefix>Offset`, `<prefix>ForwardOffset` and `<prefix>RightOffset` of `owner`.
#define OFFSETS(owner, prefix) \
  (::tarq::Offsets{(owner).prefix##Offset, (owner).prefix##ForwardOffset, (owner).prefix##RightOffset})

/// The settings `<prefix>StartPosition`, `<prefix>PositionOn...` and `<prefix>AestheticsPosition...Offset` of `owner`.
#define GRAPHIC_PLACEMENT(owner, prefix)                                                           \
  (::tarq::Placement{(owner).prefix##StartPosition, (owner).prefix##PositionOnObject.GameObject(), \
                     (owner).prefix##PositionOnTag, OFFSETS(owner, prefix##AestheticsPosition)})

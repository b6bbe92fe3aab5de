#pragma once

#include <span>
#include <vector>

#include "engine/scene/scene_object.h"

namespace engine {

/// Runs the creation, enable, disable and destroy hooks that changes to the scene call for.
///
/// A hook may make further changes. So flags are always set for a whole hierarchy first, and each hook then runs only
/// if the flags still ask for it. Plain pointers are safe meanwhile, because nothing is freed before the frame ends.
class Lifecycle {
 public:
  /// After the active flag, the parent or the residence of these objects has changed.
  static void FollowActiveFlags(std::span<SceneObject* const> objects);
  static void FollowActiveFlag(SceneObject& object);
  /// Whether hooks run inside one another so deep that one more change of activity could exhaust the stack.
  static bool NestedTooDeep();
  static void FollowEnabledFlag(Component& component);
  /// For a component that was just attached.
  static void Awaken(Component& component);

  static void EnterScene(std::span<SceneObject* const> roots);
  /// Destroys the objects and their descendants; all their hooks run before any handle is cleared.
  static void Destroy(std::span<SceneObject* const> objects);
  static void Destroy(Component& component);
  /// Destroys every hierarchy that resides there.
  static void DestroyAllIn(Residence residence);

 private:
  using Components = std::vector<Component*>;

  static void SpreadActiveFlag(SceneObject& object, Components& woken, Components& resting);
  static void Wake(Components& components);
  static void PutToRest(Components& components);
  static bool BelongsToRunningObject(const Component& component);
  static void CreateIfDue(Component& component);
  static void EnableIfDue(Component& component);
  static void DisableIfDue(Component& component);

  static void MarkDying(SceneObject& object, std::vector<SceneObject*>& objects, Components& components);
  static void RunLastHooks(Components& components);
  static void Retire(Component& component);
  static void Retire(SceneObject& object);
};

}  // namespace engine

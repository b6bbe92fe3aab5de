#pragma once

#include <functional>
#include <string>

#include "toolkit/fwd.h"

namespace tarq {

/// A view of a list of pooled objects, in which a member is free while it is inactive. Destroyed members leave the
/// list, and so do objects that were not made here, such as templates or props that a list which is a setting names.
class GraphicPool {
 public:
  /// Gives a new member its name or components before it is put away.
  using Finish = std::function<void(SceneObject&)>;

  explicit GraphicPool(ObjectList& members) : members_(members) {}

  /// A copy of `graphic` with a copy of `subGraphic`, if there is one, as its child. It belongs to no pool yet, and
  /// leaves out the graphics made here that hang below `graphic`. Absent while a graphic of that name is being made
  /// further up: one whose copies fill pools from it would never end. A `name` given is the copy's, and is known as
  /// the name of a graphic made here from then on.
  static ObjectHandle MakeGraphic(const SceneObject& graphic, ObjectHandle subGraphic, std::string name = {});
  /// A copy of `subGraphic` at the place of `graphic` and then its child, leaving out and refusing the same.
  static ObjectHandle MakeSubGraphic(const SceneObject& subGraphic, SceneObject& graphic);
  /// A copy of `original` in no scene, as `CopyAsTemplate` makes it, but without the graphics made here that hang
  /// below `original`: they belong to its pools, and a copy of one would belong to none. A copy of an object that
  /// carries none, such as an asset, is the plain copy.
  static SceneObject& CopyLeavingOutGraphics(const SceneObject& original);
  /// Whether `object` is a graphic made here, and not yet destroyed.
  static bool IsMade(const SceneObject& object);
  /// Whether `object` bears the name of a graphic made here from a template without being one, as the copy of one that
  /// came with a copy of the object that it hung on does. Names that pools give their members afterwards are not known
  /// here, nor those of graphics made from an object in a scene, which its own copies bear too.
  static bool IsCopyOfMade(const SceneObject& object);
  /// The local scale that such a graphic was made with; null for any other object.
  static const Vector3* MadeScale(const SceneObject& object);
  /// Likewise its rotation.
  static const Quaternion* MadeRotation(const SceneObject& object);

  /// Adds `count` free members, rounded up, and answers the last. Adds none without a `graphic`.
  ObjectHandle Add(float count, ObjectHandle graphic, ObjectHandle subGraphic = nullptr, const Finish& finish = {});

  /// Answers whether an inactive member is taken all the same, such as one that waits to be shown.
  using Taken = std::function<bool(const ObjectHandle&)>;

  /// What is left of the list once those destroyed or not made here have left it.
  const ObjectList& Members();

  /// Both are absent when every member is in use.
  ObjectHandle FirstFree();
  ObjectHandle RandomFree(const Taken& taken = {});

  /// Empties the list and destroys every member at once.
  void DestroyAll();
  /// Empties the list, destroys the free members, and destroys each of the others once it is free.
  void DestroyWhenFree();

 private:
  void ForgetDestroyed();

  ObjectList& members_;
};

}  // namespace tarq

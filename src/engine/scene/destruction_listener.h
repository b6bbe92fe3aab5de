#pragma once

#include <span>

namespace engine {

class SceneObject;

/// Inherited by a component that holds objects which must not be destroyed along with its own.
class DestructionListener {
 public:
  /// Its object, or one above it, is about to be destroyed. Nothing has changed yet, so whatever it moves out of the
  /// hierarchy lives on. Disabled components and those of inactive objects are told too, once created.
  virtual void OnBeforeDestruction() = 0;

 protected:
  ~DestructionListener() = default;
};

/// Tells the listeners on and below those of the objects that are not on their way out yet, each listener once.
void AnnounceDestruction(std::span<SceneObject* const> objects);

}  // namespace engine

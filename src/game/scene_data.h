#pragma once

#include "engine/scene/scene.h"
#include "game/fwd.h"

namespace game {

/// Whether `owner` has a piece of scene data that it relies on. A missing one is logged under the name `what`.
bool Require(const engine::Component& owner, const engine::AnyHandle& data, std::string_view what);

/// Skips an absent object.
void SetActive(const ObjectHandle& object, bool active);

template <class T>
Handle<T> ComponentOn(const ObjectHandle& object) {
  return object ? object->GetComponent<T>() : Handle<T>();
}

}  // namespace game

/*
 * Guards against empty handles: Require logs the owner and what it lacks and answers false without
 * throwing, while SetActive silently does nothing.
 */
#include "game/scene_data.h"

#include "engine/core/log.h"
#include "engine/scene/component_type.h"

namespace game {

bool Require(const engine::Component& owner, const engine::AnyHandle& data, std::string_view what) {
  if (!data) Log::Error("{} on \"{}\" is missing {}", owner.type().name(), owner.name(), what);
  return static_cast<bool>(data);
}

void SetActive(const ObjectHandle& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace game

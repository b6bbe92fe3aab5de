#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "toolkit/fwd.h"

namespace tarq {

/// The loads that gave entities their saved state, and the falls that ended an entity's life before it was switched
/// off, to be sent in again perhaps. Work that waited through one must not then act on what came after.
struct Restorations {
  int count = 0;                                       // loads and falls so far
  int loads = 0;                                       // loads alone, for work that any load makes stale
  std::vector<std::pair<ObjectHandle, int>> restored;  // each entity put back or fallen, with the latest count

  static Restorations& OfWorld() { return World::Service<Restorations>(); }

  /// One more load, which puts back `objects`, or one more fall, of the single entity given.
  void Note(const std::vector<ObjectHandle>& objects) {
    ++count;
    std::erase_if(restored, [](const auto& entry) { return !entry.first; });
    for (const ObjectHandle& object : objects) {
      const auto known = std::ranges::find(restored, object, &std::pair<ObjectHandle, int>::first);
      if (known != restored.end()) {
        known->second = count;
      } else {
        restored.emplace_back(object, count);
      }
    }
  }

  /// Whether a load or fall after the `countThen`th put `object` back or ended its life.
  bool RestoredSince(const SceneObject& object, int countThen) const {
    if (count == countThen) return false;
    return std::ranges::any_of(
        restored, [&](const auto& entry) { return entry.first.Get() == &object && entry.second > countThen; });
  }
};

}  // namespace tarq

#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/scene/component.h"

namespace engine {

/// The live components that have each recurring hook, in the order in which they were enabled.
/// Nothing else is listed, so an inactive object costs nothing per frame.
class HookLists {
 public:
  void Add(Component& component);
  void Remove(Component& component);

  /// Those that were waiting when it was called; those enabled meanwhile wait for their first hook or the next run.
  void RunStartHooks();
  /// Components that are enabled meanwhile wait for the next run.
  void Run(FrameHook hook);

 private:
  /// A list is in the order of enabling, and finds its components by that order. Closing its gaps therefore moves
  /// nothing but the list itself.
  struct Entry {
    std::uint64_t enabling;
    Component* component;  // null once removed
  };
  struct List {
    std::vector<Entry> entries;
    bool hasGaps = false;
  };

  static void StartIfNeeded(Component& component);
  void CloseGaps(List& list);

  std::array<List, kFrameHookCount> lists_;
  std::vector<Handle<Component>> unstarted_;
  std::uint64_t enablings_ = 0;
};

}  // namespace engine

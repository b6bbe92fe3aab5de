#pragma once

#include <array>
#include <vector>

#include "engine/scene/component.h"

namespace engine {

/// The live components that have each recurring hook, in the order in which they were enabled.
/// Nothing else is listed, so an inactive object costs nothing per frame.
class HookLists {
 public:
  void Add(Component& component);
  void Remove(Component& component);

  void RunStartHooks();
  /// Components that are enabled meanwhile wait for the next run.
  void Run(FrameHook hook);

 private:
  struct List {
    std::vector<Component*> components;  // null where one was removed
    bool hasGaps = false;
  };

  static void StartIfNeeded(Component& component);
  void CloseGaps(std::size_t hook);

  std::array<List, kFrameHookCount> lists_;
  std::vector<Handle<Component>> unstarted_;
};

}  // namespace engine

#pragma once

// A pass over thousands of scattered things spends most of its time waiting for memory. These ask for it early.
// They are only hints: none changes a result.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/scene/component_type.h"
#include "engine/scene/scene_object.h"

namespace engine {

inline constexpr std::size_t kCacheLine = 64;  // bytes

/// Any address will do, null included. Inlined by force, or g++ drops the call as one without an effect.
[[gnu::always_inline]] inline void PrefetchBytes(const void* start, std::size_t size) {
  const auto first = reinterpret_cast<std::uintptr_t>(start);
  for (std::size_t offset = 0; offset < size; offset += kCacheLine) {
    __builtin_prefetch(reinterpret_cast<const void*>(first + offset));  // NOLINT(performance-no-int-to-ptr)
  }
  __builtin_prefetch(reinterpret_cast<const void*>(first + size - 1));  // NOLINT(performance-no-int-to-ptr)
  asm volatile("");
}

template <class T>
void Prefetch(const T* thing) {
  if (thing != nullptr) PrefetchBytes(thing, sizeof(T));
}

/// A scene object's names are left out.
template <>
inline void Prefetch(const SceneObject* object) {
  if (object != nullptr) PrefetchBytes(object, SceneObject::kFrameBytes);
}

template <class T>
void PrefetchElements(const std::vector<T>& list) {
  // NOLINTNEXTLINE(bugprone-sizeof-expression): the elements may well be pointers.
  if (!list.empty()) PrefetchBytes(list.data(), list.size() * sizeof(T));
}

/// With PrefetchMoveWatchers, the two steps from an object to what a move touches; a search for a component reads
/// no further than these lists.
inline void PrefetchPartLists(const SceneObject& object) {
  PrefetchBytes(object.children().slots().data(), 1);
  PrefetchElements(object.components());
}

/// Those that hear of the object's moves.
inline void PrefetchMoveWatchers(const SceneObject& object) {
  for (const ListedComponent& component : object.components()) {
    if (component.type->watchesMoves()) PrefetchBytes(component.get(), kCacheLine + 8);
  }
}

/// For a pass that has reached `index`. Each element goes through the steps in order as the pass nears it, so a step
/// may follow the pointers in what the step before it has asked for.
template <class List, class... Steps>
void PrefetchAhead(const List& list, std::size_t index, const Steps&... steps) {
  constexpr std::size_t kElementsBetweenSteps = 3;
  std::size_t ahead = index + sizeof...(Steps) * kElementsBetweenSteps;
  const auto take = [&](const auto& step) {
    if (ahead < list.size()) step(list[ahead]);
    ahead -= kElementsBetweenSteps;
  };
  (take(steps), ...);
}

/// A whole pass, over a list that `visit` leaves as it is.
template <class List, class Visit, class... Steps>
void ForEachPrefetched(List& list, const Visit& visit, const Steps&... steps) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    PrefetchAhead(list, i, steps...);
    visit(list[i]);
  }
}

}  // namespace engine

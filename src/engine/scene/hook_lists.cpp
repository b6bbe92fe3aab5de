#include "engine/scene/hook_lists.h"

#include <algorithm>

#include "engine/core/guard.h"
#include "engine/scene/component_type.h"
#include "engine/scene/prefetch.h"

namespace engine {
namespace {

/// Its real size is not known here; this much holds the whole of a small script.
constexpr std::size_t kComponentBytes = 7 * kCacheLine;

}  // namespace

void HookLists::Add(Component& component) {
  if (!component.started_) unstarted_.emplace_back(component);
  const std::uint64_t enabling = component.bookkeeping().enabling = ++enablings_;
  for (std::size_t hook = 0; hook < kFrameHookCount; ++hook) {
    if (component.type().Has(static_cast<FrameHook>(hook))) lists_[hook].entries.push_back({enabling, &component});
  }
}

void HookLists::Remove(Component& component) {
  const std::uint64_t enabling = component.bookkeeping().enabling;
  for (std::size_t hook = 0; hook < kFrameHookCount; ++hook) {
    if (!component.type().Has(static_cast<FrameHook>(hook))) continue;
    List& list = lists_[hook];
    const auto entry = std::ranges::lower_bound(list.entries, enabling, {}, &Entry::enabling);
    if (entry == list.entries.end() || entry->component != &component) continue;
    entry->component = nullptr;
    list.hasGaps = true;
  }
}

// Once over those waiting as the run begins: a start hook that makes a copy of its own object would otherwise start
// copies without end in one frame. What start hooks enable starts before its own first hook, or at the next run.
void HookLists::RunStartHooks() {
  for (const Handle<Component>& component : std::exchange(unstarted_, {})) {
    if (component && component->live()) StartIfNeeded(*component);
  }
}

void HookLists::Run(FrameHook hook) {
  static constexpr std::array kHooks = {&Component::OnPhysicsStep, &Component::OnFrame, &Component::OnLateFrame};
  const auto index = static_cast<std::size_t>(hook);
  CloseGaps(lists_[index]);
  const std::vector<Entry>& entries = lists_[index].entries;
  for (std::size_t i = 0, count = entries.size(); i < count; ++i) {
    PrefetchAhead(
        entries, i,
        [](const Entry& coming) {
          if (coming.component != nullptr) PrefetchBytes(coming.component, kComponentBytes);
        },
        [](const Entry& coming) {
          if (coming.component != nullptr) Prefetch(&coming.component->object());
        });
    if (entries[i].component != nullptr) StartIfNeeded(*entries[i].component);
    // The start hook may have disabled it.
    if (Component* component = entries[i].component) Guarded(*component, [&] { (component->*kHooks[index])(); });
  }
}

void HookLists::CloseGaps(List& list) {
  if (!std::exchange(list.hasGaps, false)) return;
  std::erase_if(list.entries, [](const Entry& entry) { return entry.component == nullptr; });
}

void HookLists::StartIfNeeded(Component& component) {
  if (std::exchange(component.started_, true)) return;
  Guarded(component, [&] { component.OnStart(); });
}

}  // namespace engine

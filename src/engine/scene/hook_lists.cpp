#include "engine/scene/hook_lists.h"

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
  for (std::size_t hook = 0; hook < kFrameHookCount; ++hook) {
    if (!component.type().Has(static_cast<FrameHook>(hook))) continue;
    component.bookkeeping().hookSlots[hook] = lists_[hook].components.size();
    lists_[hook].components.push_back(&component);
  }
}

void HookLists::Remove(Component& component) {
  for (std::size_t hook = 0; hook < kFrameHookCount; ++hook) {
    if (!component.type().Has(static_cast<FrameHook>(hook))) continue;
    lists_[hook].components[component.bookkeeping().hookSlots[hook]] = nullptr;
    lists_[hook].hasGaps = true;
  }
}

void HookLists::RunStartHooks() {
  while (!unstarted_.empty()) {
    for (const Handle<Component>& component : std::exchange(unstarted_, {})) {
      if (component && component->live()) StartIfNeeded(*component);
    }
  }
}

void HookLists::Run(FrameHook hook) {
  static constexpr std::array kHooks = {&Component::OnPhysicsStep, &Component::OnFrame, &Component::OnLateFrame};
  const auto index = static_cast<std::size_t>(hook);
  CloseGaps(index);
  const std::vector<Component*>& components = lists_[index].components;
  for (std::size_t i = 0, count = components.size(); i < count; ++i) {
    PrefetchAhead(
        components, i,
        [](const Component* coming) {
          if (coming != nullptr) PrefetchBytes(coming, kComponentBytes);
        },
        [](const Component* coming) {
          if (coming != nullptr) Prefetch(&coming->object());
        });
    if (components[i] != nullptr) StartIfNeeded(*components[i]);
    // The start hook may have disabled it.
    if (Component* component = components[i]) Guarded(*component, [&] { (component->*kHooks[index])(); });
  }
}

void HookLists::StartIfNeeded(Component& component) {
  if (std::exchange(component.started_, true)) return;
  Guarded(component, [&] { component.OnStart(); });
}

void HookLists::CloseGaps(std::size_t hook) {
  List& list = lists_[hook];
  if (!std::exchange(list.hasGaps, false)) return;
  std::erase(list.components, nullptr);
  for (std::size_t i = 0; i < list.components.size(); ++i) list.components[i]->bookkeeping().hookSlots[hook] = i;
}

}  // namespace engine

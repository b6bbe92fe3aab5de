#include "engine/scene/destruction_listener.h"

#include <unordered_set>
#include <vector>

#include "engine/core/guard.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

/// A listener may destroy its own object again, or one above it, which must not tell those told already again. A scene
/// replaced tells every shot in its pools at once, so the look-up must not grow with their number.
struct ListenersBeingTold {
  std::unordered_set<const Component*> told;
  int announcements = 0;  // under way, one inside another
};

/// Parts already on their way out were told when their destruction began, and hear nothing after their last hooks.
void GatherListeners(const SceneObject& object, std::vector<Handle<Component>>& listeners) {
  if (object.dying()) return;
  if (object.HasListener<DestructionListener>()) {
    for (const Handle<Component>& component : object.GetComponents<Component>()) {
      if (component->created() && !component->dying() && component->As<DestructionListener>() != nullptr) {
        listeners.push_back(component);
      }
    }
  }
  for (const SceneObject* child : object.children()) GatherListeners(*child, listeners);
}

void Tell(Component& listener, std::unordered_set<const Component*>& told) {
  if (!told.insert(&listener).second) return;
  Guarded(listener, [&] { listener.As<DestructionListener>()->OnBeforeDestruction(); });
}

}  // namespace

void AnnounceDestruction(std::span<SceneObject* const> objects) {
  ListenersBeingTold& underWay = World::Service<ListenersBeingTold>();
  ++underWay.announcements;
  const ScopeExit done([&underWay] {
    if (--underWay.announcements == 0) underWay.told.clear();
  });
  for (const SceneObject* object : objects) {
    if (object->dying()) continue;
    std::vector<Handle<Component>> listeners;
    GatherListeners(*object, listeners);
    for (const Handle<Component>& listener : listeners) {
      // An earlier listener may have moved it out, and then it lives on.
      if (listener && listener->object().IsWithin(*object)) Tell(*listener, underWay.told);
    }
  }
}

}  // namespace engine

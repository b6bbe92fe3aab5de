#include "engine/scene/destruction_listener.h"

#include <algorithm>
#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

/// A listener may destroy its own object, which must not tell it again.
struct ListenersBeingTold {
  std::vector<const Component*> components;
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

void Tell(Component& listener) {
  std::vector<const Component*>& beingTold = World::Service<ListenersBeingTold>().components;
  if (std::ranges::find(beingTold, &listener) != beingTold.end()) return;
  beingTold.push_back(&listener);
  Guarded(listener, [&] { listener.As<DestructionListener>()->OnBeforeDestruction(); });
  beingTold.pop_back();
}

}  // namespace

void AnnounceDestruction(const SceneObject& object) {
  std::vector<Handle<Component>> listeners;
  GatherListeners(object, listeners);
  for (const Handle<Component>& listener : listeners) {
    // An earlier listener may have moved it out, and then it lives on.
    if (listener && listener->object().IsWithin(object)) Tell(*listener);
  }
}

}  // namespace engine

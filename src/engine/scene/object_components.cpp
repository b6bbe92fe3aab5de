// Adding and finding a scene object's components.

#include <algorithm>

#include "engine/scene/component_type.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/object_index.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine {

Component& SceneObject::AddComponent(const ComponentType& type) {
  Component& component = Attach(type);
  // The creation and enable hooks may run inside this call. On an inactive object nothing happens
  // yet, and the component is created when the object wakes.
  Awaken(component);
  return component;
}

Handle<Component> SceneObject::AddComponent(std::string_view typeName) {
  const ComponentType* type = ComponentType::Find(typeName);
  return type != nullptr ? &AddComponent(*type) : nullptr;
}

Handle<Component> SceneObject::GetComponent(std::string_view typeName) const {
  for (const auto& component : components_) {
    if (component->type().name() == typeName) return component.get();
  }
  return nullptr;
}

const ComponentType& SceneObject::TypeOf(const std::type_info& cppType) { return ComponentType::Of(cppType); }

// Runs no creation or enable hook; AddComponent follows with Awaken. The object must itself be
// held by a shared pointer, since shared_from_this throws otherwise.
Component& SceneObject::Attach(const ComponentType& type) {
  const std::shared_ptr<Component> component = type.Create();
  component->object_ = std::static_pointer_cast<SceneObject>(shared_from_this());
  component->type_ = &type;
  components_.push_back({component, &type});
  // Matched by the -1 when Lifecycle retires the component.
  CountComponentsBelow(1);
  World::Service<ObjectIndex>().Add(*component);
  // Code that has destroyed its own object runs on; what it still adds is gone at once, without hooks.
  if (dying_) component->Destroy();
  return *component;
}

void SceneObject::Awaken(Component& component) { Lifecycle::Awaken(component); }

void* ListedComponent::AsKind(const detail::ComponentKind& kind) const { return type->Cast(*component, kind); }

void* SceneObject::FindKind(const detail::ComponentKind& kind) const {
  for (const ListedComponent& component : components_) {
    if (void* match = component.AsKind(kind)) return match;
  }
  return nullptr;
}

// Depth first, starting with this object, whose own activity is not asked about. Children are
// judged by their own switch, not by their state in the hierarchy, so the search also works below
// an inactive parent.
void* SceneObject::FindKindBelow(const detail::ComponentKind& kind, Include include) const {
  if (void* own = FindKind(kind)) return own;
  for (const SceneObject* child : children()) {
    // A count of 0 rules out the whole branch, so it is not walked.
    if (child->componentsBelow_ == 0 || (include == Include::ActiveOnly && !child->activeSelf_)) continue;
    if (void* match = child->FindKindBelow(kind, include)) return match;
  }
  return nullptr;
}

void* SceneObject::FindKindAbove(const detail::ComponentKind& kind) const {
  void* own = FindKind(kind);
  return own != nullptr || parent_ == nullptr ? own : parent_->FindKindAbove(kind);
}

// For a loop that steps the index after each component while hooks may remove some. With
// identifiers 4, 7 and 9, say 7 was served at index 1 and 4 has gone: index 1 now holds 9, one
// identifier is up to 7, and the result 0 steps on to 9.
std::size_t SceneObject::IndexToResumeFrom(const Component& served, std::size_t index) const {
  if (index < components_.size() && components_[index].get() == &served) return index;
  // The list is in creation order. When none is left before the next, the index wraps round to 0 on being stepped.
  const auto isServed = [&](const auto& component) { return component->instanceId() <= served.instanceId(); };
  return static_cast<std::size_t>(std::count_if(components_.begin(), components_.end(), isServed)) - 1;
}

}  // namespace engine

/*
 * Carries a change of activity, residence or life through whole hierarchies and runs the hooks it
 * calls for. A change of activity first settles the flags below the given objects, gathering the
 * components of those that changed, then puts one list to rest and wakes the other, stage by
 * stage. Destruction marks everything dying, rests it, runs the destroy hooks and only then
 * retires components and objects. The flags for created, live and dying change before the hook
 * they stand for, so a hook that leads back here finds its step already taken.
 */
#include "engine/scene/lifecycle.h"

#include <algorithm>

#include "engine/core/guard.h"
#include "engine/scene/component_type.h"
#include "engine/scene/destruction_listener.h"
#include "engine/scene/hook_lists.h"
#include "engine/scene/object_index.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// Waking follows this order, resting and destroying its reverse. A stage left out here would be
// passed over by both.
constexpr std::array kStages = {Stage::Engine, Stage::NavigationMesh, Stage::NavigationAgents, Stage::Scripts};

/// Far deeper than any design needs, and well short of what the stack holds.
constexpr int kDeepestNesting = 256;
int nested = 0;  // changes of activity whose hooks are running, one inside another

// The list belongs to the change under way. Further changes made by the hooks gather lists of
// their own, so this loop's iterators stay valid.
void ForStage(Stage stage, const std::vector<Component*>& components, void (*serve)(Component&)) {
  for (Component* component : components) {
    if (component->type().stage() == stage) serve(*component);
  }
}

/// Scripts go first, while the engine components that they use still work.
void ForStagesInReverse(const std::vector<Component*>& components, void (*serve)(Component&)) {
  std::for_each(kStages.rbegin(), kStages.rend(), [&](Stage stage) { ForStage(stage, components, serve); });
}

}  // namespace

void Lifecycle::FollowActiveFlags(std::span<SceneObject* const> objects) {
  Components woken;
  Components resting;
  for (SceneObject* object : objects) SpreadActiveFlag(*object, woken, resting);
  ++nested;
  const ScopeExit unnest([] { --nested; });
  PutToRest(resting);
  Wake(woken);
}

// This only answers; FollowActiveFlags goes ahead at any depth, so callers have to ask first.
bool Lifecycle::NestedTooDeep() { return nested >= kDeepestNesting; }

void Lifecycle::FollowActiveFlag(SceneObject& object) { FollowActiveFlags(std::array{&object}); }

void Lifecycle::FollowEnabledFlag(Component& component) {
  // The steps below read the object's active flag, so a component without an object must be turned
  // away here.
  if (!component.object_) return;
  DisableIfDue(component);
  EnableIfDue(component);
}

void Lifecycle::Awaken(Component& component) {
  CreateIfDue(component);
  EnableIfDue(component);
}

void Lifecycle::EnterScene(std::span<SceneObject* const> roots) {
  // Only roots need the residence, because a child goes by its parent's flag.
  for (SceneObject* root : roots) root->residence_ = Residence::ActiveScene;
  FollowActiveFlags(roots);
}

void Lifecycle::SpreadActiveFlag(SceneObject& object, Components& woken, Components& resting) {
  const bool mayRun =
      object.parent_ != nullptr ? object.parent_->activeInHierarchy_ : object.residence_ != Residence::NoScene;
  const bool active = mayRun && object.activeSelf_ && !object.dying_;
  // What lies below depends on this flag alone, so an unchanged one ends the walk. If a parent
  // wakes but its child is switched off itself, the child stays inactive and its own children are
  // not visited.
  if (active == object.activeInHierarchy_) return;
  object.activeInHierarchy_ = active;
  if (active) ++object.activations_;
  for (const auto& component : object.components_) (active ? woken : resting).push_back(component.get());
  for (SceneObject* child : object.children()) SpreadActiveFlag(*child, woken, resting);
}

void Lifecycle::Wake(Components& components) {
  for (const Stage stage : kStages) {
    // Within a stage everything is created before anything is enabled, so an enable hook can count
    // on its neighbours in the list having been created.
    ForStage(stage, components, CreateIfDue);
    ForStage(stage, components, EnableIfDue);
  }
}

void Lifecycle::PutToRest(Components& components) {
  // A disable hook may bring back an object that was put to rest with it, such as a child that it sets free; that
  // object's components stay enabled and must keep their routines.
  ForStagesInReverse(components, [](Component& component) {
    if (!BelongsToRunningObject(component)) component.StopAllRoutines();
    DisableIfDue(component);
  });
}

bool Lifecycle::BelongsToRunningObject(const Component& component) {
  return !component.dying_ && component.object_->activeInHierarchy_;
}

void Lifecycle::CreateIfDue(Component& component) {
  if (component.created_ || !BelongsToRunningObject(component)) return;
  component.created_ = true;
  Guarded(component, [&] { component.OnCreate(); });
}

void Lifecycle::EnableIfDue(Component& component) {
  if (component.live_ || !component.created_ || !component.enabled_ || !BelongsToRunningObject(component)) return;
  // Live and listed before the hook runs, so that an enable hook which disables its own component
  // can be undone in full by DisableIfDue.
  component.live_ = true;
  World::Service<HookLists>().Add(component);
  if (component.type().watchesMoves()) {
    ++component.object_->moveWatchers_;
    component.object_->worldTransform();  // only a transform that has been read reports its next move
  }
  Guarded(component, [&] { component.OnEnable(); });
}

void Lifecycle::DisableIfDue(Component& component) {
  if (!component.live_ || (component.enabled_ && BelongsToRunningObject(component))) return;
  component.live_ = false;
  World::Service<HookLists>().Remove(component);
  if (component.type().watchesMoves()) --component.object_->moveWatchers_;
  Guarded(component, [&] { component.OnDisable(); });
}

void Lifecycle::Destroy(std::span<SceneObject* const> objects) {
  // This must precede the marking: what a listener moves out is then no longer among the children
  // that MarkDying walks.
  if (!World::Current().closing()) AnnounceDestruction(objects);

  std::vector<SceneObject*> doomed;
  Components components;
  for (SceneObject* object : objects) MarkDying(*object, doomed, components);
  RunLastHooks(components);
  for (Component* component : components) Retire(*component);
  for (SceneObject* object : doomed) Retire(*object);
}

void Lifecycle::Destroy(Component& component) {
  // A component can die while its object runs on; the dying flag alone makes it due for disabling.
  if (std::exchange(component.dying_, true)) return;
  Components components = {&component};
  RunLastHooks(components);
  Retire(component);
}

void Lifecycle::DestroyAllIn(Residence residence) {
  // Hooks may leave new objects behind, whose hooks may do the same; that must end somewhere.
  constexpr int kMostRounds = 16;
  for (int round = 0; round < kMostRounds; ++round) {
    // The roots are gathered first because retiring takes objects out of the index, which must not
    // change under the loop.
    std::vector<SceneObject*> roots;
    for (const auto& [id, object] : World::Service<ObjectIndex>().objects()) {
      if (object->parent_ == nullptr && object->residence_ == residence) roots.push_back(object.get());
    }
    if (roots.empty()) return;
    Destroy(roots);
  }
}

void Lifecycle::MarkDying(SceneObject& object, std::vector<SceneObject*>& objects, Components& components) {
  // Overlapping requests meet here. Given a child and then its parent, the child is collected
  // first and the parent's walk stops at it, so neither is retired twice.
  if (std::exchange(object.dying_, true)) return;
  object.activeInHierarchy_ = false;
  objects.push_back(&object);
  for (const auto& component : object.components_) {
    if (!std::exchange(component->dying_, true)) components.push_back(component.get());
  }
  for (SceneObject* child : object.children()) MarkDying(*child, objects, components);
}

void Lifecycle::RunLastHooks(Components& components) {
  // Every disable hook due runs before the first destroy hook. A component that was never created
  // gets no destroy hook either.
  PutToRest(components);
  ForStagesInReverse(components, [](Component& component) {
    component.CancelAllCalls();
    if (component.created_) Guarded(component, [&] { component.OnDestroy(); });
  });
}

void Lifecycle::Retire(Component& component) {
  World::Service<ObjectIndex>().Remove(component);
  SceneObject& object = *component.object_;
  if (std::erase_if(object.components_, [&](const auto& listed) { return listed.get() == &component; }) > 0) {
    object.CountComponentsBelow(-1);
  }
  component.Retire();
}

// Parents come before their children in the doomed list, so a child is already cut loose, with its
// world transform as its local one, when its own turn comes.
void Lifecycle::Retire(SceneObject& object) {
  World::Service<ObjectIndex>().Remove(object);
  // Its own code may still ask where it is.
  object.local_ = object.worldTransform();
  object.childGaps_ = 0;
  for (SceneObject* child : std::exchange(object.children_, {})) {
    if (child == nullptr) continue;
    child->local_ = child->worldTransform();
    object.CountComponentsBelow(-static_cast<std::int64_t>(child->componentsBelow_));
    child->parent_ = nullptr;
  }
  object.Link(nullptr);
  object.residence_ = Residence::NoScene;
  object.Retire();
}

}  // namespace engine

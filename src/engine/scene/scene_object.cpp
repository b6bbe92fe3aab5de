// A scene object's identity, activity and place in the hierarchy.

#include "engine/scene/scene_object.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/component_type.h"
#include "engine/scene/layers.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/object_index.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// The hierarchy is held from both ends: a child knows its parent and its slot, and the parent's
// list holds the child at that slot. Re-parenting goes through Link and LeaveParent, which keep
// slots, gaps and the counters of the ancestors in step. Names and tags change through the
// ObjectIndex, while entering, switching and destroying are handed to Lifecycle. A switch, move or
// entry first asks whether hooks are nested too deep, and changes nothing if so.
void Gather(SceneObject& object, Include include, std::vector<Handle<SceneObject>>& found) {
  found.emplace_back(object);
  for (SceneObject* child : object.children()) {
    if (include == Include::Inactive || child->activeSelf()) Gather(*child, include, found);
  }
}

}  // namespace

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}
SceneObject::~SceneObject() = default;

SceneObject& SceneObject::Create(std::string name) {
  SceneObject& object = CreateTemplate(std::move(name));
  object.EnterScene();
  return object;
}

SceneObject& SceneObject::CreateTemplate(std::string name) {
  return World::Service<ObjectIndex>().Create(std::move(name));
}

void SceneObject::EnterScene() {
  // Only a top object can enter, since a child's residence is read from its root.
  if (dying_ || parent_ != nullptr || inScene()) return;
  if (Lifecycle::NestedTooDeep()) {
    return Log::Error("\"{}\" stays out of the scene: it was placed inside the hooks of too many other switches",
                      name_);
  }
  Lifecycle::EnterScene(std::array{this});
}

void SceneObject::Destroy() { Lifecycle::Destroy(std::array{this}); }

void SceneObject::KeepAcrossLoads() {
  // Without the scene test, the mark alone would make a template count as being in a scene it
  // never entered.
  if (inScene()) root().residence_ = Residence::AcrossLoads;
}

void SceneObject::SetName(std::string name) {
  if (destroyed() || name == name_) return;
  World::Service<ObjectIndex>().Rename(*this, std::move(name));
  // Zero components moved, but the walk still raises changesBelow_ on each ancestor, so that
  // lookups by name are redone.
  if (parent_ != nullptr) parent_->CountChildMoved(0);
}

void SceneObject::SetTag(std::string tag) {
  if (!destroyed() && tag != tag_) World::Service<ObjectIndex>().Retag(*this, std::move(tag));
}

void SceneObject::SetLayer(int layer) {
  if (layer < 0 || layer >= kLayerCount) return Log::Warning("\"{}\" cannot be put on layer {}", name_, layer);
  if (std::exchange(layer_, layer) != layer) MarkMoved();
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  if (Lifecycle::NestedTooDeep()) {
    return Log::Error("\"{}\" stays {}: it was switched inside the hooks of too many other switches", name_,
                      active ? "inactive" : "active");
  }
  activeSelf_ = active;
  // What is found among the objects below by name, active ones first, may have changed.
  if (parent_ != nullptr) parent_->CountChildMoved(0);
  // Lifecycle is given only the object, so the flag must be set by now.
  Lifecycle::FollowActiveFlag(*this);
}

std::string SceneObject::sceneName() const {
  // Tested first, because inScene() is true for this residence as well.
  if (residence() == Residence::AcrossLoads) return "AcrossLoads";
  return inScene() ? Scene::name() : std::string();
}

std::string SceneObject::path() const { return parent_ != nullptr ? parent_->path() + '/' + name_ : name_; }

SceneObject& SceneObject::root() const {
  const SceneObject* top = this;
  while (top->parent_ != nullptr) top = top->parent_;
  return const_cast<SceneObject&>(*top);
}

void SceneObject::SetParent(const Handle<SceneObject>& parent, Keep keep) {
  SceneObject* const newParent = parent.Get();
  if (newParent == parent_ || dying_) return;
  // IsWithin counts the object itself, so making it its own parent is refused here too.
  if (newParent != nullptr && newParent->IsWithin(*this)) {
    return Log::Warning("\"{}\" cannot become a child of \"{}\", which lies within it", name_, newParent->name_);
  }
  if (newParent != nullptr && newParent->dying_) return Destroy();
  if (newParent != nullptr && inScene() && !newParent->inScene()) {
    return Log::Warning("\"{}\" stays where it is: \"{}\" is a template, and each later copy of it would carry it",
                        name_, newParent->name_);
  }
  if (Lifecycle::NestedTooDeep()) {
    return Log::Error("\"{}\" stays where it is: it was moved inside the hooks of too many other switches", name_);
  }

  // A copy taken before Link: afterwards the world transform would be worked out under the new
  // parent.
  const Transform world = worldTransform();
  // Also read before Link, while the old root still answers for it. A child taken out of a
  // hierarchy that survives loads becomes an ordinary object of the active scene.
  residence_ = inScene() ? Residence::ActiveScene : Residence::NoScene;
  Link(newParent);
  MarkMoved();
  if (keep == Keep::WorldTransform) {
    SetLocalTransform(newParent != nullptr ? world.RelativeTo(newParent->worldTransform()) : world);
  }
  Lifecycle::FollowActiveFlag(*this);
}

void SceneObject::SetParent(const SceneObject& parent, Keep keep) {
  // Checked on the reference, because a handle to a destroyed parent reads as absent and would
  // merely detach the object.
  if (parent.dying_ && !parent.IsWithin(*this)) return Destroy();
  SetParent(Handle<SceneObject>(parent), keep);
}

void SceneObject::Link(SceneObject* parent) {
  // Must come before parent_ is overwritten, as LeaveParent finds the old list through it.
  if (parent_ != nullptr) LeaveParent();
  parent_ = parent;
  if (parent_ != nullptr) {
    slotInParent_ = static_cast<std::uint32_t>(parent_->children_.size());
    parent_->children_.push_back(this);
    parent_->CountChildMoved(componentsBelow_);
  }
}

// Leaves parent_ and slotInParent_ as they were; Link sets the parent next.
void SceneObject::LeaveParent() {
  SceneObject& parent = *parent_;
  // Widened before the minus, so a branch with 3 components gives -3 and not 4294967293.
  parent.CountChildMoved(-static_cast<std::int64_t>(componentsBelow_));
  auto& slots = parent.children_;
  // Emptying the slot instead of erasing it keeps the slot numbers of the later siblings true.
  slots[slotInParent_] = nullptr;
  ++parent.childGaps_;
  // Keeps the last entry a real child, as ChildList::back() relies on. When B leaves [A, null, B],
  // both trailing gaps go and [A] remains with none.
  while (!slots.empty() && slots.back() == nullptr) {
    slots.pop_back();
    --parent.childGaps_;
  }
  // Closing the gaps when they are half the list keeps the walk short and costs each leaving child a constant share.
  if (parent.childGaps_ * 2 > slots.size()) parent.CloseChildGaps();
}

void SceneObject::CountComponentsBelow(std::int64_t count) {
  if (count == 0) return;
  for (SceneObject* object = this; object != nullptr; object = object->parent_) {
    object->componentsBelow_ = static_cast<std::uint32_t>(object->componentsBelow_ + count);
  }
}

// Unlike CountComponentsBelow, this must not stop early at zero: a child without components still
// counts as a change.
void SceneObject::CountChildMoved(std::int64_t components) {
  for (SceneObject* object = this; object != nullptr; object = object->parent_) {
    object->componentsBelow_ = static_cast<std::uint32_t>(object->componentsBelow_ + components);
    ++object->changesBelow_;
  }
}

// Keeps the order of the children but shifts them, so each slot is numbered anew: in [A, null, B],
// B goes from 2 to 1. LeaveParent calls this once gaps exceed half the list: 2 of 4 stay, 3 of 5
// are closed.
void SceneObject::CloseChildGaps() {
  if (childGaps_ == 0) return;
  std::erase(children_, nullptr);
  childGaps_ = 0;
  for (std::uint32_t slot = 0; slot < children_.size(); ++slot) children_[slot]->slotInParent_ = slot;
}

bool SceneObject::IsWithin(const SceneObject& ancestor) const {
  for (const SceneObject* object = this; object != nullptr; object = object->parent_) {
    if (object == &ancestor) return true;
  }
  return false;
}

void SceneObject::SetSiblingIndex(int index) {
  if (parent_ == nullptr) return;
  // With gaps in the list, a slot number would not be the child's place among its siblings.
  parent_->CloseChildGaps();
  auto& siblings = parent_->children_;
  const auto from = static_cast<int>(slotInParent_);
  siblings.erase(siblings.begin() + from);
  // Clamped after the erase, so the size itself is the last place: with four siblings, index 9
  // becomes 3.
  const int to = Clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + to, this);
  // Only the stretch between the two places has shifted. Moving A to 2 in [A, B, C, D] gives [B,
  // C, A, D], and D keeps slot 3.
  for (int slot = std::min(from, to); slot <= std::max(from, to); ++slot) {
    siblings[slot]->slotInParent_ = static_cast<std::uint32_t>(slot);
  }
}

Handle<SceneObject> SceneObject::FindChild(std::string_view childPath) const {
  for (SceneObject* child : children()) {
    if (!childPath.starts_with(child->name_)) continue;
    const std::string_view rest = childPath.substr(child->name_.size());
    if (rest.empty()) return child;
    // A bare prefix is no match: for "HipsLeft", a child "Hips" leaves "Left" and is passed over.
    // A branch that fails doesn't end the search, so a later sibling of the same name is tried
    // too.
    if (Handle<SceneObject> found = rest.front() == '/' ? child->FindChild(rest.substr(1)) : nullptr) return found;
  }
  return nullptr;
}

Handle<SceneObject> SceneObject::FindDescendant(std::string_view descendantName, Include include) const {
  for (SceneObject* child : children()) {
    // Skips the whole branch, even if objects further down have their own flag on.
    if (include == Include::ActiveOnly && !child->activeSelf_) continue;
    if (child->name_ == descendantName) return child;
    if (Handle<SceneObject> found = child->FindDescendant(descendantName, include)) return found;
  }
  return nullptr;
}

std::vector<Handle<SceneObject>> SceneObject::SelfAndDescendants(Include include) const {
  std::vector<Handle<SceneObject>> found;
  if (!destroyed()) Gather(const_cast<SceneObject&>(*this), include, found);
  return found;
}

}  // namespace engine

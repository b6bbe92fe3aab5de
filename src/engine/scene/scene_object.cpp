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
  if (!dying_ && parent_ == nullptr && !inScene()) Lifecycle::EnterScene(std::array{this});
}

void SceneObject::Destroy() { Lifecycle::Destroy(std::array{this}); }

void SceneObject::KeepAcrossLoads() {
  if (inScene()) root().residence_ = Residence::AcrossLoads;
}

void SceneObject::SetName(std::string name) {
  if (!destroyed() && name != name_) World::Service<ObjectIndex>().Rename(*this, std::move(name));
}

void SceneObject::SetTag(std::string tag) {
  if (!destroyed() && tag != tag_) World::Service<ObjectIndex>().Retag(*this, std::move(tag));
}

void SceneObject::SetLayer(int layer) {
  if (layer < 0 || layer >= kLayerCount) return Log::Warning("\"{}\" cannot be put on layer {}", name_, layer);
  if (std::exchange(layer_, layer) != layer) MarkMoved();
}

void SceneObject::SetActive(bool active) {
  if (std::exchange(activeSelf_, active) != active) Lifecycle::FollowActiveFlag(*this);
}

std::string SceneObject::sceneName() const {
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
  if (newParent != nullptr && newParent->IsWithin(*this)) {
    return Log::Warning("\"{}\" cannot become a child of \"{}\", which lies within it", name_, newParent->name_);
  }
  if (newParent != nullptr && newParent->dying_) return Destroy();

  const Transform world = worldTransform();
  residence_ = inScene() ? Residence::ActiveScene : Residence::NoScene;
  Link(newParent);
  MarkMoved();
  if (keep == Keep::WorldTransform) {
    SetLocalTransform(newParent != nullptr ? world.RelativeTo(newParent->worldTransform()) : world);
  }
  Lifecycle::FollowActiveFlag(*this);
}

void SceneObject::Link(SceneObject* parent) {
  if (parent_ != nullptr) {
    // From the back: pools hand out and take back their newest children most often.
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.rbegin(), siblings.rend(), this).base() - 1);
  }
  parent_ = parent;
  if (parent_ != nullptr) parent_->children_.push_back(this);
}

bool SceneObject::IsWithin(const SceneObject& ancestor) const {
  for (const SceneObject* object = this; object != nullptr; object = object->parent_) {
    if (object == &ancestor) return true;
  }
  return false;
}

void SceneObject::SetSiblingIndex(int index) {
  if (parent_ == nullptr) return;
  auto& siblings = parent_->children_;
  std::erase(siblings, this);
  siblings.insert(siblings.begin() + Clamp(index, 0, static_cast<int>(siblings.size())), this);
}

Handle<SceneObject> SceneObject::FindChild(std::string_view childPath) const {
  for (SceneObject* child : children_) {
    if (!childPath.starts_with(child->name_)) continue;
    const std::string_view rest = childPath.substr(child->name_.size());
    if (rest.empty()) return child;
    if (Handle<SceneObject> found = rest.front() == '/' ? child->FindChild(rest.substr(1)) : nullptr) return found;
  }
  return nullptr;
}

Handle<SceneObject> SceneObject::FindDescendant(std::string_view descendantName, Include include) const {
  for (SceneObject* child : children_) {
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

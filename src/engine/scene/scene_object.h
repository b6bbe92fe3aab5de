#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/guard.h"
#include "engine/scene/component.h"

namespace engine {

/// Whether a search also sees objects that are not active.
enum class Include { ActiveOnly, Inactive };

/// What a re-parented object keeps.
enum class Keep { WorldTransform, LocalTransform };

/// Where a hierarchy belongs. Templates, and objects still being put together, are in no scene and get no hooks.
enum class Residence { NoScene, ActiveScene, AcrossLoads };

class SceneObject;

/// One of an object's components, with its type beside it: a search by kind then reads the list, not each component.
struct ListedComponent {
  std::shared_ptr<Component> component;
  const ComponentType* type;

  Component* get() const { return component.get(); }
  Component* operator->() const { return component.get(); }
  Component& operator*() const { return *component; }
  /// As Component::As, without reading the component.
  template <class T>
  T* As() const {
    return static_cast<T*>(AsKind(detail::KindOf<T>()));
  }
  void* AsKind(const detail::ComponentKind& kind) const;
};

/// An object's children, in order. A child that leaves may leave a gap in the list for a while, which the walk passes
/// over, so that taking any child out of a long list costs no more than taking out the last.
class ChildList {
 public:
  class Iterator {
   public:
    using value_type = SceneObject*;
    using reference = SceneObject*;
    using pointer = void;
    using difference_type = std::ptrdiff_t;
    using iterator_category = std::forward_iterator_tag;

    Iterator() = default;
    Iterator(SceneObject* const* at, SceneObject* const* end) : at_(at), end_(end) { PassGaps(); }
    SceneObject* operator*() const { return *at_; }
    Iterator& operator++() {
      ++at_;
      PassGaps();
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const Iterator& other) const { return at_ == other.at_; }

   private:
    void PassGaps() {
      while (at_ != end_ && *at_ == nullptr) ++at_;
    }

    SceneObject* const* at_ = nullptr;
    SceneObject* const* end_ = nullptr;
  };
  using iterator = Iterator;
  using const_iterator = Iterator;
  using value_type = SceneObject*;
  using size_type = std::size_t;

  ChildList(const std::vector<SceneObject*>& slots, std::size_t gaps) : slots_(&slots), gaps_(gaps) {}
  Iterator begin() const { return {slots_->data(), slots_->data() + slots_->size()}; }
  Iterator end() const { return {slots_->data() + slots_->size(), slots_->data() + slots_->size()}; }
  std::size_t size() const { return slots_->size() - gaps_; }
  bool empty() const { return size() == 0; }
  /// Counts from the front.
  SceneObject* operator[](std::size_t index) const { return *std::next(begin(), static_cast<std::ptrdiff_t>(index)); }
  /// The list never ends in a gap.
  SceneObject* back() const { return slots_->back(); }
  /// The storage, gaps and all, for prefetching.
  const std::vector<SceneObject*>& slots() const { return *slots_; }

 private:
  const std::vector<SceneObject*>* slots_;
  std::size_t gaps_;
};

/// A node of the scene: a name, a transform, children and components.
class alignas(64) SceneObject final : public Object {
 public:
  /// What a frame reads of one lies in its first three cache lines; its names come after.
  static constexpr std::size_t kFrameBytes = 192;

  /// A new, active and empty object at the top of the active scene.
  static SceneObject& Create(std::string name);
  /// The same in no scene: the start of a template.
  static SceneObject& CreateTemplate(std::string name);

  /// Copies this object and its descendants into the active scene, under the same name, with inner links remapped.
  /// The copy takes this object's local transform and active flag, and its hooks have run when the call returns.
  SceneObject& Instantiate(SceneObject* parent = nullptr) const;
  SceneObject& Instantiate(Vector3 worldPosition, Quaternion worldRotation, SceneObject* parent = nullptr) const;
  /// The same copy in no scene and without hooks, to be adjusted and then given a parent or EnterScene.
  SceneObject& CopyAsTemplate() const;
  /// Moves a top object from no scene into the active one.
  void EnterScene();

  void Destroy();
  /// From the moment its destruction begins, before its components' last hooks run.
  bool dying() const { return dying_; }
  /// Lets this object's whole hierarchy survive scene loads.
  void KeepAcrossLoads();

  const std::string& name() const override { return name_; }
  void SetName(std::string name);
  /// Empty when it has none.
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag);
  int layer() const { return layer_; }
  /// A layer outside 0..31 is refused with a warning.
  void SetLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  /// How often it has become active in the hierarchy: a component that was switched off tells by it whether its object
  /// was deactivated meanwhile, which sends it no hook.
  std::uint32_t activations() const { return activations_; }
  /// How often an object has come below this one, left from below it, been destroyed, renamed or switched on or off
  /// there: what is built from the objects below tells by a change of it that it must look again.
  std::uint32_t changesBelow() const { return changesBelow_; }

  Residence residence() const { return root().residence_; }
  bool inScene() const { return residence() != Residence::NoScene; }
  /// Empty when it is in no scene.
  std::string sceneName() const;
  /// The names from the top object down to this one: "Hero/Hips/Spine".
  std::string path() const;
  /// Where it was loaded from, which saved links use to find it again; empty for an object made at run time.
  const std::string& origin() const { return origin_; }

  // Hierarchy

  Handle<SceneObject> parent() const { return parent_; }
  SceneObject& root() const;
  /// Changes when a child is added, moved or destroyed: walk a copy if that can happen meanwhile.
  ChildList children() const { return {children_, childGaps_}; }
  /// An absent parent detaches it. A cycle is refused with a warning, and so is a template as the parent of an object
  /// of a scene.
  void SetParent(const Handle<SceneObject>& parent, Keep keep = Keep::WorldTransform);
  /// As above; but an object destroyed earlier in the frame, which handles read as absent, lasts until the frame ends,
  /// and what is put under it meanwhile is destroyed at once, as it would be while its destroy hooks ran.
  void SetParent(const SceneObject& parent, Keep keep = Keep::WorldTransform);
  /// True for `ancestor` itself too.
  bool IsWithin(const SceneObject& ancestor) const;
  /// Held to the range of its parent's children.
  void SetSiblingIndex(int index);
  /// Follows a path of child names such as "Hips/Spine"; inactive children count.
  Handle<SceneObject> FindChild(std::string_view childPath) const;
  /// The first descendant of this name, depth first.
  Handle<SceneObject> FindDescendant(std::string_view descendantName, Include include = Include::ActiveOnly) const;
  /// This object, then its descendants, depth first. ActiveOnly leaves out descendants that are switched off, and what
  /// lies below them, whatever the state of this object.
  std::vector<Handle<SceneObject>> SelfAndDescendants(Include include = Include::ActiveOnly) const;

  // Transform. Values that are not finite are refused with a warning.

  const Transform& localTransform() const { return local_; }
  const Transform& worldTransform() const {
    if (worldState_ == WorldState::Stale) RefreshWorldTransform();
    return world_;
  }
  Vector3 position() const { return worldTransform().position; }
  Quaternion rotation() const { return worldTransform().rotation; }
  Vector3 worldScale() const { return worldTransform().scale; }
  Vector3 eulerAngles() const { return rotation().ToEuler(); }
  Vector3 forward() const { return rotation() * Vector3::Forward(); }
  Vector3 right() const { return rotation() * Vector3::Right(); }
  Vector3 up() const { return rotation() * Vector3::Up(); }
  Vector3 localPosition() const { return local_.position; }
  Quaternion localRotation() const { return local_.rotation; }
  Vector3 localScale() const { return local_.scale; }

  void SetLocalTransform(const Transform& transform);
  void SetLocalPosition(Vector3 position) { SetLocalTransform({position, local_.rotation, local_.scale}); }
  void SetLocalRotation(Quaternion rotation) {
    SetLocalTransform({local_.position, rotation.Normalized(), local_.scale});
  }
  void SetLocalScale(Vector3 scale) { SetLocalTransform({local_.position, local_.rotation, scale}); }
  void SetPosition(Vector3 position);
  void SetRotation(Quaternion rotation);
  void SetPositionAndRotation(Vector3 position, Quaternion rotation);
  void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::FromEuler(degrees)); }

  void MoveBy(Vector3 worldOffset) { SetPosition(position() + worldOffset); }
  /// Turns about its own axes.
  void Rotate(Vector3 degrees) { SetLocalRotation(local_.rotation * Quaternion::FromEuler(degrees)); }
  /// Circles a point about a world axis, turning as it goes.
  void RotateAround(Vector3 point, Vector3 axis, float degrees);
  /// Looking along zero changes nothing.
  void LookAlong(Vector3 direction, Vector3 upHint = Vector3::Up());
  void LookAt(Vector3 point, Vector3 upHint = Vector3::Up()) { LookAlong(point - position(), upHint); }

  Vector3 ToWorldPoint(Vector3 localPoint) const { return worldTransform().Apply(localPoint); }
  Vector3 ToLocalPoint(Vector3 worldPoint) const { return worldTransform().ApplyInverse(worldPoint); }
  Vector3 ToWorldDirection(Vector3 localDirection) const { return rotation() * localDirection; }
  Vector3 ToLocalDirection(Vector3 worldDirection) const { return rotation().Inverse() * worldDirection; }

  // Components. T may be a base class, such as Collider.

  /// On an active object its creation and enable hooks have run when the call returns.
  template <class T>
  T& AddComponent() {
    return static_cast<T&>(AddComponent(TypeOf(typeid(T))));
  }
  /// `configure(T&)` runs before the hooks do.
  template <class T, class Configure>
  T& AddComponent(Configure&& configure) {
    T& component = static_cast<T&>(Attach(TypeOf(typeid(T))));
    configure(component);
    Awaken(component);
    return component;
  }
  Component& AddComponent(const ComponentType& type);
  /// Absent for an unknown type name.
  Handle<Component> AddComponent(std::string_view typeName);

  const std::vector<ListedComponent>& components() const { return components_; }
  Handle<Component> GetComponent(std::string_view typeName) const;

  template <class T>
  Handle<T> GetComponent() const {
    return static_cast<T*>(FindKind(detail::KindOf<T>()));
  }
  template <class T>
  T& GetOrAddComponent() {
    T* present = static_cast<T*>(FindKind(detail::KindOf<T>()));
    return present != nullptr ? *present : AddComponent<T>();
  }
  template <class T>
  std::vector<Handle<T>> GetComponents() const {
    std::vector<Handle<T>> found;
    AppendComponents(found);
    return found;
  }
  /// On this object, else on a descendant, in the order of SelfAndDescendants.
  template <class T>
  Handle<T> GetComponentBelow(Include include = Include::ActiveOnly) const {
    return static_cast<T*>(FindKindBelow(detail::KindOf<T>(), include));
  }
  template <class T>
  std::vector<Handle<T>> GetComponentsBelow(Include include = Include::ActiveOnly) const {
    std::vector<Handle<T>> found;
    if (!destroyed()) AppendComponentsBelow(found, include);
    return found;
  }
  /// On this object, else on the nearest ancestor that has one.
  template <class T>
  Handle<T> GetComponentAbove() const {
    return static_cast<T*>(FindKindAbove(detail::KindOf<T>()));
  }

  /// Calls `deliver(Listener&)` for each live component that inherits the interface. Errors are logged.
  template <class Listener, class Deliver>
  void Notify(Deliver&& deliver) const {
    for (std::size_t i = 0; i < components_.size(); ++i) {
      Listener* listener = components_[i].As<Listener>();
      Component& component = *components_[i];
      if (listener == nullptr || !component.live()) continue;
      Guarded(component, [&] { deliver(*listener); });
      i = IndexToResumeFrom(component, i);
    }
  }
  template <class Listener>
  bool HasListener() const {
    return FindKind(detail::KindOf<Listener>()) != nullptr;
  }

  ~SceneObject() override;

 private:
  friend class Lifecycle;
  friend class ObjectIndex;
  friend class SceneBuilder;

  explicit SceneObject(std::string name);

  static const ComponentType& TypeOf(const std::type_info& cppType);
  Component& Attach(const ComponentType& type);
  static void Awaken(Component& component);
  void* FindKind(const detail::ComponentKind& kind) const;
  void* FindKindBelow(const detail::ComponentKind& kind, Include include) const;
  void* FindKindAbove(const detail::ComponentKind& kind) const;
  /// The index before the next component to serve, now that `served`, once at `index`, may have removed some.
  std::size_t IndexToResumeFrom(const Component& served, std::size_t index) const;
  template <class T>
  void AppendComponents(std::vector<Handle<T>>& found) const {
    for (const ListedComponent& component : components_) {
      if (T* match = component.As<T>()) found.emplace_back(match);
    }
  }
  /// In the order of SelfAndDescendants, without a handle to each object on the way.
  template <class T>
  void AppendComponentsBelow(std::vector<Handle<T>>& found, Include include) const {
    AppendComponents(found);
    for (const SceneObject* child : children()) {
      if (child->componentsBelow_ == 0) continue;
      if (include == Include::Inactive || child->activeSelf_) child->AppendComponentsBelow(found, include);
    }
  }

  void RefreshWorldTransform() const;
  void MarkMoved();
  void Link(SceneObject* parent);
  void LeaveParent();
  /// Adds `count` to the components below this object and each of its ancestors.
  void CountComponentsBelow(std::int64_t count);
  /// Counts a child that came, with `components` below it, or went, with minus that many, at this object and each of
  /// its ancestors.
  void CountChildMoved(std::int64_t components);
  void CloseChildGaps();

  // A move reads the children and the flags, and writes the local transform: they lie side by side. All that a frame
  // reads comes before the names, in the first kFrameBytes.
  /// A stale object's descendants are all stale, and a move marks only what has been read since the last one.
  enum class WorldState : std::uint8_t {
    Stale,
    Fresh,
    FreshBelow,  // and so may be a child's
  };

  std::uint32_t componentsBelow_ = 0;  // its own and its descendants': a search skips a branch without any
  std::uint32_t changesBelow_ = 0;
  std::vector<SceneObject*> children_;
  mutable WorldState worldState_ = WorldState::Stale;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool dying_ = false;
  int moveWatchers_ = 0;
  Transform local_;
  mutable Transform world_;
  SceneObject* parent_ = nullptr;
  std::uint32_t slotInParent_ = 0;  // in parent_->children_
  std::uint32_t childGaps_ = 0;     // the null entries of children_, none of them last
  std::vector<ListedComponent> components_;
  Residence residence_ = Residence::NoScene;  // counts only on a top object
  int layer_ = 0;
  std::string name_;
  std::string tag_;
  std::string origin_;
  std::uint32_t activations_ = 0;
};

}  // namespace engine

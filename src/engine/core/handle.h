#pragma once

#include <concepts>
#include <cstddef>
#include <stdexcept>
#include <utility>

namespace engine {

class Object;

/// Thrown when an absent handle is used. The frame loop logs it and goes on, but it always marks a bug.
struct AbsentHandleError : std::logic_error {
  AbsentHandleError() : std::logic_error("use of an absent or destroyed object") {}
};

/// What all handles share, whatever they point to.
class AnyHandle {
 public:
  /// Outlives its object for as long as a handle refers to it, so a handle can never match a later object.
  struct Anchor {
    Object* object;
    int users;
  };

  AnyHandle() = default;
  explicit AnyHandle(const Object* object);
  AnyHandle(const AnyHandle& other) noexcept : anchor_(other.anchor_) {
    if (anchor_ != nullptr) ++anchor_->users;
  }
  AnyHandle(AnyHandle&& other) noexcept : anchor_(std::exchange(other.anchor_, nullptr)) {}
  AnyHandle& operator=(AnyHandle other) noexcept {
    std::swap(anchor_, other.anchor_);
    return *this;
  }
  ~AnyHandle() {
    if (anchor_ != nullptr) Release(anchor_);
  }

  Object* target() const { return anchor_ != nullptr ? anchor_->object : nullptr; }
  explicit operator bool() const { return target() != nullptr; }
  /// Set to an object that has been destroyed since, as a handle that was never set is not.
  bool lost() const { return anchor_ != nullptr && anchor_->object == nullptr; }
  /// All absent handles are equal, whether they were never set or their object is gone.
  bool operator==(const AnyHandle& other) const { return target() == other.target(); }
  bool operator==(std::nullptr_t) const { return target() == nullptr; }

 protected:
  Object* RequireTarget() const {
    if (target() == nullptr) ThrowAbsent();
    return anchor_->object;
  }

 private:
  friend class Object;
  static Anchor* NewAnchor(Object* object);
  static void Release(Anchor* anchor) noexcept;
  [[noreturn]] static void ThrowAbsent();

  Anchor* anchor_ = nullptr;
};

/// A link to a scene object, component or asset that reads as absent once that is destroyed.
/// Declaring, copying and testing one needs no more than a forward declaration of T.
template <class T>
class Handle : public AnyHandle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* object) : AnyHandle(object) {}
  template <class Derived>
  requires std::derived_from<Derived, T> Handle(Derived& object) : AnyHandle(&object) {}
  template <class Derived>
  requires(!std::same_as<Derived, T> && std::derived_from<Derived, T>) Handle(const Handle<Derived>& other)
      : AnyHandle(other) {}

  /// Null when absent. Do not keep the pointer across a wait.
  T* Get() const { return static_cast<T*>(target()); }
  T* operator->() const { return static_cast<T*>(RequireTarget()); }
  T& operator*() const { return *operator->(); }

  /// Absent when the object is of another kind.
  template <class Kind>
  Handle<Kind> As() const {
    return dynamic_cast<Kind*>(Get());
  }

  template <class Other>
  bool operator==(const Handle<Other>& other) const {
    return target() == other.target();
  }
  using AnyHandle::operator==;
  bool operator==(const T* object) const { return Get() == object; }
};

}  // namespace engine

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/settings.h"
#include "engine/scene/routine.h"

namespace engine {

class Component;
class ComponentType;
class SceneObject;
struct TimedCall;
template <class T>
class Operations;

/// When objects become active together, each stage has its creation and enable hooks before the next.
enum class Stage { Engine, NavigationMesh, NavigationAgents, Scripts };

/// The hooks that run frame after frame.
enum class FrameHook { PhysicsStep, Frame, LateFrame };
inline constexpr std::size_t kFrameHookCount = 3;

namespace detail {

/// A class or interface that components can be asked for. Each is numbered when first used.
struct ComponentKind {
  std::size_t index;
  void* (*cast)(Component& component);
};
std::size_t NextComponentKindIndex();

template <class T>
const ComponentKind& KindOf() {
  static const ComponentKind kind = {NextComponentKindIndex(),
                                     [](Component& component) -> void* { return dynamic_cast<T*>(&component); }};
  return kind;
}

}  // namespace detail

/// A part of a scene object. Every concrete component has SETTINGS_OF and, in a source file, REGISTER_COMPONENT
/// (component_type.h). Its constructor cannot see its object yet: set things up in OnCreate.
///
/// To let data call its operations, it declares `static void BindOperations(Operations<Self>& operations);`.
///
/// It starts a cache line, whose end holds what a pass over an object's components reads of each: its type, whether
/// it is live, and its object. A concrete component's own fields start in the second line.
class alignas(64) Component : public Object {
 public:
  static constexpr Stage kStage = Stage::Engine;

  ~Component() override;

  /// Valid for as long as the component's own code can run, even after the object was destroyed.
  SceneObject& object() const { return *object_; }
  const std::string& name() const final;
  const ComponentType& type() const { return *type_; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Between its enable hook and its disable hook: enabled, on an object that is active in the hierarchy.
  bool live() const { return live_; }
  /// Drawn afresh from a world-wide count each time it goes live, 0 before: one that was switched off and back on since
  /// a look at it carries a newer one.
  std::uint64_t enabling() const { return bookkeeping_ ? bookkeeping_->enabling : 0; }
  /// Whether its creation hook has run, which it never does in a template.
  bool created() const { return created_; }
  void Destroy();
  /// From the moment its destruction begins, before its last hooks run.
  bool dying() const { return dying_; }

  /// This component as a base class or listener interface; null when it is none.
  template <class T>
  T* As() {
    return static_cast<T*>(AsKind(detail::KindOf<T>()));
  }
  void* AsKind(const detail::ComponentKind& kind);

  /// Runs the routine up to its first wait. It ends when the object is deactivated or this component destroyed, but
  /// not when this component is only disabled. On an inactive object it does not start.
  RoutineHandle StartRoutine(Routine routine);
  void StopAllRoutines();

  /// Timed calls, in seconds of game time. They survive disabling and deactivation, and end with the component.
  void CallAfter(std::string_view callName, float delay, std::function<void()> action);
  void CallRepeatedly(std::string_view callName, float firstDelay, float period, std::function<void()> action);
  bool IsCallPending(std::string_view callName) const;
  void CancelCalls(std::string_view callName);
  void CancelAllCalls();

  /// Once, when its object is first active, whether or not the component is enabled.
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  /// Once, before its first physics-step, per-frame or late hook.
  virtual void OnStart() {}
  virtual void OnPhysicsStep() {}
  virtual void OnFrame() {}
  virtual void OnLateFrame() {}
  virtual void OnDisable() {}
  /// Only when OnCreate has run.
  virtual void OnDestroy() {}
  /// For engine components that mirror their object elsewhere: its world transform, parent or layer is changing.
  /// Only make a note here. It comes while the component is live, and not again until the transform has been read.
  virtual void OnMoved() {}
  /// A script step has written a setting of this component, which was created before.
  virtual void OnSettingsChanged() {}

 protected:
  Component();

 private:
  friend class HookLists;
  friend class Lifecycle;
  friend class SceneObject;
  friend class Scheduler;

  const ComponentType* type_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool live_ = false;
  bool started_ = false;
  bool dying_ = false;
  std::shared_ptr<SceneObject> object_;
  /// Kept apart, since a frame seldom reads it: when it was enabled, by which the hook lists find it, and the routines
  /// and timed calls that it hosts.
  struct Bookkeeping {
    std::uint64_t enabling = 0;
    std::vector<std::shared_ptr<RoutineState>> routines;
    std::vector<std::shared_ptr<TimedCall>> timedCalls;
  };
  Bookkeeping& bookkeeping() {
    if (!bookkeeping_) bookkeeping_ = std::make_unique<Bookkeeping>();
    return *bookkeeping_;
  }
  std::unique_ptr<Bookkeeping> bookkeeping_;
};

/// The base of the toolkit's and the game's components. Engine components are ready before any script's hooks run.
class Script : public Component {
 public:
  static constexpr Stage kStage = Stage::Scripts;
};

}  // namespace engine

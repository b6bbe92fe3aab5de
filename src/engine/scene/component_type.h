#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <typeinfo>
#include <vector>

#include "engine/core/settings_table.h"
#include "engine/scene/component.h"

namespace engine {

/// An operation of a component that data can call by name.
struct Operation {
  std::string name;
  std::size_t argumentCount;
  /// Reads the list of arguments, then calls the operation; with no component it only checks them.
  std::function<void(Component* component, const DataNode& arguments)> call;
};

/// What the engine knows of one class of components.
class ComponentType {
 public:
  struct Description {
    std::string name;
    const std::type_info* cppType;
    Stage stage;
    std::array<bool, kFrameHookCount> hasFrameHook;
    bool watchesMoves;
    std::shared_ptr<Component> (*create)();
    const SettingsTable& (*settings)();
    void* (*settingsOwner)(Component& component);
    std::vector<Operation> operations;
  };

  static void Register(Description description);
  /// Null for an unknown name.
  static const ComponentType* Find(std::string_view name);
  /// Throws for a class that lacks REGISTER_COMPONENT.
  static const ComponentType& Of(const std::type_info& cppType);

  const std::string& name() const { return description_.name; }
  /// Its place among all types.
  std::size_t index() const { return index_; }
  Stage stage() const { return description_.stage; }
  bool Has(FrameHook hook) const { return description_.hasFrameHook[static_cast<std::size_t>(hook)]; }
  bool watchesMoves() const { return description_.watchesMoves; }
  std::shared_ptr<Component> Create() const { return description_.create(); }

  const SettingsTable& settings() const { return description_.settings(); }
  /// What the operations of the settings table take as the owner.
  void* SettingsOwner(Component& component) const { return description_.settingsOwner(component); }
  const Operation* FindOperation(std::string_view operationName) const;

  void* Cast(Component& component, const detail::ComponentKind& kind) const;

  ComponentType(Description description, std::size_t index) : description_(std::move(description)), index_(index) {}

 private:
  Description description_;
  std::size_t index_;
  mutable std::vector<std::ptrdiff_t> kindOffsets_;  // where each kind lies in this class, as far as it was asked
};

/// Handed to a component's BindOperations. Arguments may be of any type that a setting can have; results are dropped.
template <class T>
class Operations {
 public:
  template <class Result, class Owner, class... Parameters>
  void Add(std::string name, Result (Owner::*member)(Parameters...)) {
    auto call = [member](Component* component, const DataNode& arguments) {
      auto values = ReadArguments<std::decay_t<Parameters>...>(arguments, std::index_sequence_for<Parameters...>());
      if (component == nullptr) return;
      std::apply([&](auto&... value) { (static_cast<T*>(component)->*member)(value...); }, values);
    };
    operations_.push_back({std::move(name), sizeof...(Parameters), std::move(call)});
  }

  std::vector<Operation> Take() { return std::move(operations_); }

 private:
  template <class... Values, std::size_t... Index>
  static std::tuple<Values...> ReadArguments([[maybe_unused]] const DataNode& arguments,
                                             std::index_sequence<Index...> /*indices*/) {
    return {ReadValue<Values>(arguments[Index])...};
  }

  std::vector<Operation> operations_;
};

namespace detail {

using PlainHook = void (Component::*)();

template <class T>
ComponentType::Description DescribeComponent(const char* name) {
  // A hook that is overridden has another type, or cannot be named from here.
  constexpr bool kNoStep = requires(PlainHook hook) { hook = &T::OnPhysicsStep; };
  constexpr bool kNoFrame = requires(PlainHook hook) { hook = &T::OnFrame; };
  constexpr bool kNoLate = requires(PlainHook hook) { hook = &T::OnLateFrame; };
  constexpr bool kNoMoves = requires(PlainHook hook) { hook = &T::OnMoved; };
  Operations<T> operations;
  if constexpr (requires { T::BindOperations(operations); }) T::BindOperations(operations);
  return {name,
          &typeid(T),
          T::kStage,
          {!kNoStep, !kNoFrame, !kNoLate},
          !kNoMoves,
          []() -> std::shared_ptr<Component> { return std::make_shared<T>(); },
          T::settingsTable,
          [](Component& component) -> void* { return static_cast<T*>(&component); },
          operations.Take()};
}

}  // namespace detail
}  // namespace engine

/// Expands the settings of a component and makes it known under its class name. Write it once, in its namespace.
#define REGISTER_COMPONENT(Type) \
  DEFINE_SETTINGS(Type);         \
  ENGINE_AT_STARTUP(::engine::ComponentType::Register(::engine::detail::DescribeComponent<Type>(#Type)))

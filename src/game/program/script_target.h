#pragma once

#include <string>
#include <string_view>

#include "engine/core/data_node.h"
#include "engine/core/handle.h"

namespace engine {
class Component;
class ComponentType;
struct Setting;
}  // namespace engine

namespace game {

/// The object, active or not, whose name or path the node holds. Fails when there is none.
engine::SceneObject& RequireObject(const engine::DataNode& name);

/// The "object" and the optional "component" of a script step. They are sought anew each time.
class ScriptTarget {
 public:
  struct Found {
    engine::SceneObject* object = nullptr;
    engine::Component* component = nullptr;  // null when the step names none
  };

  /// Fails for an unknown type of component.
  explicit ScriptTarget(const engine::DataNode& step);

  /// Null when the step names no component.
  const engine::ComponentType* type() const { return type_; }
  bool Exists() const;
  /// Fails when the object or its component is not there.
  Found Require() const;

 private:
  engine::DataNode step_;
  std::string objectName_;
  const engine::ComponentType* type_ = nullptr;
};

/// What a step sets or prints: a setting or "enabled" of a component, or "active", "position" or "rotation" of an
/// object.
class ScriptProperty {
 public:
  /// The step's member `verb` holds the name. Fails when the target can have no such thing.
  ScriptProperty(const engine::DataNode& step, std::string_view verb);

  /// Null when the target is not there.
  engine::Json Read() const;
  void Write(const engine::DataNode& value) const;

 private:
  enum class Kind { Active, Position, Rotation, Enabled, Setting };

  void WriteSetting(engine::Component& component, const engine::DataNode& value) const;

  ScriptTarget target_;
  Kind kind_ = Kind::Setting;
  const engine::Setting* setting_ = nullptr;
};

}  // namespace game

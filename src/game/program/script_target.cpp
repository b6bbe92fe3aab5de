#include "game/program/script_target.h"

#include <fmt/core.h>

#include <cmath>
#include <initializer_list>

#include "engine/core/settings_table.h"
#include "engine/core/vector.h"
#include "engine/scene/component_type.h"
#include "engine/scene/scene.h"

namespace game {
namespace {

/// A probe is often there to catch a value gone wrong, which the saved form of a float hides as a plausible number
/// (not-a-number as 0, an infinity as the largest float). Here such a float is null, as a double is.
engine::Json ProbeValue(float value) { return std::isfinite(value) ? engine::Json(value) : engine::Json(); }

/// `written` is the saved form of a vector whose components, in the same order, are `components`.
engine::Json ProbeVector(const engine::Json& written, std::initializer_list<float> components) {
  engine::Json json = engine::Json::Object();
  const float* component = components.begin();
  for (const engine::Json::Member& member : written.members()) json.Add(member.name, ProbeValue(*component++));
  return json;
}

engine::Json ProbeValue(const engine::Vector2& value) {
  return ProbeVector(engine::WriteValue(value), {value.x, value.y});
}
engine::Json ProbeValue(const engine::Vector3& value) {
  return ProbeVector(engine::WriteValue(value), {value.x, value.y, value.z});
}
engine::Json ProbeValue(const engine::Vector4& value) {
  return ProbeVector(engine::WriteValue(value), {value.x, value.y, value.z, value.w});
}

/// The setting at `value` as a probe prints it: a float or a vector by the rule above, anything else as saved.
template <class Type, class... Others>
engine::Json ProbeSetting(const engine::Setting& setting, const void* value) {
  if (setting.value == &engine::detail::kAccess<Type>) return ProbeValue(*static_cast<const Type*>(value));
  if constexpr (sizeof...(Others) > 0) {
    return ProbeSetting<Others...>(setting, value);
  } else {
    return setting.value->write(value);
  }
}

}  // namespace

using engine::DataNode;

engine::SceneObject& RequireObject(const DataNode& name) {
  const auto object = engine::Scene::FindByPath(name.AsText());
  if (!object) name.Fail(fmt::format("the scene \"{}\" has no object \"{}\"", engine::Scene::name(), name.AsText()));
  return *object;
}

ScriptTarget::ScriptTarget(const DataNode& step) : step_(step), objectName_(step.Require("object").AsText()) {
  if (const auto typeName = step.Find("component")) {
    type_ = engine::ComponentType::Find(typeName->AsText());
    if (type_ == nullptr) typeName->Fail(fmt::format("unknown component \"{}\"", typeName->AsText()));
  }
}

bool ScriptTarget::Exists() const {
  const auto object = engine::Scene::FindByPath(objectName_);
  return object && (type_ == nullptr || object->GetComponent(type_->name()));
}

ScriptTarget::Found ScriptTarget::Require() const {
  engine::SceneObject& object = RequireObject(step_.Require("object"));
  if (type_ == nullptr) return {&object};
  const auto component = object.GetComponent(type_->name());
  if (!component) step_.Require("component").Fail(fmt::format("\"{}\" has no {}", objectName_, type_->name()));
  return {&object, component.Get()};
}

ScriptProperty::ScriptProperty(const DataNode& step, std::string_view verb) : target_(step) {
  const DataNode node = step.Require(verb);
  const std::string& name = node.AsText();
  const engine::ComponentType* type = target_.type();
  if (type != nullptr && name == "enabled") {
    kind_ = Kind::Enabled;
  } else if (type != nullptr) {
    setting_ = type->settings().Find(name);
    if (setting_ == nullptr) node.Fail(fmt::format("{} has no setting \"{}\"", type->name(), name));
  } else if (name == "active") {
    kind_ = Kind::Active;
  } else if (name == "position") {
    kind_ = Kind::Position;
  } else if (name == "rotation") {
    kind_ = Kind::Rotation;
  } else {
    node.Fail(fmt::format("without a component there are only active, position and rotation, not \"{}\"", name));
  }
}

engine::Json ScriptProperty::Read() const {
  if (!target_.Exists()) return {};
  const auto [object, component] = target_.Require();
  switch (kind_) {
    case Kind::Active: return object->activeSelf();
    case Kind::Position: return engine::WriteValue(object->position());
    case Kind::Rotation: return engine::WriteValue(object->eulerAngles());
    case Kind::Enabled: return component->enabled();
    case Kind::Setting: {
      const void* value = setting_->locate(component->type().SettingsOwner(*component));
      return ProbeSetting<float, engine::Vector2, engine::Vector3, engine::Vector4>(*setting_, value);
    }
  }
  return {};
}

void ScriptProperty::Write(const DataNode& value) const {
  const auto [object, component] = target_.Require();
  switch (kind_) {
    case Kind::Active: return object->SetActive(value.AsBool());
    case Kind::Position: return object->SetPosition(engine::ReadValue<engine::Vector3>(value));
    case Kind::Rotation: return object->SetEulerAngles(engine::ReadValue<engine::Vector3>(value));
    case Kind::Enabled: return component->SetEnabled(value.AsBool());
    case Kind::Setting: return WriteSetting(*component, value);
  }
}

void ScriptProperty::WriteSetting(engine::Component& component, const DataNode& value) const {
  // Read as a scene would give it, so that links are sought from the object and the component checks the result.
  engine::DataSource source = value.source();
  source.holder = &component.object();
  engine::Json settings = engine::Json::Object();
  settings.Add(std::string(setting_->name), value.json());
  const engine::ComponentType& type = component.type();
  type.settings().Read(type.SettingsOwner(component), DataNode(settings, source, value.place()));
  if (component.created()) engine::Guarded(component, [&] { component.OnSettingsChanged(); });
}

}  // namespace game

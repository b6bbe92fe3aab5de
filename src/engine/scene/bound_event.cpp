/*
 * Carries out calls that are described in data, and checks them beforehand. Both ways lead through
 * Dispatch, which finds the component type and operation by name and compares the arguments; only
 * `perform` decides whether the call is made. An event runs its calls one after another, each
 * guarded by itself.
 */
#include "engine/scene/bound_event.h"

#include "engine/core/log.h"
#include "engine/scene/component_type.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

void ExpectArguments(const DataNode& arguments, std::size_t count, const std::string& call) {
  if (arguments.size() != count)
    arguments.Fail(fmt::format("{} takes {} argument{}, not {}", call, count, count == 1 ? "" : "s", arguments.size()));
}

/// Checks the call against its object; makes it too when `perform` is set.
void Dispatch(const BoundCall& bound, const DataNode& place, bool perform) {
  DataSource source = place.source();
  source.holder = bound.object.Get();
  const DataNode arguments(bound.args, source, place.place().empty() ? "args" : place.place() + ".args");

  if (bound.component.empty()) {
    if (bound.call != "SetActive") place.Fail(fmt::format("\"{}\" needs a \"component\"", bound.call));
    ExpectArguments(arguments, 1, bound.call);
    // Read even when only checking, so that an argument of the wrong type is found then.
    const bool active = arguments[0].AsBool();
    if (perform) bound.object->SetActive(active);
    return;
  }

  const ComponentType* type = ComponentType::Find(bound.component);
  if (type == nullptr) place.Fail(fmt::format("there is no component \"{}\"", bound.component));
  const Operation* operation = type->FindOperation(bound.call);
  if (operation == nullptr) place.Fail(fmt::format("{} has no operation \"{}\"", bound.component, bound.call));
  ExpectArguments(arguments, operation->argumentCount, bound.call);
  // A check may meet a call without an object. The names and arguments are still tested against
  // the component type, and only the search on the object is left out.
  const Handle<Component> component = bound.object ? bound.object->GetComponent(bound.component) : nullptr;
  if (bound.object && !component) place.Fail(fmt::format("\"{}\" has no {}", bound.object->name(), bound.component));
  // Given null, the operation reads its arguments, which tests their types, and returns before the
  // call.
  operation->call(perform ? component.Get() : nullptr, arguments);
}

}  // namespace

DEFINE_SETTINGS(BoundCall);

void BoundCall::Invoke() const {
  if (!object) return;
  const DataSource source{.file = object->path()};
  Dispatch(*this, DataNode(args, source, call), true);
}

void BoundCall::CheckSettings(const DataNode& node) const {
  // Data from other sources is not checked here; its mistakes show when the call is made.
  if (node.source().handWritten) Dispatch(*this, node, false);
}

void Invoke(const BoundEvent& event) {
  // A call may overwrite the settings that hold the list.
  for (const BoundCall& bound : BoundEvent(event)) {
    // The handle is asked again before each call, since an earlier one may have destroyed the
    // object.
    if (const SceneObject* object = bound.object.Get()) Guarded(*object, [&] { bound.Invoke(); });
  }
}

}  // namespace engine

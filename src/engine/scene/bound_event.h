#pragma once

#include <string>
#include <vector>

#include "engine/core/json.h"
#include "engine/core/settings.h"

namespace engine {

class SceneObject;

/// One operation chosen in data: {"object": "Saves", "component": "Tarq_SaveManager", "call": "Load", "args": [false]}.
/// Without a component the call is the object's own "SetActive". Every component offers "SetEnabled".
struct BoundCall {
  SETTINGS_OF(BoundCall);
  SETTING(Handle<SceneObject>, object);
  SETTING(std::string, component);
  SETTING(std::string, call);
  SETTING(Json, args, Json::List());

  /// Does nothing when the object is gone. Throws DataError when it lacks the component or the arguments do not fit.
  void Invoke() const;
  /// Fails for an unknown component or operation, or arguments that do not fit it.
  void CheckSettings(const DataNode& node) const;
};

/// An event that designers bind in data: a list of calls.
using BoundEvent = std::vector<BoundCall>;

/// Makes the calls in order. One that fails is logged and does not stop the others.
void Invoke(const BoundEvent& event);

}  // namespace engine

/*
 * Checks a loaded input map for empty and repeated names, reporting each at its entry in the data.
 */
#include "engine/input/input_map.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/assets/asset_loader.h"

namespace engine {

DEFINE_SETTINGS(AnalogBinding);
DEFINE_SETTINGS(InputBinding);
REGISTER_DATA_ASSET(InputMap);

void InputMap::CheckSettings(const DataNode& node) const {
  for (auto binding = bindings.begin(); binding != bindings.end(); ++binding) {
    const DataNode list = node.Require("bindings");
    const DataNode entry = list[binding - bindings.begin()];
    if (binding->name.empty()) entry.Fail("a binding needs a name");
    // Looks only at earlier entries, so for the names A, B, A the third is reported.
    // NamedInputs::Bind would otherwise let the later binding replace the earlier one.
    if (std::any_of(bindings.begin(), binding,
                    [&](const InputBinding& other) { return other.name == binding->name; })) {
      entry.Fail(fmt::format("\"{}\" is bound twice", binding->name));
    }
  }
}

}  // namespace engine

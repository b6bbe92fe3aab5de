/*
 * Keeps values by name in a flat list that is searched from the front; setting a present name
 * replaces its value, so no name occurs twice.
 */
#include "engine/render/property_block.h"

namespace engine {

void PropertyBlock::Set(std::string_view name, Value value) {
  for (auto& [presentName, presentValue] : values_) {
    if (presentName != name) continue;
    presentValue = std::move(value);
    return;
  }
  values_.emplace_back(name, std::move(value));
}

const PropertyBlock::Value* PropertyBlock::Find(std::string_view name) const {
  for (const auto& [presentName, value] : values_) {
    // Points into the list, so adding a name or clearing may leave it dangling.
    if (presentName == name) return &value;
  }
  return nullptr;
}

}  // namespace engine

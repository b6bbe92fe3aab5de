/*
 * Looks a layer's name up in a small constant table, front to back, and gives its number, or
 * nothing when the name is not there.
 */
#include "engine/scene/layers.h"

#include <utility>

namespace engine {

std::optional<int> FindLayer(std::string_view name) {
  static constexpr std::pair<std::string_view, int> kLayers[] = {{"Default", kDefaultLayer},
                                                                 {"IgnoreRays", kIgnoreRaysLayer},
                                                                 {"Interface", kInterfaceLayer},
                                                                 {"Environment", 8},
                                                                 {"Characters", 9},
                                                                 {"Abilities", 10}};
  // Names must match exactly, case included: "Characters" gives 9, while "characters" gives
  // nothing.
  for (const auto& [layerName, layer] : kLayers) {
    if (layerName == name) return layer;
  }
  return std::nullopt;
}

}  // namespace engine

#pragma once

#include <optional>
#include <string_view>

namespace engine {

inline constexpr int kLayerCount = 32;
inline constexpr int kDefaultLayer = 0;
/// Left out of the default mask of ray casts.
inline constexpr int kIgnoreRaysLayer = 2;
inline constexpr int kInterfaceLayer = 5;

/// The named layers: "Default" 0, "IgnoreRays" 2, "Interface" 5, "Environment" 8, "Characters" 9, "Abilities" 10.
std::optional<int> FindLayer(std::string_view name);

/// A set of layers; empty by default. In data it is a number, and -1 is every layer.
struct LayerMask {
  int bits = 0;

  static constexpr LayerMask All() { return {-1}; }
  static constexpr LayerMask Only(int layer) { return {static_cast<int>(1U << layer)}; }
  static constexpr LayerMask DefaultForRays() { return ~Only(kIgnoreRaysLayer); }

  constexpr bool Contains(int layer) const { return (bits & Only(layer).bits) != 0; }
  constexpr LayerMask operator~() const { return {~bits}; }
  constexpr LayerMask operator|(LayerMask other) const { return {bits | other.bits}; }
  constexpr LayerMask operator&(LayerMask other) const { return {bits & other.bits}; }
  constexpr bool operator==(const LayerMask&) const = default;
};

}  // namespace engine

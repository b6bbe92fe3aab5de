#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
};

/// A hash map that can be asked with a string_view. Never walk one where the order matters.
template <class Value>
using NameMap = std::unordered_map<std::string, Value, NameHash, std::equal_to<>>;

/// Null when the map has no such entry.
template <class Map>
auto* FindIn(Map& map, std::string_view name) {
  const auto found = map.find(name);
  return found != map.end() ? &found->second : nullptr;
}

}  // namespace engine

#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarq {

/// A few texts by key, kept in the order given.
struct TextMap {
  std::vector<std::pair<std::string, std::string>> entries;

  bool empty() const { return entries.empty(); }

  /// Empty when there is no such key.
  std::string operator[](std::string_view key) const {
    for (const auto& [entryKey, text] : entries) {
      if (entryKey == key) return text;
    }
    return {};
  }
};

}  // namespace tarq

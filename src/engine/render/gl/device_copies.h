#pragma once

#include <unordered_map>

#include "engine/core/object.h"

namespace engine::gl {

/// What the graphics device holds of each asset of one kind. A Copy is built from the asset when that is first drawn.
template <class Source, class Copy>
class DeviceCopies {
 public:
  Copy& Of(const Source& source) { return entries_.try_emplace(source.instanceId(), source).first->second.copy; }

  /// Frees the copies of destroyed assets.
  void Sweep() {
    std::erase_if(entries_, [](const auto& entry) { return !entry.second.source; });
  }

 private:
  struct Entry {
    explicit Entry(const Source& asset) : source(&asset), copy(asset) {}
    AnyHandle source;
    Copy copy;
  };

  std::unordered_map<InstanceId, Entry> entries_;
};

}  // namespace engine::gl

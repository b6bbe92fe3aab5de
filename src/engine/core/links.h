#pragma once

// Links in settings. They are declared here for the codecs, and resolved by the scene (scene/links.cpp).

#include <unordered_map>

#include "engine/core/data_node.h"
#include "engine/core/object.h"

namespace engine {

using KindTest = bool (*)(const Object& object);

template <class T>
bool IsKind([[maybe_unused]] const Object& object) {
  if constexpr (std::same_as<T, Object>) {
    return true;
  } else {
    return dynamic_cast<const T*>(&object) != nullptr;
  }
}

Json WriteLink(const Object* target);
/// Reads the written form, a name or path, or null. In hand-written data a name that matches nothing fails.
Object* ReadLink(const DataNode& node, KindTest isWanted);
/// Seeks the name or path that `node` holds below the holder, below each of its ancestors, in the scene and among the
/// assets. A component is found by its object's name. Null when nothing matches.
Object* FindLinkByName(const DataNode& node, KindTest isWanted);

template <class T>
Handle<T> FindLinkByName(const DataNode& node) {
  return static_cast<T*>(FindLinkByName(node, IsKind<T>));
}

/// Leads from the parts of a template to the same parts of a copy.
class LinkMap {
 public:
  void Add(const Object& original, Object& copy) { copies_[&original] = &copy; }
  Object* CopyOf(const Object* original) const {
    const auto found = copies_.find(original);
    return found != copies_.end() ? found->second : nullptr;
  }

 private:
  std::unordered_map<const Object*, Object*> copies_;
};

}  // namespace engine

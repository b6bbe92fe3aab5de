/*
 * Keeps the registry of component classes and answers questions about them. Register adds each
 * class once at startup; afterwards data finds a type by name through Find, and code by C++ class
 * through Of. A type also looks up its operations and remembers where base classes and interfaces
 * lie within its objects.
 */
#include "engine/scene/component_type.h"

#include <fmt/core.h>

#include <deque>
#include <typeindex>

#include "engine/core/name_map.h"

namespace engine {
namespace {

/// Filled while the program starts and never changed afterwards.
struct TypeRegistry {
  // A deque, since growing at the end leaves its elements in place: both maps point to them.
  std::deque<ComponentType> types;
  NameMap<const ComponentType*> byName;
  std::unordered_map<std::type_index, const ComponentType*> byCppType;
};

TypeRegistry& Registry() {
  // Built on first use, so registrations from different source files find it ready in whatever
  // order they run.
  static TypeRegistry registry;
  return registry;
}

// An offset of 0 is a real answer, so the two marks lie at the far end of the range.
constexpr std::ptrdiff_t kNotAsked = std::numeric_limits<std::ptrdiff_t>::min();
constexpr std::ptrdiff_t kNotOfKind = kNotAsked + 1;

}  // namespace

std::size_t detail::NextComponentKindIndex() {
  static std::size_t count = 0;
  return count++;
}

void ComponentType::Register(Description description) {
  Operations<Component> common;
  common.Add("SetEnabled", &Component::SetEnabled);
  // Added behind the component's own operations. FindOperation takes the first match, so a
  // component's own "SetEnabled" would win.
  for (Operation& operation : common.Take()) description.operations.push_back(std::move(operation));

  TypeRegistry& registry = Registry();
  const ComponentType& type = registry.types.emplace_back(std::move(description), registry.types.size());
  registry.byName.emplace(type.name(), &type);
  registry.byCppType.emplace(*type.description_.cppType, &type);
}

const ComponentType* ComponentType::Find(std::string_view name) {
  const auto* found = FindIn(Registry().byName, name);
  return found != nullptr ? *found : nullptr;
}

const ComponentType& ComponentType::Of(const std::type_info& cppType) {
  const auto found = Registry().byCppType.find(cppType);
  if (found == Registry().byCppType.end()) {
    throw std::logic_error(fmt::format("the class {} lacks REGISTER_COMPONENT", cppType.name()));
  }
  return *found->second;
}

const Operation* ComponentType::FindOperation(std::string_view operationName) const {
  for (const Operation& operation : description_.operations) {
    if (operation.name == operationName) return &operation;
  }
  return nullptr;
}

// Where a base lies in a class never changes, so each dynamic_cast is made only once.
void* ComponentType::Cast(Component& component, const detail::ComponentKind& kind) const {
  // Kinds get their numbers when first used, so a new one may lie beyond what this type has stored
  // so far.
  if (kind.index >= kindOffsets_.size()) kindOffsets_.resize(kind.index + 1, kNotAsked);
  char* const start = reinterpret_cast<char*>(&component);
  std::ptrdiff_t& offset = kindOffsets_[kind.index];
  if (offset == kNotAsked) {
    void* const cast = kind.cast(component);
    // An interface 96 bytes into the object is stored as 96, and later casts just add that to the
    // start. This holds only if the component is exactly of this type, not of a class derived from
    // it.
    offset = cast != nullptr ? static_cast<char*>(cast) - start : kNotOfKind;
  }
  return offset != kNotOfKind ? start + offset : nullptr;
}

}  // namespace engine

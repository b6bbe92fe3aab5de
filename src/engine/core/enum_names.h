#pragma once

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class DataNode;

/// The values of a scoped enum must lie in 0..limit-1 for their names to be known. Specialise it for larger ones.
template <class Enum>
inline constexpr int kEnumLimit = 128;

/// The names of an enumeration's values, as the compiler spells them.
class EnumNames {
 public:
  explicit EnumNames(std::string_view signature);

  /// Empty for a number that names no value.
  std::string_view NameOf(int value) const;
  std::optional<int> Find(std::string_view name) const;
  /// Takes a value's number or its name, and fails for anything else.
  int Read(const DataNode& node) const;

 private:
  std::vector<std::string_view> names_;  // by value
};

namespace detail {

// The compiler lists the template arguments in the function's signature: "{Shape::Box, (Shape)1, ...}".
template <auto... Values>
const char* SignatureWith() {
  return __PRETTY_FUNCTION__;
}

template <class Enum, int... Numbers>
const char* SignatureOf(std::integer_sequence<int, Numbers...> /*numbers*/) {
  return SignatureWith<static_cast<Enum>(Numbers)...>();
}

}  // namespace detail

template <class Enum>
const EnumNames& EnumNamesOf() {
  static const EnumNames names(detail::SignatureOf<Enum>(std::make_integer_sequence<int, kEnumLimit<Enum>>()));
  return names;
}

template <class Enum>
std::string_view EnumName(Enum value) {
  return EnumNamesOf<Enum>().NameOf(static_cast<int>(value));
}

template <class Enum>
std::optional<Enum> ParseEnum(std::string_view name) {
  const std::optional<int> value = EnumNamesOf<Enum>().Find(name);
  return value ? std::optional(static_cast<Enum>(*value)) : std::nullopt;
}

}  // namespace engine

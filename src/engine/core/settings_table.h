/*
 * Builds the SettingsTable of a class from its declarations. The builder walks the lineage, bases
 * before the class itself, tries each possible index and lets each DescribeSetting that exists
 * call Add with its member pointer. Add turns that into a name, an address function and the codec
 * functions of the member's type. DEFINE_SETTINGS keeps the result in a function-local static,
 * built on first use and shared from then on.
 */
#pragma once

// For the one source file that expands a class's settings; see settings.h.

#include <utility>

#include "engine/core/setting_codecs.h"

namespace engine::detail {

// One instance for each value type, shared by the settings of that type; it has static storage, so
// tables can keep its address.
template <class T>
inline constexpr SettingAccess kAccess = {
    [](const void* value) { return Codec<T>::Write(*static_cast<const T*>(value)); },
    [](void* value, const DataNode& node) { Codec<T>::Read(*static_cast<T*>(value), node); },
    [](void* to, const void* from) { Codec<T>::Copy(*static_cast<T*>(to), *static_cast<const T*>(from)); },
    [](void* value, const LinkMap& links) { Codec<T>::Relink(*static_cast<T*>(value), links); }};

template <class Owner>
class TableBuilder {
 public:
  static SettingsTable Build(std::string_view className) {
    TableBuilder builder;
    builder.AddLineage(typename Owner::SettingsLineage());
    return SettingsTable(className, std::move(builder.settings_), Check);
  }

  template <auto Member>
  void Add(const char* name) {
    using Value = std::remove_reference_t<decltype(std::declval<Owner&>().*Member)>;
    Append(name, Locate<Member>, &kAccess<Value>);
  }

 private:
  template <auto Member>
  static void* Locate(void* owner) {
    // The pointer must become an Owner before Member is applied: Member may belong to a base, and
    // a base need not sit at the start of the object.
    return &(static_cast<Owner*>(owner)->*Member);
  }

  static void Check([[maybe_unused]] const void* owner, [[maybe_unused]] const DataNode& node) {
    // A class without CheckSettings gets an empty check, so the table can call it without a null
    // test.
    if constexpr (requires(const Owner& record) { record.CheckSettings(node); }) {
      static_cast<const Owner*>(owner)->CheckSettings(node);
    }
  }

  [[gnu::noinline]] void Append(const char* name, void* (*locate)(void*), const SettingAccess* access) {
    settings_.push_back({name, locate, access});
  }

  // Goes depth first: for A with base B, whose own base is C, the order is C, B, A.
  template <class Self, class... Bases>
  void AddLineage(SettingsLineage<Self, Bases...> /*lineage*/) {
    (AddLineage(typename Bases::SettingsLineage()), ...);
    AddOwn<Self>(std::make_integer_sequence<int, kMostSettingsInOneStruct>());
  }

  // Indices count from SETTINGS_OF: if it draws 10 from __COUNTER__, the first SETTING draws 11
  // and gets index 0. Each SETTINGS_OF also declares a DescribeSetting of its own, which hides the
  // overloads of the bases, so their settings are not found a second time here.
  template <class Self, int Index>
  static constexpr bool kDeclares = requires(TableBuilder& table) {
    Self::DescribeSetting(SettingIndex<Index>(), table);
  };

  // A nested struct with settings of its own leaves a gap in the indices, so every index is tried.
  template <class Self, int... Index>
  void AddOwn(std::integer_sequence<int, Index...> /*indices*/) {
    (Describe(std::conditional_t<kDeclares<Self, Index>, Entry<Self, Index>, Gap>()), ...);
  }

  // Entry and Gap are empty tags that pick the Describe overload, so DescribeSetting is not called
  // for an index that does not exist.
  template <class Self, int Index>
  struct Entry {};
  struct Gap {};

  template <class Self, int Index>
  void Describe(Entry<Self, Index> /*entry*/) {
    Self::DescribeSetting(SettingIndex<Index>(), *this);
  }
  void Describe(Gap /*gap*/) {}

  std::vector<Setting> settings_;
};

}  // namespace engine::detail

/// Expands the settings of `Type`. Write it once, in the namespace of the class.
#define DEFINE_SETTINGS(Type)                                                                        \
  const ::engine::SettingsTable& Type::settingsTable() {                                             \
    static const ::engine::SettingsTable table = ::engine::detail::TableBuilder<Type>::Build(#Type); \
    return table;                                                                                    \
  }                                                                                                  \
  static_assert(::engine::HasSettings<Type>, #Type " needs SETTINGS_OF(" #Type ", its bases)")

#define ENGINE_JOIN_NOW(a, b) a##b
// The extra level lets an argument such as __COUNTER__ expand before ## joins it; joined directly,
// the word itself would be pasted.
#define ENGINE_JOIN(a, b) ENGINE_JOIN_NOW(a, b)
/// Evaluates an expression when the program starts.
#define ENGINE_AT_STARTUP(...) \
  [[maybe_unused]] static const bool ENGINE_JOIN(kAtStartup, __COUNTER__) = ((__VA_ARGS__), true)

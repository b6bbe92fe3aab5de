#pragma once

// Settings: members that designers fill in, each declared on one line.
//
//   struct CostSettings {
//     SETTINGS_OF(CostSettings);
//     SETTING(int, manaCost, 5);
//     SETTING(std::vector<std::string>, tags);
//   };
//   class Spell : public CostSettings {
//    public:
//     SETTINGS_OF(Spell, CostSettings);  // itself, then the bases that have settings, in the order of the JSON form
//     SETTING(Vector3, offset, 0, 1, 0);
//   };
//
// One source file then expands the table: DEFINE_SETTINGS(Spell) of settings_table.h, or REGISTER_COMPONENT or
// REGISTER_DATA_ASSET, which include it. A struct that is only ever a base needs none.
//
// A setting is a bool, int, float, std::string, scoped enum, vector, Quaternion, Color, Rect, Curve, LayerMask, Json,
// Handle<T>, another class with settings (by value or in a std::shared_ptr), a std::optional or a std::vector of these.
// A class may add either of two operations:
//   void ReadShortForm(const DataNode&);       reads a hand-written value that is not a JSON object
//   void CheckSettings(const DataNode&) const; runs after reading and calls Fail on what makes no sense

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"

namespace engine {

class DataNode;
class Json;
class LinkMap;

/// One setting, or a whole class of them, with its type erased. Each operation takes the address of the owner.
struct SettingAccess {
  Json (*write)(const void* owner);
  void (*read)(void* owner, const DataNode& node);
  void (*copy)(void* to, const void* from);
  void (*relink)(void* owner, const LinkMap& links);
};

struct Setting {
  std::string_view name;
  void* (*locate)(void* owner);
  const SettingAccess* value;  // takes what `locate` answers
};

/// The settings of one class, in declaration order.
class SettingsTable {
 public:
  using Check = void (*)(const void* owner, const DataNode& node);

  SettingsTable(std::string_view className, std::vector<Setting> settings, Check check);

  std::span<const Setting> settings() const { return settings_; }
  const Setting* Find(std::string_view name) const;

  Json Write(const void* owner) const;
  /// Members named in `others` belong to someone else and are passed over.
  void Read(void* owner, const DataNode& node, std::span<const std::string_view> others = {}) const;
  void Copy(void* to, const void* from) const;
  void Relink(void* owner, const LinkMap& links) const;

 private:
  std::string_view className_;
  std::vector<Setting> settings_;
  std::vector<const Setting*> byName_;
  Check check_;
};

template <class T>
concept HasSettings = std::same_as<typename T::SettingsOwner, T>;

/// The deep copy: gives `to` the settings of `from`, with new copies of nested records and the same links.
/// Run-time state is not copied.
template <HasSettings T>
void CopySettings(T& to, const T& from) {
  T::settingsTable().Copy(&to, &from);
}

std::string SettingsToJsonText(const SettingsTable& table, const void* owner);
void SettingsFromJsonText(const SettingsTable& table, void* owner, std::string_view text, std::string_view file);

/// The JSON form of the settings, on one line.
template <HasSettings T>
std::string ToJson(const T& owner) {
  return SettingsToJsonText(T::settingsTable(), &owner);
}

/// Overwrites the settings that `text` holds; the others, run-time state and the identity of list elements stay.
/// Unknown members are passed over. Throws DataError, naming `file`, and may have changed some settings by then.
template <HasSettings T>
void OverwriteFromJson(T& owner, std::string_view text, std::string_view file = "JSON text") {
  SettingsFromJsonText(T::settingsTable(), &owner, text, file);
}

/// Reads settings out of a larger document.
template <HasSettings T>
void ReadSettings(T& owner, const DataNode& node) {
  T::settingsTable().Read(&owner, node);
}

namespace detail {

inline constexpr int kMostSettingsInOneStruct = 192;

template <int Index>
struct SettingIndex {
  static_assert(Index < kMostSettingsInOneStruct, "split these settings into one struct for each topic");
};

template <class Self, class... Bases>
struct SettingsLineage {};

}  // namespace detail
}  // namespace engine

#define SETTINGS_FIRST_OF(First, ...) First

/// Opens the settings of a class; it belongs in the public part, as do the settings.
#define SETTINGS_OF(...)                                                  \
  using SettingsOwner = SETTINGS_FIRST_OF(__VA_ARGS__, );                 \
  using SettingsLineage = ::engine::detail::SettingsLineage<__VA_ARGS__>; \
  static const ::engine::SettingsTable& settingsTable();                  \
  static void DescribeSetting() = delete;                                 \
  static constexpr int kFirstSettingIndex = __COUNTER__ + 1

/// Declares a member; what follows the name goes between the braces of its initialiser.
#define SETTING(Type, name, ...)                                                                                \
  template <class Table>                                                                                        \
  static void DescribeSetting(::engine::detail::SettingIndex<__COUNTER__ - kFirstSettingIndex>, Table& table) { \
    table.template Add<&SettingsOwner::name>(#name);                                                            \
  }                                                                                                             \
  Type name { __VA_ARGS__ }

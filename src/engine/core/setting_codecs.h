/*
 * Gives each type of setting the same four operations, chosen at compile time by specializing
 * Codec. Lists, optional values and records pass the work on to the codecs of what they hold, down
 * to plain values, enums and links. A copied link still leads to the original's target, so copying
 * a template takes two steps: Copy first, then Relink with a LinkMap that knows the copied parts.
 */
#pragma once

// How each type of setting is written, read, copied and relinked.

#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/data_node.h"
#include "engine/core/enum_names.h"
#include "engine/core/links.h"
#include "engine/core/settings.h"

namespace engine {

// Names are enough for the type check below. Code that copies or creates one of these values needs
// its full definition.
struct Color;
struct Curve;
struct LayerMask;
struct Quaternion;
struct Rect;
struct Vector2;
struct Vector3;
struct Vector4;

/// Plain values. Their Write and Read are defined, type by type, in setting_codecs.cpp.
template <class T>
struct Codec {
  // A type without a specialization of its own ends up here. Without this check, an unsupported
  // one would fail only at link time, with a less helpful message.
  static_assert(std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
                    std::is_same_v<T, std::string> || std::is_same_v<T, Json> || std::is_same_v<T, Vector2> ||
                    std::is_same_v<T, Vector3> || std::is_same_v<T, Vector4> || std::is_same_v<T, Quaternion> ||
                    std::is_same_v<T, Color> || std::is_same_v<T, Rect> || std::is_same_v<T, Curve> ||
                    std::is_same_v<T, LayerMask>,
                "this type cannot be a setting; does it lack SETTINGS_OF?");

  static Json Write(const T& value);
  static void Read(T& value, const DataNode& node);
  static void Copy(T& to, const T& from) { to = from; }
  static void Relink(T& /*value*/, const LinkMap& /*links*/) {}
};

template <class T>
requires std::is_enum_v<T>
struct Codec<T> {
  // The number is what gets saved, so renumbering an enum changes the meaning of data already
  // written.
  static Json Write(T value) { return static_cast<int>(value); }
  static void Read(T& value, const DataNode& node) { value = static_cast<T>(EnumNamesOf<T>().Read(node)); }
  static void Copy(T& to, T from) { to = from; }
  static void Relink(T& /*value*/, const LinkMap& /*links*/) {}
};

/// T must be a complete type where the table is expanded.
template <class T>
struct Codec<Handle<T>> {
  static Json Write(const Handle<T>& link) { return WriteLink(link.target()); }
  // The cast is sound because ReadLink is given IsKind<T> as its test for the object wanted. Null
  // stays null.
  static void Read(Handle<T>& link, const DataNode& node) { link = static_cast<T*>(ReadLink(node, IsKind<T>)); }
  static void Copy(Handle<T>& to, const Handle<T>& from) { to = from; }
  static void Relink(Handle<T>& link, const LinkMap& links) {
    // Only links to copied parts have an entry. A link from one part of a template to another
    // moves to the copy, while a link to something outside it, or to nothing, stays as it is.
    if (Object* copy = links.CopyOf(link.target())) link = static_cast<T*>(copy);
  }
};

template <HasSettings T>
struct Codec<T> {
  static Json Write(const T& record) { return T::settingsTable().Write(&record); }
  static void Read(T& record, const DataNode& node) {
    // ReadShortForm is optional: a record that has it gets all data that is not an object, and any
    // other record leaves such data to its settings table.
    if constexpr (requires { record.ReadShortForm(node); }) {
      if (!node.Is(Json::Kind::Object)) return record.ReadShortForm(node);
    }
    T::settingsTable().Read(&record, node);
  }
  static void Copy(T& to, const T& from) { T::settingsTable().Copy(&to, &from); }
  static void Relink(T& record, const LinkMap& links) { T::settingsTable().Relink(&record, links); }
};

namespace detail {

/// A value that may be missing, which JSON writes as null.
template <class Holder, class T, Holder (*Make)()>
struct NullableCodec {
  static Json Write(const Holder& holder) { return holder ? Codec<T>::Write(*holder) : Json(); }
  static void Read(Holder& holder, const DataNode& node) {
    if (node.json().isNull()) return holder.reset();
    // A value already present is read into, not replaced, so others that share the pointer see the
    // change.
    if (!holder) holder = Make();
    Codec<T>::Read(*holder, node);
  }
  static void Copy(Holder& to, const Holder& from) {
    // The copy gets a value of its own, since assigning a shared_ptr would leave both holders on
    // one object. It is finished before `to` changes.
    Holder copy = from ? Make() : Holder();
    if (from) Codec<T>::Copy(*copy, *from);
    to = std::move(copy);
  }
  static void Relink(Holder& holder, const LinkMap& links) {
    // Relinking changes the held value in place, so it must run on a copy that no longer shares
    // with the original.
    if (holder) Codec<T>::Relink(*holder, links);
  }
};

// A function with a fixed signature, which NullableCodec can take as a template argument.
template <class T>
std::shared_ptr<T> MakeShared() {
  return std::make_shared<T>();
}

template <class T>
std::optional<T> MakeOptional() {
  return std::optional<T>(std::in_place);
}

// Tells lists of shared records from lists of values, as only the former could contain null
// entries.
template <class T>
inline constexpr bool kIsShared = false;
template <class T>
inline constexpr bool kIsShared<std::shared_ptr<T>> = true;

}  // namespace detail

template <class T>
struct Codec<std::shared_ptr<T>> : detail::NullableCodec<std::shared_ptr<T>, T, detail::MakeShared<T>> {};

template <class T>
struct Codec<std::optional<T>> : detail::NullableCodec<std::optional<T>, T, detail::MakeOptional<T>> {};

template <class T>
struct Codec<std::vector<T>> {
  static Json Write(const std::vector<T>& list) {
    Json json = Json::List();
    for (const T& element : list) json.Add(Codec<T>::Write(element));
    return json;
  }
  static void Read(std::vector<T>& list, const DataNode& node) {
    // Checked before anything changes: code relies on a list of records having no gaps.
    for (std::size_t i = 0; detail::kIsShared<T> && i < node.size(); ++i) {
      if (node[i].json().isNull()) node[i].Fail("a list entry cannot be null");
    }
    // Entries that exist already are kept and read over. Reading three entries into a list of two
    // updates the first two objects and adds one.
    list.resize(node.size());
    if constexpr (detail::kIsShared<T>) {
      // All new entries are filled before the first is read, so a failure partway through leaves
      // no null behind.
      for (T& element : list) {
        if (!element) element = detail::MakeShared<typename T::element_type>();
      }
    }
    for (std::size_t i = 0; i < list.size(); ++i) Codec<T>::Read(list[i], node[i]);
  }
  static void Copy(std::vector<T>& to, const std::vector<T>& from) {
    if (to.empty() && from.empty()) return;
    std::vector<T> copy(from.size());
    // Each element goes through its codec so that shared records are duplicated; assigning the
    // vector would copy only the pointers.
    for (std::size_t i = 0; i < from.size(); ++i) Codec<T>::Copy(copy[i], from[i]);
    to = std::move(copy);
  }
  static void Relink(std::vector<T>& list, const LinkMap& links) {
    for (T& element : list) Codec<T>::Relink(element, links);
  }
};

/// Reads a value of any type that a setting can have.
template <class T>
T ReadValue(const DataNode& node) {
  // Starts from T's defaults, which remain for whatever members the data leaves out.
  T value{};
  Codec<T>::Read(value, node);
  return value;
}

template <class T>
Json WriteValue(const T& value) {
  return Codec<T>::Write(value);
}

}  // namespace engine

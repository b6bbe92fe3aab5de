/*
 * Turns plain setting values into JSON and back. Types made of floats share WriteParts and
 * ReadParts, which walk a table of names and members, while rotations, colours and curves also
 * accept shorter forms. Reading reports bad data through DataNode::Fail, and the code after such a
 * call counts on it not returning.
 */
#include "engine/core/setting_codecs.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "engine/core/color.h"
#include "engine/core/curve.h"
#include "engine/core/geometry.h"
#include "engine/scene/layers.h"

namespace engine {
namespace {

/// The named floats of a value such as a vector.
template <class T>
struct Part {
  // Both written to JSON and matched when reading, so renaming one cuts off the data that already
  // uses the old name.
  const char* name;
  float T::*member;
};

// In these tables the order counts too: it is the order of the list form, so [1, 2] sets x to 1
// and y to 2, and the order in which members are written.
constexpr Part<Vector2> kVector2Parts[] = {{"x", &Vector2::x}, {"y", &Vector2::y}};
constexpr Part<Vector3> kVector3Parts[] = {{"x", &Vector3::x}, {"y", &Vector3::y}, {"z", &Vector3::z}};
constexpr Part<Vector4> kVector4Parts[] = {
    {"x", &Vector4::x}, {"y", &Vector4::y}, {"z", &Vector4::z}, {"w", &Vector4::w}};
constexpr Part<Quaternion> kQuaternionParts[] = {
    {"x", &Quaternion::x}, {"y", &Quaternion::y}, {"z", &Quaternion::z}, {"w", &Quaternion::w}};
constexpr Part<Color> kColorParts[] = {{"r", &Color::r}, {"g", &Color::g}, {"b", &Color::b}, {"a", &Color::a}};
constexpr Part<Rect> kRectParts[] = {
    {"x", &Rect::x}, {"y", &Rect::y}, {"width", &Rect::width}, {"height", &Rect::height}};
// A key given as a list of four numbers is therefore time, value, inSlope, outSlope.
constexpr Part<Curve::Key> kKeyParts[] = {{"time", &Curve::Key::time},
                                          {"value", &Curve::Key::value},
                                          {"inSlope", &Curve::Key::inSlope},
                                          {"outSlope", &Curve::Key::outSlope}};

template <class T, std::size_t Count>
Json WriteParts(const T& value, const Part<T> (&parts)[Count]) {
  // Values go out as objects with named members, even those that were read from a list.
  Json json = Json::Object();
  for (const Part<T>& part : parts) json.Add(part.name, value.*part.member);
  return json;
}

/// Takes the parts by name, or all of them in a list.
template <class T, std::size_t Count>
void ReadParts(T& value, const DataNode& node, const Part<T> (&parts)[Count]) {
  if (node.Is(Json::Kind::List)) {
    // A list has no names to show which part is missing, so its length must match exactly.
    if (node.size() != Count) node.Fail(fmt::format("expected {} numbers, found {}", Count, node.size()));
    for (std::size_t i = 0; i < Count; ++i) value.*parts[i].member = node[i].AsFloat();
    return;
  }
  if (!node.Is(Json::Kind::Object)) node.Fail(fmt::format("expected a list of {} numbers", Count));
  // Only the members present are read, so a part that is left out keeps its value: {"y": 5} read
  // over (1, 2, 3) gives (1, 5, 3).
  for (const Json::Member& member : node.members()) {
    const auto* part = std::find_if(parts, parts + Count, [&](const Part<T>& one) { return member.name == one.name; });
    if (part != parts + Count) {
      value.*part->member = node[member].AsFloat();
    } else if (node.source().handWritten) {
      node[member].Fail(fmt::format("unknown member \"{}\"", member.name));
    }
  }
}

bool IsListOf(std::size_t count, const DataNode& node) { return node.Is(Json::Kind::List) && node.size() == count; }

/// Gives keys that were written as [time, value] the slopes of straight lines to their neighbours. Refuses keys
/// between which the curve's arithmetic would overflow, which would make it answer infinities or NaN.
void StraightenShortKeys(std::vector<Curve::Key>& keys, const DataNode& node) {
  // Each pass handles one pair of neighbours, setting the out slope of the earlier key and the in
  // slope of the later. For [0, 0] and [2, 4] the span is 2, the rise 4 and both slopes 2. The
  // first key's in slope and the last key's out slope are not touched.
  for (std::size_t i = 1; i < keys.size(); ++i) {
    const float span = keys[i].time - keys[i - 1].time;
    if (span < 0) node[i].Fail("the keys of a curve must be in order of time");
    if (!std::isfinite(span)) node[i].Fail("the keys of a curve are too far apart in time");
    const float rise = keys[i].value - keys[i - 1].value;
    if (!std::isfinite(rise)) node[i].Fail("the values of a curve's keys are too far apart");
    // Two keys may share a time, which makes a jump; the slope is then 0 instead of a division by
    // zero.
    const float slope = span > 0 ? rise / span : 0;
    // The key itself no longer tells how it was written, so the data is asked again. A key in the
    // long form keeps its own slopes even beside a short one.
    if (IsListOf(2, node[i - 1])) keys[i - 1].outSlope = slope;
    if (IsListOf(2, node[i])) keys[i].inSlope = slope;
    // Tested after the slopes are filled in, so that it covers both given and derived ones. A rise
    // of 1e30 over a span of 1e-10 gives a slope of 1e40, which is beyond a float and caught here.
    if (!std::isfinite(span * keys[i - 1].outSlope) || !std::isfinite(span * keys[i].inSlope)) {
      node[i].Fail("a curve is too steep between these keys");
    }
  }
}

}  // namespace

// clang-format off
template <> Json Codec<bool>::Write(const bool& value) { return value; }
template <> Json Codec<int>::Write(const int& value) { return value; }
template <> Json Codec<float>::Write(const float& value) { return value; }
template <> Json Codec<std::string>::Write(const std::string& value) { return value; }
template <> Json Codec<Json>::Write(const Json& value) { return value; }
// A mask is stored as a single integer that holds its bits, not as a list of layers.
template <> Json Codec<LayerMask>::Write(const LayerMask& value) { return value.bits; }
template <> Json Codec<Vector2>::Write(const Vector2& value) { return WriteParts(value, kVector2Parts); }
template <> Json Codec<Vector3>::Write(const Vector3& value) { return WriteParts(value, kVector3Parts); }
template <> Json Codec<Vector4>::Write(const Vector4& value) { return WriteParts(value, kVector4Parts); }
template <> Json Codec<Quaternion>::Write(const Quaternion& value) { return WriteParts(value, kQuaternionParts); }
template <> Json Codec<Color>::Write(const Color& value) { return WriteParts(value, kColorParts); }
template <> Json Codec<Rect>::Write(const Rect& value) { return WriteParts(value, kRectParts); }

template <> void Codec<bool>::Read(bool& value, const DataNode& node) { value = node.AsBool(); }
template <> void Codec<int>::Read(int& value, const DataNode& node) { value = node.AsInt(); }
template <> void Codec<float>::Read(float& value, const DataNode& node) { value = node.AsFloat(); }
template <> void Codec<std::string>::Read(std::string& value, const DataNode& node) { value = node.AsText(); }
// Takes the JSON whole, whatever its kind, and leaves checking to the setting's user.
template <> void Codec<Json>::Read(Json& value, const DataNode& node) { value = node.json(); }
template <> void Codec<LayerMask>::Read(LayerMask& value, const DataNode& node) { value.bits = node.AsInt(); }
template <> void Codec<Vector2>::Read(Vector2& value, const DataNode& node) { ReadParts(value, node, kVector2Parts); }
template <> void Codec<Vector3>::Read(Vector3& value, const DataNode& node) { ReadParts(value, node, kVector3Parts); }
template <> void Codec<Vector4>::Read(Vector4& value, const DataNode& node) { ReadParts(value, node, kVector4Parts); }
template <> void Codec<Rect>::Read(Rect& value, const DataNode& node) { ReadParts(value, node, kRectParts); }
// clang-format on

template <>
void Codec<Quaternion>::Read(Quaternion& value, const DataNode& node) {
  // Three numbers are Euler angles in degrees, so [0, 90, 0] is a quarter turn about Up. Four
  // numbers or an object are the raw x, y, z and w.
  if (IsListOf(3, node)) {
    // This uses Codec<Vector3>::Read, whose specialization must stand above the first use that
    // would instantiate it.
    value = Quaternion::FromEuler(ReadValue<Vector3>(node));
  } else {
    ReadParts(value, node, kQuaternionParts);
  }
}

template <>
void Codec<Color>::Read(Color& value, const DataNode& node) {
  if (node.Is(Json::Kind::Text)) {
    // Text is tried first, since ReadParts knows only lists and objects.
    const std::optional<Color> parsed = Color::FromHtml(node.AsText());
    if (!parsed) node.Fail(fmt::format("\"{}\" is no colour", node.AsText()));
    value = *parsed;
  } else if (IsListOf(3, node)) {
    // ReadParts would refuse three numbers because it wants four; here alpha is left to Color's
    // constructor.
    value = Color(node[0].AsFloat(), node[1].AsFloat(), node[2].AsFloat());
  } else {
    ReadParts(value, node, kColorParts);
  }
}

template <>
Json Codec<Curve>::Write(const Curve& value) {
  Json keys = Json::List();
  // Keys are written in full, so slopes worked out from short keys are saved as numbers and are
  // not derived again on loading.
  for (const Curve::Key& key : value.keys) keys.Add(WriteParts(key, kKeyParts));
  return keys;
}

template <>
void Codec<Curve>::Read(Curve& value, const DataNode& node) {
  // The keys are gathered aside, and `value` is replaced only once all of them have been read and
  // checked.
  std::vector<Curve::Key> keys(node.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (IsListOf(2, node[i])) {
      // The slopes are not known yet, as they depend on the neighbouring keys.
      keys[i] = {node[i][0].AsFloat(), node[i][1].AsFloat()};
    } else {
      ReadParts(keys[i], node[i], kKeyParts);
    }
  }
  // Needs the complete list, because each slope comes from two keys.
  StraightenShortKeys(keys, node);
  value.keys = std::move(keys);
}

}  // namespace engine

#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/json.h"

namespace engine {

class SceneObject;

/// What all nodes of one JSON document share. It must outlive them, as must the document.
struct DataSource {
  std::string file;  // for messages
  /// Written by hand: an unknown setting or a link to nothing is an error. Otherwise they are passed over.
  bool handWritten = true;
  /// Where the search for linked names starts; null searches only the scene and the assets.
  const SceneObject* holder = nullptr;
  /// The top objects of a scene or template that is still being built; null stands for the running scene.
  const std::vector<SceneObject*>* roots = nullptr;
  /// For a trial reading: the form of each link is checked, and it reads as absent.
  bool followsLinks = true;
};

/// A value in a JSON document that knows its place, so that every complaint can name it.
/// Asking for the wrong type throws DataError.
class DataNode {
 public:
  DataNode(const Json& value, const DataSource& source, std::string place = {})
      : value_(&value), source_(&source), place_(std::move(place)) {}

  const Json& json() const { return *value_; }
  const DataSource& source() const { return *source_; }
  /// "objects[2].components[0].radius"
  const std::string& place() const { return place_; }
  bool Is(Json::Kind kind) const { return value_->kind() == kind; }

  bool AsBool() const;
  int AsInt() const;
  float AsFloat() const;
  double AsDouble() const;
  const std::string& AsText() const;

  /// The length of a list.
  std::size_t size() const;
  DataNode operator[](std::size_t index) const;

  /// The members of an object.
  const std::vector<Json::Member>& members() const;
  DataNode operator[](const Json::Member& member) const;
  std::optional<DataNode> Find(std::string_view name) const;
  DataNode Require(std::string_view name) const;
  /// Fails at the first member that has none of these names.
  void AllowOnly(std::initializer_list<std::string_view> names) const;

  /// Throws DataError: "file: place: problem".
  [[noreturn]] void Fail(std::string_view problem) const;

 private:
  void Expect(Json::Kind kind) const;

  const Json* value_;
  const DataSource* source_;
  std::string place_;
};

}  // namespace engine

#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/core/data_node.h"
#include "engine/scene/scene_object.h"

namespace engine {

/// Turns the JSON form of scenes and templates into objects that are in no scene yet.
///
/// All objects and components are made first and their settings read afterwards, so that links can point anywhere.
/// A JSON template is read anew for each use, under what the user overrides, so that its links can find the objects
/// of the scene round it. On a DataError nothing is left behind.
class SceneBuilder {
 public:
  static std::vector<SceneObject*> BuildScene(const Json& document, const std::string& file);
  /// Fills `root`, a new object in no scene.
  static void BuildTemplate(SceneObject& root, const Json& document, const std::string& file);

 private:
  struct UnreadSettings {
    Component* component;
    DataNode node;
  };

  SceneObject& Build(const DataNode& node, SceneObject* parent);
  void Apply(const DataNode& node, SceneObject& object);
  void ApplyTemplate(const DataNode& node, SceneObject& object);
  void CountEntries(const DataNode& node, std::ptrdiff_t objects);
  void ApplyComponents(const DataNode& list, SceneObject& object);
  void ApplyOverrides(const DataNode& overrides, SceneObject& object);
  void ReadAllSettings();
  DataNode Open(const Json& document, const std::string& file);

  std::vector<SceneObject*> roots_;
  std::deque<DataSource> sources_;
  std::vector<std::string> openTemplates_;
  std::vector<UnreadSettings> unread_;
  int depth_ = 0;
  std::ptrdiff_t entriesApplied_ = 0;
};

}  // namespace engine

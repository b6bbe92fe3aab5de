#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"

namespace engine {

void PrintTo(const Vector2& v, std::ostream* out);
void PrintTo(const Vector3& v, std::ostream* out);
void PrintTo(const Quaternion& q, std::ostream* out);
void PrintTo(const Color& color, std::ostream* out);
void PrintTo(const AnyHandle& handle, std::ostream* out);

/// EXPECT_THAT(position, IsNear({0, 1, 0}))
testing::Matcher<Vector3> IsNear(Vector3 expected, float tolerance = 1e-3F);

/// A path below the project's root, such as "tests/data/scene.json".
std::string ProjectPath(std::string_view relative);

/// A new, empty folder that is removed again with all that it holds.
class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::string& path() const { return path_; }
  /// Writes a file, creating its folders, and answers its whole path.
  std::string Write(std::string_view relative, std::string_view content) const;

 private:
  std::string path_;
};

/// A fresh world with the project's assets and a temporary data folder, stepped at 60 frames a second.
/// The test fails if a warning or an error is logged and not claimed with TakeProblems.
class WorldTest : public testing::Test {
 public:
  static constexpr double kFrame = 1.0 / 60;

  WorldTest();
  ~WorldTest() override;

  void Step(int frames = 1);
  void RunFor(double seconds);
  /// Steps until the condition holds; false when that takes longer than `limit` seconds of frames.
  bool RunUntil(const std::function<bool()>& condition, double limit = 10);

  /// Replaces the scene by one whose "objects" are this JSON list. Throws DataError.
  static void LoadObjects(std::string_view objectsJson);
  /// The object of this name or path, active or not. Throws when there is none.
  static SceneObject& Named(std::string_view nameOrPath);
  template <class T>
  static T& ComponentOf(std::string_view nameOrPath) {
    return *Named(nameOrPath).GetComponent<T>();
  }
  static SceneObject& CreateAt(std::string name, Vector3 position);

  /// Starts over with a new world, as a new run of the program would; the data folder stays.
  void Restart();
  /// Starts over with a new world whose assets are only these files: {{"Characters/Raider.json", "{...}"}}.
  void UseAssets(const std::vector<std::pair<std::string, std::string>>& files);

  /// The warnings and errors logged since the last call, each as "warning: ..." or "error: ...".
  std::vector<std::string> TakeProblems() { return std::exchange(problems_, {}); }
  const std::vector<std::string>& infoLines() const { return infoLines_; }

  World& world() { return *world_; }
  const TemporaryFolder& folder() const { return folder_; }

 private:
  TemporaryFolder folder_;
  std::vector<std::string> problems_;
  std::vector<std::string> infoLines_;
  LogRedirect log_;
  WorldOptions options_;
  std::unique_ptr<World> world_;
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/json.h"
#include "engine/scene/scene.h"

namespace engine {

/// Replaces the active scene. The new one is built completely before the old one is touched.
class SceneLoader {
 public:
  static std::string FileOf(std::string_view nameOrFile);

  const std::string& activeName() const { return activeName_; }
  std::uint64_t replacements() const { return replacements_; }
  bool clearing() const { return clearing_; }

  std::shared_ptr<const SceneLoad> Request(std::string nameOrFile);
  /// Takes the requested load one step on: one frame reads the file, the next builds the scene.
  void Advance();

  /// Builds the scene on trial, without running any hook. Throws the DataError that loading it would meet.
  static void Check(std::string_view nameOrFile);

  void LoadNow(std::string_view nameOrFile);
  /// Asked for while the old scene's hooks run inside another replacement, it follows that one at the start of the
  /// next frame, as a request would: done at once, it would be destroyed with the old scene.
  void Replace(const Json& document, std::string sceneName, std::string file);

 private:
  struct Pending {
    std::string nameOrFile;
    std::shared_ptr<SceneLoad> state;
    std::optional<Json> document;
    std::string sceneName;  // set with the document
    std::string file;
  };

  std::string activeName_ = "Untitled";
  std::string activeFile_;
  std::optional<Pending> pending_;
  bool clearing_ = false;  // the old scene is being destroyed
  std::uint64_t replacements_ = 0;
};

}  // namespace engine

#pragma once

#include <map>
#include <string>
#include <string_view>

namespace engine {

/// Whole numbers by key that outlive the program, a world service. They are kept in the data folder.
class PlayerSettings {
 public:
  /// A file that is damaged or cannot be read is reported and counts as empty.
  PlayerSettings();

  int GetInt(std::string_view key, int fallback = 0) const;
  /// Stored at once. When that fails, the error is logged and the value holds for this run.
  void SetInt(std::string_view key, int value);

 private:
  void Load();
  void Store() const;

  std::string file_;
  std::map<std::string, int, std::less<>> values_;
};

}  // namespace engine

#pragma once

#include <sstream>

#include "engine/core/json.h"
#include "game/program/program.h"
#include "support/world_test.h"

namespace game {

/// Notes what happens to it, for scripts to print.
class Witness : public engine::Script {
 public:
  SETTINGS_OF(Witness);
  SETTING(int, count);
  SETTING(engine::Handle<engine::SceneObject>, partner);
  SETTING(std::string, partnerName);
  SETTING(int, frameOfF);
  SETTING(int, framesJumping);
  SETTING(float, vertical);
  SETTING(engine::Vector3, heading);
  SETTING(int, dice);

  static void BindOperations(engine::Operations<Witness>& operations);
  void Add(int amount) { count += amount; }
  void Meet(const engine::Handle<engine::SceneObject>& other) { partnerName = other->name(); }

  void OnStart() override;
  void OnFrame() override;
  void OnSettingsChanged() override;
};

/// Runs the whole program in this process, on a scene with a Witness and a button that adds 10 to its count.
class ProgramTest : public testing::Test {
 protected:
  struct Outcome {
    int status = 0;
    std::string output;
    std::vector<std::string> problems;  // the log's warnings and errors

    /// The values of the probes, in their JSON form.
    std::vector<std::string> Values() const;
  };

  /// `arguments` come last, so they override the fixture's scene.
  Outcome Run(const std::vector<std::string>& arguments, const std::function<void()>& afterFrame = {}) const;
  /// Three headless seconds.
  Outcome RunScript(std::string_view script, std::vector<std::string> arguments = {}) const;

  static void ExpectRefused(const Outcome& outcome, const std::string& message);

  engine::TemporaryFolder folder_;
};

}  // namespace game

/*
 * Runs the program inside the test process and collects its exit status, printed output and logged
 * problems. Each run gets a small scene, written to the test's temporary folder, in which a
 * Witness component records input, settings and calls in fields that scripts can print. Run() is
 * the base, RunScript() adds the options of a scripted run, and ExpectRefused() checks an outcome
 * that must be a refusal.
 */
#include "program_fixture.h"

#include "engine/input/input.h"
#include "engine/scene/component_type.h"

namespace game {
namespace {

// Two objects are called AddButton: the first is inactive, and only the second has a Button, which
// calls Add with 10. It is plain red and sits in the top left corner, so a picture can show where
// it is. Guard starts inactive at (1, 0, 10), its own position added to that of Yard.
constexpr const char* kScene = R"({"objects": [
  {"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
  {"name": "Witness", "components": [{"type": "Witness"}]},
  {"name": "Yard", "position": [0, 0, 10], "children": [{"name": "Guard", "active": false, "position": [1, 0, 0]}]},
  {"name": "Interface", "components": [{"type": "Canvas"}], "children": [
    {"name": "AddButton", "active": false},
    {"name": "HiddenButton", "active": false},
    {"name": "AddButton", "components": [
      {"type": "AnchoredRect", "anchor": "TopLeft", "size": [400, 200]},
      {"type": "Image", "color": [1, 0, 0, 1]},
      {"type": "Button", "onClick": [{"object": "Witness", "component": "Witness", "call": "Add", "args": [10]}]}]}]}]})";

}  // namespace

REGISTER_COMPONENT(Witness);

// These names are what the "call" entry of the scene's button refers to, so renaming one here
// breaks the scene.
void Witness::BindOperations(engine::Operations<Witness>& operations) {
  operations.Add("Add", &Witness::Add);
  operations.Add("Meet", &Witness::Meet);
}

void Witness::OnStart() { dice = engine::Random::Range(0, 1000000); }

void Witness::OnFrame() {
  const auto& input = engine::World::Service<engine::Input>();
  if (input.KeyWentDown(engine::KeyCode::F)) frameOfF = static_cast<int>(engine::Time::frame());
  if (input.IsButtonHeld("Jump")) ++framesJumping;
  vertical = input.Axis("Vertical");
}

void Witness::OnSettingsChanged() {
  // Meet() dereferences its argument, so an unset partner must be skipped.
  if (partner) Meet(partner);
}

// Expects one JSON object per line, each with a "value"; a line without one has nothing to dump.
std::vector<std::string> ProgramTest::Outcome::Values() const {
  std::vector<std::string> values;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    values.push_back(engine::Json::Parse(line, "probe").Find("value")->Dump());
  }
  return values;
}

ProgramTest::Outcome ProgramTest::Run(const std::vector<std::string>& arguments,
                                      const std::function<void()>& afterFrame) const {
  std::vector<std::string> all = {"--scene", folder_.Write("scene.json", kScene), "--data-dir", folder_.path()};
  all.insert(all.end(), arguments.begin(), arguments.end());
  Outcome outcome;
  // Info messages are left out, so an empty list of problems means that there were no warnings or
  // errors.
  const engine::LogRedirect log([&](engine::LogLevel level, std::string_view text) {
    if (level != engine::LogLevel::Info) outcome.problems.emplace_back(text);
  });
  std::ostringstream output;
  outcome.status = RunProgram(all, output, afterFrame);
  outcome.output = output.str();
  return outcome;
}

ProgramTest::Outcome ProgramTest::RunScript(std::string_view script, std::vector<std::string> arguments) const {
  // The defaults go in front, so a caller's own "--seconds" comes later and overrides them.
  arguments.insert(arguments.begin(),
                   {"--headless", "--seconds", "3", "--script", folder_.Write("steps.json", script)});
  return Run(arguments);
}

void ProgramTest::ExpectRefused(const Outcome& outcome, const std::string& message) {
  EXPECT_EQ(outcome.status, 2) << message;
  // Exactly one problem may be logged: a second message fails the check, even if the first is
  // right.
  EXPECT_THAT(outcome.problems, testing::ElementsAre(testing::HasSubstr(message)));
  EXPECT_EQ(outcome.output, "") << message;
}

}  // namespace game

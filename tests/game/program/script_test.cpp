/*
 * Feeds JSON scripts to the program and checks what their steps print, change and report. A step
 * is due in the first frame that reaches its time, and steps due in the same frame run in list
 * order. The tests lean on a Witness component that records input and offers operations to call,
 * and on a Guard that starts switched off. The last two tests separate mistakes found while the
 * script is read, before anything runs, from those that show only when a step is carried out.
 */
#include <cmath>

#include "engine/scene/scene.h"
#include "program_fixture.h"

namespace game {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using ScriptTest = ProgramTest;

TEST_F(ScriptTest, ProbesComeByTimeAndWithinAFrameInListOrder) {
  // At 60 frames a second, 1.005 and 1.01 both fall between frame 60 (1.0 s) and frame 61 (1.017
  // s). They run in the same frame, and the one listed first prints first although its time is
  // later. A probe of a missing object or component prints null and does not end the run. The step
  // at 3.01 lies past the end of the run and leaves no line.
  const Outcome outcome = RunScript(R"([
      {"at": 3, "object": "Nobody", "print": "active"},
      {"at": 1.01, "object": "Yard/Guard", "print": "position"},
      {"at": 1.005, "object": "Guard", "print": "active"},
      {"at": 2.5, "object": "Guard", "component": "Witness", "print": "count"},
      {"at": 3.01, "object": "Guard", "print": "active"}])");
  EXPECT_EQ(outcome.output, R"({"at": 1.01, "object": "Yard/Guard", "value": {"x":1,"y":0,"z":10}}
{"at": 1.005, "object": "Guard", "value": false}
{"at": 2.5, "object": "Guard", "value": null}
{"at": 3.0, "object": "Nobody", "value": null}
)");
}

TEST_F(ScriptTest, InputCountsForTheFrameThatReachesItsTime) {
  const Outcome outcome = RunScript(R"([
      {"at": 2, "press": "F"},
      {"at": 1, "press": "Jump"}, {"at": 1.5, "release": "Jump"},
      {"at": 1, "axis": "Vertical", "value": -0.5},
      {"at": 3, "object": "Witness", "component": "Witness", "print": "frameOfF"},
      {"at": 3, "object": "Witness", "component": "Witness", "print": "framesJumping"},
      {"at": 3, "object": "Witness", "component": "Witness", "print": "vertical"}])");
  // The F key goes down in frame 2 * 60 = 120, and Jump is held for 0.5 * 60 = 30 frames. Jump's
  // steps are listed after the later F step, so the times decide here, not the list.
  EXPECT_THAT(outcome.Values(), ElementsAre("120", "30", "-0.5"));
}

TEST_F(ScriptTest, AFloatThatIsNotFinitePrintsAsNull) {
  // Disabled, the Witness leaves the values that the test gives it.
  const std::string script = folder_.Write("steps.json", R"([
      {"at": 0, "object": "Witness", "component": "Witness", "set": "enabled", "value": false},
      {"at": 1, "object": "Witness", "component": "Witness", "print": "vertical"},
      {"at": 1, "object": "Witness", "component": "Witness", "print": "heading"}])");
  // JSON has no way to write NaN or infinity. In a vector just the numbers that are not finite
  // turn into null, so x keeps its 0.1.
  const Outcome outcome = Run({"--headless", "--seconds", "2", "--script", script}, [] {
    const auto witness = engine::Scene::FindByPath("Witness")->GetComponent<Witness>();
    witness->vertical = NAN;
    witness->heading = {0.1F, INFINITY, -INFINITY};
  });
  EXPECT_THAT(outcome.Values(), ElementsAre("null", R"({"x":0.1,"y":null,"z":null})"));
}

TEST_F(ScriptTest, SetReachesObjectsAndComponents) {
  // The steps share one time, so list order alone puts the sets before the prints that read them
  // back. The value for partner is an object's name, which the program resolves to the object.
  const Outcome outcome = RunScript(R"([
      {"at": 1, "object": "Guard", "set": "active", "value": true},
      {"at": 1, "object": "Guard", "set": "position", "value": [2, 3, 4]},
      {"at": 1, "object": "Guard", "set": "rotation", "value": [0, -90, 0]},
      {"at": 1, "object": "Witness", "component": "Witness", "set": "partner", "value": "Guard"},
      {"at": 1, "object": "Witness", "component": "Witness", "set": "enabled", "value": false},
      {"at": 1, "object": "Guard", "print": "active"},
      {"at": 1, "object": "Guard", "print": "position"},
      {"at": 1, "object": "Guard", "print": "rotation"},
      {"at": 1, "object": "Witness", "component": "Witness", "print": "partnerName"},
      {"at": 1, "object": "Witness", "component": "Witness", "print": "enabled"}])");
  // The angle set as -90 reads back as 270, or a hair less after rounding, hence the pattern.
  EXPECT_THAT(outcome.Values(), ElementsAre("true", R"({"x":2,"y":3,"z":4})",
                                            testing::ContainsRegex("\"y\":(270|269.99)"), "\"Guard\"", "false"));
}

TEST_F(ScriptTest, CallAndClickReachOperations) {
  // The call adds 2 and the click on AddButton adds 10, which makes 12. The click on a button that
  // is not on the screen is reported as a problem, but the run goes on and the prints at 3 seconds
  // still come.
  const Outcome outcome = RunScript(R"([
      {"at": 1, "object": "Witness", "component": "Witness", "call": "Add", "args": [2]},
      {"at": 1, "object": "Witness", "component": "Witness", "call": "Meet", "args": ["Yard"]},
      {"at": 1, "click": "AddButton"},
      {"at": 2, "click": "HiddenButton"},
      {"at": 3, "object": "Witness", "component": "Witness", "print": "count"},
      {"at": 3, "object": "Witness", "component": "Witness", "print": "partnerName"}])");
  EXPECT_THAT(outcome.Values(), ElementsAre("12", "\"Yard\""));
  EXPECT_THAT(outcome.problems, ElementsAre(HasSubstr("\"HiddenButton\" is not on the screen")));
}

TEST_F(ScriptTest, ABadScriptIsRefusedBeforeItsFirstStep) {
  // The bad step has index 1, behind a good one that would print at time 0. Where it has a time,
  // this is mostly 9, so a mistake noticed only when the step falls due would come after that
  // print. Component types, properties and operations are checked by type alone: "cout" is refused
  // as unknown to Witness, although the Guard has no Witness at all.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"7", "[1]: "},
      {R"({"press": "F"})", "[1]: "},
      {R"({"at": "soon", "press": "F"})", "[1].at: "},
      {R"({"at": -1, "press": "F"})", "[1].at: "},
      {R"({"at": 9})", "[1]: a step needs one of"},
      {R"({"at": 9, "pres": "F"})", "[1].pres: "},
      {R"({"at": 9, "press": "F", "release": "F"})", "[1].release: "},
      {R"({"at": 9, "press": "Hyper"})", "[1].press: \"Hyper\" is neither"},
      {R"({"at": 9, "axis": "Sideways", "value": 1})", "[1].axis: "},
      {R"({"at": 9, "axis": "Vertical"})", "[1]: "},
      {R"({"at": 9, "object": "Guard", "print": "count"})", "[1].print: without a component"},
      {R"({"at": 9, "object": "Guard", "component": "Witnes", "print": "count"})", "[1].component: "},
      {R"({"at": 9, "object": "Guard", "component": "Witness", "print": "cout"})", "[1].print: Witness has no"},
      {R"({"at": 9, "object": "Guard", "component": "Witness", "call": "Ad"})", "[1].call: Witness has no"}};
  for (const auto& [step, message] : cases) {
    ExpectRefused(RunScript(R"([{"at": 0, "object": "Guard", "print": "active"}, )" + step + "]"),
                  "steps.json: " + message);
  }
  // When the text as a whole is no list of steps, the message names the file without a step's
  // index.
  for (const char* script : {"", "[{", "{}"}) ExpectRefused(RunScript(script), "steps.json: ");
}

TEST_F(ScriptTest, AStepThatCannotBeCarriedOutEndsTheRun) {
  // These steps are well formed, and their faults depend on the running scene or on the kind of
  // value given: a name that matches nothing, a component that this object lacks, a missing
  // argument, a value of the wrong kind.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"("click": "Nobody")", "[0].click: "},
      {R"("object": "Nobody", "set": "active", "value": true)", "[0].object: "},
      {R"("object": "Guard", "set": "active", "value": "yes")", "[0].value: "},
      {R"("object": "Guard", "component": "Witness", "call": "Add", "args": [1])", "[0].component: "},
      {R"("object": "Witness", "component": "Witness", "call": "Add")", "[0].args: "},
      {R"("object": "Witness", "component": "Witness", "set": "count", "value": "many")", "[0].value"}};
  for (const auto& [step, message] : cases) {
    // The second step is due in the same frame and would print, so output would betray a run that
    // went on after the failure.
    ExpectRefused(RunScript(R"([{"at": 1, )" + step + R"(}, {"at": 1, "object": "Guard", "print": "active"}])"),
                  "steps.json: " + message);
  }
}

}  // namespace
}  // namespace game

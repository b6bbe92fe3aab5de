/*
 * Turns one entry of a script into a time and a closure that carries it out. The verb found in the
 * entry picks a reader, which checks at once what needs no scene, such as member names, input
 * names and component types. Objects are sought only when the closure runs, as the scene may be
 * another by then. Closures for input and probes hold references to the world's Input and to the
 * stream, which must outlive them.
 */
#include "game/program/script_steps.h"

#include <array>
#include <ostream>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/scene/bound_event.h"
#include "engine/scene/component_type.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "engine/ui/pointers.h"
#include "game/program/script_target.h"

namespace game {
namespace {

using engine::DataNode;
using engine::Input;
using engine::World;
using Action = std::function<void()>;

Action ReadKeyOrButton(const DataNode& step, std::string_view verb, bool down) {
  step.AllowOnly({"at", verb});
  const DataNode node = step.Require(verb);
  const std::string& name = node.AsText();
  Input& input = World::Service<Input>();
  if (input.IsKnown(name)) return [&input, name, down] { input.SetButton(name, down); };

  // A lone character is the key that bears it: "f", "1", ",".
  const bool isCharacter = name.size() == 1 && !engine::EnumName(static_cast<engine::KeyCode>(name[0])).empty();
  // "f" becomes the KeyCode of value 102, its character code, if the enum has a name for that. A
  // longer text, or a character without such a name, is parsed as a key's name.
  const auto key = isCharacter ? static_cast<engine::KeyCode>(name[0]) : engine::ParseEnum<engine::KeyCode>(name);
  if (!key) node.Fail(fmt::format("\"{}\" is neither a key nor a button of the input map", name));
  return [&input, key, down] { input.SetKey(*key, down); };
}

Action ReadPress(const DataNode& step, std::ostream& /*probes*/) { return ReadKeyOrButton(step, "press", true); }

Action ReadRelease(const DataNode& step, std::ostream& /*probes*/) { return ReadKeyOrButton(step, "release", false); }

Action ReadAxis(const DataNode& step, std::ostream& /*probes*/) {
  step.AllowOnly({"at", "axis", "value"});
  const DataNode node = step.Require("axis");
  Input& input = World::Service<Input>();
  if (!input.IsKnown(node.AsText())) node.Fail(fmt::format("the input map has no axis \"{}\"", node.AsText()));
  return [&input, name = node.AsText(), value = step.Require("value").AsFloat()] { input.SetAxis(name, value); };
}

Action ReadClick(const DataNode& step, std::ostream& /*probes*/) {
  step.AllowOnly({"at", "click"});
  const DataNode node = step.Require("click");
  return [node, name = node.AsText()] {
    // Panels often hold buttons of the same name; the one that is showing is meant.
    const auto shown = engine::Scene::FindByPath(name, engine::Among::Active);
    // With no active object of that name an inactive one is tried, and RequireObject throws when
    // there is none at all. A click that does not land is only logged, and the script goes on.
    if (!World::Service<engine::Pointers>().Click(shown ? *shown : RequireObject(node))) {
      engine::Log::Warning("{}: {}: \"{}\" is not on the screen and was not clicked", node.source().file, node.place(),
                           name);
    }
  };
}

Action ReadCall(const DataNode& step, std::ostream& /*probes*/) {
  step.AllowOnly({"at", "object", "component", "call", "args"});
  const ScriptTarget target(step);
  engine::BoundCall call;
  call.component = target.type() != nullptr ? target.type()->name() : "";
  call.call = step.Require("call").AsText();
  if (const auto arguments = step.Find("args")) call.args = arguments->json();
  // Without a component CheckSettings can run already now. With one, only the operation's name is
  // checked here, and the arguments wait for the run.
  if (target.type() == nullptr) {
    call.CheckSettings(step);
  } else if (target.type()->FindOperation(call.call) == nullptr) {
    step.Require("call").Fail(fmt::format("{} has no operation \"{}\"", call.component, call.call));
  }
  return [step, target, call]() mutable {
    // Require also fails when the named component is missing, though only the object is passed on.
    call.object = target.Require().object;
    call.CheckSettings(step);  // Only now: the arguments may name objects of a later scene.
    engine::Invoke({call});
  };
}

Action ReadSet(const DataNode& step, std::ostream& /*probes*/) {
  step.AllowOnly({"at", "object", "component", "set", "value"});
  // The property's name is checked now, but the value is converted only in Write, so one of the
  // wrong type fails at the step's time.
  return [property = ScriptProperty(step, "set"), value = step.Require("value")] { property.Write(value); };
}

Action ReadPrint(const DataNode& step, std::ostream& probes) {
  step.AllowOnly({"at", "object", "component", "print"});
  std::string at = step.Require("at").json().Dump();
  // A whole number gains a fraction: 2 is printed as 2.0, while 0.5 stays as it is.
  if (at.find_first_of(".e") == std::string::npos) at += ".0";
  const std::string opening =
      fmt::format(R"({{"at": {}, "object": {}, "value": )", at, step.Require("object").json().Dump());
  // Flushed line by line, for whoever follows the run through a pipe.
  return [&probes, opening, property = ScriptProperty(step, "print")] {
    // Read answers null for a target that is not there, so such a probe prints null instead of
    // failing.
    probes << opening << property.Read().Dump() << "}" << std::endl;
  };
}

struct StepKind {
  std::string_view verb;
  Action (*read)(const DataNode& step, std::ostream& probes);
};

// An entry with two verbs goes to the one listed first here, whose AllowOnly then refuses the
// other.
constexpr auto kStepKinds = std::to_array<StepKind>({{"press", ReadPress},
                                                     {"release", ReadRelease},
                                                     {"axis", ReadAxis},
                                                     {"click", ReadClick},
                                                     {"call", ReadCall},
                                                     {"set", ReadSet},
                                                     {"print", ReadPrint}});

}  // namespace

ScriptStep ReadScriptStep(const DataNode& step, std::ostream& probes) {
  const DataNode at = step.Require("at");
  if (at.AsDouble() < 0) at.Fail("a time cannot be negative");
  for (const StepKind& kind : kStepKinds) {
    if (step.Find(kind.verb)) return {at.AsDouble(), kind.read(step, probes)};
  }
  step.AllowOnly({"at", "object", "component", "value", "args"});  // Names a misspelt verb.
  // Reached when no member is unknown but a verb is absent, as in {"at": 1}.
  step.Fail("a step needs one of press, release, axis, click, call, set and print");
}

}  // namespace game

/*
 * Provides the scripts and settings types that scene tests put on objects to observe hooks and
 * settings. A Probe passes each hook through Serve, which notes it in the world's Journal and then
 * runs the test's callback for it. Sample and the types it uses instead offer settings of many
 * kinds.
 */
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/curve.h"
#include "engine/input/key_code.h"
#include "engine/scene/bound_event.h"
#include "engine/scene/destruction_listener.h"
#include "engine/scene/layers.h"
#include "support/world_test.h"

namespace engine {

/// What the probes of a world have seen, in order.
struct Journal {
  std::vector<std::string> entries;

  static void Note(std::string entry) { World::Service<Journal>().entries.push_back(std::move(entry)); }
  // Hands over the entries and leaves an empty list, so successive takes never overlap.
  static std::vector<std::string> Take() { return std::exchange(World::Service<Journal>().entries, {}); }
};

/// Notes each of its hooks as "Name.hook", then runs what the test has put under that hook.
struct Probe : Script, DestructionListener {
  SETTINGS_OF(Probe);
  // Off by default, since notes from hooks that run again and again would crowd out the others.
  SETTING(bool, notesFrames, false);

  void OnCreate() override { Serve("create"); }
  void OnEnable() override { Serve("enable"); }
  void OnStart() override { Serve("start"); }
  void OnPhysicsStep() override { Serve("step", notesFrames); }
  void OnFrame() override { Serve("frame", notesFrames); }
  void OnLateFrame() override { Serve("late", notesFrames); }
  void OnBeforeDestruction() override { Serve("before destruction", false); }
  void OnDisable() override { Serve("disable"); }
  void OnDestroy() override { Serve("destroy"); }

  // Without `note` only the journal entry is left out; the callback still runs. The entry comes
  // first, so whatever the callback causes is noted after it: "A.disable" before "A.enable".
  void Serve(const std::string& hook, bool note = true) {
    if (note) Journal::Note(name() + '.' + hook);
    if (const auto found = on.find(hook); found != on.end()) found->second();
  }

  std::map<std::string, std::function<void()>> on;
};

// The gap makes a value differ from its position in the list.
enum class Mood { Calm, Angry = 4 };

struct Item {
  SETTINGS_OF(Item);
  SETTING(int, count, 1);
  SETTING(Handle<SceneObject>, owner);

  // Not declared as a setting, unlike the two above.
  int uses = 0;
};

struct BasicSettings {
  SETTINGS_OF(BasicSettings);
  SETTING(float, speed, 0.1F);
  SETTING(Mood, mood, Mood::Angry);
};

/// One setting of every kind.
struct Sample : Script, BasicSettings {
  SETTINGS_OF(Sample, BasicSettings);
  SETTING(std::string, title);
  SETTING(KeyCode, key, KeyCode::F);
  SETTING(Vector3, offset, 0, 1.5F, 0);
  SETTING(Color, tint, Color::Red());
  SETTING(LayerMask, mask, -1);
  SETTING(Curve, curve);
  SETTING(std::vector<std::shared_ptr<Item>>, items);
  SETTING(Handle<SceneObject>, target);
  SETTING(Handle<Probe>, probe);
  SETTING(Handle<Object>, anything);
  SETTING(BoundEvent, onUse);

  // A text of "Hi" and 3 times give the title "Hi x3".
  void Retitle(const std::string& text, int times) { title = fmt::format("{} x{}", text, times); }
  static void BindOperations(Operations<Sample>& operations);
};

}  // namespace engine

/*
 * Gives the interface tests a screen canvas to fill from JSON and simulated input. The input
 * helpers step the world after each change, so the interface has already reacted when they return.
 */
#pragma once

#include <string>

#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/ui/layout.h"
#include "support/world_test.h"

namespace engine {

class InterfaceTest : public WorldTest {
 public:
  static Input& input() { return World::Service<Input>(); }
  static void Resize(int width, int height) { World::Service<Screen>().SetSize(width, height); }
  // The named object must have a placement, since the result is dereferenced unchecked.
  static Vector2 CenterOf(std::string_view name) { return PlacementOf(Named(name))->center(); }

  /// A scene of one screen canvas with this JSON list of children.
  static void LoadCanvas(const std::string& children) {
    LoadObjects(R"([{"name": "Canvas", "components": [{"type": "Canvas"}], "children": )" + children + "}]");
  }

  void PointAt(Vector2 position) {
    input().MovePointer(position);
    Step();
  }
  void Hold(KeyCode key, bool down) {
    input().SetKey(key, down);
    Step();
  }
  // Press and release fall into separate frames, so a tap takes two.
  void Tap(KeyCode key) {
    Hold(key, true);
    Hold(key, false);
  }
};

}  // namespace engine

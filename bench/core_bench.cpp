/*
 * Measures what a frame costs with many inactive objects, and with many routines waiting on one
 * object. One small script serves both, and the arguments set how many there are.
 */
#include <benchmark/benchmark.h>

#include "engine/scene/component_type.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "measures.h"

namespace engine {
namespace {

using bench::kFrame;

struct Busy : Script {
  SETTINGS_OF(Busy);

  void OnFrame() override { ++work; }
  Routine WakeEveryFrame() {
    for (;;) {
      co_await WaitSeconds(0.01F);
      ++work;
    }
  }

  long work = 0;
};
REGISTER_COMPONENT(Busy);

void FrameWithInactiveObjects(benchmark::State& state) {
  World world;
  for (int i = 0; i < state.range(0); ++i) {
    SceneObject& object = SceneObject::Create("Pooled");
    object.AddComponent<Busy>();
    // Switched off only after the component is added, so each object carries a script that could
    // run.
    object.SetActive(false);
  }
  // One frame before the timing takes the work that creating the objects leaves behind.
  world.RunFrame(kFrame);
  while (state.KeepRunning()) world.RunFrame(kFrame);
}
// The run with no objects shows the cost of an empty frame, to compare with the other.
BENCHMARK(FrameWithInactiveObjects)->Arg(0)->Arg(100'000);

void FrameWithDueRoutines(benchmark::State& state) {
  World world;
  Busy& host = SceneObject::Create("Host").AddComponent<Busy>();
  for (int i = 0; i < state.range(0); ++i) host.StartRoutine(host.WakeEveryFrame());
  while (state.KeepRunning()) world.RunFrame(kFrame);
}
BENCHMARK(FrameWithDueRoutines)->Arg(10'000);

}  // namespace
}  // namespace engine

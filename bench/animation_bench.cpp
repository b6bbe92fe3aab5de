#include <benchmark/benchmark.h>

#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/state_machine.h"
#include "engine/assets/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "measures.h"

namespace engine {
namespace {

constexpr int kFighters = 200;
using bench::kFrame;

/// A frame of 200 heroes who run at this move strength: 1 is one clip, less is a blend of two.
void AnimateHeroes(benchmark::State& state, float move, float handWeight) {
  World world;
  auto& machine = Resources::Create<StateMachine>("Gaits");
  OverwriteFromJson(machine, R"({"parameters": [{"name": "Move"}], "states": [{"name": "Move", "xParameter": "Move",
      "blend": [{"clip": "Models/Clips#Walk"}, {"clip": "Models/Clips#Run", "x": 1}]}]})");
  for (int i = 0; i < kFighters; ++i) {
    auto& animator = Resources::Load<SceneObject>("Models/Hero")->Instantiate().AddComponent<Animator>();
    animator.stateMachine = machine;
    animator.SetFloat("Move", move);
    animator.SetIkTarget(IkGoal::LeftHand, {{0, 1.2F, 0.3F}, {}, handWeight, handWeight});
    world.RunFrame(kFrame);  // puts them out of step
  }
  while (state.KeepRunning()) world.RunFrame(kFrame);
}
BENCHMARK_CAPTURE(AnimateHeroes, OneClip, 1, 0);
BENCHMARK_CAPTURE(AnimateHeroes, Blend, 0.5F, 0);
BENCHMARK_CAPTURE(AnimateHeroes, BlendAndHandIk, 0.5F, 1);

/// A frame of 800 heroes who run, each of whom is handed a graphic that it lets go again, as a hit spark is.
void HangOnHands(benchmark::State& state) {
  constexpr int kCrowd = 800;
  World world;
  auto& machine = Resources::Create<StateMachine>("Gaits");
  OverwriteFromJson(machine, R"({"states": [{"name": "Run", "clip": "Models/Clips#Run"}]})");
  std::vector<Handle<SceneObject>> hands;
  for (int i = 0; i < kCrowd; ++i) {
    SceneObject& hero = Resources::Load<SceneObject>("Models/Hero")->Instantiate();
    hero.AddComponent<Animator>().stateMachine = machine;
    hands.push_back(hero.FindDescendant("RightHand"));
    world.RunFrame(kFrame);
  }
  SceneObject& spark = SceneObject::Create("Spark");
  while (state.KeepRunning()) {
    for (const Handle<SceneObject>& hand : hands) {
      spark.SetParent(*hand);
      spark.SetParent(nullptr);
    }
    world.RunFrame(kFrame);
  }
}
BENCHMARK(HangOnHands);

}  // namespace
}  // namespace engine

/*
 * Times the baking of a floor with pillars, a frame of agents walking on such a floor, and a frame
 * of a thousand particle emitters. Each benchmark makes its World first and then the objects that
 * the baking or the frame works on. That setup stays outside the loop, so it is not timed, whereas
 * handing out the agents' errands is part of their frame.
 */
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/navigation/navigation.h"
#include "engine/navigation/navigation_agent.h"
#include "engine/navigation/navigation_surface.h"
#include "engine/physics/box_collider.h"
#include "engine/render/particle_emitter.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "measures.h"

namespace engine {
namespace {

using bench::kFrame;

// Both axes run from minus half of `side` to plus half, so a side of 100 gives -50 to 50, at
// height 0.
Vector3 RandomPlace(float side) { return Vector3{Random::Range(-0.5F, 0.5F), 0, Random::Range(-0.5F, 0.5F)} * side; }

/// A square floor with a pillar on every 100 m².
NavigationSurface& BuildArena(float side) {
  SceneObject& arena = SceneObject::Create("Arena");
  const auto addBox = [&](Vector3 center, Vector3 size) {
    arena.AddComponent<BoxCollider>([&](BoxCollider& box) {
      box.offset = center;
      box.size = size;
    });
  };
  // One unit thick and centred at -0.5, so its top lies at height 0, where RandomPlace puts its
  // points.
  addBox({0, -0.5F, 0}, {side, 1, side});
  // A side of 100 gives 100 pillars. They are centred on the floor's top and so rise 4 above it,
  // and as their places are random, some may overlap.
  for (int i = 0; i < static_cast<int>(side * side / 100); ++i) addBox(RandomPlace(side), {1.5F, 8, 1.5F});
  return arena.AddComponent<NavigationSurface>();
}

void BakeHundredMetreArena(benchmark::State& state) {
  World world;
  NavigationSurface& surface = BuildArena(100);
  for ([[maybe_unused]] auto _ : state) {
    surface.Rebake();
    benchmark::DoNotOptimize(Navigation::NearestPoint({}, 5));
  }
}
BENCHMARK(BakeHundredMetreArena);

/// Every agent walks all the time, has 12 m² to itself, and is sent on its way again three times a second.
void FrameOfWalkingAgents(benchmark::State& state) {
  World world;
  // 800 agents get 9600 m², a side of about 98 m.
  const float side = std::sqrt(12 * static_cast<float>(state.range()));
  BuildArena(side);
  std::vector<std::pair<NavigationAgent*, Vector3>> errands;
  while (std::ssize(errands) < state.range()) {
    SceneObject& object = SceneObject::Create("Agent");
    object.SetPosition(Navigation::NearestPoint(RandomPlace(side), side).value());
    errands.emplace_back(&object.AddComponent<NavigationAgent>(), object.position());
  }
  for ([[maybe_unused]] auto _ : state) {
    // A twentieth of the agents each frame: frame 43 serves 3, 23, 43 and so on. At 60 frames a
    // second each one's turn comes three times, and the cost is spread evenly over the frames.
    for (auto i = static_cast<std::size_t>(Time::frame() % 20); i < errands.size(); i += 20) {
      auto& [agent, goal] = errands[i];
      // The new goal lies up to 25 m away on each axis, and the factor draws it towards the
      // middle, so that the crowd does not gather at the edge.
      if (agent->remainingDistance() < 2) goal = (agent->object().position() + RandomPlace(50)) * 0.9F;
      agent->SetDestination(goal);
    }
    world.RunFrame(kFrame);
  }
  // Counts one item for each agent in each frame, which makes the rates of the three crowd sizes
  // comparable.
  state.SetItemsProcessed(state.iterations() * state.range());
}
BENCHMARK(FrameOfWalkingAgents)->Arg(50)->Arg(200)->Arg(800);

void FrameOfAThousandParticleEmitters(benchmark::State& state) {
  World world;
  for (int i = 0; i < 1000; ++i) {
    auto& emitter = SceneObject::Create("Fireball").AddComponent<ParticleEmitter>();
    emitter.rate = 60;
    emitter.lifetime = {0.3F, 0.6F};
  }
  for ([[maybe_unused]] auto _ : state) world.RunFrame(kFrame);
}
BENCHMARK(FrameOfAThousandParticleEmitters);

}  // namespace
}  // namespace engine

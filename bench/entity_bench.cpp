// Neither look-up may grow with the size of the scene.

#include <benchmark/benchmark.h>

#include "engine/scene/world.h"
#include "toolkit/entity/entity.h"
#include "toolkit/entity/utilities.h"

namespace tarq {
namespace {

/// Answers one of the rocks.
ObjectHandle MakeScenery(std::int64_t rockCount) {
  // All rocks hang under one parent, and the last of them is answered, so there must be at least
  // one.
  SceneObject& scenery = SceneObject::Create("Environment");
  for (std::int64_t i = 0; i < rockCount; ++i) SceneObject::Create("Rock").SetParent(scenery);
  return scenery.children().back();
}

void LookingUpScenery(benchmark::State& state) {
  const World world;
  const ObjectHandle rock = MakeScenery(state.range(0));
  while (state.KeepRunning()) benchmark::DoNotOptimize(Tarq_Utilities::GetStaticTarqEntity(rock));
}
// Two sizes far apart, so that a cost that grows with the scene would show between them.
BENCHMARK(LookingUpScenery)->Arg(10)->Arg(100'000);

// No object made here has the name sought, so a search by name would have to pass every rock
// before giving up.
void ReadingAReferenceToNothing(benchmark::State& state) {
  const World world;
  MakeScenery(state.range(0));
  Tarq_GameObjectReference reference;
  reference.refName = "Nobody";
  while (state.KeepRunning()) benchmark::DoNotOptimize(reference.GameObject());
}
BENCHMARK(ReadingAReferenceToNothing)->Arg(10)->Arg(100'000);

}  // namespace
}  // namespace tarq

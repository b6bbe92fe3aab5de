#include <algorithm>

#include "brawl_fixture.h"
#include "support/heap.h"
#include "toolkit/state/state_manager.h"

namespace game {
namespace {

using engine::BytesInUse;
using engine::Scene;

/// The least of each figure over a stretch of the game: what a busy moment adds is gone again, and a leak is not.
struct Floor {
  std::size_t objects = SIZE_MAX;
  std::size_t components = SIZE_MAX;
  std::size_t routines = SIZE_MAX;
  std::size_t timedCalls = SIZE_MAX;
  std::size_t bytes = SIZE_MAX;

  void Sample() {
    const engine::World::Census census = engine::World::TakeCensus();
    objects = std::min(objects, census.objects);
    components = std::min(components, census.components);
    routines = std::min(routines, census.routines);
    timedCalls = std::min(timedCalls, census.timedCalls);
    bytes = std::min(bytes, BytesInUse());
  }
};

void ExpectLevel(const Floor& early, const Floor& late) {
  // A pool keeps the size of its busiest moment, which may come late.
  EXPECT_LE(late.objects, early.objects + 40);
  EXPECT_LE(late.components, early.components + 60);
  EXPECT_LE(late.routines, early.routines + 5);
  // The calls that wait at a sample depend on who fell in the round before it: over two hours of the brawl their floor
  // wanders between 40 and 54 from one stretch of ten minutes to the next, and does not grow.
  EXPECT_LE(late.timedCalls, early.timedCalls + 15);
  EXPECT_LE(late.bytes, early.bytes + 300'000);
}

class EnduranceTest : public BrawlTest {
 protected:
  EnduranceTest() : BrawlTest(1) {}

  /// Whoever has fallen comes back within seconds.
  Floor FightFor(int minutes) {
    constexpr int kRound = 5;  // seconds
    Floor floor;
    for (int second = 0; second < minutes * 60; second += kRound) {
      Play(kRound, engine::Clock::kLongestFrame);
      deaths_ += std::ranges::count_if(Fighters(), [](const auto& fighter) { return fighter->healthTarq <= 0; });
      Revive();
      floor.Sample();
    }
    return floor;
  }

  Floor LoadScenes(int count) {
    Floor floor;
    for (int i = 0; i < count; ++i) {
      Scene::Load(i % 2 == 0 ? "Rematch" : "Brawl");
      Play(3, engine::Clock::kLongestFrame);
      floor.Sample();
    }
    return floor;
  }

  /// The registry of entities holds on to the facades of the departed for up to ten minutes.
  Floor LoadScenesOnceTheRegistryIsEmptied() {
    LoadObjects("[]");
    Play(610, engine::Clock::kLongestFrame);
    // The routines under way run from about 10 to 60 from one load to the next: a floor needs many loads.
    return LoadScenes(20);
  }

  long deaths_ = 0;
};

TEST_F(EnduranceTest, AnHourOfFightingLevelsOff) {
  FightFor(10);
  const Floor early = FightFor(10);
  FightFor(30);
  ExpectLevel(early, FightFor(10));
  EXPECT_GT(deaths_, 100);

  Wait(3);
  Revive();
  ExpectEverybodyFights(kEnemies);
}

TEST_F(EnduranceTest, AHundredSceneLoadsInTheMiddleOfAFightLevelOff) {
  LoadScenes(10);
  const Floor early = LoadScenesOnceTheRegistryIsEmptied();
  LoadScenes(70);
  ExpectLevel(early, LoadScenesOnceTheRegistryIsEmptied());
  ExpectEverybodyFights(kEnemies);
}

}  // namespace
}  // namespace game

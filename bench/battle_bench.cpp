/*
 * Measures whole battles in two ways: one battle's frames against the bare libraries' work on the
 * same bodies and agents, and the cost of each fighter in a small battle against that in a large
 * one. Both run the opening untimed, so that the figures come from armies already in the fight.
 * Results leave through the state's counters, whose names the table of figures uses.
 */
#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <algorithm>

#include "bare_battle.h"
#include "engine/core/json.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "measures.h"
#include "toolkit/projectiles/projectile.h"
#include "toolkit/state/state_manager.h"

namespace bench {
namespace {

using namespace engine;

// The room in the bare crowd, which takes no more agents than this.
constexpr int kFighters = 200;
// Sizes should be multiples of this, as LoadBattleOf drops the remainder: 800 fighters make 16
// sectors, and 120 would make only 2.
constexpr int kFightersInASector = 50;
constexpr float kSectorWidth = 14;  // metres
/// By then the armies have met, and the fallen are coming back.
constexpr int kOpeningFrames = 30 * kFramesASecond;
constexpr int kMeasuredFrames = 60 * kFramesASecond;

double ProjectilesInFlight() { return static_cast<double>(Scene::FindComponents<tarq::Tarq_Projectile>().size()); }

/// Shows that the battle is really being fought.
class Tally {
 public:
  // Compares each fighter with what the previous call stored, so it must run once after each
  // frame. Several blows within one frame count as one hit.
  void CountFrame() {
    for (Fighter& fighter : fighters_) {
      const float health = fighter.state->healthTarq;
      const Vector3 position = fighter.state->object().position();
      if (health < fighter.health) ++hits_;
      // Counts only the frame in which health runs out, not those in which the fallen lie there.
      if (health <= 0 && fighter.health > 0) ++deaths_;
      if (!(position - fighter.position).IsZero()) ++walking_;
      fighter = {fighter.state, health, position};
    }
    projectiles_ += ProjectilesInFlight();
    ++frames_;
  }

  // Projectiles and walkers are averages over the frames, hits and deaths are rates per second of
  // game time. At least one frame must have been counted.
  benchmark::UserCounters counters() const {
    const double seconds = frames_ * kFrame;
    return {{"projectiles", projectiles_ / frames_},
            {"walking", walking_ / frames_},
            {"hits", hits_ / seconds},
            {"deaths", deaths_ / seconds}};
  }

 private:
  struct Fighter {
    Handle<tarq::Tarq_StateManager> state;
    float health;
    Vector3 position;
  };

  // Runs when the tally is constructed, which is why Battle makes the tally after the opening: the
  // first comparison then starts from the current health and positions.
  static std::vector<Fighter> Muster() {
    std::vector<Fighter> fighters;
    for (const auto& state : Scene::FindComponents<tarq::Tarq_StateManager>(Among::Scenes)) {
      fighters.push_back({state, state->healthTarq, state->object().position()});
    }
    return fighters;
  }

  std::vector<Fighter> fighters_ = Muster();
  double frames_ = 0;
  double projectiles_ = 0;
  double walking_ = 0;
  double hits_ = 0;
  double deaths_ = 0;
};

void FightTheOpening(World& world) {
  for (int frame = 0; frame < kOpeningFrames; ++frame) world.RunFrame(kFrame);
}

/// The engine and the bare libraries take turns frame by frame, so that a busy machine slows them alike.
void Battle(benchmark::State& state) {
  World world;
  Scene::LoadNow("Battle");
  FightTheOpening(world);

  Tally tally;
  BareBodies bodies;
  BareAgents agents(kFighters);
  std::vector<double> frames;
  std::vector<double> bullet;
  std::vector<double> crowd;
  for ([[maybe_unused]] auto _ : state) {
    // The engine goes first, then both copies catch up untimed, and only then do the libraries do
    // their share of the same frame.
    frames.push_back(ThreadMilliseconds([&] { world.RunFrame(kFrame); }));
    tally.CountFrame();
    bodies.Follow();
    agents.Follow();
    bullet.push_back(ThreadMilliseconds([&] { bodies.Advance(); }));
    crowd.push_back(ThreadMilliseconds([&] { agents.Advance(); }));
  }
  state.counters = tally.counters();
  // The ratio sets the engine's frame against both libraries together: 6 ms against 1.5 and 1
  // gives 2.4.
  state.counters.insert({{"frame", Mean(frames)},
                         {"bullet", Mean(bullet)},
                         {"crowd", Mean(crowd)},
                         {"ratio", Mean(frames) / (Mean(bullet) + Mean(crowd))},
                         {"p99", Percentile(frames, 99)},
                         {"memory", PeakMegabytes()}});
}
// A fixed count, because the library would otherwise look for one by repeating the function, with
// the loading and the opening each time.
BENCHMARK(Battle)->Iterations(kMeasuredFrames);

/// The battle's sectors in a longer or shorter row, which keeps its density.
void LoadBattleOf(int fighters) {
  std::string sectors;
  for (int i = 0; i < fighters / kFightersInASector; ++i) {
    // Sector i stands at x = 14 i, so 16 sectors reach from 0 to 210. The doubled braces are fmt's
    // way of writing single ones.
    sectors += fmt::format(R"({}{{"template": "Battle/Sector", "position": [{}, 0, 0]}})", i > 0 ? ", " : "",
                           static_cast<float>(i) * kSectorWidth);
  }
  Scene::LoadNow(Json::Parse(R"({"objects": [)" + sectors + "]}", "sectors"), "Sectors", "sectors");
}

/// Of one fighter, in an average frame.
struct Share {
  double microseconds;
  double projectiles;
};

/// Each size is fought this many times, taking turns with the other, and the middle figure counts: a spell of others'
/// work on the machine then moves one battle's figure, but not the result.
constexpr int kBattlesOfASize = 3;
constexpr int kMeasuredSecondsOfABattle = 20;

// Divides the time by frames and by fighters: a frame of 4 ms with 800 fighters is 5 µs for each.
Share ShareOfEachOf(int fighters) {
  World world;
  LoadBattleOf(fighters);
  FightTheOpening(world);
  double milliseconds = 0;
  std::vector<double> projectiles;
  for (int second = 0; second < kMeasuredSecondsOfABattle; ++second) {
    milliseconds += ThreadMilliseconds([&] {
      for (int frame = 0; frame < kFramesASecond; ++frame) world.RunFrame(kFrame);
    });
    // Sampled once a second and outside the timed part, so that the search through the scene costs
    // the battle nothing.
    projectiles.push_back(ProjectilesInFlight());
  }
  return {milliseconds * 1e3 / (kMeasuredSecondsOfABattle * kFramesASecond) / fighters, Mean(projectiles) / fighters};
}

// Takes a copy, because nth_element reorders it, while the caller still prints the battles in the
// order they were fought. There must be at least one share; of three, index 1 is the middle.
Share Middle(std::vector<Share> shares) {
  const auto middle = shares.begin() + static_cast<std::ptrdiff_t>(shares.size() / 2);
  std::ranges::nth_element(shares, middle, {}, &Share::microseconds);
  return *middle;
}

void BattleSizes(benchmark::State& state) {
  for ([[maybe_unused]] auto _ : state) {
    std::vector<Share> small;
    std::vector<Share> large;
    for (int battle = 0; battle < kBattlesOfASize; ++battle) {
      small.push_back(ShareOfEachOf(50));
      large.push_back(ShareOfEachOf(800));
    }
    const Share smallMiddle = Middle(small);
    const Share largeMiddle = Middle(large);
    state.counters = {{"small", smallMiddle.microseconds},
                      {"large", largeMiddle.microseconds},
                      {"ratio", largeMiddle.microseconds / smallMiddle.microseconds},
                      {"smallProjectiles", smallMiddle.projectiles},
                      {"largeProjectiles", largeMiddle.projectiles}};
    for (int battle = 0; battle < kBattlesOfASize; ++battle) {
      fmt::print(stderr, "battle {}: each of 50 fighters {:.3g} µs, each of 800 {:.3g} µs\n", battle + 1,
                 small[battle].microseconds, large[battle].microseconds);
    }
  }
}
// One iteration already fights six battles, three of each size.
BENCHMARK(BattleSizes)->Iterations(1);

}  // namespace
}  // namespace bench

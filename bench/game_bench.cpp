// The shipped game. Every mission is played, and the figure is that of the worst.

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <cstdlib>
#include <filesystem>

#include "engine/input/input.h"
#include "engine/platform/graphics_context.h"
#include "engine/platform/screen.h"
#include "engine/render/rendering.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "engine/ui/pointers.h"
#include "game/shell/progress.h"
#include "measures.h"
#include "toolkit/controller/controller.h"
#include "toolkit/state/state_manager.h"

namespace bench {
namespace {

using namespace engine;

// Used for both the screen and the drawing context, so that the interface is laid out for the
// picture that is drawn.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr std::array kChapters = {"Chapter1", "Chapter2"};

/// Keeps the benchmarks away from the player's own settings and saves.
class ScratchFolder {
 public:
  // mkdtemp writes the real name over the six X's, so path_ holds the folder that was made. If it
  // fails, the constructor throws and the destructor does not run, so nothing is removed.
  ScratchFolder() {
    if (mkdtemp(path_.data()) == nullptr) throw std::runtime_error("cannot make " + path_);
  }
  ~ScratchFolder() { std::filesystem::remove_all(path_); }
  // A copy would remove the folder while the other still uses it.
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_ = std::filesystem::temp_directory_path() / "tarq-XXXXXX";
};

class Game {
 public:
  Game() { World::Service<Screen>().SetSize(kWidth, kHeight); }

  // Until this is called, RunFrame only advances the world. The context has to exist before the
  // device is opened.
  void DrawFromNowOn() {
    context_.emplace(kWidth, kHeight);
    World::Service<Rendering>().OpenDevice();
  }

  void RunFrame() {
    world_.RunFrame(kFrame);
    if (!context_) return;
    World::Service<Rendering>().Present();
    // Waits until the graphics commands are done, so that a timed frame includes its drawing.
    glFinish();
  }

  /// Accepts the briefing, and fights until the enemies have closed in.
  void BeginMission(std::string_view chapter, int mission) {
    // Chosen before the load, which names only the chapter.
    game::Progress::SetMission(mission);
    Scene::LoadNow(chapter);
    // The enemies' object is the sign that the mission is under way. Until it appears, the button
    // is clicked, if there is one, every half second of game time, and after 60 seconds the
    // benchmark gives up.
    while (!Scene::Find("Enemies")) {
      if (Time::now() > 60) throw std::runtime_error("the mission did not begin");
      if (const auto button = Scene::Find("AcceptButton")) World::Service<Pointers>().Click(*button);
      for (int frame = 0; frame < kFramesASecond / 2; ++frame) RunFrame();
    }
    Fight(8 * kFramesASecond);
    LockOn();
  }

  /// The hero strikes and casts without a pause, and nobody dies, so the fight stays at its thickest.
  void Fight(int frames) {
    constexpr std::array kMoves = {"Attack", "Attack", "Spell1", "Attack", "Spell2", "Attack", "Spell3", "Spell4"};
    constexpr int kFramesAMove = 20;
    const auto fighters = Scene::FindComponents<tarq::Tarq_StateManager>();
    const auto hero = Scene::FindWithTag("Player")->GetComponent<tarq::Tarq_Controller>();
    for (int frame = 0; frame < frames; ++frame) {
      // Refilled before each frame, so that damage does not add up from one frame to the next.
      for (const auto& fighter : fighters) fighter->healthTarq = fighter->maxHealth;
      hero->manaTarq = hero->maxMana;
      // Each move has 20 frames, with its button down for the first 5, so the same move twice in a
      // row is still two presses. Frame 45 belongs to the third move, Spell1, and finds the button
      // just released. The round starts again after 160 frames.
      World::Service<Input>().SetButton(kMoves[frame / kFramesAMove % kMoves.size()], frame % kFramesAMove < 5);
      RunFrame();
    }
  }

 private:
  /// The outline round the target adds to the drawing.
  void LockOn() {
    // Press and release each get a frame of their own, so that the game sees both.
    for (const bool down : {true, false}) {
      World::Service<Input>().SetButton("LockOn", down);
      RunFrame();
    }
  }

  // Declared first and so destroyed last, which keeps the folder there until the world is gone.
  ScratchFolder data_;
  std::optional<OffscreenContext> context_;  // outlives the world that draws with it
  World world_{{.dataFolder = data_.path()}};
};

// Gives each mission a new Game, so nothing in the world carries over. The measure must be a cost,
// where more is worse. Missions count from zero here.
template <class Measure>
double WorstOfAllMissions(const Measure& measure) {
  double worst = 0;
  for (const char* chapter : kChapters) {
    for (int mission = 0; mission < game::kMissionsInChapter; ++mission) {
      Game game;
      game.BeginMission(chapter, mission);
      worst = std::max(worst, measure(game));
    }
  }
  return worst;
}

void MissionsHeadless(benchmark::State& state) {
  constexpr int kFrames = 30 * kFramesASecond;
  for ([[maybe_unused]] auto _ : state) {
    state.counters["frame"] =
        WorstOfAllMissions([](Game& game) { return ThreadMilliseconds([&] { game.Fight(kFrames); }) / kFrames; });
  }
  state.counters["memory"] = PeakMegabytes();
}
BENCHMARK(MissionsHeadless)->Iterations(1);

void MissionsDrawn(benchmark::State& state) {
  constexpr int kFrames = kFramesASecond;
  const auto millisecondsAFrame = [](Game& game) {
    game.DrawFromNowOn();
    game.Fight(kFrames / 4);  // compiles the shaders
    // Wall time, so that waiting for the graphics counts too.
    return WallMilliseconds([&] { game.Fight(kFrames); }) / kFrames;
  };
  // The worst is sought in milliseconds and only then turned into a rate: 25 ms make 40 frames a
  // second.
  for ([[maybe_unused]] auto _ : state) state.counters["rate"] = 1e3 / WorstOfAllMissions(millisecondsAFrame);
}
BENCHMARK(MissionsDrawn)->Iterations(1);

/// The whole program, which here also saves its first picture and ends.
void MenuStart(benchmark::State& state) {
  const ScratchFolder data;
  // The picture and the error output go into the scratch folder and vanish with it. {0} is the
  // program and {1} the folder, which is used three times.
  const std::string command =
      fmt::format("'{0}' --headless --seconds 0 --data-dir '{1}' --screenshot '{1}/menu.png' 2>'{1}/log'", TARQ_PROGRAM,
                  data.path());
  for ([[maybe_unused]] auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("the program failed");
  }
}
BENCHMARK(MenuStart)->Iterations(5);

// Loads the menu and runs one frame before the clock starts, so only the way from there into the
// chapter is timed.
void ChapterLoad(benchmark::State& state) {
  const auto millisecondsToLoad = [](const char* chapter) {
    Game game;
    game.DrawFromNowOn();
    Scene::LoadNow("MainMenu");
    game.RunFrame();
    return WallMilliseconds([&] {
      // The load goes on while frames run, so their cost is part of the time, as it is for a
      // player who waits.
      const auto load = Scene::Load(chapter);
      while (!load->done) game.RunFrame();
    });
  };
  for ([[maybe_unused]] auto _ : state) {
    double slowest = 0;
    for (const char* chapter : kChapters) slowest = std::max(slowest, millisecondsToLoad(chapter));
    state.counters["slowest"] = slowest;
  }
}
BENCHMARK(ChapterLoad)->Iterations(1);

}  // namespace
}  // namespace bench

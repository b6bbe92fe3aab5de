#include "game/program/program.h"

#include <ostream>
#include <random>
#include <stdexcept>

#include "engine/assets/bitmap.h"
#include "engine/audio/audio.h"
#include "engine/core/files.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/platform/screen.h"
#include "engine/platform/window.h"
#include "engine/render/rendering.h"
#include "engine/render/shader.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "game/program/frame_timing.h"
#include "game/program/options.h"
#include "game/program/script_player.h"

namespace game {
namespace {

using engine::World;

engine::WorldOptions WorldOptionsOf(const Options& options) {
  // A player wants another game each time, a headless run the same one.
  const std::int64_t defaultSeed = options.headless ? 0 : std::random_device()();
  return {options.assetsFolder, options.dataFolder, static_cast<std::uint64_t>(options.seed.value_or(defaultSeed))};
}

/// Whoever reads the probes takes a run that lost them, as on a full disk, for one that found nothing wrong.
void ThrowIfUnwritten(std::ostream& probes) {
  if (probes.fail()) throw std::runtime_error("standard output cannot be written");
}

class Run {
 public:
  Run(const Options& options, std::ostream& probes)
      : options_(options), probes_(probes), world_(WorldOptionsOf(options)), script_(probes) {
    World::Service<engine::Screen>().SetSize(options.width, options.height);
    World::Service<engine::Input>();  // A damaged input map is refused now, not in the middle of a frame.
    // Code finds a shader by its name only when it first draws with it, so a damaged one too is refused now.
    const std::vector<engine::Handle<engine::Shader>> shaders = engine::Shader::LoadAll();
    if (!options.script.empty()) script_.Load(options.script);
    if (!options.headless) OpenWindow();
    engine::Scene::LoadNow(options.scene);
    if (options.headless && !options.screenshot.empty()) {
      offscreen_.emplace(options.width, options.height);
      World::Service<engine::Rendering>().OpenDevice(engine::DrawMode::OnRequest);
    }
    for (const engine::Handle<engine::Shader>& shader : shaders) World::Service<engine::Rendering>().Compile(*shader);
  }

  void Play(const std::function<void()>& afterFrame) {
    FramePacer pacer(options_.fps);
    do {
      RunFrame(options_.headless ? 1 / *options_.fps : pacer.WaitForNextFrame());
      if (afterFrame) afterFrame();
    } while (!world_.quitRequested() && !(options_.seconds && HasTimeReached(*options_.seconds)));

    if (!options_.screenshot.empty()) {
      engine::SavePng(World::Service<engine::Rendering>().Capture(), options_.screenshot);
    }
  }

 private:
  void OpenWindow() {
    try {
      window_.emplace("Tarq", options_.width, options_.height);
    } catch (const engine::PlatformError& error) {
      throw OptionError(fmt::format("{}; --headless runs without one", error.what()));
    }
    World::Service<engine::Rendering>().OpenDevice(engine::DrawMode::EveryFrame);
    World::Service<engine::Audio>().OpenDevice();
    engine::Application::UseLinkOpener();
    // The gamepads plugged in already are announced by the first events, and the first scene asks for them.
    window_->PollEvents();
  }

  void RunFrame(double seconds) {
    if (window_) window_->PollEvents();
    world_.RunFrame(seconds);
    script_.ThrowIfFailed();
    ThrowIfUnwritten(probes_);
    if (window_) {
      World::Service<engine::Rendering>().Present();
      window_->Present();
    }
  }

  const Options& options_;
  std::ostream& probes_;
  // The graphics contexts outlive the world that draws with them.
  std::optional<engine::Window> window_;
  std::optional<engine::OffscreenContext> offscreen_;
  World world_;
  ScriptPlayer script_;
};

int Report(const std::exception& error, int status) {
  engine::Log::Error(error.what());
  return status;
}

}  // namespace

int RunProgram(const std::vector<std::string>& arguments, std::ostream& output,
               const std::function<void()>& afterFrame) {
  try {
    if (const std::optional<Options> options = ParseOptions(arguments, output)) Run(*options, output).Play(afterFrame);
    ThrowIfUnwritten(output.flush());
    return kExitSuccess;
  } catch (const OptionError& error) {
    return Report(error, kExitBadInput);
  } catch (const engine::DataError& error) {
    return Report(error, kExitBadInput);
  } catch (const engine::FileError& error) {
    return Report(error, kExitBadInput);
  } catch (const std::exception& error) {
    return Report(error, kExitFailure);
  }
}

}  // namespace game

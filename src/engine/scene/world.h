#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"

namespace engine {

/// The places in a frame at which the engine's subsystems do their work, in order.
enum class FramePhase {
  Input,          // the clock has advanced; then a requested scene and the start hooks
  Simulation,     // in each physics step, after the hooks: simulate, then deliver contacts
  Interpolation,  // after the last physics step of the frame, also when there was none
  Pointer,        // then per-frame hooks, timed calls and routines
  Navigation,
  Animation,
  Particles,  // then late hooks
  Audio,
  Cameras,
  Interface,
  Gui,  // then routines waiting for the end of the frame
};

/// The folder "assets" of the source tree that this program was built from.
std::string DefaultAssetsFolder();

struct WorldOptions {
  std::string assetsFolder = DefaultAssetsFolder();
  std::string dataFolder;  // for what outlives the program; empty leaves the choice to the platform
  std::uint64_t seed = 0;
};

/// One run of the game: the clock, every object and every service. There is one world at a time, and the static
/// operations of the engine (Time, Random, Scene, Resources and so on) act on that one.
class World {
 public:
  explicit World(WorldOptions options = {});
  /// Destroys every scene object with its hooks, then the assets, then the services, newest first.
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current();

  /// Runs one frame that took `realSeconds`.
  void RunFrame(double realSeconds);

  /// The world's one T, made on first use. All that would otherwise be a static variable lives in such a service.
  template <class T>
  static T& Service() {
    if (T* present = FindService<T>()) return *present;
    return *static_cast<T*>(Current().AddService(ServiceIndex<T>(), std::make_shared<T>()));
  }
  /// Null when nothing has used the service yet, or when the closing world has already ended it.
  template <class T>
  static T* FindService() {
    return static_cast<T*>(current_ != nullptr ? current_->ServiceAt(ServiceIndex<T>()) : nullptr);
  }

  /// Has `work` done in every frame from now on. A service calls this in its constructor.
  void Schedule(FramePhase phase, std::function<void()> work);

  const WorldOptions& options() const { return options_; }
  Clock& clock() { return clock_; }
  RandomGenerator& random() { return random_; }
  InstanceId NextInstanceId() { return ++lastInstanceId_; }
  /// True while the world is being destroyed; no routine starts any more.
  bool closing() const { return closing_; }

  /// Asks the program to end after this frame.
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  /// How much is alive, for tests that look for leaks.
  struct Census {
    std::size_t objects;
    std::size_t components;
    std::size_t routines;
    std::size_t timedCalls;
  };
  static Census TakeCensus();

 private:
  static std::size_t NextServiceIndex();
  template <class T>
  static std::size_t ServiceIndex() {
    static const std::size_t index = NextServiceIndex();
    return index;
  }
  void* ServiceAt(std::size_t index) const { return index < services_.size() ? services_[index] : nullptr; }
  void* AddService(std::size_t index, std::shared_ptr<void> service);
  void RunPhase(FramePhase phase);
  void RunPhysicsSteps();

  static World* current_;

  WorldOptions options_;
  Clock clock_;
  RandomGenerator random_;
  InstanceId lastInstanceId_ = 0;
  bool closing_ = false;
  bool quitRequested_ = false;
  std::vector<void*> services_;                                       // by index
  std::vector<std::pair<std::size_t, std::shared_ptr<void>>> owned_;  // by age
  std::array<std::vector<std::shared_ptr<std::function<void()>>>, static_cast<std::size_t>(FramePhase::Gui) + 1>
      phases_;
};

}  // namespace engine

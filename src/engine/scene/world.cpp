/*
 * Owns the clock, the random generator and the services of one run, and drives each frame through
 * its phases. Services are looked up by a per-type index but owned in order of creation, so that
 * they can end newest first. RunFrame advances the clock before anything else, then alternates the
 * subsystems' phases with hooks, timed calls and routines. Static operations reach the live world
 * through current_, which the destructor clears last.
 */
#include "engine/scene/world.h"

#include "engine/assets/resource_store.h"
#include "engine/core/log.h"
#include "engine/scene/hook_lists.h"
#include "engine/scene/large_pages.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/object_index.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scheduler.h"

namespace engine {

World* World::current_ = nullptr;

World::World(WorldOptions options) : options_(std::move(options)), random_(options_.seed) {
  // A second world throws before it touches current_, and its destructor does not run, so the
  // first world stays in place.
  if (current_ != nullptr) throw std::logic_error("there is a world already");
  // Set before the services are made, because Service() goes through Current().
  current_ = this;
  KeepTheHeapInLargePages();
  // Made first, so that they end last.
  Service<ObjectIndex>();
  Service<HookLists>();
  Service<Scheduler>();
  Service<ResourceStore>();
  Service<SceneLoader>();
}

World::~World() {
  closing_ = true;
  // The hooks of what is kept across loads may leave objects in the active scene.
  for (const Residence residence :
       {Residence::ActiveScene, Residence::AcrossLoads, Residence::ActiveScene, Residence::NoScene}) {
    Lifecycle::DestroyAllIn(residence);
  }
  Service<ObjectIndex>().FreeRemoved();
  Service<ResourceStore>().Clear();
  // The scheduled work goes before the services, since it is they that schedule it and it may
  // refer to them.
  phases_ = {};
  while (!owned_.empty()) {
    auto [index, service] = std::move(owned_.back());
    owned_.pop_back();
    // The slot is cleared while `service` still holds the object, so FindService already gives
    // null when the destructor runs at the end of this pass.
    services_[index] = nullptr;
  }
  current_ = nullptr;
}

World& World::Current() {
  if (current_ == nullptr) throw std::logic_error("there is no world");
  return *current_;
}

void World::RunFrame(double realSeconds) {
  auto& hooks = Service<HookLists>();
  auto& scheduler = Service<Scheduler>();

  clock_.Advance(realSeconds);
  RunPhase(FramePhase::Input);
  Service<SceneLoader>().Advance();
  hooks.RunStartHooks();
  RunPhysicsSteps();

  RunPhase(FramePhase::Pointer);
  hooks.Run(FrameHook::Frame);
  scheduler.RunDueCalls();
  // Lets the waiters of routines that ended in the hooks or calls above go on in this frame, ahead
  // of the due routines.
  scheduler.ResumeReleasedWaiters();
  scheduler.ResumeDueRoutines();

  for (const FramePhase phase : {FramePhase::Navigation, FramePhase::Animation, FramePhase::Particles}) RunPhase(phase);
  hooks.Run(FrameHook::LateFrame);
  scheduler.ResumeReleasedWaiters();
  for (const FramePhase phase : {FramePhase::Audio, FramePhase::Cameras, FramePhase::Interface, FramePhase::Gui}) {
    RunPhase(phase);
  }

  scheduler.ResumeReleasedWaiters();
  scheduler.ResumeAtEndOfFrame();
  Service<ObjectIndex>().FreeRemoved();
  Service<ResourceStore>().FreeRemoved();
}

// Runs as many steps as the clock grants, which may be none or several in a frame. Routines that
// wait for a step go on within it, after the simulation.
void World::RunPhysicsSteps() {
  while (clock_.TakePhysicsStep()) {
    clock_.inPhysicsStep = true;
    Service<HookLists>().Run(FrameHook::PhysicsStep);
    RunPhase(FramePhase::Simulation);
    Service<Scheduler>().ResumeAfterPhysicsStep();
    clock_.inPhysicsStep = false;
  }
  clock_.stepsDue = false;
  RunPhase(FramePhase::Interpolation);
}

void World::Schedule(FramePhase phase, std::function<void()> work) {
  // Each function sits behind its own pointer, so it keeps its address if the vector grows while
  // RunPhase is calling it.
  phases_[static_cast<std::size_t>(phase)].push_back(std::make_shared<std::function<void()>>(std::move(work)));
}

// An exception ends only the piece of work that threw it, and the rest of the phase goes on. Work
// added to this phase meanwhile runs in the same pass, since size() is read anew each time.
void World::RunPhase(FramePhase phase) {
  const auto& scheduled = phases_[static_cast<std::size_t>(phase)];
  // By index: the work may bring a new service into being.
  for (std::size_t i = 0; i < scheduled.size(); ++i) {  // NOLINT(modernize-loop-convert)
    try {
      (*scheduled[i])();
    } catch (const std::exception& error) {
      Log::Error(error.what());
    }
  }
}

World::Census World::TakeCensus() {
  const ObjectIndex& index = Service<ObjectIndex>();
  std::size_t components = 0;
  for (const ObjectIndex::Components& ofType : index.components()) components += ofType.size();
  return {index.objects().size(), components, Service<Scheduler>().routineCount(), Service<Scheduler>().callCount()};
}

// The count outlives a world, so a type keeps its index in the next one. Slots of services that
// are not in use yet are null.
std::size_t World::NextServiceIndex() {
  static std::size_t count = 0;
  return count++;
}

// A service that uses another in its constructor is added after it, and so ends before it.
void* World::AddService(std::size_t index, std::shared_ptr<void> service) {
  if (index >= services_.size()) services_.resize(index + 1);
  services_[index] = service.get();
  owned_.emplace_back(index, std::move(service));
  return services_[index];
}

// The core's static operations, which stand for the current world.

Object::Object() : instanceId_(World::Current().NextInstanceId()) { anchor_ = AnyHandle::NewAnchor(this); }

RandomGenerator& Random::generator() { return World::Current().random(); }

const Clock& Time::clock() { return World::Current().clock(); }

// Clamps to the range from 0 to 100: -1 gives 0 and 250 gives 100. NaN gives 0 as well, because
// the comparison is false. The write count rises even when the value stays the same.
void Time::SetTimeScale(float scale) {
  Clock& clock = World::Current().clock();
  clock.timeScale = scale > 0 ? std::min(scale, 100.0F) : 0;
  ++clock.timeScaleWrites;
}

void Time::SetPhysicsStep(float seconds) { World::Current().clock().physicsStep = seconds > 0 ? seconds : 0; }

}  // namespace engine

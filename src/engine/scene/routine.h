#pragma once

#include <coroutine>
#include <memory>
#include <utility>

// A routine is a function that can wait:
//
//   Routine Door::OpenFor(float seconds) {
//     Open();
//     co_await WaitSeconds(seconds);
//     auto closing = Close();  // another routine: starts on the same host, and is waited for
//     co_await closing;
//   }
//   StartRoutine(OpenFor(2));
//
// Take arguments by value and test handles again after each wait. Write co_await only as a whole statement and never
// in a lambda: g++ 12 miscompiles other forms. For the same reason only a named routine or handle can be awaited.
namespace engine {

struct RoutineState;

struct Wait {
  enum class Until { Seconds, NextFrame, NextPhysicsStep, EndOfFrame };
  Until until;
  float seconds;
};

/// Seconds of game time; 0 or less lasts until the next frame.
constexpr Wait WaitSeconds(float seconds) { return {Wait::Until::Seconds, seconds}; }
constexpr Wait WaitNextFrame() { return {Wait::Until::NextFrame, 0}; }
constexpr Wait WaitPhysicsStep() { return {Wait::Until::NextPhysicsStep, 0}; }
constexpr Wait WaitEndOfFrame() { return {Wait::Until::EndOfFrame, 0}; }

/// A routine that was started. The default handle counts as ended.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}

  bool running() const;
  /// Ends it where it waits. A routine that stops itself runs on to its next wait.
  void Stop() const;

 private:
  friend class RoutinePromise;
  std::weak_ptr<RoutineState> state_;
};

class RoutinePromise;

/// A routine that has not been started yet; see Component::StartRoutine. The default one has nothing to do.
class [[nodiscard]] Routine {
 public:
  using promise_type = RoutinePromise;
  using Frame = std::coroutine_handle<RoutinePromise>;

  Routine() = default;
  explicit Routine(Frame frame) : frame_(frame) {}
  Routine(Routine&& other) noexcept : frame_(other.Release()) {}
  Routine& operator=(Routine&& other) noexcept {
    std::swap(frame_, other.frame_);
    return *this;
  }
  ~Routine() {
    if (frame_) frame_.destroy();
  }

  Frame Release() { return std::exchange(frame_, nullptr); }

 private:
  Frame frame_;
};

class RoutinePromise {
 public:
  struct Pause : std::suspend_always {
    bool over;
    bool await_ready() const noexcept { return over; }
  };

  RoutinePromise() = default;
  /// A member routine keeps its object alive when that has shared ownership, as components do.
  /// g++ 12 passes over this constructor if it is constrained in any way.
  template <class Owner, class... Arguments>
  explicit RoutinePromise([[maybe_unused]] Owner& owner, Arguments&&... /*arguments*/) {
    if constexpr (requires { owner.weak_from_this(); }) owner_ = owner.weak_from_this().lock();
  }

  Routine get_return_object() { return Routine(Routine::Frame::from_promise(*this)); }
  static std::suspend_always initial_suspend() noexcept { return {}; }
  static std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception() const;

  Pause await_transform(Wait wait) const;
  Pause await_transform(RoutineHandle& other) const;
  Pause await_transform(Routine& unstarted) const;

 private:
  friend class Scheduler;

  std::shared_ptr<const void> owner_;
  RoutineState* state_ = nullptr;
};

}  // namespace engine

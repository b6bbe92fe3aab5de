#pragma once

namespace engine {

/// A key or button, fed at any moment and read frame by frame. It changes at most once a frame, so a
/// tap shorter than a frame goes down in one frame and up in the next instead of being lost.
class ButtonState {
 public:
  bool held() const { return held_; }
  bool wentDown() const { return changed_ && held_; }
  bool wentUp() const { return changed_ && !held_; }

  void Feed(bool down) {
    const bool endsHeld = held_ != (waitingChanges_ % 2 == 1);
    if (down != endsHeld) {
      waitingChanges_ += waitingChanges_ < kMostWaitingChanges ? 1 : -1;
    }
  }

  void BeginFrame() { changed_ = false; }

  /// Takes up the next change that was fed, unless this frame has had one.
  void Sample() {
    if (!changed_ && waitingChanges_ > 0) {
      --waitingChanges_;
      Set(!held_);
    }
  }

  /// Sets the state directly, for a button that follows others. The first change of a frame stands.
  void Set(bool down) {
    if (!changed_ && down != held_) {
      held_ = down;
      changed_ = true;
    }
  }

 private:
  /// Taps beyond these are dropped, so that mashing a key during a long frame does not replay afterwards.
  static constexpr int kMostWaitingChanges = 4;

  int waitingChanges_ = 0;
  bool held_ = false;
  bool changed_ = false;
};

}  // namespace engine

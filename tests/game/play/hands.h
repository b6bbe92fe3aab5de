#pragma once

#include <bitset>
#include <memory>

#include "game/fwd.h"

namespace game::play {

using engine::Vector2;

enum class Action {
  Attack,
  Guard,
  Parry,
  Dodge,
  Jump,
  LockOn,
  SwapWeapon,
  Reload,
  Seeker,
  Fireball,
  Venom,
  Mend,
  Shockwave,
  Pause
};
inline constexpr int kActionCount = static_cast<int>(Action::Pause) + 1;

enum class Device { KeyboardAndMouse, Gamepad, Touchscreen };

/// A player's only way into the game: hands on one device. What they are told holds for the next frame alone.
class Hands {
 public:
  static std::unique_ptr<Hands> On(Device device);
  virtual ~Hands() = default;

  /// As seen on the screen: x is right and y away from the camera.
  void Walk(Vector2 direction) { walk_ = direction.Normalized(); }
  /// In degrees, right and up. A hand is not fast enough for a wide turn in one frame.
  void Look(Vector2 turn) { look_ = turn; }
  void Hold(Action action) { wanted_.set(static_cast<int>(action)); }
  /// Does nothing so soon after the last tap that no finger could.
  void Tap(Action action);
  /// The next move towards pressing a button of the interface.
  void ReachFor(const SceneObject& button);

  /// Passes it all on to the input, before a frame of this length.
  void Feed(float frameSeconds);

 protected:
  virtual void FeedWalk(Vector2 direction) = 0;
  virtual void FeedLook(Vector2 turn, float frameSeconds) = 0;
  virtual void FeedAction(Action action, bool down) = 0;
  virtual void FeedReach(const SceneObject& button) = 0;

 private:
  bool TakeTap();

  Vector2 walk_;
  Vector2 look_;
  std::bitset<kActionCount> wanted_;
  std::bitset<kActionCount> held_;
  float nextTapAt_ = 0;  // unscaled seconds
};

}  // namespace game::play

#pragma once

#include "hands.h"
#include "sight.h"

namespace game::play {

/// Somebody who plays one fight. A player may read the scene, but changes it only through the hands.
class Player {
 public:
  virtual ~Player() = default;
  /// Once a frame.
  virtual void Play(Hands& hands) = 0;
};

/// Stands still.
class Bystander final : public Player {
 public:
  void Play(Hands& /*hands*/) override {}
};

/// Walks up to the nearest enemy and presses attack over and over.
class ClumsyPlayer final : public Player {
 public:
  void Play(Hands& hands) override;

 private:
  Sight sight_;
};

/// Along the navigation mesh.
void WalkTo(Hands& hands, Vector3 goal);
/// Straight, in a direction of the world.
void WalkAlong(Hands& hands, Vector3 direction);
/// Turns the camera to bring a point under the crosshair, and answers by how many degrees it is still off.
float AimAt(Hands& hands, Vector3 point);
/// Turns the camera only sideways, and only when the point is well off the middle.
void KeepInView(Hands& hands, Vector3 point);

}  // namespace game::play

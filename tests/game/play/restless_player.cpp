#include "restless_player.h"

#include "engine/core/time.h"

namespace game::play {
namespace {

// In seconds
constexpr float kRestlessTime = 20;
constexpr float kLongestWhim = 6;

constexpr float kFastestTurn = 3;  // degrees a frame
constexpr int kOneGuardIn = 4;     // whims

}  // namespace

void RestlessPlayer::Play(Hands& hands) {
  secondsPlayed_ += Time::frameTime();
  if (secondsPlayed_ > kRestlessTime) return skilled_.Play(hands);

  if (secondsPlayed_ > changesMindAt_) ChangeMind();
  WalkAlong(hands, heading_);
  hands.Look(turn_);
  if (guards_) hands.Hold(Action::Guard);
  // Every other tap is a jump, for that is how one gets to odd places.
  const auto anyButPause = static_cast<Action>(whim_.Range(0, static_cast<int>(Action::Pause)));
  hands.Tap(whim_.Range(0, 2) == 0 ? Action::Jump : anyButPause);
}

void RestlessPlayer::ChangeMind() {
  changesMindAt_ = secondsPlayed_ + whim_.Range(0.0F, kLongestWhim);
  heading_ = whim_.OnUnitSphere();
  turn_ = whim_.InsideUnitCircle() * kFastestTurn;
  guards_ = whim_.Range(0, kOneGuardIn) == 0;
}

}  // namespace game::play

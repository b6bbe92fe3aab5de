/*
 * Turns an agent's wanted velocity 75 degrees to one side for 0.7 seconds once it has been slower
 * than 0.3 of its wanted speed for more than 0.3 seconds.
 */
#include "engine/navigation/sidestep.h"

#include "engine/core/quaternion.h"

namespace engine {
namespace {

constexpr float kStalledPace = 0.3F;  // of the wanted speed
constexpr float kPatience = 0.3F;     // seconds
constexpr float kDuration = 0.7F;     // seconds
constexpr float kTurn = 75;           // degrees

}  // namespace

Vector3 Sidestep::Adjust(Vector3 wanted, Vector3 velocity, float seconds) {
  timeLeft_ -= seconds;
  stalledTime_ = velocity.Length() < kStalledPace * wanted.Length() ? stalledTime_ + seconds : 0;
  if (stalledTime_ > kPatience) {
    // Wanting +z while drifting to +x gives a positive y, so it goes right; standing still gives 0
    // and also right.
    if (side_ == 0) side_ = Cross(wanted, velocity).y < 0 ? -1 : 1;
    const bool thatSideIsBlockedToo = timeLeft_ > 0;
    if (thatSideIsBlockedToo) side_ = -side_;
    stalledTime_ = 0;
    timeLeft_ = kDuration;
  }
  return timeLeft_ > 0 ? Quaternion::AroundAxis(Vector3::Up(), side_ * kTurn) * wanted : wanted;
}

}  // namespace engine

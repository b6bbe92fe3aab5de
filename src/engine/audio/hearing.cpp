#include "engine/audio/hearing.h"

#include <algorithm>

#include "engine/core/geometry.h"

namespace engine {
namespace {

constexpr float kFarEarLoss = 0.75F;  // for a sound straight to one side
constexpr float kHeadRoom = 2;        // metres within which a sound moves to the middle
constexpr float kFadeStart = 0.75F;   // of the silent distance

}  // namespace

Loudness HeardFrom(const Transform& listener, Vector3 point, const Reach& reach) {
  const Vector3 offset = point - listener.position;
  const float distance = offset.Length();
  if (!(distance < reach.silentDistance)) return {};
  const float near = std::max(kTinyLength, reach.fullVolumeDistance);
  const float fade = 1 - InverseLerp(reach.silentDistance * kFadeStart, reach.silentDistance, distance);
  const float gain = distance <= near ? 1 : fade * near / distance;
  const float side = Dot(offset, listener.rotation * Vector3::Right()) / std::max(distance, kHeadRoom);
  return Loudness{1 - kFarEarLoss * Clamp01(side), 1 - kFarEarLoss * Clamp01(-side)} * gain;
}

}  // namespace engine

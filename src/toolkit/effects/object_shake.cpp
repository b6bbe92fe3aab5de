#include "toolkit/effects/object_shake.h"

#include <cmath>
#include <utility>

#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/component_type.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace tarq {
namespace {

Quaternion Jittered(Quaternion rotation, float amount) {
  constexpr float kTurnPerMetre = 0.2F;
  for (float* part : {&rotation.x, &rotation.y, &rotation.z, &rotation.w}) {
    *part += Random::Range(-amount, amount) * kTurnPerMetre;
  }
  return rotation.Normalized();
}

// A decay of 0 or below never brings the amount down, nor does one too small to change it in float, and a negative one
// carries the object off without limit.
bool WouldEnd(float amount, float decay) {
  return std::isfinite(amount) && std::isfinite(decay) && decay > 0 && amount - decay < amount;
}

}  // namespace

Routine Tarq_ObjectShake::ActivateObjectShake(float amount, float decay, float delay) {
  if (!WouldEnd(amount, decay)) {
    Log::Warning("{}: a shake of amount {} and decay {} would never end, and is refused", object().name(), amount,
                 decay);
    // Nothing else would remove a component that was added for this request alone.
    if (!shakeActivated && currentShakeAmount <= 0 && delayedRequests == 0) Destroy();
    co_return;
  }
  if (!object().activeInHierarchy()) co_return;
  if (delay > 0) {
    ++delayedRequests;
    const engine::ScopeExit waited([this] { --delayedRequests; });
    co_await WaitSeconds(delay);
    // Switching the object off meanwhile ended the shake and removed the component.
    if (dying()) co_return;
  }

  shakeAmount = amount;
  shakeDecay = decay;
  if (currentShakeAmount > 0) co_return;
  currentShakeAmount = amount;
  // A shake that has just decayed has not straightened the object yet.
  if (!std::exchange(shakeActivated, true)) originalRotation = object().rotation();
}

void Tarq_ObjectShake::OnFrame() {
  if (std::exchange(shake, false)) StartRoutine(ActivateObjectShake(shakeAmount, shakeDecay, 0));
  ShakeObject();
}

// A pooled entity would come back still shaking, or shaken by a request that waited while it was off, and then turn
// to where it faced before.
void Tarq_ObjectShake::OnDisable() {
  if (World::Current().closing()) return;
  if (shakeActivated) object().SetRotation(originalRotation);
  if (shakeActivated || delayedRequests > 0) Destroy();
}

void Tarq_ObjectShake::ShakeObject() {
  if (currentShakeAmount > 0) {
    object().MoveBy(Random::InsideUnitSphere() * currentShakeAmount);
    object().SetRotation(Jittered(object().rotation(), currentShakeAmount));
    // A later request's decay may be too small to lower the amount of a shake under way: that shake ends here.
    const float decayed = currentShakeAmount - shakeDecay;
    currentShakeAmount = decayed < currentShakeAmount ? decayed : 0;
  } else if (shakeActivated) {
    object().SetRotation(originalRotation);
    shakeActivated = false;
    // A request still waiting out its delay starts the next shake here, and that one's end removes the component.
    if (delayedRequests == 0) Destroy();
  }
}

REGISTER_COMPONENT(Tarq_ObjectShake);

}  // namespace tarq

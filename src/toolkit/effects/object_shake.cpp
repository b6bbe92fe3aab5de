#include "toolkit/effects/object_shake.h"

#include <utility>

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

}  // namespace

Routine Tarq_ObjectShake::ActivateObjectShake(float amount, float decay, float delay) {
  if (!object().activeInHierarchy()) co_return;
  if (delay > 0) co_await WaitSeconds(delay);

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

// A pooled entity would come back still shaking, and then turn to where it faced before.
void Tarq_ObjectShake::OnDisable() {
  if (!shakeActivated || World::Current().closing()) return;
  object().SetRotation(originalRotation);
  Destroy();
}

void Tarq_ObjectShake::ShakeObject() {
  if (currentShakeAmount > 0) {
    object().MoveBy(Random::InsideUnitSphere() * currentShakeAmount);
    object().SetRotation(Jittered(object().rotation(), currentShakeAmount));
    currentShakeAmount -= shakeDecay;
  } else if (shakeActivated) {
    object().SetRotation(originalRotation);
    Destroy();
  }
}

REGISTER_COMPONENT(Tarq_ObjectShake);

}  // namespace tarq

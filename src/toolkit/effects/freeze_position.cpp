/*
 * Holds an object in place by writing a recorded position back to it from OnFrame, and clears its
 * falling speed each time it does so. With slowReset, a delayed call records the position anew and
 * only then lets the pinning start.
 */
#include "toolkit/effects/freeze_position.h"

#include "engine/core/time.h"
#include "engine/physics/physics_body.h"
#include "engine/scene/component_type.h"
#include "engine/scene/scene_object.h"
#include "toolkit/effects/gravity.h"

namespace tarq {
namespace {

constexpr float kSlowRecordDelay = 3;     // seconds
constexpr float kSlowResetInterval = 15;  // seconds

}  // namespace

void Tarq_FreezePosition::OnEnable() {
  freezePosition = object().position();
  if (!slowReset) return;
  enableFreezePosition = false;
  CallAfter("RecordFreezePosition", kSlowRecordDelay, [this] { RecordFreezePosition(); });
}

void Tarq_FreezePosition::OnFrame() { FreezePosition(); }

void Tarq_FreezePosition::OnDisable() {
  // A recording still waiting must not switch the pinning on after the component was disabled.
  CancelAllCalls();
  if (removeComponentOnDisable) Destroy();
}

void Tarq_FreezePosition::RecordFreezePosition() {
  freezePosition = object().position();
  enableFreezePosition = true;
}

void Tarq_FreezePosition::FreezePosition() {
  if (!enableFreezePosition) return;
  // The last reset starts at game time 0: with a recording at 103 seconds, 103 - 0 exceeds 15 and
  // the first reset follows at once, the next only after 118.
  if (slowReset && Time::now() - timeOfLastPositionReset <= kSlowResetInterval) return;
  object().SetPosition(freezePosition);
  timeOfLastPositionReset = Time::now();
  // A pinned entity stands still: the speed of a fall that it would gather meanwhile would throw it down once let go.
  if (const Handle<PhysicsBody> body = object().GetComponent<PhysicsBody>()) body->SetVelocity({});
  if (const Handle<Tarq_Gravity> gravity = object().GetComponent<Tarq_Gravity>()) gravity->StopFalling();
}

REGISTER_COMPONENT(Tarq_FreezePosition);

}  // namespace tarq

#include "toolkit/effects/freeze_position.h"

#include "engine/core/time.h"
#include "engine/scene/component_type.h"
#include "engine/scene/scene_object.h"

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
  CancelAllCalls();
  if (removeComponentOnDisable) Destroy();
}

void Tarq_FreezePosition::RecordFreezePosition() {
  freezePosition = object().position();
  enableFreezePosition = true;
}

void Tarq_FreezePosition::FreezePosition() {
  if (!enableFreezePosition) return;
  if (slowReset && Time::now() - timeOfLastPositionReset <= kSlowResetInterval) return;
  object().SetPosition(freezePosition);
  timeOfLastPositionReset = Time::now();
}

REGISTER_COMPONENT(Tarq_FreezePosition);

}  // namespace tarq

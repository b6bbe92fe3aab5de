/*
 * Gives components their shared abilities, mostly by passing requests on. Switching and
 * destruction go to Lifecycle, routines and timed calls to the world's Scheduler, and casts to the
 * component's type. What the Scheduler hosts for a component is kept in its bookkeeping, where
 * IsCallPending looks it up.
 */
#include "engine/scene/component.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/component_type.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scheduler.h"
#include "engine/scene/world.h"

namespace engine {

void LogFailure(const Object& culprit, const std::exception& error) {
  // A component's own name is just that of its object, so its type and the object's path are
  // logged instead.
  if (const auto* component = dynamic_cast<const Component*>(&culprit)) {
    Log::Error("{} of \"{}\": {}", component->type().name(), component->object().path(), error.what());
  } else {
    Log::Error("\"{}\": {}", culprit.name(), error.what());
  }
}

Component::Component() = default;
Component::~Component() = default;

const std::string& Component::name() const {
  // Static, because the name is answered by reference and must outlive the call.
  static const std::string kUnattached;
  return object_ ? object_->name() : kUnattached;
}

void Component::SetEnabled(bool enabled) {
  // Setting the same value again must not reach Lifecycle, as nothing has changed for it to
  // follow.
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Lifecycle::FollowEnabledFlag(*this);
}

void Component::Destroy() { Lifecycle::Destroy(*this); }

void* Component::AsKind(const detail::ComponentKind& kind) { return type_->Cast(*this, kind); }

RoutineHandle Component::StartRoutine(Routine routine) {
  return World::Service<Scheduler>().Start(*this, std::move(routine));
}

void Component::StopAllRoutines() { World::Service<Scheduler>().StopAll(*this); }

void Component::CallAfter(std::string_view callName, float delay, std::function<void()> action) {
  // A period of 0 marks a call that is made once, which is why CallRepeatedly insists on one above
  // 0.
  World::Service<Scheduler>().AddCall(*this, callName, delay, 0, std::move(action));
}

void Component::CallRepeatedly(std::string_view callName, float firstDelay, float period,
                               std::function<void()> action) {
  if (period > 0) {
    World::Service<Scheduler>().AddCall(*this, callName, firstDelay, period, std::move(action));
  } else {
    Log::Warning("{} of \"{}\": the repeating call \"{}\" needs a period above 0", type().name(), name(), callName);
  }
}

bool Component::IsCallPending(std::string_view callName) const {
  // Bookkeeping is created on first need, so without it there can be no timed calls.
  if (!bookkeeping_) return false;
  const auto& calls = bookkeeping_->timedCalls;
  return std::any_of(calls.begin(), calls.end(), [&](const auto& call) { return call->name == callName; });
}

// A pointer to a name picks the calls to cancel; null, as in CancelAllCalls, means all of them.
void Component::CancelCalls(std::string_view callName) { World::Service<Scheduler>().CancelCalls(*this, &callName); }

void Component::CancelAllCalls() { World::Service<Scheduler>().CancelCalls(*this, nullptr); }

}  // namespace engine

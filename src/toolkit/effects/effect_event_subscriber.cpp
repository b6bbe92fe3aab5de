/*
 * While enabled, answers a state manager's effect activations and removals with the calls listed
 * under that effect's name. OnEnable subscribes both listeners and OnDisable ends both
 * subscriptions through the same stored handle. Each listener passes its own list to
 * InvokeMatching, which does the comparing, so activation and removal differ only in the list they
 * use.
 */
#include "toolkit/effects/effect_event_subscriber.h"

#include <functional>

#include "engine/scene/component_type.h"
#include "engine/scene/scene_object.h"
#include "toolkit/effects/effect.h"
#include "toolkit/state/state_manager.h"

namespace tarq {
namespace {

using CustomEffectEvent = Tarq_EffectEventSubscriber::CustomEffectEvent;

void InvokeMatching(const std::vector<CustomEffectEvent>& events, const Effect& effect) {
  // The loop goes on after a match: entries that share a name are all invoked, in list order.
  for (const CustomEffectEvent& event : events) {
    if (event.effectName == effect.effectName) engine::Invoke(event.boundEvent);
  }
}

}  // namespace

void Tarq_EffectEventSubscriber::OnEnable() {
  // The manager found here is kept in the setting, so OnDisable and later enables reach the same
  // one while it exists.
  if (!playerStateManager) playerStateManager = object().GetComponent<Tarq_StateManager>();
  if (!playerStateManager) return;
  playerStateManager->onEffectActivation.Subscribe(*this,
                                                   std::bind_front(&Tarq_EffectEventSubscriber::EffectListener, this));
  playerStateManager->onEffectDeActivation.Subscribe(
      *this, std::bind_front(&Tarq_EffectEventSubscriber::EffectRemovalListener, this));
}

void Tarq_EffectEventSubscriber::OnDisable() {
  if (!playerStateManager) return;
  playerStateManager->onEffectActivation.Unsubscribe(*this);
  playerStateManager->onEffectDeActivation.Unsubscribe(*this);
}

void Tarq_EffectEventSubscriber::EffectListener(const EffectPtr& effect, const EntityPtr& /*target*/,
                                                const EntityPtr& /*originator*/) {
  InvokeMatching(customEffectEvents, *effect);
}

void Tarq_EffectEventSubscriber::EffectRemovalListener(const EffectPtr& effect, const EntityPtr& /*target*/,
                                                       const EntityPtr& /*originator*/) {
  InvokeMatching(customEffectRemovalEvents, *effect);
}

DEFINE_SETTINGS(Tarq_EffectEventSubscriber::CustomEffectEvent);
REGISTER_COMPONENT(Tarq_EffectEventSubscriber);

}  // namespace tarq

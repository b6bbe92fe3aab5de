#pragma once

#include "engine/scene/bound_event.h"
#include "engine/scene/component.h"
#include "toolkit/fwd.h"

namespace tarq {

/// Makes calls chosen in data when an effect that raises events activates on its entity, or is removed from it.
class Tarq_EffectEventSubscriber : public Script {
 public:
  struct CustomEffectEvent {
    SETTINGS_OF(CustomEffectEvent);

    SETTING(std::string, effectName);  // compared exactly, blanks included
    SETTING(engine::BoundEvent, boundEvent);
  };

  SETTINGS_OF(Tarq_EffectEventSubscriber);

  SETTING(std::vector<CustomEffectEvent>, customEffectEvents);
  SETTING(std::vector<CustomEffectEvent>, customEffectRemovalEvents);
  SETTING(Handle<Tarq_StateManager>, playerStateManager);  // when absent, the one on this object

  void EffectListener(const EffectPtr& effect, const EntityPtr& target, const EntityPtr& originator);
  void EffectRemovalListener(const EffectPtr& effect, const EntityPtr& target, const EntityPtr& originator);

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace tarq

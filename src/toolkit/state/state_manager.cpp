#include "toolkit/state/state_manager.h"

#include "engine/physics/physics_body.h"
#include "engine/scene/component_type.h"
#include "engine/scene/scene_object.h"
#include "toolkit/entity/graphic_pool.h"

namespace tarq {

Tarq_StateManager::Tarq_StateManager() = default;

// The pool root outlives scenes, so the floating texts would pile up under it.
Tarq_StateManager::~Tarq_StateManager() { GraphicPool(EffectTextOnScreenPool).DestroyWhenFree(); }

DEFINE_SETTINGS(EntityStat);
DEFINE_SETTINGS(HealthGUI);
DEFINE_SETTINGS(HitAnimation);
DEFINE_SETTINGS(TargeterLimitation);
REGISTER_COMPONENT(Tarq_StateManager);

}  // namespace tarq

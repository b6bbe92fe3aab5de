#include "toolkit/state/state_manager.h"

#include "engine/physics/physics_body.h"
#include "engine/scene/component_type.h"
#include "engine/scene/scene_object.h"

namespace tarq {

Tarq_StateManager::Tarq_StateManager() = default;
Tarq_StateManager::~Tarq_StateManager() = default;

DEFINE_SETTINGS(EntityStat);
DEFINE_SETTINGS(HealthGUI);
DEFINE_SETTINGS(HitAnimation);
DEFINE_SETTINGS(TargeterLimitation);
REGISTER_COMPONENT(Tarq_StateManager);

}  // namespace tarq

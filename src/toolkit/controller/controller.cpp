/*
 * Gives the controller and its ability group their out-of-line constructors and destructors, in a
 * source file that includes the ability, weapon and icon headers, and expands the settings and
 * component macros once each.
 */
#include "toolkit/controller/controller.h"

#include "engine/scene/component_type.h"
#include "engine/scene/scene_object.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/controller/ability_group.h"
#include "toolkit/entity/global_element.h"
#include "toolkit/hud/icon_ui.h"
#include "toolkit/weapons/weapon.h"

namespace tarq {

Tarq_Controller::Tarq_Controller() = default;
Tarq_Controller::~Tarq_Controller() = default;

AbilityGroup::AbilityGroup() = default;
AbilityGroup::~AbilityGroup() = default;

DEFINE_SETTINGS(AbilityGroup);
DEFINE_SETTINGS(AIRule);
DEFINE_SETTINGS(ManaGUI);
REGISTER_COMPONENT(Tarq_Controller);

}  // namespace tarq

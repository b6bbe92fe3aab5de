/*
 * Gathers the settings of an ability into one type by inheriting from a struct for each subject,
 * such as costs, travel or impact. It adds no fields of its own, so code reads a setting directly
 * by its name, and a reference to the whole converts to a reference to any single group. Because
 * the groups share one scope, a field name used in two of them becomes ambiguous wherever it is
 * used unqualified. The order of the base classes carries meaning, while the order of the includes
 * does not.
 */
#pragma once

#include "toolkit/abilities/settings/ammo.h"
#include "toolkit/abilities/settings/bounce.h"
#include "toolkit/abilities/settings/collider.h"
#include "toolkit/abilities/settings/contacts.h"
#include "toolkit/abilities/settings/costs.h"
#include "toolkit/abilities/settings/end_aesthetics.h"
#include "toolkit/abilities/settings/ending.h"
#include "toolkit/abilities/settings/identity.h"
#include "toolkit/abilities/settings/impact.h"
#include "toolkit/abilities/settings/initiating.h"
#include "toolkit/abilities/settings/kind.h"
#include "toolkit/abilities/settings/links.h"
#include "toolkit/abilities/settings/movement_stop.h"
#include "toolkit/abilities/settings/object.h"
#include "toolkit/abilities/settings/overrides.h"
#include "toolkit/abilities/settings/preparation.h"
#include "toolkit/abilities/settings/preparing.h"
#include "toolkit/abilities/settings/projectile_to_start.h"
#include "toolkit/abilities/settings/reload_aesthetics.h"
#include "toolkit/abilities/settings/scroll_aesthetics.h"
#include "toolkit/abilities/settings/starting_position.h"
#include "toolkit/abilities/settings/surrounding_objects.h"
#include "toolkit/abilities/settings/timing.h"
#include "toolkit/abilities/settings/travel.h"
#include "toolkit/abilities/settings/triggers.h"

namespace tarq {

/// All the settings of an ability, in the order of their JSON form.
struct AbilitySettings : AbilityIdentitySettings,
                         AbilityLinkSettings,
                         AbilityCostSettings,
                         AbilityOverrideSettings,
                         AbilityTriggerSettings,
                         AbilityAmmoSettings,
                         AbilityTimingSettings,
                         AbilityPreparationSettings,
                         AbilityKindSettings,
                         AbilitySurroundingObjectSettings,
                         AbilityObjectSettings,
                         AbilityTravelSettings,
                         AbilityBounceSettings,
                         AbilityContactSettings,
                         AbilityStartSettings,
                         AbilityEndingSettings,
                         AbilityColliderSettings,
                         AbilityImpactSettings,
                         AbilityInitiatingSettings,
                         AbilityPreparingSettings,
                         AbilityProjectileToStartSettings,
                         AbilityScrollAestheticSettings,
                         AbilityReloadAestheticSettings,
                         AbilityEndAestheticSettings,
                         AbilityMovementStopSettings {
  // The type itself comes first, then its base classes in the order in which they are inherited.
  // The language cannot list a type's bases by itself, so the two lists have to be kept in step by
  // hand. A new group needs its include, its place among the bases and the same place here; if it
  // were missing here, its fields would still compile and be readable, but the macro would not be
  // told of them.
  SETTINGS_OF(AbilitySettings, AbilityIdentitySettings, AbilityLinkSettings, AbilityCostSettings,
              AbilityOverrideSettings, AbilityTriggerSettings, AbilityAmmoSettings, AbilityTimingSettings,
              AbilityPreparationSettings, AbilityKindSettings, AbilitySurroundingObjectSettings, AbilityObjectSettings,
              AbilityTravelSettings, AbilityBounceSettings, AbilityContactSettings, AbilityStartSettings,
              AbilityEndingSettings, AbilityColliderSettings, AbilityImpactSettings, AbilityInitiatingSettings,
              AbilityPreparingSettings, AbilityProjectileToStartSettings, AbilityScrollAestheticSettings,
              AbilityReloadAestheticSettings, AbilityEndAestheticSettings, AbilityMovementStopSettings);
};

}  // namespace tarq

/*
 * Clones abilities by way of their settings, and defines the settings of two types.
 */
#include "toolkit/abilities/ability.h"

#include "engine/core/settings_table.h"
#include "toolkit/effects/effect.h"
#include "toolkit/entity/global_element.h"

namespace tarq {

Tarq_Ability::Tarq_Ability() = default;

AbilityPtr Tarq_Ability::Clone() const {
  auto copy = std::make_shared<Tarq_Ability>();
  // Run-time state isn't a setting, so the copy keeps its initial values.
  engine::CopySettings(*copy, *this);
  return copy;
}

DEFINE_SETTINGS(AdditionalStartingPosition);
DEFINE_SETTINGS(Tarq_Ability);

}  // namespace tarq

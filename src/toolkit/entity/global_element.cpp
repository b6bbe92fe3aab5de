/*
 * Stamps each new shared element with the local time and the user's name, and registers the type
 * as a data asset.
 */
#include "toolkit/entity/global_element.h"

#include "engine/assets/asset_loader.h"
#include "engine/assets/texture.h"
#include "engine/core/time.h"
#include "engine/platform/application.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/effects/effect.h"
#include "toolkit/weapons/weapon.h"

namespace tarq {

Tarq_GlobalElement::Tarq_GlobalElement() {
  creationDate = engine::DateTime::LocalNow().ToText();
  createdBy = engine::Application::userName();
}

// Defaulted here, where the weapon, ability and effect headers are included.
Tarq_GlobalElement::~Tarq_GlobalElement() = default;

REGISTER_DATA_ASSET(Tarq_GlobalElement);

}  // namespace tarq

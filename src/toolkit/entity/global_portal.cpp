/*
 * Registers the type of the character set-up choices as a data asset.
 */
#include "toolkit/entity/global_portal.h"

#include "engine/animation/state_machine.h"
#include "engine/assets/asset_loader.h"
#include "engine/scene/scene_object.h"

namespace tarq {

REGISTER_DATA_ASSET(Tarq_GlobalPortal);

}  // namespace tarq

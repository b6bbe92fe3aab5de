/*
 * Returns the assets folder that TARQ_ASSETS_FOLDER names at compile time.
 */
#include "engine/scene/world.h"

namespace engine {

std::string DefaultAssetsFolder() { return TARQ_ASSETS_FOLDER; }

}  // namespace engine

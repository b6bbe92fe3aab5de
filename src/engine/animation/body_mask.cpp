/*
 * Tells whether a mask takes in a bone; a listed part or a listed name is enough by itself.
 */
#include "engine/animation/body_mask.h"

#include <algorithm>

#include "engine/assets/asset_loader.h"

namespace engine {

REGISTER_DATA_ASSET(BodyMask);

bool BodyMask::Covers(BodyPart part, std::string_view boneName) const {
  return std::find(parts.begin(), parts.end(), part) != parts.end() ||
         std::find(bones.begin(), bones.end(), boneName) != bones.end();
}

}  // namespace engine

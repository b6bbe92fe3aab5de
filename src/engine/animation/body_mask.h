#pragma once

#include <string>
#include <vector>

#include "engine/animation/humanoid.h"
#include "engine/assets/asset.h"

namespace engine {

/// The bones that a layer of a layer mixer moves: {"type": "BodyMask", "parts": ["Torso", "Head", "LeftArm"]}.
class BodyMask : public Asset {
 public:
  SETTINGS_OF(BodyMask);
  /// A node that is no humanoid bone belongs to the part of the bone above it.
  SETTING(std::vector<BodyPart>, parts);
  /// Single nodes by name, for finer masks and for skeletons that are not humanoid.
  SETTING(std::vector<std::string>, bones);

  bool Covers(BodyPart part, std::string_view boneName) const;
  bool coversRootMotion() const { return Covers(BodyPart::Root, kRootNodeName); }
};

}  // namespace engine

#pragma once

#include "game/fwd.h"

namespace game {

/// Draws up fighters in ranks behind its object, facing its way, and sends the fallen in again from their first places.
class Army final : public Script {
 public:
  SETTINGS_OF(Army);
  SETTING(tarq::ObjectList, ranks);  // the template of each rank's fighters, from the front
  SETTING(int, files, 1);            // fighters in a rank
  SETTING(float, spacing, 2);        // metres

  void CheckSettings(const engine::DataNode& node) const;

  void OnStart() override;

 private:
  struct Post {
    ObjectHandle fighter;
    Vector3 position;
  };

  bool CanMuster(const ObjectHandle& fighters) const;
  void Reinforce() const;

  std::vector<Post> posts_;
};

}  // namespace game

#pragma once

#include "game/fwd.h"

namespace game {

/// Makes one of several playable characters, with its camera, the active one.
class PlayerSwitcher final : public Script {
 public:
  struct SwitchEntity {
    SETTINGS_OF(SwitchEntity);
    SETTING(std::string, name, "New Switch Entity");
    SETTING(int, switchID);
    SETTING(ObjectHandle, entityObject);
    SETTING(ObjectHandle, entityCamera);

    void SwitchFromEntity(bool disableEntity) const;
    void SwitchToEntity() const;
  };

  SETTINGS_OF(PlayerSwitcher);
  SETTING(bool, randomSwitch);  // set it to switch to a random entry in the next frame
  SETTING(std::vector<SwitchEntity>, switchEntities);

  /// Data calls "SwitchToEntity" with an identifier and "SwitchToEntityNamed" with a name.
  static void BindOperations(Operations<PlayerSwitcher>& operations);

  /// Later entries with the same identifier are left as they are.
  void SwitchToEntity(int switchEntityID);
  void SwitchToEntity(const std::string& switchEntityName);

  void OnFrame() override;
};

}  // namespace game

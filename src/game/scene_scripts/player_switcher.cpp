/*
 * Leaves one entry's character and camera active by switching the others off and then the chosen
 * one on. A name or a random draw is first turned into an identifier, and the overload that takes
 * an identifier does the work. An unknown name or identifier changes nothing.
 */
#include "game/scene_scripts/player_switcher.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/component_type.h"
#include "game/scene_data.h"
#include "game/scene_scripts/random_entry.h"

namespace game {

DEFINE_SETTINGS(PlayerSwitcher::SwitchEntity);
REGISTER_COMPONENT(PlayerSwitcher);

void PlayerSwitcher::SwitchEntity::SwitchFromEntity(bool disableEntity) const {
  if (disableEntity) SetActive(entityObject, false);
  SetActive(entityCamera, false);
}

void PlayerSwitcher::SwitchEntity::SwitchToEntity() const {
  SetActive(entityObject, true);
  SetActive(entityCamera, true);
}

void PlayerSwitcher::BindOperations(Operations<PlayerSwitcher>& operations) {
  // The cast picks the overload, which the bare method name would leave ambiguous.
  operations.Add("SwitchToEntity", static_cast<void (PlayerSwitcher::*)(int)>(&PlayerSwitcher::SwitchToEntity));
  operations.Add("SwitchToEntityNamed",
                 static_cast<void (PlayerSwitcher::*)(const std::string&)>(&PlayerSwitcher::SwitchToEntity));
}

void PlayerSwitcher::SwitchToEntity(int switchEntityID) {
  const auto target = std::ranges::find(switchEntities, switchEntityID, &SwitchEntity::switchID);
  if (target == switchEntities.end()) return;
  // Everyone else would be switched off for a character that can no longer be switched on, leaving no one to play. An
  // entry that never named one, which switches everyone off, still does.
  if (target->entityObject.lost() || target->entityCamera.lost()) {
    Log::Warning("PlayerSwitcher on \"{}\": the character or camera of \"{}\" is gone, so it is not switched to",
                 object().name(), target->name);
    return;
  }
  for (const SwitchEntity& entry : switchEntities) {
    // The others go off before the target comes on, so an object or camera that they share with it
    // ends up active.
    if (entry.switchID != switchEntityID) entry.SwitchFromEntity(true);
  }
  target->SwitchToEntity();
}

void PlayerSwitcher::SwitchToEntity(const std::string& switchEntityName) {
  const auto target = std::ranges::find(switchEntities, switchEntityName, &SwitchEntity::name);
  // Only the identifier is passed on, so if an earlier entry has the same one, that entry is
  // switched to.
  if (target != switchEntities.end()) SwitchToEntity(target->switchID);
}

void PlayerSwitcher::OnFrame() {
  // The flag is cleared even when the list is empty, so a request does not wait for entries to
  // appear.
  if (std::exchange(randomSwitch, false) && !switchEntities.empty()) {
    SwitchToEntity(RandomEntry(switchEntities).switchID);
  }
}

}  // namespace game

/*
 * Carries out the demonstration switches, which arrive either as settings polled each frame or as
 * named operations. Both ways end in the same two methods, and these look the tagged players up
 * afresh on each call. A player without the controller or state manager that an action needs is
 * passed over.
 */
#include "game/scene_scripts/demo_mods.h"

#include "engine/scene/component_type.h"
#include "engine/scene/scene.h"
#include "toolkit/entity/entity.h"
#include "toolkit/entity/utilities.h"
#include "toolkit/weapons/weapon.h"

namespace game {
namespace {

constexpr float kInvincibleRegeneration = 5000;  // health a second

tarq::EntityList Players() {
  tarq::EntityList players;
  for (const ObjectHandle& player : Scene::FindAllWithTag("Player")) {
    players.push_back(tarq::Tarq_Utilities::GetStaticTarqEntity(player));
  }
  return players;
}

}  // namespace

REGISTER_COMPONENT(DemoMods);

void DemoMods::BindOperations(Operations<DemoMods>& operations) {
  operations.Add("EnableAllPlayerWeapons", &DemoMods::EnableAllPlayerWeapons);
  operations.Add("TogglePlayerInvincibility", &DemoMods::TogglePlayerInvincibility);
}

void DemoMods::EnableAllPlayerWeapons() {
  for (const tarq::EntityPtr& player : Players()) {
    if (!player->HasTarqController()) continue;
    const tarq::WeaponList weapons = player->AllWeapons();
    for (const tarq::WeaponPtr& weapon : weapons) player->EnableWeapon(weapon->weaponID, /*equipWeapon=*/false);
  }
}

void DemoMods::TogglePlayerInvincibility(bool invincible) {
  for (const tarq::EntityPtr& player : Players()) {
    if (!player->HasTarqStateManager()) continue;
    // This passes a change, not a state: two calls with true ask for 10000 in all.
    player->AdjustHealthRegen(invincible ? kInvincibleRegeneration : -kInvincibleRegeneration);
  }
}

void DemoMods::OnFrame() {
  if (std::exchange(EnableWeapons, false)) EnableAllPlayerWeapons();
  // Raising comes before lowering, so with both set a regeneration of 10 goes to 5010 and back to
  // 10. The other way round it would stop at 0 and end at 5000.
  if (std::exchange(EnableInvincibility, false)) TogglePlayerInvincibility(true);
  if (std::exchange(DisableInvincibility, false)) TogglePlayerInvincibility(false);
}

}  // namespace game

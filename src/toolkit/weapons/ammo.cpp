// Ammunition. With reloading it is split into the clip, which abilities use up, and the reserve (weaponAmmoCount).

#include <algorithm>
#include <utility>

#include "engine/scene/world.h"
#include "engine/ui/graphic.h"
#include "toolkit/entity/ammo_clip.h"
#include "toolkit/entity/entity_log.h"
#include "toolkit/entity/utilities.h"
#include "toolkit/weapons/weapon.h"

namespace tarq {

namespace {

constexpr float kReloadCheckInterval = 0.1F;  // seconds
constexpr float kHandsReturnDelay = 0.2F;     // seconds from the end of a reload until hand IK is back

AmmoClip ClipOf(Weapon& weapon) {
  return {weapon.currentWeaponAmmoClipCount, weapon.weaponAmmoCount, weapon.weaponClipSize};
}

}  // namespace

void Weapon::SetWeaponAmmoClipCount() {
  if (useWeaponReload) ClipOf(*this).LoadFirst(weaponReloadFillClip);
}

bool Weapon::HasAmmo() const {
  return UseWeaponAmmo && (weaponAmmoCount > 0 || (useWeaponReload && currentWeaponAmmoClipCount > 0));
}

bool Weapon::ReloadRequired() {
  if (!UsesClip() || !weaponReloadRequired) return false;
  if (!weaponReloadFillClip || currentWeaponAmmoClipCount <= 0) return true;
  weaponReloadInterrupted = true;
  return false;
}

void Weapon::AdjustWeaponAmmo(int value, const EntityPtr& originator, bool adjustAmmoOnly) {
  if (UsesClip()) {
    ClipOf(*this).Adjust(value, adjustAmmoOnly);
  } else {
    ClipOf(*this).AdjustReserve(value);
  }
  if (UsesClip() && currentWeaponAmmoClipCount == 0) {
    weaponReloadRequired = true;
    ReloadIfAutomatic(originator);
  }
  RefreshAmmoDisplay(originator);
}

void Weapon::SetWeaponAmmo(int value, const EntityPtr& originator) {
  // As after an adjustment, there is never less than none: each unit gained later then counts.
  weaponAmmoCount = std::max(value, 0);
  currentWeaponAmmoClipCount = AmmoClip::kNeverLoaded;
  SetWeaponAmmoClipCount();
  if (currentWeaponAmmoClipCount > 0) {
    weaponReloadRequired = false;
    weaponReloadInterrupted = weaponIsReloading;  // it would throw the new clip away
  }
  RefreshAmmoDisplay(originator);
}

bool Weapon::CanReload() const {
  if (weaponReloadFillClip && !UseWeaponAmmo) return false;  // no unit would ever reach the clip
  // One that is holstered, or on its way there, stays pending until it is drawn again.
  return weaponEnabled && isDrawn && useWeaponReload && !weaponIsReloading && weaponAmmoCount > 0 &&
         currentWeaponAmmoClipCount < weaponClipSize;
}

void Weapon::ReloadIfAutomatic(const EntityPtr& originator) {
  if (autoReloadWeaponWhenRequired && weaponReloadRequired && IsCurrentlyEquippedBy(originator)) {
    Tarq_Utilities::RunOnHost(ReloadWeaponAmmo(originator));
  }
}

void Weapon::ResumeReloading(const EntityPtr& originator) {
  // The clip is saved and copied but the need to reload is not, so the two may have come apart.
  if (UsesClip() && currentWeaponAmmoClipCount == 0) weaponReloadRequired = true;
  if (currentWeaponAmmoClipCount >= weaponClipSize) weaponReloadRequired = false;
  // The reload that the put-away cut off has yet to see it, and would refuse this one: it starts again as it ends.
  weaponReloadResumeDue = weaponIsReloading && weaponReloadInterrupted;
  ReloadIfAutomatic(originator);
}

Routine Weapon::ReloadWeaponAmmo(EntityPtr originator) {
  if (!CanReload()) co_return;
  if (isWeaponBlocking) originator->StopWeaponBlocking();
  originator->TemporarilyDisableAbilityActivation(weaponReloadRestrictAbilityActivationDuration);
  LogToBoth(originator, LoggingType::AmmoInformation, "Reloading {}", weaponName);

  {
    const float requestTime = Time::now();
    weaponReloadRequired = true;
    weaponReloadInterrupted = false;
    weaponReloadResumeDue = false;
    weaponIsReloading = true;
    if (useReloadWeaponAesthetics) {
      Tarq_Utilities::RunOnHost(originator->ToggleIK(requestTime, false, 0));
      Animate(originator, WeaponState::Reload, WeaponAnimationType::Start);
    }
    // A reload that runs on the controller is stopped with it. It then stays pending.
    const engine::ScopeExit finish([&] {
      weaponIsReloading = false;
      weaponReloadInterrupted = false;
      if (!useReloadWeaponAesthetics || World::Current().closing() || !originator->gameObject()) return;
      Animate(originator, WeaponState::Reload, WeaponAnimationType::Stop);
      Tarq_Utilities::RunOnHost(originator->ToggleIK(requestTime, true, kHandsReturnDelay));
    });

    auto filling = FillClip(originator);
    co_await filling;
    if (!weaponReloadInterrupted || (weaponReloadFillClip && currentWeaponAmmoClipCount > 0)) {
      weaponReloadRequired = false;
    }
  }

  RefreshAmmoDisplay(originator);
  // The shot that empties the clip is often still under way at the first check, and cuts its own reload off. An owner
  // that was switched off, or died, cut it off for good: it would go on to reload out of sight.
  const ObjectHandle owner = originator->gameObject();
  const bool ownerLive = originator->HasTarqController() && owner && owner->activeInHierarchy();
  const bool resumeDue = std::exchange(weaponReloadResumeDue, false);
  if ((currentWeaponAmmoClipCount <= 0 || resumeDue) && isDrawn && ownerLive) ReloadIfAutomatic(originator);
}

Routine Weapon::FillClip(EntityPtr originator) {
  bool graphicIsDue = useReloadWeaponAesthetics;
  ObjectHandle shownGraphic;
  RoutineHandle placing;
  bool filled = false;
  // A reload that is cut off, or stopped with the controller it runs on, takes its graphic away at once, and one still
  // waiting for its delay is not shown. A filled clip leaves its graphic out for the rest of its time.
  const engine::ScopeExit handBack([&] {
    if (filled || World::Current().closing()) return;
    placing.Stop();
    Tarq_Utilities::PoolObject(shownGraphic, 0);
  });
  float stepStart = Time::now();

  while (true) {
    co_await WaitSeconds(kReloadCheckInterval);
    while (originator->activatingAbility()) {
      weaponReloadInterrupted = true;
      co_await WaitEndOfFrame();
    }
    if (graphicIsDue && !weaponReloadInterrupted && weaponAmmoCount > 0) {
      graphicIsDue = false;
      placing = Tarq_Utilities::RunOnHost(ActivateGraphic(originator, WeaponGraphicType::WeaponReload));
      co_await placing;
      shownGraphic = currentActiveWeaponReloadGraphic;
    }
    if (weaponReloadInterrupted || weaponAmmoCount <= 0) break;
    if (Time::now() - stepStart < weaponReloadDuration) continue;

    if (!LoadOnce(originator)) {
      filled = true;
      co_return;
    }
    graphicIsDue = useReloadWeaponAesthetics && weaponReloadFillClipRepeatGraphic;
    stepStart = Time::now();
  }
}

bool Weapon::LoadOnce(const EntityPtr& originator) {
  if (!weaponReloadFillClip) {
    ClipOf(*this).Replace();
    return false;
  }
  --weaponAmmoCount;
  AdjustWeaponAmmo(1, originator, false);
  return UsesClip() && currentWeaponAmmoClipCount < weaponClipSize;
}

void Weapon::RefreshAmmoDisplay(const EntityPtr& originator) {
  if (IsCurrentlyEquippedBy(originator)) DisplayAmmoOnGUI(originator, true);
}

void Weapon::DisplayAmmoOnGUI(const EntityPtr& originator, bool /*enabled*/) {
  const Tarq_TextReference* display = originator->weaponAmmoGUI();
  const Handle<Graphic> graphic = display != nullptr ? display->Graphic() : nullptr;
  if (!graphic) return;

  graphic->SetEnabled(weaponEnabled && UseWeaponAmmo);
  if (!graphic->enabled()) return;
  display->SetText(useWeaponReload ? ClipOf(*this).Label() : std::to_string(weaponAmmoCount));
}

}  // namespace tarq

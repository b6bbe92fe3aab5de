#include <algorithm>
#include <optional>
#include <utility>

#include "engine/core/guard.h"
#include "engine/core/time.h"
#include "engine/scene/world.h"
#include "engine/ui/graphic.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/abilities/ability_animation.h"
#include "toolkit/abilities/stage_support.h"
#include "toolkit/entity/entity_log.h"
#include "toolkit/entity/utilities.h"

namespace tarq {

namespace {

constexpr float kReloadStep = 0.5F;  // seconds

bool FiresFromClip(const Tarq_Ability& ability) {
  return ability.scrollAbility && ability.useReload && ability.UseAmmo;
}

void RefreshAmmoText(Tarq_Ability& ability, const EntityPtr& originator) {
  if (ability.IsCurrentScrollAbilityFor(originator)) ability.DisplayAmmoOnGUI(originator->abilityAmmoGUI(), true);
}

bool CanReload(const Tarq_Ability& ability) {
  return ability.useReload && !ability.useEquippedWeaponAmmo && ability.IsAnEnabledScrollAbility() &&
         !ability.isReloading && ability.ammoCount > 0 && ability.currentAmmoClipCount != ability.clipSize;
}

/// Only the current scroll ability reloads of its own accord, and not while the idle stance has it put away: taking
/// it out again starts the reload.
void ReloadAutomatically(Tarq_Ability& ability, const EntityPtr& originator) {
  if (ability.autoReloadWhenRequired && ability.IsCurrentScrollAbilityFor(originator) && !originator->inIdleMode()) {
    Tarq_Utilities::RunOnHost(ability.ReloadAmmo(originator));
  }
}

/// Also when a reload was required already: one that found nothing in reserve waits for the ammunition that comes.
void RequireReload(Tarq_Ability& ability, const EntityPtr& originator) {
  ability.reloadRequired = true;
  if (!ability.isReloading) ReloadAutomatically(ability, originator);
}

/// One unit, or a whole new clip in place of whatever the old one held. True when that completes the reload.
bool Load(Tarq_Ability& ability, const EntityPtr& originator) {
  if (ability.reloadFillClip) {
    --ability.ammoCount;
    ability.AdjustAmmo(1, originator, false);
    return ability.currentAmmoClipCount >= ability.clipSize;
  }
  ability.clip().Replace();
  return true;
}

/// Times the steps of a reload, and shows its graphic.
class ReloadClock {
 public:
  ReloadClock(Tarq_Ability& ability, EntityPtr originator)
      : ability_(ability), originator_(std::move(originator)), graphicDue_(ability.useReloadAbilityAesthetics) {}
  /// A reload stopped from outside, with the controller that runs it, never comes to its end: its graphic goes now.
  ~ReloadClock() {
    if (!over_ && !World::Current().closing()) HandBack(ability_, graphic_);
  }
  ReloadClock(const ReloadClock&) = delete;
  ReloadClock& operator=(const ReloadClock&) = delete;

  /// False once the reload is over.
  bool Step() {
    if (ability_.reloadInterrupted || ability_.ammoCount <= 0) {
      HandBack(ability_, graphic_);
      over_ = true;
      return false;
    }
    if (std::exchange(graphicDue_, false)) {
      graphic_ = ability_.ActivateGraphic(originator_, AbilityGraphicType::Reloading, false, 0);
    }
    // The game time since the clock started, which each look comes a frame's end after its time.
    if (engine::Time::clock().time - started_ + kRounding < ability_.reloadDuration) return true;

    started_ = engine::Time::clock().time;
    graphicDue_ = ability_.reloadFillClipRepeatGraphic && ability_.useReloadAbilityAesthetics;
    over_ = Load(ability_, originator_);
    return !over_;
  }

 private:
  Tarq_Ability& ability_;
  EntityPtr originator_;
  ObjectHandle graphic_;
  bool graphicDue_;
  double started_ = engine::Time::clock().time;  // game time at which the clock started, or restarted
  static constexpr double kRounding = 1e-5;      // seconds; whole frames add up to a whole step
  bool over_ = false;
};

}  // namespace

int Tarq_Ability::GetAmmoCount() const { return FiresFromClip(*this) ? currentAmmoClipCount : ammoCount; }

void Tarq_Ability::AdjustAmmo(int value, const EntityPtr& originator, bool adjustAmmoOnly) {
  if (useEquippedWeaponAmmo) return;
  // Before the first equip, ammunition gained joins the reserve, which that equip splits into the first clip; a shot
  // fired meanwhile, as a computer fighter's rule may fire one that is not current, comes from that first clip.
  const bool neverLoaded = currentAmmoClipCount == AmmoClip::kNeverLoaded;
  if (FiresFromClip(*this) && !(neverLoaded && adjustAmmoOnly)) {
    clip().LoadFirst(reloadFillClip);
    clip().Adjust(value, adjustAmmoOnly);
    if (currentAmmoClipCount == 0) RequireReload(*this, originator);
  } else {
    clip().AdjustReserve(value);
  }
  RefreshAmmoText(*this, originator);
}

Routine Tarq_Ability::ReloadAmmo(EntityPtr originator) {
  if (!CanReload(*this)) co_return;
  {  // the reload, which must be wholly over before another can start
    reloadRequired = true;
    reloadInterrupted = false;
    isReloading = true;
    const engine::ScopeExit finish([this] { isReloading = reloadInterrupted = false; });
    originator->TemporarilyDisableAbilityActivation(reloadRestrictAbilityActivationDuration);
    LogToBoth(originator, LoggingType::AmmoInformation, "Reloading {}", name);

    std::optional<HandsOnAnimation> animation;
    if (useReloadAbilityAesthetics) animation.emplace(*this, AbilityAnimationState::Reload, originator);

    ReloadClock clock(*this, originator);
    do {
      co_await WaitSeconds(kReloadStep);
      while (originator->activatingAbility()) {
        co_await WaitEndOfFrame();
        reloadInterrupted = true;
      }
    } while (clock.Step());

    // One cut off leaves the need as it stands, which a load may have cleared meanwhile.
    if (!reloadInterrupted || (reloadFillClip && currentAmmoClipCount > 0)) reloadRequired = false;
  }
  RefreshAmmoText(*this, originator);

  // An activation cut the reload short and left the clip empty. That clip cannot run empty again, which is what starts
  // an automatic reload, so it would wait for the reload input for ever.
  // An owner switched off, or fallen, cut it off for good: it would go on to reload out of sight.
  const ObjectHandle owner = originator->gameObject();
  const bool ownerLive = originator->HasTarqController() && owner && owner->activeInHierarchy();
  if (reloadRequired && currentAmmoClipCount == 0 && ownerLive) ReloadAutomatically(*this, originator);
}

void Tarq_Ability::RestoreClip(int rounds) {
  currentAmmoClipCount = std::max(rounds, AmmoClip::kNeverLoaded);
  reloadRequired = FiresFromClip(*this) && currentAmmoClipCount == 0;
}

void Tarq_Ability::DisplayAmmoOnGUI(Tarq_TextReference* ammoGUIText, bool enabled) {
  if (ammoGUIText == nullptr || !ammoGUIText->HasText()) return;
  const bool shown = enabled && UseAmmo && scrollAbility;
  ammoGUIText->Graphic()->SetEnabled(shown);
  if (!shown) return;
  ammoGUIText->SetText(useReload ? clip().Label() : std::to_string(ammoCount));
}

}  // namespace tarq

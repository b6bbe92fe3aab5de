/*
 * Keeps two spendable values, mana and block durability, under one set of rules. Each controller
 * method builds a short-lived view over the matching fields, and the view reads and writes either
 * those fields or an outside package, as the integration type says. Changes by an amount and
 * regeneration go through the same view, so both values behave alike. The rest passes mana on to
 * its displays and decides which of them to hide when the entity is no longer selected.
 */
#include <algorithm>

#include "engine/core/scalar.h"
#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"
#include "toolkit/controller/controller.h"
#include "toolkit/entity/entity.h"
#include "toolkit/entity/readouts.h"

namespace tarq {
namespace {

/// A view of a value that is spent and grows back, held by the controller or by an outside package.
struct Reserve {
  // Null until the controller has its entity. Reachable then reports the source as Tarq, so no
  // branch that follows this pointer is taken.
  Tarq_IEntity* entity;
  TarqIntegrationType source;
  const std::string& outsideID;
  // These references bind to the controller's own fields, so a view must not outlive its
  // controller. They are used only while the source is not an outside package.
  float& ownMaximum;
  float& ownValue;

  float maximum() const {
    if (source == TarqIntegrationType::Brevant) return entity->GetBVMaxAttributeValue(outsideID);
    if (source == TarqIntegrationType::Brevant2) return entity->GetBV2MaxAttributeValue(outsideID);
    return ownMaximum;
  }

  float value() const {
    if (source == TarqIntegrationType::Brevant) return entity->GetBVStatValue(outsideID, BVStatType::Attribute);
    if (source == TarqIntegrationType::Brevant2) return entity->GetBV2StatValue(outsideID, BVStatType::Attribute);
    return ownValue;
  }

  void SetMaximum(float amount) const { Write(ownMaximum, amount); }
  void SetValue(float amount) const { Write(ownValue, amount); }
  // Reads the maximum from the same source that it writes the value to, so own fields and package
  // values never mix.
  void Refill() const { SetValue(maximum()); }

  /// What passes the maximum stays until the next regeneration.
  void Adjust(float amount) const { SetValue(std::max(engine::FiniteSum(value(), amount), 0.0F)); }

  void AdjustMaximum(float amount, bool refill) const {
    // The new maximum is written before the refill, which reads it back. Without a refill the
    // value is left alone, even if it now exceeds the maximum, until Regenerate brings it down.
    SetMaximum(engine::FiniteSum(maximum(), amount));
    if (refill) Refill();
  }

  /// A tick that changes nothing writes nothing, so an outside package hears only of real changes.
  void Regenerate(float amount) const {
    const float limit = maximum();
    // Handled apart, so that the clamp below never gets an upper limit under its lower one.
    if (limit <= 0) return SetValue(0);
    const float now = value();
    // With a limit of 100, a value of 98 and an amount of 5 give 103, clamped to 100. A value of
    // 120 left by Adjust gets nothing added and drops to 100. The clamp applies even when the
    // amount is zero.
    const float next = engine::Clamp(amount > 0 && now < limit ? now + amount : now, 0.0F, limit);
    if (next != now) SetValue(next);
  }

  /// The outside packages have one operation for both the value and its maximum.
  void Write(float& own, float amount) const {
    // For an outside package the controller's own field is not updated, so it must not be read as
    // a copy of the package's value.
    if (source == TarqIntegrationType::Brevant) {
      entity->SetBVStatValue(outsideID, amount, BVStatType::Attribute);
    } else if (source == TarqIntegrationType::Brevant2) {
      entity->SetBV2StatValue(outsideID, amount, BVStatType::Attribute);
    } else {
      own = amount;
    }
  }
};

/// Before its creation a controller has no facade to reach an outside package through.
TarqIntegrationType Reachable(const Tarq_Controller& owner, TarqIntegrationType source) {
  // Until then reads and writes use the controller's own fields, whatever integration is chosen.
  return owner.meEntity ? source : TarqIntegrationType::Tarq;
}

Reserve Mana(Tarq_Controller& owner) {
  // The fields are filled by position. The maximum comes before the value, and as both are floats,
  // swapping them would still compile.
  return {owner.meEntity.get(), Reachable(owner, owner.manaIntergrationType), owner.bvManaID, owner.maxMana,
          owner.manaTarq};
}

Reserve Durability(Tarq_Controller& owner) {
  return {owner.meEntity.get(), Reachable(owner, owner.blockDurabilityIntergrationType), owner.bvBlockDurabilityID,
          owner.maxBlockDurability, owner.blockDurabilityTarq};
}

}  // namespace

// The view is built anew at each call, so a change of integration type or outside ID counts from
// the next call on.
float Tarq_Controller::currentMaxMana() { return Mana(*this).maximum(); }
void Tarq_Controller::SetCurrentMaxMana(float value) { Mana(*this).SetMaximum(value); }
float Tarq_Controller::currentMana() { return Mana(*this).value(); }
void Tarq_Controller::SetCurrentMana(float value) { Mana(*this).SetValue(value); }
void Tarq_Controller::RestoreMana() { Mana(*this).Refill(); }
void Tarq_Controller::AdjustMana(float amount) { Mana(*this).Adjust(amount); }
// The whole per-second amount is added at each call with no frame time involved, so the pace
// depends on being called once a second.
void Tarq_Controller::RegenMana() { Mana(*this).Regenerate(manaRegenPerSecond); }

void Tarq_Controller::AdjustMaxMana(float amount, bool restoreFullMana) {
  Mana(*this).AdjustMaximum(amount, restoreFullMana);
}

void Tarq_Controller::AdjustManaRegen(float amount) {
  // The rate stops at zero and the excess is forgotten: 5 lowered by 8 gives 0, and raising it by
  // 8 again gives 8, not 5.
  manaRegenPerSecond = std::max(engine::FiniteSum(manaRegenPerSecond, amount), 0.0F);
}

void Tarq_Controller::UpdateManaGUI() {
  for (ManaGUI& display : ManaGUIList) display.UpdateGUI(currentMana(), currentMaxMana());
}

void Tarq_Controller::ShowManaGUI(bool enabled) {
  // Passing false hides only the parts marked as shown on selection; the others stay up.
  for (ManaGUI& display : ManaGUIList) {
    display.ToggleSliderGUI(enabled);
    display.ToggleTextGUI(enabled);
  }
}

void Tarq_Controller::HideManaGUIShownOnRequest() {
  // The bar may be shared, as one for the selected foe: one that another entity shows as a controller's selection is
  // left showing, and only this entity stops writing to it.
  const bool onRequest = std::ranges::any_of(ManaGUIList, [](const ManaGUI& display) {
    return display.onlyShowSliderWhenSelected || display.onlyShowTextWhenSelected;
  });
  // The lookup is skipped when no part is shown on request, since the checks below then never
  // consult its result.
  const std::vector<const SceneObject*> shownForOthers =
      onRequest ? DisplaysShownForOthers(object()) : std::vector<const SceneObject*>{};
  for (ManaGUI& display : ManaGUIList) {
    if (display.onlyShowSliderWhenSelected && AnyAmong(shownForOthers, display.manaSlider.Slider())) {
      // Only the flag is cleared and the shared object stays active. UpdateGUI then skips the bar,
      // so this entity no longer overwrites the other's amounts.
      display.sliderShowing = false;
    } else {
      display.ToggleSliderGUI(false);
    }
    // The text is judged apart from the bar, as one may be shared and the other not.
    if (display.onlyShowTextWhenSelected && AnyAmong(shownForOthers, display.manaText.Graphic())) {
      display.textShowing = false;
    } else {
      display.ToggleTextGUI(false);
    }
  }
}

float Tarq_Controller::currentMaxBlockDurability() { return Durability(*this).maximum(); }
void Tarq_Controller::SetCurrentMaxBlockDurability(float value) { Durability(*this).SetMaximum(value); }
float Tarq_Controller::currentBlockDurability() { return Durability(*this).value(); }
void Tarq_Controller::SetCurrentBlockDurability(float value) { Durability(*this).SetValue(value); }
void Tarq_Controller::RestoreBlockDurability() { Durability(*this).Refill(); }
void Tarq_Controller::AdjustBlockDurability(float amount) { Durability(*this).Adjust(amount); }

void Tarq_Controller::AdjustMaxBlockDurability(float amount, bool restoreFullBlockDurability) {
  Durability(*this).AdjustMaximum(amount, restoreFullBlockDurability);
}

void Tarq_Controller::AdjustBlockDurabilityRegen(float amount) {
  blockDurabilityRegenPerSecond = std::max(engine::FiniteSum(blockDurabilityRegenPerSecond, amount), 0.0F);
}

void Tarq_Controller::RegenBlockDurability() {
  // Returns before the regeneration, so while blocking a surplus above the maximum is not trimmed
  // either.
  if (blockDurabilityRegenWhenNotBlocking && isCurrentlyWeaponBlocking()) return;
  Durability(*this).Regenerate(blockDurabilityRegenPerSecond);
}

}  // namespace tarq

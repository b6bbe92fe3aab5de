// What an icon shows: its picture, whether it can be used, its cooldown, its key and its tooltip.

#include <algorithm>

#include "engine/assets/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/entity/entity.h"
#include "toolkit/entity/input_binding.h"
#include "toolkit/hud/icon_ui.h"

namespace tarq {

namespace {

constexpr Color kGreyedOut{0.454F, 0.454F, 0.454F};

void Write(const Tarq_TextReference& reference, std::string_view text) {
  if (reference.HasText()) reference.SetText(text);
}

// An enabled ability that cannot be found has no cost to compare and counts as usable. Having
// exactly the cost is enough: with a mana cost of 20, 20 will do and 19 will not. A stat cost of
// zero or less is not checked.
bool CanBeUsed(const Tarq_IEntity& owner, int abilityID) {
  if (!owner.IsAbilityEnabled(abilityID)) return false;
  const AbilityPtr ability = owner.FindAbility(abilityID);
  if (!ability) return true;
  if (owner.manaValue() < ability->manaCost) return false;
  return ability->statCost <= 0 || owner.GetStatValue(ability->statCostName, ability->statCostIntegrationType,
                                                      BVStatType::Attribute) >= ability->statCost;
}

void FollowAbility(Tarq_IconUI& icon, const EntityPtr& owner) {
  if (owner->IsAbilityEnabled(icon.iconUIAbilityID)) {
    // This runs every frame, so the icon is set up anew only when its link differs. If ability 5
    // is disabled and 9 is the first enabled substitute, the icon is linked to 9; once 5 is
    // enabled again, the call with -1 replaces the substitute.
    if (icon.currentUILinkedID != icon.iconUIAbilityID) icon.Initialise(owner, -1);
  } else if (icon.substituteAbilityWhenDisabled) {
    const IdList& substitutes = icon.iconUISubstituteAbilityIDs;
    const auto first = std::ranges::find_if(substitutes, [&](int id) { return owner->IsAbilityEnabled(id); });
    if (first != substitutes.end() && *first != 0 && *first != icon.currentUILinkedID) icon.Initialise(owner, *first);
  }

  // Tested after the linking above, so that the costs are those of the ability now linked, which
  // may be a substitute.
  if (icon.disableWithAbility && !CanBeUsed(*owner, icon.currentUILinkedID)) {
    icon.DisableIcon();
  } else {
    icon.EnableIcon();
  }
}

void FollowWeapon(Tarq_IconUI& icon, const EntityPtr& owner) {
  if (owner->IsWeaponEnabled(icon.iconUIWeaponID)) {
    if (icon.currentUILinkedID != icon.iconUIWeaponID) icon.Initialise(owner, -1);
    if (!icon.isEnabled) icon.EnableIcon();
  } else if (icon.isEnabled && icon.disableWithWeapon) {
    icon.DisableIcon();
  }
}

std::string KeyOfLink(const Tarq_IconUI& icon, const Tarq_IEntity& owner) {
  switch (icon.iconType) {
    case IconType::AbilityActivation: return owner.GetAbilityKey(icon.currentUILinkedID);
    case IconType::ScrollAbilityActivation: return owner.GetScrollAbilityActivationKey();
    case IconType::WeaponEquip: return owner.GetWeaponEquipKey(icon.currentUILinkedID);
    // With no default case, a compiler that checks switches over enums can point out an icon type
    // added later.
    case IconType::EmptyIcon: break;
  }
  return {};
}

bool HasDetails(IconType type) { return type == IconType::AbilityActivation || type == IconType::WeaponEquip; }

}  // namespace

void Tarq_IconUI::AddTextureToIcon(Handle<Texture> texture) {
  const ObjectHandle object = iconObject.GameObject();
  if (!object) return;
  iconTexture = object->GetOrAddComponent<RawImage>();
  // Without a new texture the picture keeps the one it has, yet the icon is still enabled.
  if (texture) iconTexture->texture = std::move(texture);
  EnableIcon();
}

void Tarq_IconUI::EnableIcon() {
  isEnabled = true;
  if (iconTexture) iconTexture->color = Color::White();
}

void Tarq_IconUI::DisableIcon() {
  isEnabled = false;
  if (iconTexture) iconTexture->color = kGreyedOut;
}

void Tarq_IconUI::EnableHandler() {
  const EntityPtr owner = Originator.lock();
  if (!owner) return;
  if (iconType == IconType::AbilityActivation) FollowAbility(*this, owner);
  if (iconType == IconType::WeaponEquip) FollowWeapon(*this, owner);
}

void Tarq_IconUI::CountDownHandler() {
  const EntityPtr owner = Originator.lock();
  const bool counts =
      owner && iconType == IconType::AbilityActivation && displayCountdown && actionType != ActionType::Source;
  if (countdownText.HasText()) {
    // The flag chooses the unit: false gives seconds for the text, true a percentage for the
    // overlay, so 25 fills 0.25 of it. An icon that does not count gets 0 for both, which clears
    // what an earlier ability left. A remainder of 0.4 seconds rounds to 0 and shows as blank.
    const int seconds = counts ? engine::RoundToInt(owner->GetAbilityRemainingCooldown(currentUILinkedID, false)) : 0;
    countdownText.SetText(seconds > 0 ? std::to_string(seconds) : "");
  }
  if (const Handle<Image> overlay = countdownFillOverlay.Image()) {
    overlay->SetFillAmount(counts ? owner->GetAbilityRemainingCooldown(currentUILinkedID, true) / 100 : 0);
  }
}

void Tarq_IconUI::KeyDisplayHandler() {
  if (!keyText.HasText()) return;
  const bool shown = actionType != ActionType::Source && (iconType != IconType::EmptyIcon || clickFromTrigger);
  keyText.Graphic()->SetEnabled(shown);
  if (!shown) return;

  // A fixed text goes before the icon's own trigger, and that before the key of what is linked. If
  // the owner is gone, the last text stays.
  if (overrideKeyText) {
    keyText.SetText(keyTextOverride);
  } else if (clickFromTrigger) {
    keyText.SetText(InputBinding{clickFromTriggerInputType, clickTriggerButton, clickTriggerKey}.Label());
  } else if (const EntityPtr owner = Originator.lock()) {
    keyText.SetText(KeyOfLink(*this, *owner));
  }
}

void Tarq_IconUI::UpdateToggleTipText() {
  const EntityPtr owner = Originator.lock();
  if (!owner || !HasDetails(iconType)) return;
  const bool isAbility = iconType == IconType::AbilityActivation;
  const TextMap details =
      isAbility ? owner->GetAbilityDetails(currentUILinkedID) : owner->GetWeaponDetails(currentUILinkedID);
  if (details.empty()) return;

  Write(toolTipNameText, details["Name"]);
  Write(toolTipDescriptionText, details["Description"]);
  // A weapon leaves the mana and recast texts as they were.
  if (!isAbility) return;
  Write(toolTipManaText, details["Mana"]);
  Write(toolTipRecastText, details["Recast"]);
}

void Tarq_IconUI::ToggleToolTip(bool enabled) {
  // For a type without details this does nothing, not even hide. OnDrop therefore hides the tip
  // before it changes the slot; afterwards the new type might keep an open tip from closing.
  // Showing it again also refreshes the texts, which are written only then.
  const ObjectHandle tip = HasDetails(iconType) && toolTipShowOnHover ? toolTip.GameObject() : nullptr;
  if (!tip) return;
  tip->SetActive(enabled);
  if (enabled) UpdateToggleTipText();
}

}  // namespace tarq

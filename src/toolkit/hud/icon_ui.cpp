// Binding an icon, using it and rearranging it.

#include "toolkit/hud/icon_ui.h"

#include "engine/assets/texture.h"
#include "engine/core/settings_table.h"
#include "engine/core/time.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/menu.h"
#include "toolkit/entity/entity.h"
#include "toolkit/entity/input_binding.h"
#include "toolkit/hud/icon_controller.h"

namespace tarq {

namespace {

/// While a menu waits for the player, only the icons on it may be worked; behind a paused one the ability would
/// otherwise stay marked and fire as soon as the game goes on.
bool HearsItsTrigger(const Tarq_IconUI& icon) {
  if (Time::timeScale() == 0) return false;
  const Handle<engine::Menu> menu = World::Service<engine::MenuNavigation>().menu();
  const ObjectHandle object = icon.iconObject.GameObject();
  return !menu || (object && object->IsWithin(menu->object()));
}

// Shows the picture and tooltip for currentUILinkedID, so Initialise must set that first. Ability
// and weapon pictures come from the owner; without one the old picture stays.
void ShowLink(Tarq_IconUI& icon, const EntityPtr& owner) {
  switch (icon.iconType) {
    case IconType::EmptyIcon:
      icon.AddTextureToIcon(nullptr);
      icon.ConvertToEmptyIcon(false);
      break;
    case IconType::AbilityActivation:
      if (owner) icon.AddTextureToIcon(owner->GetAbilityIcon(icon.currentUILinkedID));
      break;
    case IconType::ScrollAbilityActivation:
      icon.AddTextureToIcon(icon.ScrollAbilityActivationTexture.Texture2D());
      break;
    case IconType::WeaponEquip:
      if (owner) icon.AddTextureToIcon(owner->GetWeaponIcon(icon.currentUILinkedID));
      break;
  }
  icon.UpdateToggleTipText();
}

}  // namespace

Tarq_IconUI::Tarq_IconUI() = default;
Tarq_IconUI::~Tarq_IconUI() = default;

DEFINE_SETTINGS(Tarq_IconUI);

void Tarq_IconUI::Initialise(const EntityPtr& originator, int newLinkID) {
  Originator = originator;
  const ObjectHandle object = iconObject.GameObject();
  // The owner is remembered even without an object, but the link, the button and the controller
  // stay as they were.
  if (!object) return;

  if (iconType == IconType::WeaponEquip) currentUILinkedID = iconUIWeaponID;
  // With iconUIAbilityID 7, a newLinkID of 12 binds ability 12 and leaves the configured 7 alone,
  // so a later call with -1 returns to 7. Weapon icons ignore newLinkID.
  if (iconType == IconType::AbilityActivation) currentUILinkedID = newLinkID == -1 ? iconUIAbilityID : newLinkID;
  iconButton = object->GetOrAddComponent<Button>();
  // ConvertToEmptyIcon may have switched the button off. This must come before ShowLink, which
  // switches it off again for an empty icon.
  iconButton->SetEnabled(true);
  ShowLink(*this, originator);
  object->GetOrAddComponent<Tarq_IconController>().Drive(shared_from_this());
}

// The override lifts only the isClickable test; a greyed-out icon or one whose owner has gone
// still does nothing.
void Tarq_IconUI::Click(bool overrideClickableChecks) {
  const EntityPtr owner = Originator.lock();
  if (!owner || !isEnabled || (!isClickable && !overrideClickableChecks)) return;
  // The pointer and the keyboard are the player's, which a fighter that may not read triggers does not obey.
  if (!owner->CanActivateAbilitiesFromTriggers()) return;
  switch (iconType) {
    case IconType::AbilityActivation: owner->TriggerAbility(currentUILinkedID); break;
    case IconType::ScrollAbilityActivation: owner->TriggerCurrentScrollAbility(); break;
    case IconType::WeaponEquip: owner->EquipWeapon(currentUILinkedID, weaponQuickEquip); break;
    case IconType::EmptyIcon: break;
  }
}

void Tarq_IconUI::TriggerWatcher() {
  if (!clickFromTrigger || actionType == ActionType::Source || iconType == IconType::EmptyIcon) return;
  const EntityPtr owner = Originator.lock();
  if (!owner || !HearsItsTrigger(*this)) return;
  const InputBinding trigger{clickFromTriggerInputType, clickTriggerButton, clickTriggerKey};
  // On key press, one push gives one click however long it is held. Otherwise the icon clicks in
  // every held frame if clickFromTriggerKeyDown is set, and with both settings false it does not
  // click at all.
  const bool triggered = clickFromTriggerOnKeyPress ? trigger.WentDown(owner->inputManager())
                                                    : clickFromTriggerKeyDown && trigger.IsHeld(owner->inputManager());
  // isClickable is about the pointer, so an icon closed to the pointer still answers its key.
  if (triggered) Click(true);
}

void Tarq_IconUI::ConvertToEmptyIcon(bool removeFromEntity) {
  // The owner's list may hold the last reference to this icon, and leaving it would then destroy
  // the icon while the lines below still use it.
  const IconPtr keptAlive = shared_from_this();
  if (removeFromEntity) RemoveFromCurrentEntity();
  if (iconButton) iconButton->SetEnabled(false);
  iconType = IconType::EmptyIcon;
  actionType = ActionType::Dynamic;
  const ObjectHandle object = iconObject.GameObject();
  if (const Handle<RawImage> picture = object ? object->GetComponent<RawImage>() : nullptr) picture->color.a = 0;
}

void Tarq_IconUI::RemoveFromCurrentEntity() {
  if (const EntityPtr owner = Originator.lock()) owner->RemoveIconUI(shared_from_this());
}

// The icon gets this icon's owner before it joins that owner's list. It is not taken off a former
// owner's list here; RemoveFromCurrentEntity does that, and must run while Originator still names
// the former owner.
void Tarq_IconUI::AddIconToOriginator(const IconPtr& icon) {
  icon->Originator = Originator;
  if (const EntityPtr owner = Originator.lock()) owner->AddIconUI(icon);
}

void Tarq_IconUI::CloneTypeSettings(const IconPtr& icon) {
  iconType = icon->iconType;
  iconUIAbilityID = icon->iconUIAbilityID;
  IconUIAbilityListChoice = icon->IconUIAbilityListChoice;
  iconUISubstituteAbilityIDs = icon->iconUISubstituteAbilityIDs;
  IconUISubstituteAbilityListChoice = icon->IconUISubstituteAbilityListChoice;
  substituteAbilityWhenDisabled = icon->substituteAbilityWhenDisabled;
  iconTexture = icon->iconTexture;
  iconUIWeaponID = icon->iconUIWeaponID;
  IconUIWeaponListChoice = icon->IconUIWeaponListChoice;
  weaponQuickEquip = icon->weaponQuickEquip;
  // The -1 binds the configured ability, so a substitute bound on the other icon is not carried
  // over: if that one is set to 7 but stands for 12, this slot starts with 7. actionType is not
  // copied either, so a slot filled from a Source entry keeps its own role.
  Initialise(Originator.lock(), -1);
}

void Tarq_IconUI::SwapKeyAssignmentSettings(const IconPtr& icon) {
  std::swap(clickFromTrigger, icon->clickFromTrigger);
  std::swap(clickFromTriggerInputType, icon->clickFromTriggerInputType);
  std::swap(clickTriggerKey, icon->clickTriggerKey);
  std::swap(clickTriggerButton, icon->clickTriggerButton);
  std::swap(overrideKeyText, icon->overrideKeyText);
  std::swap(keyTextOverride, icon->keyTextOverride);
}

}  // namespace tarq

#pragma once

#include "toolkit/entity/references.h"
#include "toolkit/fwd.h"

namespace tarq {

/// What a click on an icon does.
enum class IconType { EmptyIcon, AbilityActivation, ScrollAbilityActivation, WeaponEquip };

/// An icon's role in drag and drop. Dynamic is a slot that can be dragged and dropped on, Source a palette entry that
/// copies itself into a slot, and Static takes no part.
enum class ActionType { Dynamic, Source, Static };

/// What an on-screen icon stands for, and the interface objects that show it.
struct IconSettings {
  SETTINGS_OF(IconSettings);

  SETTING(std::string, iconName);  // name by which the controller finds or deletes the icon
  /// Identifier by which the controller finds or deletes the icon, and which it reports for icons linked to a weapon.
  SETTING(int, iconID, 0);
  SETTING(IconType, iconType, IconType::EmptyIcon);

  SETTING(int, iconUIAbilityID, -1);
  SETTING(int, IconUIAbilityListChoice, 0);  // editor only
  SETTING(bool, disableWithAbility, true);   // grey the icon out while its ability is disabled or cannot be paid for
  /// While the ability is disabled, bind the icon to the first enabled substitute.
  SETTING(bool, substituteAbilityWhenDisabled, false);
  SETTING(IdList, iconUISubstituteAbilityIDs);         // IDs of the substitute abilities, in order of preference
  SETTING(int, IconUISubstituteAbilityListChoice, 0);  // editor only
  SETTING(bool, displayCountdown, true);               // show the cooldown countdown and fill
  /// Image laid over the icon whose fill amount shows the part of the cooldown still to run.
  SETTING(Tarq_ImageReference, countdownFillOverlay);
  SETTING(Tarq_TextReference, countdownText);  // text that shows the remaining cooldown in whole seconds
  SETTING(Tarq_Texture2DReference, ScrollAbilityActivationTexture);

  SETTING(int, iconUIWeaponID, -1);
  SETTING(int, IconUIWeaponListChoice, 0);  // editor only
  SETTING(bool, disableWithWeapon, true);   // grey the icon out while its weapon is disabled
  SETTING(bool, weaponQuickEquip, false);   // equip the weapon at once (quick toggle) on a click

  SETTING(Tarq_GameObjectReference, iconObject);
  SETTING(TextList, iconTags);                           // tags for filtering icons; nothing in the system reads them
  SETTING(ActionType, actionType, ActionType::Dynamic);  // drag-and-drop role
  SETTING(bool, isClickable, true);                      // a pointer click uses the icon
  SETTING(bool, removeOnEmptyDrag, false);  // a Dynamic icon dragged and released over nothing becomes empty
  SETTING(Tarq_TextReference, keyText);     // text that shows the key or button of the icon
  SETTING(bool, overrideKeyText, false);    // show keyTextOverride instead of the key
  SETTING(std::string, keyTextOverride);

  SETTING(bool, clickFromTrigger, false);  // the icon has a trigger key or button of its own that clicks it
  SETTING(InputType, clickFromTriggerInputType, InputType::Key);
  SETTING(bool, clickFromTriggerOnKeyPress, true);  // click in the frame the trigger goes down
  /// Click in every frame the trigger is held (read only when clickFromTriggerOnKeyPress is false).
  SETTING(bool, clickFromTriggerKeyDown, false);
  SETTING(KeyCode, clickTriggerKey, KeyCode::None);
  SETTING(std::string, clickTriggerButton);

  SETTING(Tarq_GameObjectReference, toolTip);
  SETTING(bool, toolTipShowOnHover, true);  // show the tooltip only while the pointer is over the icon
  SETTING(Tarq_TextReference, toolTipNameText);
  SETTING(Tarq_TextReference, toolTipDescriptionText);
  SETTING(Tarq_TextReference, toolTipManaText);
  SETTING(Tarq_TextReference, toolTipRecastText);
};

}  // namespace tarq

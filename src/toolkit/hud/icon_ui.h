#pragma once

#include "toolkit/fwd.h"
#include "toolkit/hud/icon_settings.h"

namespace tarq {

/// An on-screen button for an ability or a weapon, with its cooldown, key and tooltip.
class Tarq_IconUI : public IconSettings, public std::enable_shared_from_this<Tarq_IconUI> {
 public:
  SETTINGS_OF(Tarq_IconUI, IconSettings);

  Tarq_IconUI();
  ~Tarq_IconUI();

  /// Binds the icon to its owner. `newLinkID` is a substitute ability to stand for, or -1 for the configured link.
  void Initialise(const EntityPtr& originator, int newLinkID);
  void Click(bool overrideClickableChecks);

  // Appearance

  void AddTextureToIcon(Handle<Texture> texture);
  void EnableIcon();
  /// Greys the icon out.
  void DisableIcon();
  void UpdateToggleTipText();
  void ToggleToolTip(bool enabled);

  // The steps of a frame, in order

  void EnableHandler();
  void CountDownHandler();
  void KeyDisplayHandler();
  void TriggerWatcher();

  // Drag and drop

  void ConvertToEmptyIcon(bool removeFromEntity);
  void RemoveFromCurrentEntity();
  void AddIconToOriginator(const IconPtr& icon);
  /// Takes over what the other icon stands for; the slot's own objects and keys stay.
  void CloneTypeSettings(const IconPtr& icon);
  void SwapKeyAssignmentSettings(const IconPtr& icon);

  // Run-time state

  std::weak_ptr<Tarq_IEntity> Originator;
  int currentUILinkedID = -1;  // differs from iconUIAbilityID while a substitute is bound
  Handle<RawImage> iconTexture;
  Handle<Button> iconButton;
  bool isEnabled = true;  // false while greyed out
};

}  // namespace tarq

#pragma once

#include "toolkit/entity/tag_converter.h"
#include "toolkit/fwd.h"

namespace tarq {

/// An entity's tags and its protection from abilities.
struct StateGeneralSettings {
  SETTINGS_OF(StateGeneralSettings);

  SETTING(bool, enableTagConversions, false);
  SETTING(std::vector<TagConverter>, tagConversions);                  // tag renaming pairs applied before tag tests
  SETTING(int, toolbarStateManagerSelection, 0);                       // editor only
  SETTING(int, toolbarStateManagerGeneralSettingsSelection, 0);        // editor only
  SETTING(int, toolbarStateManagerEffectWatcherSettingsSelection, 0);  // editor only
  SETTING(bool, showHelpInformation, true);                            // editor only
  SETTING(bool, updateEditorAtRunTime, false);                         // editor only
  SETTING(bool, foldOutIntegration, false);                            // editor only
  SETTING(TextList, TarqTag);                                          // the entity's own tags, beside its object's
  SETTING(bool, effectProtection, false);                              // ability hits apply nothing
  /// While true, ability projectiles, rays and impacts pass this entity by.
  SETTING(bool, ignoreAbilityCollision, false);
  SETTING(bool, canDamage, true);  // stored with the settings; no operation reads it
};

}  // namespace tarq

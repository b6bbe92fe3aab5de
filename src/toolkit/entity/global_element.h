#pragma once

#include "engine/assets/asset.h"
#include "toolkit/controller/ai_rule.h"
#include "toolkit/fwd.h"

namespace tarq {

/// A weapon, abilities, effects or rules, stored once as an asset and shared by many entities.
class Tarq_GlobalElement : public engine::Asset {
 public:
  enum class GlobalElementType { Weapon, Abilities, Effect, AIRules };

  SETTINGS_OF(Tarq_GlobalElement);

  SETTING(Handle<Texture>, elementIcon);     // icon of the element (not read at run time)
  SETTING(bool, showWeaponPreview, true);    // preview switch for the weapon (not read at run time)
  SETTING(std::string, elementDescription);  // description of the element (not read at run time)
  SETTING(TextList, elementTags);            // tags of the element (not read at run time)
  SETTING(std::string, creationDate);
  SETTING(std::string, createdBy);
  SETTING(bool, officialTarq, false);
  SETTING(GlobalElementType, elementType, GlobalElementType::Abilities);  // which of the members below is used
  SETTING(WeaponPtr, ElementWeapon);
  SETTING(AbilityList, ElementAbilities);
  SETTING(std::vector<AIRule>, ElementAIRules);
  SETTING(EffectList, ElementEffects);

  /// Notes the date and the user's name, which a stored asset then overwrites.
  Tarq_GlobalElement();
  ~Tarq_GlobalElement() override;
};

}  // namespace tarq

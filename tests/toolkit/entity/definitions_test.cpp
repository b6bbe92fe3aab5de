/*
 * Checks that abilities, weapons and effects loaded from an element asset can be copied and
 * written to JSON without loss. The element is shared by whoever loads it, so a copy has to be
 * deep: a change to it must not reach the asset. The last test guards the tables that tie setting
 * names to fields.
 */
#include "engine/assets/resources.h"
#include "support/world_test.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/controller/controller.h"
#include "toolkit/effects/effect.h"
#include "toolkit/entity/global_element.h"
#include "toolkit/weapons/weapon.h"

namespace tarq {
namespace {

class Definitions : public engine::WorldTest {
 protected:
  Definitions() {
    // The ability names "Flame" as its graphic, so that asset has to be there when the element is
    // loaded.
    UseAssets({{"Graphics/Flame.json", "{}"}, {"Elements/Staff.json", R"({
      "type": "Tarq_GlobalElement", "elementType": "Weapon",
      "ElementWeapon": {"weaponName": "Staff", "weaponGraphics": [{"equipDelay": 0.25}]},
      "ElementAbilities": [{"name": "Fireball", "key": "F", "travelType": "NearestTag", "mainGraphic": "Flame",
                            "effects": [{"effectName": "AdjustHealth", "potency": -20}]}]})"}});
    staff = Resources::Load<Tarq_GlobalElement>("Elements/Staff");
  }

  Handle<Tarq_GlobalElement> staff;
};

TEST_F(Definitions, ACopyHasTheSettingsButSharesNothingWithItsElement) {
  Tarq_Ability& original = *staff->ElementAbilities.at(0);
  // Being on cooldown is a state of play and not a setting: it is missing from the JSON, so both
  // forms agree although the copy starts without it.
  original.abilityOnCooldown = true;
  const AbilityPtr ability = original.Clone();
  EXPECT_EQ(engine::ToJson(*ability), engine::ToJson(original));
  EXPECT_FALSE(ability->abilityOnCooldown);
  // The effects are a list of pointers. Copying the pointers alone would let this line change the
  // element's own effect.
  ability->effects.at(0)->potency = -1;
  EXPECT_EQ(original.effects.at(0)->potency, -20);

  staff->ElementWeapon->Clone()->weaponGraphics.at(0)->equipDelay = 9;
  EXPECT_EQ(staff->ElementWeapon->weaponGraphics.at(0)->equipDelay, 0.25F);
}

TEST_F(Definitions, TheCopyForAHitKnowsItsDefinition) {
  const EffectPtr definition = staff->ElementAbilities.at(0)->effects.at(0);
  const EffectPtr copy = definition->CopyForHit();
  EXPECT_EQ(engine::ToJson(*copy), engine::ToJson(*definition));
  EXPECT_EQ(copy->definition.lock(), definition);
  // A copy that took over the original's link to itself would hand out the definition here.
  EXPECT_EQ(copy->shared_from_this(), copy);
}

TEST_F(Definitions, SurviveTheirJsonForm) {
  const Tarq_Ability& original = *staff->ElementAbilities.at(0);
  Tarq_Ability restored;
  engine::OverwriteFromJson(restored, engine::ToJson(original));
  EXPECT_EQ(restored.key, KeyCode::F);
  EXPECT_EQ(restored.travelType, TravelType::NearestTag);
  // The graphic is written as a reference and must lead back to the same loaded object.
  EXPECT_EQ(restored.mainGraphic.GameObject(), Resources::Load<SceneObject>("Graphics/Flame"));
  EXPECT_EQ(engine::ToJson(restored), engine::ToJson(original));
}

// Two topics that both declared a name would compile, and data could reach only one of them.
TEST(SettingNames, AreUniqueAcrossTheTopicsOfAClass) {
  for (const engine::SettingsTable* table : {&Tarq_Ability::settingsTable(), &Tarq_Controller::settingsTable(),
                                             &Weapon::settingsTable(), &Effect::settingsTable()}) {
    // The comparison is of addresses: a lookup by name gives one entry, so a second entry of the
    // same name would find the other one and fail.
    for (const engine::Setting& setting : table->settings())
      EXPECT_EQ(table->Find(setting.name), &setting) << setting.name;
  }
}

}  // namespace
}  // namespace tarq

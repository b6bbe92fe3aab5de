// The settings that are records, or lists of them.

#include <algorithm>

#include "engine/core/settings_table.h"
#include "engine/core/text.h"
#include "random_settings.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/controller/ability_group.h"
#include "toolkit/controller/controller.h"
#include "toolkit/effects/effect.h"
#include "toolkit/entity/global_element.h"
#include "toolkit/hud/icon_ui.h"
#include "toolkit/movement/movement_controller.h"
#include "toolkit/state/state_manager.h"
#include "toolkit/weapons/weapon.h"
#include "toolkit/weapons/weapon_obj.h"
#include "vocabulary.h"

namespace game {
namespace {

using namespace tarq;  // NOLINT(google-build-using-namespace): nearly every name here is the toolkit's

// The reference holds until the list grows again.
template <class Record>
Record& Append(std::vector<Record>& list) {
  return list.emplace_back();
}

// Lists of pointers get a record of their own for the new entry, so that the caller can fill
// either sort of list in the same way.
template <class Record>
Record& Append(std::vector<std::shared_ptr<Record>>& list) {
  return *list.emplace_back(std::make_shared<Record>());
}

/// What these do is meant to last, or their reversal is: it sets the opposite, whatever was before.
bool LeavesAMark(std::string_view effectName) {
  // A part counts wherever it stands in the name, so one entry covers a family of effects.
  constexpr std::array kParts = {"Destroy", "Toggle", "EnableMovement", "Ability", "Weapon", "Tag", "Max", "Stat"};
  return std::ranges::any_of(kParts, [&](const char* part) { return engine::Contains(effectName, part); });
}

}  // namespace

// The address of the access object stands for the type of the setting. The cast below is right
// only because of this comparison.
template <class Entry>
bool RandomSettings::DrawRecords(const engine::Setting& setting, void* place, int mostAdded) {
  if (setting.value != &engine::detail::kAccess<std::vector<Entry>>) return false;
  // For `mostAdded` 6 this adds 3 to 6 entries, for 3 it adds 1 to 3, and for 1 none or one.
  // Identifiers count down to 1, so two lists filled this way share their low ones. Entries
  // already there stay.
  for (int id = dice_.Range(mostAdded / 2, mostAdded + 1); id > 0; --id) {
    auto& record = Append(*static_cast<std::vector<Entry>*>(place));
    Draw(record);
    if constexpr (requires { Complete(record, id); }) {
      if (!OddThisTime(0.05F)) Complete(record, id);
    }
  }
  return true;
}

// False sends the caller on to DrawValue, which fails the test for a type it does not know either.
// A new type of record therefore has to be added to one of the lists below.
bool RandomSettings::DrawRecords(const engine::Setting& setting, void* place) {
  if (setting.value == &engine::detail::kAccess<PotencyStatModifications>) {
    Draw(*static_cast<PotencyStatModifications*>(place));
    return true;
  }
  const auto anyOf = [&]<class... Entries>(int mostAdded) {
    return (DrawRecords<Entries>(setting, place, mostAdded) || ...);
  };
  // Abilities and AI rules have the same limit because a rule names its ability by identifier:
  // with 5 abilities and 3 rules, the rules 3, 2 and 1 find theirs.
  return anyOf.operator()<AbilityPtr, AIRule>(kIdCount) || anyOf.operator()<EffectPtr, WeaponPtr, AbilityGroupPtr>(3) ||
         anyOf.operator()<AdditionalStartingPosition, AnimatorClipRunnerOverride, BlockStatModifications, EntityStat,
                          HealthGUI, HitAnimationPtr, IconPtr, ManaGUI, MovementAudioTagMap, ParkourMovement,
                          PotencyStatModifications, TagConverter, TargeterLimitation, WeaponObjPtr>(1);
}

// Runs after Draw and overrides it. The name is the identifier as text, which RandomSettings::Text
// draws too, so references by name often hit.
void RandomSettings::Complete(Tarq_Ability& ability, int id) {
  ability.abilityID = id;
  ability.name = std::to_string(id);
  ability.key = dice_.Pick(kKeys);
  ability.abilityType =
      dice_.Pick({AbilityType::Projectile, AbilityType::Projectile, AbilityType::Melee, AbilityType::RayCast});
  if (dice_.Chance(0.7F)) ability.startingPositionOffset.y = 1;
}

void RandomSettings::Complete(Effect& effect, int id) {
  // Numbers without a name are drawn again, and so are lasting effects when the values are mild.
  // AdjustHealth passes both tests, so the loop comes to an end.
  const auto& names = engine::EnumNamesOf<enumEffects>();
  do {
    effect.effectName =
        dice_.Chance(0.2F) ? "AdjustHealth" : names.NameOf(dice_.Range(0, engine::kEnumLimit<enumEffects>));
  } while (effect.effectName.empty() || (values_ == Values::Mild && LeavesAMark(effect.effectName)));
  effect.effectID = id;
  for (std::string* property : {&effect.miscellaneousProperty, &effect.miscellaneousAltProperty}) {
    *property = OddThisTime() ? dice_.Pick(kOddTexts) : dice_.Pick({"1", "2", "1", "true", "false"});
  }
  // Set last, since Draw may have switched it off, and a mild effect has to be over within
  // seconds.
  if (values_ == Values::Mild) effect.enableRemoveEffect = true;
}

void RandomSettings::Complete(Weapon& weapon, int id) {
  weapon.weaponID = id;
  weapon.weaponName = std::to_string(id);
}

void RandomSettings::Complete(AbilityGroup& group, int id) {
  group.groupID = id;
  group.groupName = std::to_string(id);
}

// Half of the rules keep whatever Draw gave them. The others are made to cast without conditions,
// so that abilities do get used.
void RandomSettings::Complete(AIRule& rule, int id) {
  rule.AIAbilityID = id;
  if (dice_.Chance(0.5F)) return;
  rule.AIActive = true;
  rule.castWithoutConditions = true;
  rule.AIRangeMax = 30;
}

}  // namespace game

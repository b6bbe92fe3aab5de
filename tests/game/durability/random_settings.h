#pragma once

#include <map>

#include "dice.h"
#include "engine/core/json.h"
#include "engine/core/settings.h"
#include "toolkit/controller/ai_rule.h"
#include "toolkit/fwd.h"

namespace game {

enum class Values {
  Mild,  // what a designer might choose; whatever an ability does to others is over within seconds
  Odd,   // those, and zero, negative, tiny and huge numbers, names of nothing and links to anything
};

/// Changes a random share of the settings of any class, through its table. A setting of a type that it cannot draw
/// fails the test, so none is left out.
class RandomSettings {
 public:
  /// Identifiers and names are drawn from so few that they often match.
  static constexpr int kIdCount = 6;

  RandomSettings(Dice& dice, Values values) : dice_(dice), values_(values) {}

  /// Lists of records get new entries too.
  template <engine::HasSettings T>
  void Draw(T& owner) {
    DrawAll(T::settingsTable(), &owner);
  }
  /// One setting that is no list of records, as a script step would change it in the middle of a game.
  void DrawOne(const engine::SettingsTable& table, void* owner);

 private:
  void DrawAll(const engine::SettingsTable& table, void* owner);
  /// False when the setting is no record and no list of them.
  bool DrawRecords(const engine::Setting& setting, void* place);
  template <class Record>
  bool DrawRecords(const engine::Setting& setting, void* place, int mostAdded);
  void DrawValue(const engine::Setting& setting, void* place);
  bool DrawLink(const engine::Setting& setting, void* place);
  void DrawOtherNumber(const engine::Setting& setting, void* place);

  /// Makes the record likely to take part in a fight.
  void Complete(tarq::Tarq_Ability& ability, int id);
  void Complete(tarq::Effect& effect, int id);
  void Complete(tarq::Weapon& weapon, int id);
  void Complete(tarq::AbilityGroup& group, int id);
  void Complete(tarq::AIRule& rule, int id);

  bool OddThisTime(float share = 0.15F) { return values_ == Values::Odd && dice_.Chance(share); }
  float Number(float usual);
  int WholeNumber();
  std::string Text(std::string_view settingName);
  std::string ObjectName(std::string_view settingName);

  Dice& dice_;
  Values values_;
  std::map<const engine::SettingAccess*, std::vector<std::string>> suitableNames_;  // for each type of link
};

}  // namespace game

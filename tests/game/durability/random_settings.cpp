/*
 * Changes the settings of an object in place, knowing them only through their table. DrawAll goes
 * through the table, passes over most hindrances, offers the rest to DrawRecords and gives a share
 * of what remains to DrawValue. That tells the type by the address of its access object, and where
 * this is not enough, it hands values to the setting's own reader and sees what is accepted. The
 * names that suit a type of link are found once and kept in suitableNames_ for later draws.
 */
#include "random_settings.h"

#include <algorithm>
#include <cfloat>
#include <climits>

#include "engine/core/settings_table.h"
#include "engine/core/text.h"
#include "engine/scene/scene_object.h"
#include "vocabulary.h"

namespace game {
namespace {

using engine::Contains;
using engine::Json;
using engine::Setting;
using tarq::KeyCode;

// Null when the setting is of another type, which lets DrawValue try one type after the other.
template <class T>
T* As(const Setting& setting, void* place) {
  return setting.value == &engine::detail::kAccess<T> ? static_cast<T*>(place) : nullptr;
}

// This is no mere question: a value that is accepted has also been stored in `place`. Errors other
// than DataError pass through.
bool Accepts(const Setting& setting, void* place, const Json& value) {
  const engine::DataSource source{.file = "random settings"};
  try {
    setting.value->read(place, engine::DataNode(value, source));
    return true;
  } catch (const engine::DataError&) {
    return false;
  }
}

// What the setting writes at present shows whether its reader wants a list, and then the name is
// wrapped in a list of one.
bool AcceptsName(const Setting& link, void* place, const std::string& name) {
  Json list = Json::List();
  list.Add(name);
  return Accepts(link, place, link.value->write(place).kind() == Json::Kind::List ? list : Json(name));
}

/// These easily keep an entity from doing anything, and then the other settings are never put to the test.
bool IsHindrance(std::string_view name) {
  // Without its first letter, "equire" fits both "require" and "Require".
  constexpr std::array kParts = {
      "equire",          "Enabled",      "global",     "LandOrAir",        "Validation",
      "IntegrationType", "Intergration", "statCost",   "enableAfterEvent", "triggerType",
      "useRange",        "Restrict",     "waitForKey", "inIdleMode",       "isChildInHierarchy",
      "_current",        "Pool"};
  return std::ranges::any_of(kParts, [&](const char* part) { return Contains(name, part); });
}

}  // namespace

void RandomSettings::DrawAll(const engine::SettingsTable& table, void* owner) {
  // One share holds for the whole object, so some objects are hardly changed and others by half:
  // of 40 plain settings, about 2 or about 20.
  const float share = dice_.Pick({0.05F, 0.2F, 0.35F, 0.5F});
  for (const Setting& setting : table.settings()) {
    const bool hinders = IsHindrance(setting.name);
    // A hindrance has to pass this and then the share: at a share of 0.2 it changes in 3% of
    // cases.
    if (hinders && !dice_.Chance(0.15F)) continue;
    void* place = setting.locate(owner);
    // Records go first and do not depend on the share.
    if (!DrawRecords(setting, place) && dice_.Chance(share)) DrawValue(setting, place);
  }
}

void RandomSettings::DrawOne(const engine::SettingsTable& table, void* owner) {
  if (table.settings().empty()) return;
  const Setting setting = dice_.Pick(table.settings());
  void* place = setting.locate(owner);
  const Json present = setting.value->write(place);
  // Judged by the written form, since the table does not tell. When the pick is something else,
  // this call changes nothing.
  const bool isPlain = present.kind() == Json::Kind::Bool || present.kind() == Json::Kind::Number ||
                       present.kind() == Json::Kind::Text || present.Find("refName") != nullptr;
  if (isPlain) DrawValue(setting, place);
}

void RandomSettings::DrawValue(const Setting& setting, void* place) {
  // Old entries are overwritten, and 0 to 3 remain.
  const auto fill = [this](auto& list, auto draw) {
    list.resize(dice_.Range(0, 4));
    std::ranges::generate(list, draw);
  };
  const auto vector = [this] { return engine::Vector3(Number(1) - 1, Number(1) - 1, Number(1) - 1); };
  const auto color = [this] { return engine::Color(Number(1), Number(1), Number(1), Number(1)); };
  const auto key = [this] { return dice_.Pick(kKeys); };

  // Exact types must come before the test for a written number further down, or int and float
  // would be drawn as if they were enumerations.
  if (auto* flag = As<bool>(setting, place)) {
    *flag = !*flag;
  } else if (auto* number = As<float>(setting, place)) {
    *number = Number(*number);
  } else if (auto* whole = As<int>(setting, place)) {
    *whole = WholeNumber();
  } else if (auto* text = As<std::string>(setting, place)) {
    *text = Text(setting.name);
  } else if (auto* point = As<engine::Vector3>(setting, place)) {
    *point = vector();
  } else if (auto* tint = As<engine::Color>(setting, place)) {
    *tint = color();
  } else if (auto* code = As<KeyCode>(setting, place)) {
    *code = key();
  } else if (auto* texts = As<tarq::TextList>(setting, place)) {
    fill(*texts, [&] { return Text(setting.name); });
  } else if (auto* ids = As<tarq::IdList>(setting, place)) {
    fill(*ids, [this] { return WholeNumber(); });
  } else if (auto* keys = As<tarq::KeyList>(setting, place)) {
    fill(*keys, key);
  } else if (auto* colors = As<std::vector<engine::Color>>(setting, place)) {
    fill(*colors, color);
  } else if (setting.value->write(place).kind() == Json::Kind::Number) {
    DrawOtherNumber(setting, place);
  } else if (!DrawLink(setting, place)) {
    ADD_FAILURE() << "no value can be drawn for the setting " << setting.name;
  }
}

/// An enumeration or a layer mask.
void RandomSettings::DrawOtherNumber(const Setting& setting, void* place) {
  // The accepted number is already stored, so the body is empty. The type must accept at least one
  // number from -1 to 15, or this would not end.
  while (!Accepts(setting, place, dice_.Range(-1, 16))) {
  }
}

/// A link, a by-name reference or a list of either.
bool RandomSettings::DrawLink(const Setting& setting, void* place) {
  if (!AcceptsName(setting, place, "")) return false;
  // Done at the first setting of a type and kept, so the named objects and assets have to be there
  // by then. A name suits if it is accepted and the written link then has an "id".
  const auto [known, isNew] = suitableNames_.try_emplace(setting.value);
  std::vector<std::string>& names = known->second;
  if (isNew) {
    std::ranges::copy_if(kLinkNames, std::back_inserter(names), [&](const char* name) {
      return AcceptsName(setting, place, name) && Contains(setting.value->write(place).Dump(), R"("id")");
    });
  }
  if (names.empty() || OddThisTime()) {
    AcceptsName(setting, place, "Nothing of this name");
  } else {
    // copy_if keeps the order, so a list that starts with the first link name belongs to links to
    // plain objects. Those get a name that fits the setting.
    const bool takesObjects = names.front() == kLinkNames.front();
    AcceptsName(setting, place, takesObjects && !OddThisTime(0.03F) ? ObjectName(setting.name) : dice_.Pick(names));
  }
  return true;
}

float RandomSettings::Number(float usual) {
  if (OddThisTime()) return dice_.Pick({0.0F, -1.0F, -100.0F, 1e-30F, 1e-4F, 1e4F, 3e9F, -3e9F, 1e30F, FLT_MAX});
  if (dice_.Chance(0.15F)) return 0;
  // Stays near the usual size, but within reach: a usual 50 mostly gives 5 to 100, a usual 500 is
  // cut to 100 and gives 10 to 200, and a usual 3 gives 0.1 to 2.
  return dice_.Range(0.1F, 2.0F) * (usual > 10 && dice_.Chance(0.7F) ? std::min(usual, 100.0F) : 1);
}

// The usual range, 1 to 6, is that of the identifiers which Complete hands out.
int RandomSettings::WholeNumber() {
  return OddThisTime() ? dice_.Pick({0, -1, -100, 1000, INT_MAX, INT_MIN}) : dice_.Range(1, kIdCount + 1);
}

// The first part that fits decides, so the order of these tests matters for a name that contains
// two of them.
std::string RandomSettings::Text(std::string_view settingName) {
  if (OddThisTime()) return dice_.Pick(kOddTexts);
  if (Contains(settingName, "Tag")) return dice_.Pick(kTags);
  if (Contains(settingName, "Button")) return dice_.Pick(kButtons);
  if (Contains(settingName, "Parameter")) return dice_.Pick(kAnimatorParameters);
  if (Contains(settingName, "Value")) return dice_.Pick({"0", "1", "true", "false"});
  if (Contains(settingName, "Text")) return dice_.Pick({"#Potency#", "#Target# #Originator#", "Ouch"});
  return dice_.Pick({"1", "2", "3", "Strength"});
}

std::string RandomSettings::ObjectName(std::string_view settingName) {
  if (OddThisTime(0.03F)) return dice_.Pick(kFighters);
  const bool isCopied = std::ranges::any_of(kCopiedSettings, [&](auto part) { return Contains(settingName, part); });
  // The comparison works as an exclusive or: a rare odd draw swaps the two lists. With mild
  // values, copied settings get graphics and the others get props.
  return isCopied != OddThisTime(0.05F) ? dice_.Pick(kGraphics) : dice_.Pick(kProps);
}

}  // namespace game

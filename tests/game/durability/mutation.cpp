#include "mutation.h"

#include <cstdint>
#include <cstring>

#include "engine/core/json.h"
#include "engine/scene/component_type.h"

namespace game {
namespace {

using engine::Json;
using Kind = Json::Kind;

// Parents come before their parts, and the value itself is first, so the list is never empty. The
// pointers lead into `value`, which must outlive them.
void Gather(const Json& value, std::vector<const Json*>& all) {
  all.push_back(&value);
  for (const Json& element : value.elements()) Gather(element, all);
  for (const Json::Member& member : value.members()) Gather(member.value, all);
}

/// A copy of `value` that has the `replacements`, of which there may be none or several, in the place of `target`.
Json Replaced(const Json& value, const Json* target, const std::vector<Json>& replacements) {
  if (value.kind() != Kind::List && value.kind() != Kind::Object) return value;
  // The target is known by its address, not its content: in [1, 1] one element is replaced and its
  // twin stays. No replacement drops the part, two double it.
  const auto standIns = [&](const Json& part) {
    return &part == target ? replacements : std::vector{Replaced(part, target, replacements)};
  };
  Json copy = value.kind() == Kind::List ? Json::List() : Json::Object();
  for (const Json& element : value.elements()) {
    for (Json& standIn : standIns(element)) copy.Add(std::move(standIn));
  }
  for (const Json::Member& member : value.members()) {
    for (Json& standIn : standIns(member.value)) copy.Add(member.name, std::move(standIn));
  }
  return copy;
}

// Includes the limits of int, numbers close to those of float, and 1e300, which only a double can
// hold.
Json OddNumber(Dice& dice) {
  return dice.Pick(
      {0.0, 1.0, 2.0, -1.0, 0.5, 1e-30, 1e-4, 300.0, 70000.0, 2147483647.0, -2147483648.0, 3e38, -3e38, 1e300});
}

Json OddVector(Dice& dice) {
  Json vector = Json::List();
  for (int i = 0; i < 3; ++i) vector.Add(dice.Chance(0.5F) ? OddNumber(dice) : 1);
  return vector;
}

/// An odd value for one of the settings of a component, or for the transform of an object.
Json WithOneMoreSetting(Json record, Dice& dice) {
  const Json* typeName = record.Find("type");
  const engine::ComponentType* type = typeName != nullptr ? engine::ComponentType::Find(typeName->text()) : nullptr;
  if (type == nullptr || type->settings().settings().empty()) {
    record.Add(dice.Pick({"position", "rotation", "scale"}), OddVector(dice));
    return record;
  }
  const engine::Setting setting = dice.Pick(type->settings().settings());
  // Braces evaluate from left to right, so five candidates are drawn in a fixed order before one
  // is picked. A number comes up in two of five cases.
  record.Add(std::string(setting.name),
             dice.Pick({OddNumber(dice), OddNumber(dice), OddVector(dice), Json(true), Json()}));
  return record;
}

/// Most changes keep the value's kind, or the reader would refuse nearly all of them at its first test.
std::vector<Json> StandInsFor(const Json& value, std::vector<const Json*> all, Dice& dice) {
  if (dice.Chance(0.15F)) return {};
  if (dice.Chance(0.05F)) return {value, value};
  if (dice.Chance(0.05F)) return {dice.Pick({Json(), Json(""), Json::List(), Json::Object(), *dice.Pick(all)})};
  if (value.kind() == Kind::Bool) return {!value.boolean()};
  if (value.kind() == Kind::Number) return {dice.Chance(0.3F) ? value.number() + dice.Range(-2, 3) : OddNumber(dice)};
  if (value.kind() == Kind::Object && dice.Chance(0.8F)) return {WithOneMoreSetting(value, dice)};
  if (value.kind() == Kind::Text && dice.Chance(0.3F)) {
    return {
        dice.Pick({"Characters/Brawler", "Characters/Enemy", "Hero", "Elements/Abilities/HeroSpells", "Models/Sword"})};
  }
  // `all` is a copy, so the caller's list stays whole. It must contain `value`, or nothing might
  // be left to pick.
  std::erase_if(all, [&](const Json* other) { return other->kind() != value.kind(); });
  return {*dice.Pick(all)};
}

std::string WithDamagedBytes(std::string bytes, Dice& dice) {
  const auto anywhere = [&] { return static_cast<std::size_t>(dice.Range(0, static_cast<int>(bytes.size()))); };
  // The cut takes away at least the last byte.
  if (dice.Chance(0.1F)) return bytes.substr(0, anywhere());
  for (int i = dice.Pick({1, 10, 300}); i > 0; --i) bytes[anywhere()] = static_cast<char>(dice.Pick({0, 0x7F, 0xFF}));
  return bytes;
}

std::string MutatedJson(const std::string& text, Dice& dice) {
  if (dice.Chance(0.03F)) return WithDamagedBytes(text, dice);
  const Json document = Json::Parse(text, "the original");
  std::vector<const Json*> all;
  Gather(document, all);
  const Json* target = dice.Pick(all);
  return Replaced(document, target, StandInsFor(*target, all, dice)).Dump();
}

/// A binary glTF file is a header, a JSON chunk and a chunk of data. The header and each chunk hold their length.
std::string MutatedModel(const std::string& file, Dice& dice) {
  constexpr std::size_t kFileLengthAt = 8;
  constexpr std::size_t kJsonLengthAt = 12;
  constexpr std::size_t kJsonAt = 20;
  std::uint32_t length = 0;
  std::memcpy(&length, &file[kJsonLengthAt], sizeof length);
  const std::string data = file.substr(kJsonAt + length);
  if (dice.Chance(0.3F)) return file.substr(0, kJsonAt + length) + WithDamagedBytes(data, dice);

  std::string json = MutatedJson(file.substr(kJsonAt, length), dice);
  // Chunks in glTF are aligned to four bytes, and spaces after JSON text mean nothing: 101 bytes
  // become 104.
  json.resize((json.size() + 3) / 4 * 4, ' ');
  std::string mutated = file.substr(0, kJsonAt) + json + data;
  const auto writeLength = [&](std::size_t at, std::uint32_t value) {
    std::memcpy(&mutated[at], &value, sizeof value);
  };
  // With the lengths set right again, a reader gets as far as the changed JSON instead of stopping
  // at the header.
  writeLength(kFileLengthAt, mutated.size());
  writeLength(kJsonLengthAt, json.size());
  return mutated;
}

}  // namespace

std::string Mutated(const std::string& content, Dice& dice) {
  return content.starts_with("glTF") ? MutatedModel(content, dice) : MutatedJson(content, dice);
}

}  // namespace game

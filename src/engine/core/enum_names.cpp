#include "engine/core/enum_names.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/core/data_node.h"

namespace engine {

EnumNames::EnumNames(std::string_view signature) {
  const std::size_t opening = signature.find_first_of("{<", signature.find('='));
  std::string_view rest = signature.substr(opening + 1, signature.find_last_of("}>") - opening - 1);
  while (!rest.empty()) {
    const std::string_view entry = rest.substr(0, rest.find(", "));
    const std::string_view last = entry.substr(entry.find_last_of(":)") + 1);
    const bool isNumber = last.front() >= '0' && last.front() <= '9';
    names_.push_back(isNumber ? std::string_view() : last);
    rest.remove_prefix(std::min(rest.size(), entry.size() + 2));
  }
}

std::string_view EnumNames::NameOf(int value) const {
  return value >= 0 && std::cmp_less(value, names_.size()) ? names_[value] : std::string_view();
}

std::optional<int> EnumNames::Find(std::string_view name) const {
  const auto found = std::find(names_.begin(), names_.end(), name);
  if (name.empty() || found == names_.end()) return std::nullopt;
  return static_cast<int>(found - names_.begin());
}

int EnumNames::Read(const DataNode& node) const {
  if (node.Is(Json::Kind::Text)) {
    if (const std::optional<int> value = Find(node.AsText())) return *value;
  } else if (!NameOf(node.AsInt()).empty()) {
    return node.AsInt();
  }
  constexpr std::size_t kLongestHint = 200;
  std::string choices;
  for (const std::string_view name : names_) {
    if (!name.empty()) choices += fmt::format("{}{}", choices.empty() ? "" : ", ", name);
  }
  if (choices.size() > kLongestHint) choices = choices.substr(0, choices.rfind(", ", kLongestHint)) + " and so on";
  node.Fail(fmt::format("{} is none of {}", node.json().Dump(), choices));
}

}  // namespace engine

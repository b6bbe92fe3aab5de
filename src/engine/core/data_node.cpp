#include "engine/core/data_node.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <climits>
#include <cmath>

namespace engine {
namespace {

std::string_view Describe(Json::Kind kind) {
  constexpr std::array kDescriptions = {"null", "true or false", "a number", "a text", "a list", "an object"};
  return kDescriptions[static_cast<std::size_t>(kind)];
}

}  // namespace

bool DataNode::AsBool() const {
  Expect(Json::Kind::Bool);
  return value_->boolean();
}

int DataNode::AsInt() const {
  const double number = AsDouble();
  if (number != std::floor(number)) Fail(fmt::format("expected a whole number, found {}", number));
  if (number < INT_MIN || number > INT_MAX) Fail(fmt::format("{} is out of range", number));
  return static_cast<int>(number);
}

float DataNode::AsFloat() const {
  // The shortest digits of the largest float lie a little above it.
  constexpr double kLargest = FLT_MAX * (1 + 2e-8);
  const double number = AsDouble();
  if (std::abs(number) > kLargest) Fail(fmt::format("{} is out of range", number));
  return static_cast<float>(std::clamp<double>(number, -FLT_MAX, FLT_MAX));
}

double DataNode::AsDouble() const {
  Expect(Json::Kind::Number);
  return value_->number();
}

const std::string& DataNode::AsText() const {
  Expect(Json::Kind::Text);
  return value_->text();
}

std::size_t DataNode::size() const {
  Expect(Json::Kind::List);
  return value_->elements().size();
}

DataNode DataNode::operator[](std::size_t index) const {
  if (index >= size()) Fail(fmt::format("expected at least {} entries, found {}", index + 1, size()));
  return {value_->elements()[index], *source_, fmt::format("{}[{}]", place_, index)};
}

const std::vector<Json::Member>& DataNode::members() const {
  Expect(Json::Kind::Object);
  return value_->members();
}

DataNode DataNode::operator[](const Json::Member& member) const {
  return {member.value, *source_, place_.empty() ? member.name : place_ + '.' + member.name};
}

std::optional<DataNode> DataNode::Find(std::string_view name) const {
  for (const Json::Member& member : members()) {
    if (member.name == name) return (*this)[member];
  }
  return std::nullopt;
}

DataNode DataNode::Require(std::string_view name) const {
  std::optional<DataNode> member = Find(name);
  if (!member) Fail(fmt::format("\"{}\" is missing", name));
  return std::move(*member);
}

void DataNode::AllowOnly(std::initializer_list<std::string_view> names) const {
  for (const Json::Member& member : members()) {
    if (std::find(names.begin(), names.end(), member.name) == names.end()) {
      (*this)[member].Fail(fmt::format("unknown member \"{}\"", member.name));
    }
  }
}

void DataNode::Fail(std::string_view problem) const {
  throw DataError(fmt::format("{}: {}: {}", source_->file, place_.empty() ? "top level" : place_, problem));
}

void DataNode::Expect(Json::Kind kind) const {
  if (!Is(kind)) Fail(fmt::format("expected {}, found {}", Describe(kind), Describe(value_->kind())));
}

}  // namespace engine

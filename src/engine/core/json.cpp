#include "engine/core/json.h"

#include <fmt/core.h>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/files.h"
#include "engine/core/text.h"

namespace engine {
namespace {

/// Everything that walks a document recurses, so the depth is limited here, once.
constexpr std::size_t kDeepestNesting = 200;

/// Turns the parser's events into a Json value.
class DocumentBuilder : public nlohmann::json_sax<nlohmann::json> {
 public:
  explicit DocumentBuilder(std::string_view text) : text_(text) {}

  bool null() override { return Put({}); }
  bool boolean(bool value) override { return Put(value); }
  bool number_integer(number_integer_t value) override { return Put(static_cast<double>(value)); }
  bool number_unsigned(number_unsigned_t value) override { return Put(static_cast<double>(value)); }
  bool number_float(number_float_t value, const string_t& /*text*/) override { return Put(value); }
  bool string(string_t& value) override { return Put(std::move(value)); }
  bool binary(binary_t& /*value*/) override { return false; }
  bool start_object(std::size_t /*size*/) override { return Open(Json::Object()); }
  bool start_array(std::size_t /*size*/) override { return Open(Json::List()); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }
  bool key(string_t& name) override {
    key_ = std::move(name);
    return true;
  }
  bool parse_error(std::size_t position, const std::string& /*token*/,
                   const nlohmann::json::exception& error) override {
    // The library's text is "[its code] parse error at line 1, column 2: what is wrong; last read: ...", or, for a
    // number too large for a double, "[its code] number overflow parsing '1e400'", which names no place.
    std::string_view text = error.what();
    text.remove_prefix(text.find("] ") + 2);
    problem = ReplaceAll(text.substr(0, text.find("; last read")), "parse error at ", "");
    if (!text.starts_with("parse error")) problem = fmt::format("{}: {}", PlaceOf(position), problem);
    return false;
  }

  Json document;
  std::string problem;

 private:
  Json& Place(Json value) {
    if (open_.empty()) return document = std::move(value);
    Json& holder = *open_.back();
    return holder.kind() == Json::Kind::List ? holder.Add(std::move(value)) : holder.Add(key_, std::move(value));
  }
  bool Put(Json value) {
    Place(std::move(value));
    return true;
  }
  bool Open(Json container) {
    if (open_.size() == kDeepestNesting) {
      problem = fmt::format("at \"{}\": nested more than {} levels deep", key_, kDeepestNesting);
      return false;
    }
    open_.push_back(&Place(std::move(container)));
    return true;
  }
  bool Close() {
    open_.pop_back();
    return true;
  }

  /// As the library counts for its own messages: the characters read so far, and within their last line.
  std::string PlaceOf(std::size_t position) const {
    const std::string_view read = text_.substr(0, std::min(position, text_.size()));
    const std::size_t lineStart = read.rfind('\n') + 1;  // 0 on the first line
    return fmt::format("line {}, column {}", std::ranges::count(read, '\n') + 1, read.size() - lineStart);
  }

  std::string_view text_;
  std::vector<Json*> open_;
  std::string key_;
};

/// The double that prints with the fewest digits that are read back, through a double, as this float. JSON has no
/// infinity and no not-a-number.
double WidenKeepingDigits(float value) {
  if (std::isnan(value)) return 0;
  const float finite = std::clamp(value, -FLT_MAX, FLT_MAX);
  const auto widen = [](const std::string& digits) {
    double widened = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), widened);
    return widened;
  };
  const double shortest = widen(ToText(finite));
  if (std::abs(shortest) > FLT_MAX || static_cast<float>(shortest) == value) return shortest;
  // Rounding twice can, very rarely, land on the neighbouring float; a digit more keeps clear of it.
  constexpr int kEnoughDigits = 9;
  for (int digits = 1; digits <= kEnoughDigits; ++digits) {
    const double widened = widen(fmt::format("{:.{}e}", finite, digits - 1));
    if (static_cast<float>(widened) == value) return widened;
  }
  return value;
}

void DumpText(const std::string& text, std::string& out) {
  out += nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void DumpValue(const Json& value, std::string& out) {
  switch (value.kind()) {
    case Json::Kind::Null: out += "null"; break;
    case Json::Kind::Bool: out += value.boolean() ? "true" : "false"; break;
    case Json::Kind::Number: out += std::isfinite(value.number()) ? fmt::format("{}", value.number()) : "null"; break;
    case Json::Kind::Text: DumpText(value.text(), out); break;
    case Json::Kind::List:
      out += '[';
      for (const Json& element : value.elements()) {
        if (&element != value.elements().data()) out += ',';
        DumpValue(element, out);
      }
      out += ']';
      break;
    case Json::Kind::Object:
      out += '{';
      for (const Json::Member& member : value.members()) {
        if (&member != value.members().data()) out += ',';
        DumpText(member.name, out);
        out += ':';
        DumpValue(member.value, out);
      }
      out += '}';
      break;
  }
}

}  // namespace

Json::Json() = default;
Json::Json(bool value) : kind_(Kind::Bool), number_(value ? 1 : 0) {}
Json::Json(int value) : kind_(Kind::Number), number_(value) {}
Json::Json(double value) : kind_(Kind::Number), number_(value) {}
Json::Json(float value) : Json(WidenKeepingDigits(value)) {}
Json::Json(std::string value) : kind_(Kind::Text), text_(std::move(value)) {}
Json::Json(const char* value) : Json(std::string(value)) {}
Json::Json(const Json&) = default;
Json::Json(Json&&) noexcept = default;
Json& Json::operator=(const Json&) = default;
Json& Json::operator=(Json&&) noexcept = default;
Json::~Json() = default;

Json Json::List() {
  Json list;
  list.kind_ = Kind::List;
  return list;
}

Json Json::Object() {
  Json object;
  object.kind_ = Kind::Object;
  return object;
}

Json Json::Parse(std::string_view text, std::string_view file) {
  DocumentBuilder builder(text);
  if (!nlohmann::json::sax_parse(text, &builder)) throw DataError(fmt::format("{}: {}", file, builder.problem));
  return std::move(builder.document);
}

Json Json::Load(const std::string& path) {
  try {
    return Parse(ReadFile(path), path);
  } catch (const FileError& error) {
    throw DataError(error.what());
  }
}

std::string Json::Dump() const {
  std::string out;
  DumpValue(*this, out);
  return out;
}

const Json* Json::Find(std::string_view name) const {
  for (const Member& member : members_) {
    if (member.name == name) return &member.value;
  }
  return nullptr;
}

Json& Json::Add(Json element) { return elements_.emplace_back(std::move(element)); }

Json& Json::Add(std::string name, Json value) {
  members_.push_back({std::move(name), std::move(value)});
  return members_.back().value;
}

// Written out because clang 14, which clang-tidy is built on, crashes on a defaulted comparison of this recursive type.
bool Json::operator==(const Json& other) const {
  return kind_ == other.kind_ && number_ == other.number_ && text_ == other.text_ && elements_ == other.elements_ &&
         members_ == other.members_;
}

}  // namespace engine

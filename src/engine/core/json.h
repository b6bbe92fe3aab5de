#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// Data that cannot be used. The message reads "file: place: problem".
struct DataError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// A JSON value whose objects keep the order of their members. Read it through a DataNode, which checks types.
class Json {
 public:
  enum class Kind { Null, Bool, Number, Text, List, Object };
  struct Member;

  Json();
  Json(bool value);
  Json(int value);
  Json(double value);
  /// Written in the shortest form that reads back as this float.
  Json(float value);
  Json(std::string value);
  Json(const char* value);
  Json(const Json&);
  Json(Json&&) noexcept;
  Json& operator=(const Json&);
  Json& operator=(Json&&) noexcept;
  ~Json();

  static Json List();
  static Json Object();

  /// Throws DataError, naming `file`, for a text that is malformed or nested too deeply.
  static Json Parse(std::string_view text, std::string_view file);
  /// Like Parse; a file that cannot be read is a DataError too.
  static Json Load(const std::string& path);
  /// One line without spaces.
  std::string Dump() const;

  Kind kind() const { return kind_; }
  bool isNull() const { return kind_ == Kind::Null; }
  bool boolean() const { return number_ != 0; }
  double number() const { return number_; }
  const std::string& text() const { return text_; }
  const std::vector<Json>& elements() const { return elements_; }
  const std::vector<Member>& members() const { return members_; }
  /// Null when this is no object or has no such member.
  const Json* Find(std::string_view name) const;

  /// Both append, and answer the value in its new place.
  Json& Add(Json element);
  Json& Add(std::string name, Json value);

  bool operator==(const Json& other) const;

 private:
  Kind kind_ = Kind::Null;
  double number_ = 0;
  std::string text_;
  std::vector<Json> elements_;
  std::vector<Member> members_;
};

struct Json::Member {
  std::string name;
  Json value;

  bool operator==(const Member&) const = default;
};

}  // namespace engine

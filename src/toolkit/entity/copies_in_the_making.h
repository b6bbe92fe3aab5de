#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"

namespace tarq {

/// The names of the objects whose pooled copies are being made, outermost first. A copy wakes as it is made, and may
/// fill a pool from an object of the same name again, which would make copies without end.
class CopiesInTheMaking {
 public:
  explicit CopiesInTheMaking(const engine::SceneObject& original) : names_(Names()) {
    names_.push_back(original.name());
  }
  ~CopiesInTheMaking() { names_.pop_back(); }
  CopiesInTheMaking(const CopiesInTheMaking&) = delete;
  CopiesInTheMaking& operator=(const CopiesInTheMaking&) = delete;

  /// True, with an error, when a copy of an object of that name is already being made.
  static bool Refuse(const engine::SceneObject& original) {
    if (std::ranges::find(Names(), original.name()) == Names().end()) return false;
    engine::Log::Error("\"{}\" is not copied while a copy of it is being made: each copy would make another",
                       original.name());
    return true;
  }

 private:
  static std::vector<std::string>& Names() {
    static std::vector<std::string> names;
    return names;
  }

  std::vector<std::string>& names_;
};

}  // namespace tarq

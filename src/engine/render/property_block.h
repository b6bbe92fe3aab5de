#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/handle.h"
#include "engine/core/vector.h"

namespace engine {

class Texture;

inline constexpr std::string_view kColorProperty = "_Color";
inline constexpr std::string_view kEmissionProperty = "_EmissionColor";
inline constexpr std::string_view kTextureProperty = "_MainTexture";

/// Values for a shader's uniforms, by name. A colour reaches the shader in linear light.
class PropertyBlock {
 public:
  using Value = std::variant<float, Vector4, Color, Handle<Texture>>;

  void Set(std::string_view name, Value value);
  /// Null when it is not set.
  const Value* Find(std::string_view name) const;
  /// Null also when the value is of another type.
  template <class T>
  const T* Get(std::string_view name) const {
    return std::get_if<T>(Find(name));
  }

  bool empty() const { return values_.empty(); }
  void Clear() { values_.clear(); }

 private:
  std::vector<std::pair<std::string, Value>> values_;
};

}  // namespace engine

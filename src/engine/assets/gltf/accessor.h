#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/vector.h"

namespace engine::gltf {

class Document;

/// A list of numbers or vectors in a buffer, checked to lie inside it.
class Accessor {
 public:
  /// Its elements must have between `fewest` and `most` components.
  Accessor(const Document& document, int index, int fewest, int most);
  Accessor(const Document& document, int index, int components) : Accessor(document, index, components, components) {}

  std::size_t size() const { return size_; }
  /// Refuses a number that is not finite.
  float Number(std::size_t element, int component = 0) const;
  /// Refuses components that are not unsigned whole numbers.
  std::uint32_t Index(std::size_t element, int component = 0) const;
  /// Components that it lacks are 0, but for w, which is 1.
  Vector4 Vector(std::size_t element) const;

 private:
  template <class T>
  T Stored(std::size_t element, int component) const;
  template <class T>
  float WholeNumber(std::size_t element, int component) const;

  const Document& document_;
  int index_;
  int components_;
  int componentType_;
  bool normalized_;
  std::size_t size_;
  std::size_t stride_;
  std::string_view bytes_;
};

}  // namespace engine::gltf

/*
 * Reads numbers out of a glTF buffer view, element by element. The constructor checks type and
 * extent once, so the reading methods do not check their arguments: element must be below size()
 * and component below the component count. Number and Index pick the stored type at run time and
 * fetch it through Stored, and Vector is built on Number. The bytes and the document are only
 * referred to, so the Document must outlive the Accessor.
 */
#include "engine/assets/gltf/accessor.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "engine/assets/gltf/document.h"

namespace engine::gltf {

Accessor::Accessor(const Document& document, int index, int fewest, int most) : document_(document), index_(index) {
  const tinygltf::Accessor& accessor = document.At(document.model().accessors, index, "accessor");
  components_ = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(accessor.type));
  componentType_ = accessor.componentType;
  normalized_ = accessor.normalized;
  size_ = accessor.count;
  const int componentSize = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(componentType_));
  // tinygltf gives -1 for a type it does not know. Refusing that here keeps it out of the unsigned
  // sizes below.
  document.Require(components_ >= fewest && components_ <= most && componentSize > 0,
                   "accessor {} is of the wrong type", index);
  document.Require(!accessor.sparse.isSparse, "accessor {} is sparse, which is not supported", index);

  const std::string_view view = document.BytesOfView(accessor.bufferView);
  const std::size_t elementSize = static_cast<std::size_t>(components_) * componentSize;
  // A byteStride of 0 means that the elements are packed tightly, so the element's own size takes
  // over.
  stride_ = std::max(document.model().bufferViews[accessor.bufferView].byteStride, elementSize);
  // substr throws for an offset past the end. Held to the size, such an offset leaves no bytes,
  // hence no room, and is refused below.
  bytes_ = view.substr(std::min(accessor.byteOffset, view.size()));
  // The last element needs its own size but not a whole stride: 28 bytes with elements of 12 and a
  // stride of 16 hold (28 - 12) / 16 + 1 = 2.
  const std::size_t room = bytes_.size() < elementSize ? 0 : (bytes_.size() - elementSize) / stride_ + 1;
  document.Require(size_ > 0 && size_ <= room, "accessor {} is empty or reaches beyond its buffer view", index);
}

template <class T>
T Accessor::Stored(std::size_t element, int component) const {
  T value;
  // Copied rather than cast, as the bytes need not be aligned for T.
  std::memcpy(&value, bytes_.data() + element * stride_ + component * sizeof(T), sizeof(T));
  return value;
}

template <class T>
float Accessor::WholeNumber(std::size_t element, int component) const {
  const auto value = static_cast<float>(Stored<T>(element, component));
  // Signed types reach one further below zero than above: a byte of -128 gives -128 / 127, about
  // -1.008, which is held to -1.
  return normalized_ ? std::max(value / std::numeric_limits<T>::max(), -1.0F) : value;
}

float Accessor::Number(std::size_t element, int component) const {
  switch (componentType_) {
    case TINYGLTF_COMPONENT_TYPE_BYTE: return WholeNumber<std::int8_t>(element, component);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return WholeNumber<std::uint8_t>(element, component);
    case TINYGLTF_COMPONENT_TYPE_SHORT: return WholeNumber<std::int16_t>(element, component);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return WholeNumber<std::uint16_t>(element, component);
    default: break;
  }
  // Unsigned 32-bit integers end here too and are refused; only Index reads them.
  document_.Require(componentType_ == TINYGLTF_COMPONENT_TYPE_FLOAT, "accessor {} is of the wrong type", index_);
  const auto value = Stored<float>(element, component);
  document_.Require(std::isfinite(value), "accessor {} holds a number that is not finite", index_);
  return value;
}

std::uint32_t Accessor::Index(std::size_t element, int component) const {
  if (componentType_ == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE) return Stored<std::uint8_t>(element, component);
  if (componentType_ == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) return Stored<std::uint16_t>(element, component);
  document_.Require(componentType_ == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, "accessor {} holds no indices", index_);
  return Stored<std::uint32_t>(element, component);
}

Vector4 Accessor::Vector(std::size_t element) const {
  const auto component = [&](int i, float otherwise) { return i < components_ ? Number(element, i) : otherwise; };
  return {component(0, 0), component(1, 0), component(2, 0), component(3, 1)};
}

}  // namespace engine::gltf

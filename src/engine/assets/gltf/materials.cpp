#include "engine/assets/gltf/materials.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "engine/assets/gltf/document.h"
#include "engine/assets/texture.h"
#include "engine/render/gamma.h"
#include "engine/render/material.h"

namespace engine::gltf {
namespace {

// Twice a picture of the largest size. No model we ship has a picture at all.
constexpr std::size_t kMostPixels = std::size_t{2} * kLongestPngSide * kLongestPngSide;

Color ColorFrom(const std::vector<double>& linear, double otherwise) {
  const auto channel = [&](std::size_t i, double missing) {
    return static_cast<float>(Clamp(i < linear.size() ? linear[i] : missing, 0.0, 1.0));
  };
  return LinearToGamma({channel(0, otherwise), channel(1, otherwise), channel(2, otherwise), channel(3, 1)});
}

/// Decodes each image once: textures that name it share one texture for each way of sampling it.
class Textures {
 public:
  explicit Textures(const Document& document) : document_(document) {}

  /// Counts the pixels of the texture that Get will make for this one, before any picture is decoded. Images that
  /// share a picture are each decoded on their own, so a small file could otherwise make more than memory holds.
  void Plan(int index) {
    const tinygltf::Texture& source = document_.At(document_.model().textures, index, "texture");
    if (!planned_.insert(KeyOf(source)).second) return;
    const auto [width, height] = PngSize(BytesOf(source.source));
    // A picture too large to load is refused by its decoding, in its own words.
    if (std::max(width, height) > kLongestPngSide) return;
    const auto pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    document_.Require(pixels <= kMostPixels - pixelsPlanned_, "the pictures of the file have more than {} pixels",
                      kMostPixels);
    pixelsPlanned_ += pixels;
  }

  Handle<Texture> Get(int index) {
    const tinygltf::Texture& source = document_.At(document_.model().textures, index, "texture");
    Handle<Texture>& texture = loaded_[KeyOf(source)];
    if (!texture) texture = Load(source.source, SamplingOf(source));
    return texture;
  }

 private:
  using Key = std::tuple<int, bool, bool>;  // the image, smooth and repeat

  Key KeyOf(const tinygltf::Texture& source) const {
    const Sampling sampling = SamplingOf(source);
    return {source.source, sampling.smooth, sampling.repeat};
  }

  std::string_view BytesOf(int index) const {
    const tinygltf::Image& image = document_.At(document_.model().images, index, "image");
    return image.bufferView >= 0
               ? document_.BytesOfView(image.bufferView)
               : std::string_view(reinterpret_cast<const char*>(image.image.data()), image.image.size());
  }

  Texture& Load(int index, Sampling sampling) {
    const tinygltf::Image& image = document_.At(document_.model().images, index, "image");
    // Another sampling of the same image copies its pixels rather than decoding them again.
    Handle<Texture>& decoded = decoded_[index];
    if (decoded) return document_.file().CreatePart<Texture>(names_.Claim(image.name), decoded->bitmap(), sampling);
    const std::string_view bytes = BytesOf(index);
    document_.Require(!bytes.empty(), "image {} is missing", index);
    auto& texture = document_.file().CreatePart<Texture>(names_.Claim(image.name),
                                                         DecodePng(bytes, document_.file().file()), sampling);
    decoded = texture;
    return texture;
  }

  Sampling SamplingOf(const tinygltf::Texture& texture) const {
    if (texture.sampler < 0) return {.repeat = true};
    const tinygltf::Sampler& sampler = document_.At(document_.model().samplers, texture.sampler, "sampler");
    return {.smooth = sampler.magFilter != TINYGLTF_TEXTURE_FILTER_NEAREST,
            .repeat = sampler.wrapS != TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE};
  }

  const Document& document_;
  PartNames names_{"Texture"};
  std::map<Key, Handle<Texture>> loaded_;
  std::map<int, Handle<Texture>> decoded_;  // the first texture made of each image
  std::set<Key> planned_;
  std::size_t pixelsPlanned_ = 0;
};

}  // namespace

std::vector<Handle<Material>> LoadMaterials(const Document& document) {
  Textures textures(document);
  for (const tinygltf::Material& source : document.model().materials) {
    if (source.pbrMetallicRoughness.baseColorTexture.index >= 0) {
      textures.Plan(source.pbrMetallicRoughness.baseColorTexture.index);
    }
  }
  PartNames names("Material");
  std::vector<Handle<Material>> materials;
  for (const tinygltf::Material& source : document.model().materials) {
    auto& material = document.file().CreatePart<Material>(names.Claim(source.name));
    const tinygltf::PbrMetallicRoughness& surface = source.pbrMetallicRoughness;
    material.color = ColorFrom(surface.baseColorFactor, 1);
    material.emission = ColorFrom(source.emissiveFactor, 0);
    if (surface.baseColorTexture.index >= 0) material.texture = textures.Get(surface.baseColorTexture.index);
    material.lit = !source.extensions.contains("KHR_materials_unlit");
    material.blend = source.alphaMode == "OPAQUE" ? BlendMode::Opaque : BlendMode::Transparent;
    material.twoSided = source.doubleSided;
    materials.emplace_back(material);
  }
  return materials;
}

}  // namespace engine::gltf

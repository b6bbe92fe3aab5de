#include "engine/assets/gltf/materials.h"

#include <map>
#include <tuple>

#include "engine/assets/gltf/document.h"
#include "engine/assets/texture.h"
#include "engine/render/gamma.h"
#include "engine/render/material.h"

namespace engine::gltf {
namespace {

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

  Handle<Texture> Get(int index) {
    const tinygltf::Texture& source = document_.At(document_.model().textures, index, "texture");
    const Sampling sampling = SamplingOf(source);
    Handle<Texture>& texture = loaded_[{source.source, sampling.smooth, sampling.repeat}];
    if (!texture) texture = Load(source.source, sampling);
    return texture;
  }

 private:
  Texture& Load(int index, Sampling sampling) {
    const tinygltf::Image& image = document_.At(document_.model().images, index, "image");
    // Another sampling of the same image copies its pixels rather than decoding them again.
    Handle<Texture>& decoded = decoded_[index];
    if (decoded) return document_.file().CreatePart<Texture>(names_.Claim(image.name), decoded->bitmap(), sampling);
    const std::string_view bytes =
        image.bufferView >= 0 ? document_.BytesOfView(image.bufferView)
                              : std::string_view(reinterpret_cast<const char*>(image.image.data()), image.image.size());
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
  std::map<std::tuple<int, bool, bool>, Handle<Texture>> loaded_;  // by image, smooth and repeat
  std::map<int, Handle<Texture>> decoded_;                         // the first texture made of each image
};

}  // namespace

std::vector<Handle<Material>> LoadMaterials(const Document& document) {
  Textures textures(document);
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

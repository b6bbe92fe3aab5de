/*
 * Makes materials loadable as data assets and registers a plain one, built in code, under the
 * fixed path from which Default loads it.
 */
#include "engine/render/material.h"

#include "engine/assets/asset_loader.h"
#include "engine/assets/texture.h"
#include "engine/render/shader.h"

namespace engine {
namespace {

constexpr const char* kDefaultPath = "Materials/Default";

std::shared_ptr<Asset> MakeDefault() { return std::make_shared<Material>(); }

}  // namespace

REGISTER_DATA_ASSET(Material);
REGISTER_BUILT_IN_ASSET(kDefaultPath, MakeDefault);

Material& Material::Default() { return *Resources::Load<Material>(kDefaultPath); }

}  // namespace engine

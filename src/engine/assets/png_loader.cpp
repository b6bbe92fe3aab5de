/*
 * Decodes ".png" files into textures, each the main asset of its file.
 */
#include "engine/assets/asset_loader.h"
#include "engine/assets/texture.h"

namespace engine {
namespace {

void LoadPng(AssetFile& file) { file.CreateMain<Texture>(DecodePng(file.ReadBytes(), file.file())); }

}  // namespace

REGISTER_ASSET_LOADER(".png", LoadPng);

}  // namespace engine

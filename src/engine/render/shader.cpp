/*
 * Makes shaders from text and finds them as assets below one folder. Files and the built-in
 * standard shader go through the same constructor, which parses the passes at once. Lookups by
 * name add the folder, while the standard shader is loaded by the path under which it is
 * registered.
 */
#include "engine/render/shader.h"

#include "engine/assets/asset_loader.h"
#include "engine/render/shader_parser.h"

namespace engine {
namespace {

constexpr const char* kStandardPath = "Shaders/Standard";

// Built in, so that any folder of assets can be drawn.
constexpr std::string_view kStandardText = R"(
#pass Surface
#fragment
void main() {
  vec4 surface = SurfaceColor();
  result = ApplyFog(vec4(Illuminate(surface.rgb) + _EmissionColor.rgb, surface.a));
}
)";

std::shared_ptr<Asset> MakeStandard() { return std::make_shared<Shader>(kStandardText, kStandardPath); }

void LoadShader(AssetFile& file) { file.CreateMain<Shader>(file.ReadBytes(), file.file()); }

}  // namespace

REGISTER_BUILT_IN_ASSET(kStandardPath, MakeStandard);
REGISTER_ASSET_LOADER(".shader", LoadShader);

Shader::Shader(std::string_view text, std::string_view file) : file_(file), passes_(ParseShader(text, file)) {}

Handle<Shader> Shader::Find(std::string_view shaderName) {
  return Resources::Load<Shader>(std::string("Shaders/").append(shaderName));
}

// Dereferenced without a check, which relies on the registration above under the same path.
Shader& Shader::Standard() { return *Resources::Load<Shader>(kStandardPath); }

std::vector<Handle<Shader>> Shader::LoadAll() {
  std::vector<Handle<Shader>> shaders;
  for (const std::string& path : Resources::PathsBelow("Shaders")) {
    // An empty handle is left out, so callers need not test the entries.
    if (const Handle<Shader> shader = Resources::Load<Shader>(path)) shaders.push_back(shader);
  }
  return shaders;
}

}  // namespace engine

/*
 * Draws emitters for real and reads pixels back: how the blend modes mix, that a dot is round, and
 * that an emitter's own shader takes effect.
 */
#include "engine/render/particle_emitter.h"
#include "engine/render/shader.h"
#include "support/render_test.h"

namespace engine {
namespace {

using ParticlePictureTest = RenderTest;

TEST_F(ParticlePictureTest, AdditiveParticlesAddUpWhereBlendedOnesCoverAndBothAreRound) {
  AddCamera({0, 0, -5});
  const auto addDot = [](Vector3 position, Color color, BlendMode blend) {
    auto& emitter = CreateAt("Dot", position).AddComponent<ParticleEmitter>();
    emitter.rate = 0;
    // No turn, so that the quad's corners lie where the last check looks for one.
    emitter.speed = emitter.angle = {0, 0};
    emitter.size = {2.5F, 2.5F};
    emitter.color = color;
    emitter.blend = blend;
    emitter.Emit(1);
  };
  for (const auto& [x, blend] : {std::pair(-1.5F, BlendMode::Additive), std::pair(1.5F, BlendMode::Transparent)}) {
    // The nearer green dot is made first. Blended ones must therefore be drawn by depth and not in
    // order of creation, or red would cover it.
    addDot({x, 0, -0.01F}, Color::Green(), blend);
    addDot({x, 0, 0.01F}, Color::Red(), blend);
  }
  Draw();
  EXPECT_THAT(PixelOver({-1.5F, 0, 0}), IsColor({1, 1, 0}, 20));
  EXPECT_THAT(PixelOver({1.5F, 0, 0}), IsColor(Color::Green(), 70));
  // This point is 1.1 right of and above the centre: inside the square of half size 1.25, but 1.56
  // from the middle and so outside the circle.
  EXPECT_THAT(PixelOver({2.6F, 1.1F, 0}), IsColor(Color::Black()));
}

TEST_F(ParticlePictureTest, AnEmittersOwnShaderDrawsIt) {
  // The shader gives blue whatever the particle's colour. The emitter is green, so a blue pixel
  // can come only from the shader.
  UseAssets({{"Shaders/Marks/Flat.shader", R"(
    #pass Base
    #fragment
    void main() { result = vec4(0.0, 0.0, 1.0, 1.0); })"}});
  AddCamera({0, 0, -5});
  auto& emitter = CreateAt("Dot", {}).AddComponent<ParticleEmitter>();
  emitter.rate = 0;
  emitter.speed = emitter.angle = {0, 0};
  emitter.size = {2.5F, 2.5F};
  emitter.color = Color::Green();
  emitter.SetShader(Shader::Find("Marks/Flat"));
  emitter.Emit(1);
  Draw();
  EXPECT_THAT(PixelOver({}), IsColor(Color::Blue(), 20));
}

}  // namespace
}  // namespace engine

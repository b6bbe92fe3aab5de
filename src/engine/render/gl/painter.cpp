/*
 * Turns queue items and full-screen passes into OpenGL ES calls on the bound target. A draw merges
 * the look's state with that of the shader pass, picks the program variant that fits, sets its
 * uniforms and textures, and then issues the triangles. The fog strength, the shadow map and the
 * encoder persist between draws and help to choose the variant, so they must be set beforehand.
 * The blend, cull, depth and stencil state last sent is remembered and not sent twice, so changing
 * it from elsewhere would leave later draws with the wrong state.
 */
#include "engine/render/gl/painter.h"

#include "engine/render/gl/extensions.h"
#include "engine/render/gl/frame_uniforms.h"

namespace engine::gl {
namespace {

void Switch(GLenum capability, bool on) { on ? glEnable(capability) : glDisable(capability); }

void BindTextureName(GLint unit, GLuint name) {
  glActiveTexture(GL_TEXTURE0 + unit);
  glBindTexture(GL_TEXTURE_2D, name);
}

void SetColor(GLint location, Color color) {
  if (location < 0) return;
  const Color linear = color.Linear();
  glUniform4f(location, linear.r, linear.g, linear.b, linear.a);
}

/// A value that is missing or no number reads as zero.
std::array<float, 4> NumbersOf(const PropertyBlock::Value* value) {
  // A single number fills all four places, so 0.5 reaches a vec3 uniform as (0.5, 0.5, 0.5).
  // std::get_if accepts a null pointer and returns null, which lets a missing value fall through
  // to the last line.
  if (const auto* number = std::get_if<float>(value)) return {*number, *number, *number, *number};
  if (const auto* vector = std::get_if<Vector4>(value)) return {vector->x, vector->y, vector->z, vector->w};
  const auto* color = std::get_if<Color>(value);
  const Color linear = color != nullptr ? color->Linear() : Color();
  return {linear.r, linear.g, linear.b, linear.a};
}

}  // namespace

// Blended looks test depth but do not write it, so they cannot hide something that is drawn behind
// them later.
DrawState StateOf(const Look& look) {
  return {.blend = look.blend,
          .cull = look.twoSided ? CullMode::None : CullMode::Back,
          .depthTest = look.depthTest,
          .depthWrite = look.depthTest && look.blend == BlendMode::Opaque};
}

Painter::Painter()
    : white_(Bitmap(1, 1, Pixel::From(Color::White())), {.smooth = false, .mipmaps = false}),
      canChooseEncoder_(HasExtension("GL_EXT_sRGB_write_control")) {
  glDisable(GL_DITHER);
}

void Painter::SetFrame(const FrameUniforms& frame) {
  glBindBufferBase(GL_UNIFORM_BUFFER, kFrameBlockBinding, frame_.get());
  // Binding the indexed point also binds the general uniform target, so this fills `frame_`. Draws
  // already issued keep the values they were given, which allows several frames' uniforms in a
  // row.
  glBufferData(GL_UNIFORM_BUFFER, sizeof(frame), &frame, GL_STREAM_DRAW);
  hasFog_ = frame.fogStrength > 0;
}

void Painter::SetShadowMap(const Target* map) {
  hasShadowMap_ = map != nullptr;
  BindTextureName(kShadowMapUnit, hasShadowMap_ ? map->texture() : 0);
}

void Painter::SetEncoder(Encoder encoder) {
  if (!canChooseEncoder_) return;
  encoder_ = encoder;
  // Under OpaqueShaders, Apply sets the sRGB switch, but only when the state changes. Forgetting
  // the state makes the next Apply go through even if it asks for the same state as before.
  state_.reset();
  Switch(GL_FRAMEBUFFER_SRGB_EXT, encoder == Encoder::Device);
}

bool Painter::ShaderEncodes(const DrawState& state) const {
  return encoder_ == Encoder::OpaqueShaders && state.blend == BlendMode::Opaque;
}

ShaderPrograms& Painter::ProgramsOf(const Shader* shader) {
  if (shader != nullptr) return shaders_.Of(*shader);
  if (standard_ == nullptr) standard_ = &shaders_.Of(Shader::Standard());
  return *standard_;
}

void Painter::Draw(const DrawQueue::Item& item, std::span<const WorldMatrix> matrices, ShaderPrograms& shader,
                   std::size_t pass) {
  const GeometryBuffers& geometry = GeometryOf(item.mesh);
  // The features are read from the merged state, so a pass that overrides culling or blending also
  // gets the variant that goes with it.
  const DrawState state = shader.passes()[pass].state.Over(StateOf(item.look));
  const Program* program = shader.Get(pass, FeaturesOf(item, geometry, state));
  if (program == nullptr) return;
  const WorldMatrix& first = matrices[item.pose.first];
  Use(*program, item.look);
  // Uniforms go to the program in use, so this has to follow Use. Each matrix travels as three
  // rows of four floats, which GLSL takes as the columns of a mat3x4. The `count` matrices from
  // `first` on must all lie within `matrices`.
  glUniformMatrix3x4fv(program->matrices(), static_cast<GLsizei>(item.pose.count), GL_FALSE, &first.rows[0].x);
  Apply(state);
  // Clockwise triangles face the viewer. A mirroring matrix reverses their winding, so the front
  // side is swapped with it. The first matrix decides for the whole item, bones included.
  glFrontFace(first.mirrors() ? GL_CCW : GL_CW);
  geometry.Draw(item.range);
}

void Painter::Cover(const Look& look, const Target* source, ShaderPrograms& shader, std::size_t pass) {
  const DrawState state = shader.passes()[pass].state.Over(
      {.blend = look.blend, .cull = CullMode::None, .depthTest = false, .depthWrite = false});
  const Program* program =
      shader.Get(pass, {.textured = true, .fullScreen = true, .encodesGamma = ShaderEncodes(state)});
  if (program == nullptr) return;
  Use(*program, look);
  // Use may just have bound the look's texture, or white, to this unit, so the source has to come
  // after it.
  if (source != nullptr) BindTextureName(kMainTextureUnit, source->texture());
  Apply(state);
  glBindVertexArray(noVertices_.get());
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

void Painter::ClipTo(const std::optional<Rect>& clip) {
  if (!clip) return glDisable(GL_SCISSOR_TEST);
  const int left = RoundToInt(clip->x);
  const int bottom = RoundToInt(clip->y);
  glEnable(GL_SCISSOR_TEST);
  // The size is measured from the rounded corner, so that the far edge is rounded on its own. A
  // clip from 10.4 to 30.8 starts at 10 and is 20.8, rounded to 21, wide; it ends at 31, just
  // where a neighbour that starts at 30.8 begins. OpenGL rejects negative sizes, hence the zero.
  glScissor(left, bottom, RoundToInt(std::max(clip->max().x - static_cast<float>(left), 0.0F)),
            RoundToInt(std::max(clip->max().y - static_cast<float>(bottom), 0.0F)));
}

void Painter::ClearColor(Color linear) {
  // Clearing obeys the write masks, so the state of the last draw must not linger. A rectangle set
  // by ClipTo still limits what is cleared.
  Apply({});
  glClearColor(linear.r, linear.g, linear.b, linear.a);
  glClear(GL_COLOR_BUFFER_BIT);
}

void Painter::ClearDepthAndStencil() {
  Apply({});
  glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void Painter::EndFrame() {
  // The sweep may free the standard shader's programs, so the pointer to them goes first.
  // ProgramsOf looks them up again.
  standard_ = nullptr;
  meshes_.Sweep();
  textures_.Sweep();
  shaders_.Sweep();
  targets_.EndFrame();
}

GeometryBuffers& Painter::GeometryOf(const Mesh* mesh) {
  if (mesh == nullptr) return stream_;
  GeometryBuffers& geometry = meshes_.Of(*mesh);
  geometry.Refresh(*mesh);
  return geometry;
}

Features Painter::FeaturesOf(const DrawQueue::Item& item, const GeometryBuffers& geometry,
                             const DrawState& state) const {
  // A mesh without normals is drawn unlit, and thereby also without shadows, whatever its look
  // asks for.
  const bool lit = item.look.lit && geometry.hasNormals();
  return {.skinned = item.pose.skinned,
          .blendedBones = item.pose.skinned && geometry.blendsBones(),
          .textured = item.look.texture != nullptr,
          .lit = lit,
          .litFromBehind = lit && state.cull != CullMode::Back,
          .shadowed = lit && item.look.receiveShadows && hasShadowMap_,
          .fogged = item.look.fog && hasFog_,
          .additive = state.blend == BlendMode::Additive,
          .encodesGamma = ShaderEncodes(state)};
}

void Painter::Use(const Program& program, const Look& look) {
  glUseProgram(program.name());
  SetColor(program.color(), look.color);
  SetColor(program.emission(), look.emission);
  if (program.readsMainTexture()) BindTexture(kMainTextureUnit, look.texture);
  for (const Program::Property& property : program.properties()) SetProperty(property, look);
}

// The look's own value wins over a global of the same name. For a sampler, a target in the pool
// wins over both.
void Painter::SetProperty(const Program::Property& property, const Look& look) {
  const PropertyBlock::Value* value = look.properties != nullptr ? look.properties->Find(property.name) : nullptr;
  if (value == nullptr) value = globals_.Find(property.name);
  const std::array<float, 4> numbers = NumbersOf(value);
  switch (property.type) {
    case GL_FLOAT: return glUniform1fv(property.location, 1, numbers.data());
    case GL_FLOAT_VEC2: return glUniform2fv(property.location, 1, numbers.data());
    case GL_FLOAT_VEC3: return glUniform3fv(property.location, 1, numbers.data());
    case GL_FLOAT_VEC4: return glUniform4fv(property.location, 1, numbers.data());
    case GL_SAMPLER_2D: break;
    default: return;
  }
  if (const Target* target = targets_.Find(property.name))
    return BindTextureName(property.textureUnit, target->texture());
  const auto* texture = std::get_if<Handle<Texture>>(value);
  BindTexture(property.textureUnit, texture != nullptr ? texture->Get() : nullptr);
}

void Painter::BindTexture(GLint unit, const Texture* texture) {
  // An empty picture would upload incomplete and sample black; like no picture, it leaves the colour alone.
  if (texture == nullptr || texture->bitmap().pixels().empty()) return BindTextureName(unit, white_.name());
  // The unit is selected first, so that a texture bound while the copy is made or refreshed lands
  // where the final bind replaces it.
  glActiveTexture(GL_TEXTURE0 + unit);
  TextureCopy& copy = textures_.Of(*texture);
  copy.Refresh(*texture);
  glBindTexture(GL_TEXTURE_2D, copy.name());
}

void Painter::Apply(const DrawState& state) {
  // An empty `state_` equals no state, so the first call sends everything.
  if (std::exchange(state_, state) == state) return;
  if (encoder_ == Encoder::OpaqueShaders) Switch(GL_FRAMEBUFFER_SRGB_EXT, !ShaderEncodes(state));
  Switch(GL_BLEND, state.blend != BlendMode::Opaque);
  const GLenum kept = state.blend == BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA;
  // Alpha has a source factor of one, so coverage adds up: alpha 0.5 over 0.5 leaves 0.5 + 0.5 *
  // 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, kept, GL_ONE, kept);

  Switch(GL_CULL_FACE, state.cull != CullMode::None);
  glCullFace(state.cull == CullMode::Front ? GL_FRONT : GL_BACK);

  Switch(GL_DEPTH_TEST, state.depthTest);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(state.depthWrite);
  glColorMask(state.colorWrite, state.colorWrite, state.colorWrite, state.colorWrite);

  const bool marks = state.stencil == StencilMode::Mark;
  Switch(GL_STENCIL_TEST, state.stencil != StencilMode::Off);
  // Mark writes 1 wherever the depth test passes too. Inside then draws where the stencil holds 1,
  // and the remaining mode where it does not.
  glStencilFunc(marks ? GL_ALWAYS : (state.stencil == StencilMode::Inside ? GL_EQUAL : GL_NOTEQUAL), 1, 1);
  glStencilOp(GL_KEEP, GL_KEEP, marks ? GL_REPLACE : GL_KEEP);
}

}  // namespace engine::gl

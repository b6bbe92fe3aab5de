#pragma once

#include <optional>

#include "engine/render/draw_queue.h"
#include "engine/render/gl/device_copies.h"
#include "engine/render/gl/geometry_buffers.h"
#include "engine/render/gl/shader_programs.h"
#include "engine/render/gl/target_pool.h"
#include "engine/render/gl/texture_copy.h"
#include "engine/render/property_block.h"

namespace engine::gl {

struct FrameUniforms;

/// The state that a look asks for, before its shader has had its say.
DrawState StateOf(const Look& look);

/// Who turns the light that is drawn into an sRGB target into its gamma-encoded values.
enum class Encoder {
  Device,
  OpaqueShaders,  // once a pixel, where the device does it once a sample; what is blended is still left to the device
  Nobody,         // values are written and copied as they are
};

/// Makes single draws into the bound target, and keeps the device's copies of the assets that they use.
class Painter {
 public:
  Painter();

  /// For the draws from here on.
  void SetFrame(const FrameUniforms& frame);
  /// Null for none.
  void SetShadowMap(const Target* map);
  /// The triangles that items without a mesh refer to.
  void SetStream(const TriangleStream& stream) { stream_.Upload(stream); }
  /// Without this ability it is always the device that encodes.
  bool canChooseEncoder() const { return canChooseEncoder_; }
  void SetEncoder(Encoder encoder);
  PropertyBlock& globals() { return globals_; }
  TargetPool& targets() { return targets_; }

  /// Null stands for the standard shader.
  ShaderPrograms& ProgramsOf(const Shader* shader);

  void Draw(const DrawQueue::Item& item, std::span<const WorldMatrix> matrices, ShaderPrograms& shader,
            std::size_t pass);
  /// Covers the target. The shader reads `source`, if any, as its main texture.
  void Cover(const Look& look, const Target* source, ShaderPrograms& shader, std::size_t pass);
  void ClearColor(Color linear);
  void ClearDepthAndStencil();
  /// In pixels from the bottom left; absent lifts it.
  static void ClipTo(const std::optional<Rect>& clip);

  /// Frees what is no longer needed.
  void EndFrame();

 private:
  GeometryBuffers& GeometryOf(const Mesh* mesh);
  Features FeaturesOf(const DrawQueue::Item& item, const GeometryBuffers& geometry, const DrawState& state) const;
  void Use(const Program& program, const Look& look);
  void SetProperty(const Program::Property& property, const Look& look);
  void BindTexture(GLint unit, const Texture* texture);
  void Apply(const DrawState& state);
  bool ShaderEncodes(const DrawState& state) const;

  DeviceCopies<Mesh, GeometryBuffers> meshes_;
  DeviceCopies<Texture, TextureCopy> textures_;
  DeviceCopies<Shader, ShaderPrograms> shaders_;
  ShaderPrograms* standard_ = nullptr;
  TargetPool targets_;
  PropertyBlock globals_;
  GeometryBuffers stream_;
  TextureCopy white_;
  BufferName frame_;
  VertexArrayName noVertices_;
  std::optional<DrawState> state_;  // what the device is set to
  bool canChooseEncoder_;
  Encoder encoder_ = Encoder::Device;
  bool hasShadowMap_ = false;
  bool hasFog_ = false;
};

}  // namespace engine::gl

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/render/property_block.h"

namespace engine {

class Material;
class Renderer;

/// The channels of a temporary target. None is gamma-encoded.
enum class TargetFormat { R8, Rg16Signed, Rgba8 };

/// A temporary target has no depth, no stencil and no mipmaps.
struct TargetDescription {
  int width = 1;
  int height = 1;
  TargetFormat format = TargetFormat::Rgba8;
  int samples = 1;
  bool smooth = false;  // false is point filtering

  bool operator==(const TargetDescription&) const = default;
};

/// Stands for the camera's own image, with its depth and stencil, where the name of a target is asked for.
inline constexpr std::string_view kCameraImage;

/// Drawing that is recorded now and runs when a camera that it is attached to draws; see Camera::AttachCommandList.
/// It starts with the camera's image as its target. A command that cannot run is logged and ends that run of the list.
class CommandList {
 public:
  struct Request {
    std::string target;
    TargetDescription description;
  };
  struct Release {
    std::string target;
  };
  struct Select {
    std::string target;
  };
  struct Clip {
    std::optional<Rect> pixels;
  };
  struct Fill {
    Color color;
  };
  struct Draw {
    Handle<Renderer> renderer;
    Handle<Material> material;
    int subMesh;
    int pass;
  };
  struct Transfer {
    std::string source;
    std::string target;
    Handle<Material> material;
    int pass;
  };
  struct Assign {
    std::string property;
    PropertyBlock::Value value;
  };
  using Command = std::variant<Request, Release, Select, Clip, Fill, Draw, Transfer, Assign>;

  explicit CommandList(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  const std::vector<Command>& commands() const { return commands_; }
  void Clear() { commands_.clear(); }

  /// Takes a target from the engine's pool until it is released or the list ends. Meanwhile shaders can read it as the
  /// sampler of that name. It holds anything at first.
  void RequestTarget(std::string_view target, const TargetDescription& description);
  void ReleaseTarget(std::string_view target);
  void SetTarget(std::string_view target);
  /// Until the list ends, only these pixels of any target change, counted from its bottom left. Absent: all of them.
  void ClipTo(std::optional<Rect> pixels);
  /// Fills the target's colour; depth and stencil stay.
  void ClearColor(Color color);

  /// Draws one sub-mesh with one pass of the material's shader. A renderer that is not live draws nothing.
  void DrawRenderer(const Renderer& renderer, const Material& material, int subMesh, int pass);
  /// Covers `target` using one pass of the material's shader, which reads the temporary `source` as "_MainTexture".
  /// `target` is the list's target afterwards.
  void Copy(std::string_view source, std::string_view target, const Material& material, int pass);

  /// Globals reach every shader that declares them, from here on. A global colour is passed as it stands, so give it
  /// in linear light.
  void SetGlobalFloat(std::string_view property, float value);
  void SetGlobalVector(std::string_view property, Vector4 value);
  void SetGlobalColor(std::string_view property, Color linear);

 private:
  std::string name_;
  std::vector<Command> commands_;
};

}  // namespace engine

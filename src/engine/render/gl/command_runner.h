#pragma once

#include "engine/render/command_list.h"
#include "engine/render/gl/painter.h"

namespace engine {
class Camera;
}

namespace engine::gl {

/// Carries out the command lists of one camera, whose image is bound before and after.
class CommandRunner {
 public:
  /// It overwrites `scratch`.
  CommandRunner(Painter& painter, const Camera& camera, const Target& cameraImage, DrawQueue& scratch)
      : painter_(painter), camera_(camera), cameraImage_(cameraImage), scratch_(scratch), current_(&cameraImage) {}

  /// A command that cannot run is logged and ends the list.
  void Run(const CommandList& list);

 private:
  void Do(const CommandList::Request& command);
  void Do(const CommandList::Release& command);
  void Do(const CommandList::Select& command);
  static void Do(const CommandList::Clip& command);
  void Do(const CommandList::Fill& command);
  void Do(const CommandList::Draw& command);
  void Do(const CommandList::Transfer& command);
  void Do(const CommandList::Assign& command);

  const Target& TargetNamed(std::string_view name) const;
  void SwitchTo(const Target& target);
  ShaderPrograms& ShaderWithPass(const Material& material, int pass);

  Painter& painter_;
  const Camera& camera_;
  const Target& cameraImage_;
  DrawQueue& scratch_;
  const Target* current_;
};

}  // namespace engine::gl

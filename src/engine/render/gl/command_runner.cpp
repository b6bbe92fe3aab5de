/*
 * Replays the commands recorded for one camera, in order, by passing each variant alternative to
 * the matching overload of `Do`. The target being drawn into is `current_`, which changes only
 * through `SwitchTo`, so that a temporary target is resolved when it is left and can then be
 * sampled. Temporary targets live no longer than the list that requested them, as `Run` releases
 * them at its end.
 */
#include "engine/render/gl/command_runner.h"

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/rendering.h"

namespace engine::gl {

void CommandRunner::Run(const CommandList& list) {
  try {
    for (const CommandList::Command& command : list.commands()) {
      std::visit([this](const auto& step) { this->Do(step); }, command);
    }
  } catch (const std::exception& error) {
    Log::Error("command list \"{}\": {}", list.name(), error.what());
  }
  // Reached after a failure too, so that the next list starts with the camera's image, no clip and
  // no temporary targets. The switch comes first because it may resolve `current_`, which can be
  // one of the targets released below.
  SwitchTo(cameraImage_);
  Painter::ClipTo(std::nullopt);
  painter_.targets().ReleaseAll();
}

void CommandRunner::Do(const CommandList::Request& command) {
  painter_.targets().Request(command.target, command.description);
  current_->Bind();
}

void CommandRunner::Do(const CommandList::Release& command) {
  // Leaves the target before it goes, or `current_` would point at a released one.
  if (current_ == &TargetNamed(command.target)) SwitchTo(cameraImage_);
  painter_.targets().Release(command.target);
}

void CommandRunner::Do(const CommandList::Select& command) { SwitchTo(TargetNamed(command.target)); }

void CommandRunner::Do(const CommandList::Clip& command) { Painter::ClipTo(command.pixels); }

void CommandRunner::Do(const CommandList::Fill& command) { painter_.ClearColor(command.color.Linear()); }

void CommandRunner::Do(const CommandList::Draw& command) {
  if (!command.renderer || !command.renderer->live()) return;
  ShaderPrograms& shader = ShaderWithPass(*command.material, command.pass);
  scratch_.Clear();
  command.renderer->Submit(camera_, scratch_);
  // A submesh that the renderer did not submit is skipped in silence, while a missing pass has
  // already thrown and so ended the list.
  if (command.subMesh < 0 || command.subMesh >= std::ssize(scratch_.items())) return;
  DrawQueue::Item item = scratch_.items()[command.subMesh];
  item.look = Look::Of(*command.material);
  painter_.SetStream(scratch_.stream());
  painter_.Draw(item, scratch_.matrices(), shader, command.pass);
}

void CommandRunner::Do(const CommandList::Transfer& command) {
  const Target& source = TargetNamed(command.source);
  const Target& target = TargetNamed(command.target);
  if (&source == &target || &source == &cameraImage_)
    throw RenderError("the source of a copy must be another temporary target");
  ShaderPrograms& shader = ShaderWithPass(*command.material, command.pass);
  // Leaving the source, if it was current, resolves it before `Cover` reads it.
  SwitchTo(target);
  painter_.Cover(Look::Of(*command.material), &source, shader, command.pass);
}

void CommandRunner::Do(const CommandList::Assign& command) { painter_.globals().Set(command.property, command.value); }

const Target& CommandRunner::TargetNamed(std::string_view name) const {
  const Target* target = name == kCameraImage ? &cameraImage_ : painter_.targets().Find(name);
  if (target == nullptr) throw RenderError(fmt::format("the target \"{}\" was not requested", name));
  return *target;
}

void CommandRunner::SwitchTo(const Target& target) {
  if (current_ != &cameraImage_ && current_ != &target) current_->Resolve();
  current_ = &target;
  current_->Bind();
}

ShaderPrograms& CommandRunner::ShaderWithPass(const Material& material, int pass) {
  ShaderPrograms& shader = painter_.ProgramsOf(material.shader.Get());
  if (pass < 0 || pass >= std::ssize(shader.passes())) {
    throw RenderError(fmt::format("the shader of material \"{}\" has no pass {}", material.name(), pass));
  }
  return shader;
}

}  // namespace engine::gl

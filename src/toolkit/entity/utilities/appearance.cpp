// Running one clip on an entity, and switching an object's glow or shader.

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/render/renderer.h"
#include "toolkit/abilities/countdown.h"
#include "toolkit/animation/animations_runner.h"
#include "toolkit/entity/entity.h"
#include "toolkit/entity/utilities.h"
#include "toolkit/hud/outline_glow.h"

namespace tarq {
namespace {

constexpr float kHitStopSpeed = 0.2F;  // an animator this slow, or slower, is in a hit stop

// Without an animator there is no hit stop, so the clip's time simply runs on.
bool InHitStop(const Handle<Animator>& animator) { return animator && animator->speed <= kHitStopSpeed; }

}  // namespace

bool Tarq_Utilities::AnimatorParameterExist(Handle<Animator> animator, const std::string& parameterName) {
  return animator && animator->HasParameter(parameterName);
}

Routine Tarq_Utilities::RunAnimationClip(EntityPtr entity, Handle<AnimationClip> animationClip,
                                         bool interruptCurrentAnimation) {
  const RunnerHandle runner = entity ? entity->animationRunner() : nullptr;
  if (!runner || !animationClip) co_return;
  // A clip that the runner did not start is not ended here either.
  if (!runner->StartAnimation(animationClip, 0, 1, nullptr, interruptCurrentAnimation)) co_return;

  Countdown left(animationClip->length());
  // The runner is tested again after each wait, since it may be gone by then. Time in a hit stop
  // does not count: a clip of 1 second with 0.3 seconds of hit stop is held for about 1.3 seconds.
  while (runner && left.running()) {
    co_await left.Step();
    left.CountUnless(InHitStop(entity->animator()));
  }
  if (runner) runner->EndAnimation(animationClip, 0, false);
}

void Tarq_Utilities::ToggleOutlineGlow(ObjectHandle obj, bool enabled, Color color) {
  // Switching off a glow that the object never had stops here, so that no component is added
  // merely to be disabled.
  if (!obj || (!enabled && !obj->GetComponent<Tarq_OutlineGlowRenderer>())) return;
  auto& glow = obj->GetOrAddComponent<Tarq_OutlineGlowRenderer>();
  glow.outlineColor = color;
  glow.SetEnabled(enabled);
}

Handle<Shader> Tarq_Utilities::ApplyShader(ObjectHandle obj, Handle<Shader> shader) {
  if (!obj || !shader) return nullptr;
  // Changes one renderer only, even if the object has several below it; an inactive one will do.
  const auto renderer = obj->GetComponentBelow<Renderer>(engine::Include::Inactive);
  if (!renderer) return nullptr;
  // Read before SetShader replaces it, so that the caller can put it back later.
  Handle<Shader> previous = renderer->shader();
  renderer->SetShader(shader);
  return previous;
}

}  // namespace tarq

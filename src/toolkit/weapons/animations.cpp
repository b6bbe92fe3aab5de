// Each state of a weapon has a clip for animation runners and a parameter for animators.

#include <algorithm>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "toolkit/animation/animation_targets.h"
#include "toolkit/animation/clip_group.h"
#include "toolkit/animation/parameter_group.h"
#include "toolkit/entity/entity.h"
#include "toolkit/entity/utilities.h"
#include "toolkit/weapons/weapon.h"

namespace tarq {

namespace {

constexpr float kBlockParameterDuration = 1;  // seconds; a held block has no setting for it

/// A view of one state's settings. The durations are those of the StartAndStop form.
struct StateAnimation {
  ClipGroup clip;
  float clipDuration = 0.0F;
  AnimationTargets runners;
  ParameterGroup parameter;
  float parameterDuration = 0.0F;
  AnimationTargets animators;
};

// The macros read a variable called weapon from the scope they expand in, so they work only inside
// a function that has one. Both are undefined right after AnimationOf.
#define STATE_ANIMATION(prefix, clipDuration, parameterDuration)                            \
  (StateAnimation{CLIP_GROUP(weapon, prefix), clipDuration, RUNNER_TARGETS(weapon, prefix), \
                  PARAMETER_GROUP(weapon, prefix), parameterDuration, ANIMATOR_TARGETS(weapon, prefix)})
// Pasting builds the names of the two durations: weaponParry reads
// weapon.weaponParryAnimationRunnerClipDuration and weapon.weaponParryAnimatorDuration. A state
// whose settings break this pattern has to name its durations itself, as Reload and Block do.
#define TIMED_STATE_ANIMATION(prefix) \
  STATE_ANIMATION(prefix, weapon.prefix##AnimationRunnerClipDuration, weapon.prefix##AnimatorDuration)

// Without a default case, a state that matches no label reaches the empty result at the end. Its
// clip and parameter name are empty, which Animate takes as nothing to play.
StateAnimation AnimationOf(const Weapon& weapon, WeaponState state) {
  switch (state) {
    case WeaponState::Equip: return TIMED_STATE_ANIMATION(weaponEnable);
    case WeaponState::UnEquip: return TIMED_STATE_ANIMATION(weaponDisable);
    case WeaponState::BlockReaction: return TIMED_STATE_ANIMATION(weaponBlockReaction);
    case WeaponState::AttackReflected: return TIMED_STATE_ANIMATION(weaponMeleeAttackReflected);
    case WeaponState::Parry: return TIMED_STATE_ANIMATION(weaponParry);
    case WeaponState::CrossHairOverride: return TIMED_STATE_ANIMATION(weaponCrosshairOverride);
    case WeaponState::Reload:
      return STATE_ANIMATION(reloadWeapon, weapon.weaponReloadDuration, weapon.reloadWeaponAestheticDuration);
    // Both directions share one set of settings. Whether the block animation begins or ends is
    // decided by the WeaponAnimationType, not by the state.
    case WeaponState::Block:
    case WeaponState::UnBlock:
      return STATE_ANIMATION(weaponBlock, weapon.weaponBlockAnimationRunnerClipDuration, kBlockParameterDuration);
    // The targets are fixed to the entity here instead of being read from settings, so the drop
    // animation does not depend on the models of a weapon that is leaving the hand.
    case WeaponState::Drop:
      return {CLIP_GROUP(weapon, weaponDrop),
              weapon.weaponDropAnimationRunnerClipDuration,
              {.onEntity = true},
              PARAMETER_GROUP(weapon, weaponDrop),
              weapon.weaponDropAnimatorDuration,
              {.onEntity = true}};
  }
  return {};
}

#undef TIMED_STATE_ANIMATION
#undef STATE_ANIMATION

// Only the Start form asks this. Reloading and aiming hold off overrides unconditionally, a block
// only if its setting says so, and other states do not.
bool BlocksClipOverrides(const Weapon& weapon, WeaponState state) {
  return state == WeaponState::Reload || state == WeaponState::CrossHairOverride ||
         (state == WeaponState::Block && weapon.weaponBlockStopAnimationOverrides);
}

}  // namespace

void Weapon::StartAndStopAnimationRunner(WeaponState toggleType, RunnerHandle animationRunner,
                                         WeaponAnimationType animationType) {
  const StateAnimation animation = AnimationOf(*this, toggleType);
  // Aiming asks for its clip in every frame, and lets go of it with a cut.
  const bool aiming = toggleType == WeaponState::CrossHairOverride;
  switch (animationType) {
    case WeaponAnimationType::StartAndStop: animation.clip.Play(animationRunner, animation.clipDuration); break;
    // The last argument asks for the cut. It is true only for aiming outside a reload; in other
    // cases the clip ends without one.
    case WeaponAnimationType::Stop: animation.clip.End(animationRunner, 0, aiming && !weaponIsReloading); break;
    case WeaponAnimationType::Start:
      // Since the request comes in each frame, starting a clip that already runs would set it back
      // to its beginning again and again.
      if (aiming && animation.clip.IsRunningOn(animationRunner)) break;
      ClipStart how;
      how.blockOverrides = BlocksClipOverrides(*this, toggleType);
      animation.clip.Start(animationRunner, how);
      break;
  }
}

// Start and Stop finish without waiting. StartAndStop switches the parameter on, waits out its
// duration and switches it off, with the owner's IK off in between.
Routine Weapon::StartAndStopAnimation(WeaponState toggleType, Handle<Animator> animator,
                                      WeaponAnimationType animationType) {
  const StateAnimation animation = AnimationOf(*this, toggleType);
  if (!animator || animation.parameter.name.empty()) co_return;

  // Copies, since the settings may change during the wait.
  const std::string name(animation.parameter.name);
  const std::string offValue(animation.parameter.offValue);
  // The references are to locals of the coroutine, which live until it ends, so the lambda can
  // still be called after the wait. With an empty off value the parameter is left as it is.
  const auto switchOff = [&] {
    if (!offValue.empty()) ParameterGroup{name, animation.parameter.type, {}, offValue}.SwitchOff(animator);
  };

  const bool switchesWeapon = toggleType == WeaponState::Equip || toggleType == WeaponState::UnEquip;
  // Only drawing and stowing check that the animator has the parameter; other states go on without
  // this test.
  if (switchesWeapon && !Tarq_Utilities::AnimatorParameterExist(animator, name)) co_return;
  if (animationType == WeaponAnimationType::Start) animation.parameter.SwitchOn(animator);
  if (animationType == WeaponAnimationType::Stop) switchOff();
  if (animationType != WeaponAnimationType::StartAndStop || !animator->object().activeInHierarchy()) co_return;

  // Taken once, before the wait, so that switching IK back on carries the same time as the
  // switching off it belongs to.
  const float requestTime = Time::now();
  const EntityPtr entity = Tarq_Utilities::GetStaticTarqEntity(animator->object());
  if (entity) Tarq_Utilities::RunOnHost(entity->ToggleIK(requestTime, false, 0));
  animation.parameter.SwitchOn(animator);
  // With a duration of zero or less the parameter goes on and off again without a pause.
  if (animation.parameterDuration > 0) co_await WaitSeconds(animation.parameterDuration);
  switchOff();
  if (entity) Tarq_Utilities::RunOnHost(entity->ToggleIK(requestTime, true, 0));
}

// Clip and parameter are independent: either may be missing and the other still plays. The
// animator routines are handed to the host, so the caller does not wait for them. With withClip
// false only the parameter is used, as in a quick toggle.
void Weapon::Animate(const EntityPtr& originator, WeaponState state, WeaponAnimationType form, bool withClip) {
  const StateAnimation animation = AnimationOf(*this, state);
  if (withClip && animation.clip.clip) {
    for (const RunnerHandle& runner : animation.runners.Runners(originator, nullptr, this)) {
      StartAndStopAnimationRunner(state, runner, form);
    }
  }
  if (animation.parameter.name.empty()) return;
  for (const Handle<Animator>& animator : animation.animators.Animators(originator, nullptr, this)) {
    Tarq_Utilities::RunOnHost(StartAndStopAnimation(state, animator, form));
  }
}

void Weapon::ToggleCrosshairOverrideAnimation(const EntityPtr& originator, bool enabled) {
  if (!useWeaponCrosshairOverrideAnimations) return;
  Animate(originator, WeaponState::CrossHairOverride, enabled ? WeaponAnimationType::Start : WeaponAnimationType::Stop);
}

// The first entry in list order with a matching name part wins, so a part "Run" also catches a
// clip named "RunForward". The pointer leads into the weapon's own list and is valid only until
// that list changes.
const AnimatorClipRunnerOverride* Weapon::ConvertClipIntoOverrideClip(Handle<AnimationClip> animationClip) const {
  if (!useWeaponAnimatorOverrides || !animationClip) return nullptr;
  const auto namesTheClip = [&](const std::string& part) { return engine::Contains(animationClip->name(), part); };
  for (const AnimatorClipRunnerOverride& entry : weaponAnimatorClipRunnerOverrides) {
    if (std::ranges::any_of(entry.animatorClipNamesToOverride, namesTheClip)) return &entry;
  }
  return nullptr;
}

}  // namespace tarq

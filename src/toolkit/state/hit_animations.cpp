/*
 * Makes an entity flinch when it is hit. ActivateHitAnimation picks a HitAnimation by dice or by
 * name, and ActivateAnimation starts two independent routines for it: one switches an animator
 * parameter, the other plays a clip on the animation runner. Each suspends IK, waits, undoes its
 * own change and resumes IK. Flinches can overlap, so both routines take a number from the shared
 * LatestFlinches service and undo their change only if no later flinch has claimed the same
 * parameter or runner.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/scene/world.h"
#include "toolkit/abilities/countdown.h"
#include "toolkit/animation/clip_group.h"
#include "toolkit/animation/parameter_group.h"
#include "toolkit/entity/entity.h"
#include "toolkit/entity/utilities.h"
#include "toolkit/state/state_manager.h"

namespace tarq {
namespace {

using HitAnimationList = std::vector<HitAnimationPtr>;

constexpr float kHitStopSpeed = 0.2F;   // an animator this slow is being held by a hit stop
constexpr float kIkReturnDelay = 0.4F;  // seconds
constexpr int kMostScans = 100;         // the dice windows may be impossible to meet

bool InHitStop(const Handle<Animator>& animator) {
  // A missing or dead animator counts as not held, so a wait on it still runs out.
  return animator && animator->live() && animator->speed <= kHitStopSpeed;
}

/// The latest flinch on each parameter of each animator, and on each runner. Hit animations may share a parameter, each
/// with a value of its own, or a clip, and only the latest flinch on it sets it back.
class LatestFlinches {
 public:
  int Begin(const engine::AnyHandle& on, const std::string& parameter = {}) {
    // Entries whose animator or runner is gone are dropped here, which keeps the list from growing
    // with every object that ever flinched.
    std::erase_if(entries_, [](const Entry& entry) { return !entry.on; });
    return ++LatestOn(on, parameter);
  }
  bool IsLatest(const engine::AnyHandle& on, int flinch, const std::string& parameter = {}) {
    // If the entry has been dropped meanwhile, LatestOn makes a new one at 0. Flinch numbers start
    // at 1, so the answer is then false.
    return LatestOn(on, parameter) == flinch;
  }

 private:
  struct Entry {
    engine::AnyHandle on;
    std::string parameter;
    int latest = 0;
  };

  // The reference points into the vector, so it holds only until entries are next added or erased.
  int& LatestOn(const engine::AnyHandle& on, const std::string& parameter) {
    const auto found = std::ranges::find_if(
        entries_, [&](const Entry& entry) { return entry.on == on && entry.parameter == parameter; });
    if (found != entries_.end()) return found->latest;
    return entries_.emplace_back(Entry{on, parameter}).latest;
  }

  std::vector<Entry> entries_;
};

Routine WaitAnimatedSeconds(Handle<Animator> animator, float seconds) {
  // Time spent in a hit stop is not counted, so the flinch lasts its full length of animated time.
  for (Countdown left(seconds); left.running(); left.CountUnless(InHitStop(animator))) co_await left.Step();
}

/// Answers the time of the request.
float SuspendIk(Tarq_IEntity& entity) {
  Tarq_Utilities::RunOnHost(entity.ToggleIK(Time::now(), false, 0));
  return Time::now();
}

void ResumeIk(Tarq_IEntity& entity, float requestTime) {
  // ToggleIK gets the time of the matching suspension here, not the present time.
  Tarq_Utilities::RunOnHost(entity.ToggleIK(requestTime, true, kIkReturnDelay));
}

bool WantsAirClips(const Tarq_IEntity& entity, bool prioritiseAirAnimations) {
  return prioritiseAirAnimations || entity.isInTheAir();
}

bool HasAirClips(const HitAnimationPtr& animation) { return !animation->hitAnimationAirRunnerClips.empty(); }

/// It has no clip when the list that applies is empty.
ClipGroup PickClip(const HitAnimation& animation, bool inTheAir) {
  const auto& clips = inTheAir ? animation.hitAnimationAirRunnerClips : animation.hitAnimationRunnerClips;
  // The random index needs at least one clip, so an empty list has to leave first.
  if (clips.empty()) return {};
  return {clips[Random::Range(0, static_cast<int>(clips.size()))].AnimationClip(),
          animation.hitAnimationRunnerMask.AvatarMask(), animation.hitAnimationRunnerClipSpeed,
          animation.hitAnimationRunnerClipDelay};
}

HitAnimationPtr PickByDice(HitAnimationList candidates, bool shuffle) {
  // A lone candidate is chosen without a roll, whatever its probability window.
  if (candidates.size() <= 1) return candidates.empty() ? nullptr : candidates.front();
  if (shuffle) Random::Shuffle(candidates);
  for (int scan = 0; scan < kMostScans; ++scan) {
    // Every candidate rolls for itself and the first success wins, so without shuffling the
    // earlier ones are favoured. Two windows of 0 to 100, for instance, leave the second with no
    // turn. If nobody succeeds, the whole list rolls again, up to the scan limit.
    const auto lucky = std::ranges::find_if(candidates, &HitAnimation::CanActivate);
    if (lucky != candidates.end()) return *lucky;
  }
  return nullptr;
}

}  // namespace

bool HitAnimation::CanActivate() const {
  return hitAnimationEnabled &&
         Tarq_Utilities::DiceRoll(hitAnimationProbabilityMinValue, hitAnimationProbabilityMaxValue);
}

void HitAnimation::ActivateAnimation(const EntityPtr& entity, bool prioritiseAirAnimations) {
  const bool attacking =
      entity->HasTarqController() && entity->activatingAbility() && !entity->AbilityActivationCurrentlyInterrupted();
  // An entity in the middle of an uninterrupted ability does not flinch, even when the animation
  // was asked for by name.
  if (attacking) return;
  Tarq_Utilities::RunOnHost(StartAndStopAnimation(entity));
  Tarq_Utilities::RunOnHost(StartAndStopAnimationRunner(entity, prioritiseAirAnimations));
}

Routine HitAnimation::StartAndStopAnimation(EntityPtr entity) {
  const Handle<Animator> animator = entity->animator();
  if (hitAnimationAnimatorParameter.empty() || !animator) co_return;

  const float requestTime = SuspendIk(*entity);
  PARAMETER_GROUP(*this, hitAnimation).SwitchOn(animator);
  // The name is copied so that the check after the wait looks up the same entry, even if the
  // setting changes in between.
  const std::string parameter = hitAnimationAnimatorParameter;
  const int flinch = World::Service<LatestFlinches>().Begin(animator, parameter);
  auto flinching = WaitAnimatedSeconds(animator, hitAnimationAnimatorDuration);
  co_await flinching;
  // With a duration of 3, flinches at 0 s and 1 s on one parameter get numbers 1 and 2. At 3 s the
  // first is no longer the latest and leaves the parameter on; at 4 s the second switches it off.
  if (World::Service<LatestFlinches>().IsLatest(animator, flinch, parameter)) {
    PARAMETER_GROUP(*this, hitAnimation).SwitchOff(animator);
  }
  ResumeIk(*entity, requestTime);
}

Routine HitAnimation::StartAndStopAnimationRunner(EntityPtr entity, bool prioritiseAirAnimations) {
  if (hitAnimationRunnerClips.empty() && hitAnimationAirRunnerClips.empty()) co_return;
  const RunnerHandle runner = entity->animationRunner();
  if (!runner) co_return;

  const float requestTime = SuspendIk(*entity);
  // Ground clips stand in for an airborne entity only when this animation has no air clips at all.
  const ClipGroup clip =
      PickClip(*this, !hitAnimationAirRunnerClips.empty() && WantsAirClips(*entity, prioritiseAirAnimations));
  if (clip.Start(runner)) {
    // A newer flinch has taken the runner over, with this clip or another.
    const int flinch = World::Service<LatestFlinches>().Begin(runner);
    auto flinching = WaitAnimatedSeconds(entity->animator(), hitAnimationRunnerClipDuration);
    co_await flinching;
    if (World::Service<LatestFlinches>().IsLatest(runner, flinch)) clip.End(runner);
  }
  ResumeIk(*entity, requestTime);
}

// Written as a negated comparison so that a health that is not a number also counts as fallen.
bool Tarq_StateManager::Fallen() { return entityZeroHealthReached || !(currentHealth() > 0); }

void Tarq_StateManager::ActivateHitAnimation(bool prioritiseAirAnimations) {
  if (Fallen() || meEntity()->IsReloading()) return;

  // Works on a copy of the list, so filtering and shuffling leave the entity's own HitAnimations
  // in order.
  HitAnimationList candidates = HitAnimations;
  std::erase_if(candidates, [](const HitAnimationPtr& animation) {
    return !animation->hitAnimationEnabled || animation->hitAnimationActivateFromEffectOnly;
  });
  // Once air clips are wanted and some candidate has them, those without are removed. If none has
  // them, all stay and ground clips are used.
  if (std::ranges::any_of(candidates, HasAirClips) && WantsAirClips(*meEntity(), prioritiseAirAnimations)) {
    std::erase_if(candidates, std::not_fn(HasAirClips));
  }
  if (const HitAnimationPtr chosen = PickByDice(std::move(candidates), randomizeHitAnimations)) {
    chosen->ActivateAnimation(meEntity(), prioritiseAirAnimations);
  }
}

void Tarq_StateManager::ActivateHitAnimation(const std::string& hitAnimationName, bool playRandomAnimationIfNotFound,
                                             bool prioritiseAirAnimations) {
  if (Fallen()) return;
  // The first enabled match wins. No dice are rolled, and animations reserved for effects are
  // allowed here, unlike in the random choice.
  const auto named = std::ranges::find_if(HitAnimations, [&](const HitAnimationPtr& animation) {
    return animation->hitAnimationEnabled &&
           engine::Trim(animation->hitAnimationName) == engine::Trim(hitAnimationName);
  });
  if (named != HitAnimations.end()) {
    (*named)->ActivateAnimation(meEntity(), false);
  } else if (playRandomAnimationIfNotFound) {
    ActivateHitAnimation(prioritiseAirAnimations);
  }
}

void Tarq_StateManager::ActivateRandomHitAnimationEffect() {
  if (activateHitAnimationsFromAbilityEffect) ActivateHitAnimation(false);
}

void Tarq_StateManager::ActivateHitAnimationEffect(const std::string& hitAnimationName) {
  // An unknown name plays nothing, because the random fallback is turned off.
  if (activateHitAnimationsFromAbilityEffect) ActivateHitAnimation(hitAnimationName, false, false);
}

}  // namespace tarq

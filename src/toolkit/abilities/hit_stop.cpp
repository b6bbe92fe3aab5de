// The brief freeze of attacker and victim that gives a hit its weight.

#include "toolkit/abilities/hit_stop.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/time.h"
#include "engine/scene/world.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/abilities/countdown.h"
#include "toolkit/entity/entity.h"

namespace tarq {

namespace {

constexpr float kPauseAfterHitStop = 0.1F;  // seconds

constexpr std::string_view kSpeedRequest = "ModifyAnimatorSpeed";

struct SpeedBeforeFreeze {
  Handle<Animator> animator;
  float speed;
  float requestTime;                         // of the request that set that speed
  const Tarq_IEntityBase* entity = nullptr;  // whose speed it stands for
  float freezeTime = 0;                      // of the freeze's own request
};

/// The animator whose speed stands for the entity's: its own, or without one, the first of its weapon's and scroll
/// graphic's, which speed requests set in its place.
Handle<Animator> SpeedKeeper(const Tarq_IEntityBase& entity) {
  if (Handle<Animator> own = entity.animator()) return own;
  for (const Handle<Animator>& animator : ReachedBySpeedRequests(entity)) {
    if (animator) return animator;
  }
  return nullptr;
}

/// Lets hit stops that overlap on one animator agree on the speed to go back to.
class FrozenAnimators {
 public:
  /// It is remembered for as long as someone holds the answer. An entity with no animator that speed requests reach
  /// counts as going at normal speed.
  std::shared_ptr<SpeedBeforeFreeze> Record(const EntityPtr& entity, float freezeTime) {
    const Handle<Animator> animator = SpeedKeeper(*entity);
    float requestTime = entity->LatestFunctionRequestTime(kSpeedRequest);
    if (!animator) return std::make_shared<SpeedBeforeFreeze>(SpeedBeforeFreeze{nullptr, 1, requestTime});
    if (auto record = Find(animator)) {
      if (animator->speed != 0) *record = {animator, animator->speed, requestTime, entity.get(), freezeTime};
      return record;
    }
    // The latest request may be another freeze of the same entity that began on a graphic since put away, and never
    // reached this one: its speed was set by the request from before that freeze.
    for (const auto& open : FindAll(*entity)) {
      if (open->freezeTime == requestTime) requestTime = open->requestTime;
    }
    auto record = std::make_shared<SpeedBeforeFreeze>(
        SpeedBeforeFreeze{animator, animator->speed, requestTime, entity.get(), freezeTime});
    records_.push_back(record);
    return record;
  }

  /// The record of a freeze that holds the animator now, if any.
  std::shared_ptr<SpeedBeforeFreeze> Find(const Handle<Animator>& animator) {
    return FindIf([&](const SpeedBeforeFreeze& record) { return record.animator == animator; });
  }

  /// The records of the freezes that hold the entity now. Without an animator of its own, the weapon or scroll
  /// graphic that stood for it when each freeze began may have been put away since, and freezes that began with
  /// different ones each keep their own record.
  std::vector<std::shared_ptr<SpeedBeforeFreeze>> FindAll(const Tarq_IEntityBase& entity) {
    if (const Handle<Animator> own = entity.animator()) {
      if (auto record = Find(own)) return {std::move(record)};
      return {};
    }
    std::erase_if(records_, [](const auto& record) { return record.expired(); });
    std::vector<std::shared_ptr<SpeedBeforeFreeze>> found;
    for (const auto& weakRecord : records_) {
      if (auto record = weakRecord.lock(); record->entity == &entity) found.push_back(std::move(record));
    }
    return found;
  }

 private:
  template <class Matches>
  std::shared_ptr<SpeedBeforeFreeze> FindIf(Matches matches) {
    std::erase_if(records_, [](const auto& record) { return record.expired(); });
    for (const auto& weakRecord : records_) {
      auto record = weakRecord.lock();
      if (matches(*record)) return record;
    }
    return nullptr;
  }

  std::vector<std::weak_ptr<SpeedBeforeFreeze>> records_;
};

/// One hit stop's hold on one entity. Its freeze carries the time of the hit, so later requests by others win.
class Freeze {
 public:
  Freeze(EntityPtr entity, float requestTime) : entity_(std::move(entity)), requestTime_(requestTime) {}

  void Begin() {
    before_ = World::Service<FrozenAnimators>().Record(entity_, requestTime_);
    entity_->ModifyAnimatorSpeed(requestTime_, 0);
    if (entity_->LatestFunctionRequestTime(kSpeedRequest) == requestTime_) frozen_ = ReachedBySpeedRequests(*entity_);
  }

  /// Does nothing unless it has begun. Unless a request came since, the speed from before goes back as a request of
  /// the time it was asked for, as if there had been no freeze: a request older than the hit, such as the end of a
  /// wind-up begun before it, still takes effect afterwards.
  void End() {
    if (!before_) return;
    if (entity_->WithdrawFunctionRequest(kSpeedRequest, requestTime_, before_->requestTime)) {
      entity_->ModifyAnimatorSpeed(before_->requestTime, before_->speed);
    }
    ThawThoseOutOfReach();
    before_ = nullptr;
  }

 private:
  /// A weapon put away or a scroll ability changed meanwhile is no longer reached by speed requests, and equipping
  /// it again does not set its speed: its animator would stay frozen for good. Whoever asked for a speed since the
  /// hit does not reach it either, so it gets the speed from before the freeze, unless something else has moved it.
  void ThawThoseOutOfReach() { SetSpeedOutOfReach(*entity_, std::exchange(frozen_, {}), 0, before_->speed); }

  EntityPtr entity_;
  float requestTime_;
  std::shared_ptr<SpeedBeforeFreeze> before_;
  AnimatorList frozen_;  // set to 0 by this freeze
};

Routine WaitUnlessInterrupted(AbilityPtr ability, float seconds) {
  for (Countdown left(seconds); left.running() && !ability->abilityActivationInterrupted; left.Count()) {
    co_await left.Step();
  }
}

}  // namespace

AnimatorList ReachedBySpeedRequests(const Tarq_IEntityBase& entity) {
  AnimatorList reached{entity.animator()};
  if (!entity.HasTarqController()) return reached;
  if (const AbilityPtr ability = entity.currentScrollAbility()) {
    reached.push_back(ability->GetCurrentScrollAbilityAnimator(nullptr));
  }
  std::ranges::copy(entity.GetCurrentEquippedWeaponAnimators(), std::back_inserter(reached));
  return reached;
}

void SetSpeedOutOfReach(const Tarq_IEntityBase& entity, const AnimatorList& animators, float replaced, float speed) {
  if (animators.empty()) return;
  const AnimatorList reached = ReachedBySpeedRequests(entity);
  for (const Handle<Animator>& animator : animators) {
    if (animator && animator->speed == replaced && std::ranges::find(reached, animator) == reached.end()) {
      animator->speed = speed;
    }
  }
}

void ModifyAnimatorSpeedAfterHitStops(const EntityPtr& entity, float requestTime, float replaced, float speed) {
  entity->ModifyAnimatorSpeed(requestTime, speed);
  const Handle<Animator> animator = SpeedKeeper(*entity);
  if (animator && animator->speed == speed) return;
  // Refused for a later request. A freeze that would give back the old speed gives back this one, while a speed
  // that someone else has asked for since stays.
  for (const auto& record : World::Service<FrozenAnimators>().FindAll(*entity)) {
    if (record->speed == replaced && record->requestTime <= requestTime) {
      record->speed = speed;
      record->requestTime = requestTime;
    }
  }
}

Routine Tarq_Ability::ActivateHitStop(EntityPtr originator, EntityPtr entityHit) {
  if (!enableHitStopOnImpact) co_return;
  const AbilityPtr self = shared_from_this();
  Freeze attacker(originator, Time::now());
  Freeze victim(entityHit, Time::now());

  Routine untilStart = WaitUnlessInterrupted(self, hitStopOnImpactDelay);
  co_await untilStart;
  if (hitStopCurrentlyActive || abilityActivationInterrupted) co_return;

  hitStopCurrentlyActive = true;
  const int serial = ++hitStopsBegun;
  if (abilityType == AbilityType::Melee) {
    hitStopCurrentTotalExtendDuration = hitStopOnImpactDuration;
    attacker.Begin();
  }
  Routine untilVictimFreezes = WaitUnlessInterrupted(self, hitStopOnImpactEntityHitDelay);
  co_await untilVictimFreezes;

  const float rest = hitStopOnImpactDuration - hitStopOnImpactEntityHitDelay;
  if (entityHit->HasTarqStateManager()) {
    victim.Begin();
    entityHit->HitRestrictAbilityActivation(rest);
  }
  Routine untilEnd = WaitUnlessInterrupted(self, rest);
  co_await untilEnd;

  attacker.End();
  victim.End();
  co_await WaitSeconds(kPauseAfterHitStop);
  if (hitStopsBegun == serial) hitStopCurrentlyActive = false;
}

}  // namespace tarq

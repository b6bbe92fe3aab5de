/*
 * Decides whether an effect may act on a target and whether it is over. The tests before acting
 * look at chance, tags and distance, and change nothing in the effect. The end is a matter of time
 * or of a mark: Dispel only sets effectDispelled, and DurationReached reports it.
 */
#include "engine/core/time.h"
#include "engine/render/renderer.h"
#include "toolkit/abilities/object_queries.h"
#include "toolkit/effects/effect.h"
#include "toolkit/entity/entity.h"
#include "toolkit/entity/utilities.h"

namespace tarq {
namespace {

constexpr float kUntilDispelled = -1;

/// A projectile that shows nothing has no size, so the effect's own range stands in.
float RangeAround(const Effect& effect, const SceneObject& projectile) {
  const Handle<Renderer> renderer =
      effect.useProjectileForActivationRange ? projectile.GetComponentBelow<Renderer>() : nullptr;
  // The size is the length of the extents vector: extents of (3, 4, 0) give a range of 5.
  return renderer ? renderer->bounds().extents.Length() : effect.effectActivationRange;
}

}  // namespace

bool Effect::CanActivate(const EntityPtr& originator, const EntityPtr& target, ObjectHandle objectHit) {
  // Each call rolls anew, so two calls for the same hit can answer differently.
  if (effectRandomChance &&
      !Tarq_Utilities::DiceRoll(effectRandomChanceProbabilityMin, effectRandomChanceProbabilityMax)) {
    return false;
  }
  // An ignored tag outweighs a required one: an object that has both fails when both tests are on.
  const auto passesTags = [&](const ObjectHandle& object, bool testIgnored, bool testRequired) {
    if (testIgnored && HasConvertedTag(originator, object, effectIgnoreTag)) return false;
    return !testRequired || HasConvertedTag(originator, object, effectRequiredTag);
  };
  return passesTags(target->gameObject(), effectIgnoreTagCheckEntity, effectRequiredTagCheckEntity) &&
         (!objectHit || passesTags(objectHit, effectIgnoreTagCheckObject, effectRequiredTagCheckObject));
}

bool Effect::TargetInRange(const std::string& abilityName, const EntityPtr& target, ObjectHandle projectile,
                           std::optional<Vector3> projectilePlace) {
  // With neither a projectile nor a place there is nothing to measure from, and the target passes.
  if (!enableEffectActivationRange || (!projectile && !projectilePlace)) return true;
  // A given place wins over the projectile's present position, which may have changed since the
  // hit.
  const Vector3 place = projectilePlace ? *projectilePlace : projectile->position();
  // A projectile that is gone has no size left to measure either.
  const float range = projectile ? RangeAround(*this, *projectile) : effectActivationRange;
  if (Distance(target->transform()->position(), place) <= range) return true;
  LogEffectText(target, abilityName, EffectAction::OutOfRange, nullptr);
  return false;
}

Routine Effect::WaitForActivationDelay() { co_await WaitSeconds(delay); }

bool Effect::DurationReached(float activationTime) const {
  // Tested first, so that a dispel also ends an effect without a time limit or one not yet active.
  if (effectDispelled) return true;
  // An activation time of 0 means that the copy has not become active.
  if (activationTime == 0 || effectDuration == kUntilDispelled) return false;
  // The delay counts on top of the duration: active at 10 with duration 5 and delay 2, it is over
  // once the time is past 17.
  return Time::now() - activationTime > effectDuration + delay;
}

void Effect::Dispel(bool bypassDispelRestriction) {
  if (bypassDispelRestriction || dispellable) effectDispelled = true;
}

}  // namespace tarq

#include <algorithm>

#include "toolkit/abilities/countdown.h"
#include "toolkit/abilities/object_queries.h"
#include "toolkit/effects/effect.h"
#include "toolkit/effects/graphic_mark.h"
#include "toolkit/entity/entity.h"
#include "toolkit/entity/graphic_pool.h"
#include "toolkit/entity/placement.h"
#include "toolkit/entity/utilities.h"
#include "toolkit/state/restorations.h"

namespace tarq {
namespace {

constexpr float kSpareGraphics = 3;        // beyond one for each second of the duration
constexpr float kDispelCheckInterval = 1;  // seconds

}  // namespace

ObjectList& Effect::SharedPool() {
  const EffectPtr owner = definition.lock();
  return owner ? owner->effectPool : effectPool;
}

ObjectHandle Effect::CreateEffectObjects(bool createOne) {
  if (!playEffect) return nullptr;
  return GraphicPool(SharedPool())
      .Add(createOne ? 1 : effectGraphicDuration + kSpareGraphics, effectGraphic.GameObject(),
           effectChildGraphic.GameObject(), EffectGraphicMark::Mark);
}

Routine Effect::ActivateGraphic(EntityPtr target, Vector3 hitPoint) {
  if (!playEffect || IsActiveTerrain(target->gameObject())) co_return;
  // A load that puts the target back goes back to before the hit, and puts away what its graphic showed.
  const int loadsAtHit = Restorations::OfWorld().loads;
  const int restorationsAtHit = Restorations::OfWorld().count;
  const ObjectHandle targetObject = target->gameObject();
  const auto undone = [loadsAtHit, restorationsAtHit, targetObject] {
    const Restorations& restorations = Restorations::OfWorld();
    return restorations.loads != loadsAtHit && targetObject &&
           restorations.RestoredSince(*targetObject, restorationsAtHit);
  };
  co_await WaitSeconds(effectGraphicDelay);
  if (!target->gameObject() || undone()) co_return;

  ObjectHandle graphic = GraphicPool(SharedPool()).RandomFree();
  if (!graphic) graphic = CreateEffectObjects(true);
  if (!graphic) co_return;
  // A free graphic may still hang on an entity that was switched off. It goes back to the pool first, or it would take
  // that entity's size along, and the scale set below would count within it.
  if (graphic->parent() != Tarq_Utilities::tarqPool()) Tarq_Utilities::PoolObject(graphic, 0);
  PlaceGraphic(*graphic, target, hitPoint);
  graphic->SetActive(true);
  const ObjectHandle holder = graphic->parent();

  float remaining = effectGraphicDuration;
  while (graphic && remaining > 0 && !effectDispelled && !undone()) {
    const TimedWait step(std::min(remaining, kDispelCheckInterval));
    co_await step.wait();
    // What a frame that ended past the step took beyond it comes off the rest.
    remaining -= step.took();
  }
  // The load took it back, and another hit may have taken it since.
  if (undone()) co_return;
  // On an entity that was switched off the graphic counts as free, and another hit may have taken it meanwhile.
  if (graphic && graphic->parent() == holder) Tarq_Utilities::PoolObject(graphic, 0);
}

void Effect::PlaceGraphic(SceneObject& graphic, const EntityPtr& target, Vector3 hitPoint) const {
  const ObjectHandle body = target->transform();
  const ObjectHandle bone = effectOnHitPosition && !hitPoint.IsZero()
                                ? Tarq_Utilities::GetClosestBoneFromPosition(target, hitPoint)
                                : nullptr;
  const Vector3 anchor = (bone ? bone : body)->position();

  if (scaleEffectGraphic) graphic.SetLocalScale(Vector3::One() * effectGraphicScale);
  graphic.SetPositionAndRotation(anchor + OFFSETS(*this, effectGraphic).Along(*body), body->rotation());
  graphic.SetParent(effectFollowTarget ? body : nullptr);
  if (const auto mark = graphic.GetComponent<EffectGraphicMark>()) mark->shownOn = target->gameObject();
}

}  // namespace tarq

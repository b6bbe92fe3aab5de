/*
 * Shows and hides three pictures that help to aim an ability: its range around the originator, the
 * spot in the world aimed at, and the pointer's direction. Each toggle takes the indicator object
 * from the originator and the picture from the ability, lets KeepIf decide whether to go on, then
 * paints, places and scales the object. The range and mouse indicators hang on the originator,
 * while the world one stands free where the ray hits.
 */
#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "engine/ui/image.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/abilities/aiming.h"
#include "toolkit/entity/entity.h"
#include "toolkit/entity/utilities.h"

namespace tarq {

namespace {

using engine::Physics;
using engine::RayHit;

constexpr Vector3 kAboveGround{0, 0.1F, 0};
constexpr float kOutOfRangeOpacity = 0.3F;
constexpr float kPastOriginator = 30;  // metres along the ray, when the pointer is over the originator

/// Puts an indicator away unless it is wanted. True when the caller is to go on and show it.
bool KeepIf(bool wanted, const ObjectHandle& indicator, const Handle<Texture>& picture) {
  // A true result also vouches for both handles, so the callers dereference the indicator without
  // a test of their own.
  if (!indicator || !picture) return false;
  if (!wanted) Tarq_Utilities::PoolObject(indicator, 0);
  return wanted;
}

void Paint(const SceneObject& indicator, const Handle<Texture>& picture, std::optional<float> opacity = std::nullopt) {
  Handle<Graphic> painted;
  // Inactive components count too, because the toggles paint before they activate the indicator.
  if (const auto rawImage = indicator.GetComponentBelow<RawImage>(engine::Include::Inactive)) {
    rawImage->texture = picture;
    painted = rawImage;
  } else if (const auto image = indicator.GetComponentBelow<Image>(engine::Include::Inactive)) {
    image->picture = picture;
    painted = image;
  }
  // Without an opacity the graphic keeps the one it has, so the world indicator passes 1 to undo
  // an earlier fade.
  if (painted && opacity) painted->SetOpacity(*opacity);
}

void ShowAtFeet(SceneObject& indicator, const EntityPtr& originator, Vector3 scale) {
  indicator.SetParent(originator->gameObject());
  indicator.SetLocalPosition(kAboveGround);
  indicator.SetActive(true);
  indicator.SetLocalScale(scale);
}

}  // namespace

void Tarq_Ability::ToggleAbilityRangeIndicator(bool enabled, const EntityPtr& originator) {
  const ObjectHandle indicator = originator->abilityRangeIndicator();
  const Handle<Texture> picture = abilityRangeIndicatorImage.Texture();
  if (!useRange || selectedTargetRangeGreaterThan > 0 || !KeepIf(enabled, indicator, picture)) return;
  Paint(*indicator, picture);
  // The scale is a diameter: a range of 8 gives 16.
  ShowAtFeet(*indicator, originator, Vector3::One() * (selectedTargetRangeLessThan * 2));
}

void Tarq_Ability::ToggleAbilityWorldTargetIndicator(bool enabled, const EntityPtr& originator) {
  const ObjectHandle indicator = originator->abilityWorldTargetIndicator();
  const Handle<Texture> picture = abilityWorldTargetIndicatorImage.Texture();
  std::optional<RayHit> hit;
  if (enabled && originator->Camera()) {
    const bool byCrosshair = originator->targetSelectType() == TargetSelectType::Crosshair;
    hit = Physics::RayCast(byCrosshair ? CrosshairRay(originator) : PointerRay(originator));
  }
  // Without a camera or a hit there is no spot to mark, and the indicator is put away as if it
  // were disabled.
  if (!KeepIf(hit.has_value(), indicator, picture)) return;

  const float distance = Distance(originator->gameObject()->position(), hit->point);
  // The limits themselves are in range. With 5 and 20, hits at 3 and 25 are faded, those at 5 and
  // 12 are not.
  const bool outOfRange =
      useRange && (distance < selectedTargetRangeGreaterThan || distance > selectedTargetRangeLessThan);
  Paint(*indicator, picture, outOfRange ? kOutOfRangeOpacity : 1);
  // With no parent, the indicator does not move along with the originator, and its local scale is
  // its size in the world.
  indicator->SetParent(nullptr);
  indicator->SetPosition(hit->point + kAboveGround);
  indicator->SetActive(true);
  indicator->SetLocalScale(abilityBeforeTargetWorldIndicatorScaleToEffectRadius
                               ? effectRangeLocalScale()
                               : Vector3::One() * abilityBeforeTargetWorldIndicatorScale);
}

void Tarq_Ability::ToggleAbilityMouseTargetIndicator(bool enabled, const EntityPtr& originator) {
  const ObjectHandle indicator = originator->abilityMouseTargetIndicator();
  const Handle<Texture> picture = abilityMouseTargetIndicatorImage.Texture();
  if (!KeepIf(enabled && originator->Camera(), indicator, picture)) return;

  const engine::Ray ray = PointerRay(originator);
  Vector3 aim;
  if (const std::optional<RayHit> hit = Physics::RayCast(ray)) {
    // As the pointer's point does, it looks past the originator and what it holds or wears.
    aim = hit->object->IsWithin(*originator->gameObject()) ? ray.PointAt(kPastOriginator) : hit->point;
  }
  const float length = abilityBeforeTargetMouseTargetIndicatorLength;
  Paint(*indicator, picture);
  ShowAtFeet(*indicator, originator, {length / 3, length / 3, length});
  // The height difference is dropped to keep the indicator level: an aim at (3, 5, 4) from (0, 1,
  // 0) looks along (3, 0, 4).
  indicator->LookAlong((aim - originator->gameObject()->position()).WithY(0));
}

Vector3 Tarq_Ability::effectRangeLocalScale() const {
  // The collider grows with its object, which is drawn at the ability's own scale when it has one.
  float radius = colliderRadius * (scaleAbilityGraphic ? std::abs(abilityGraphicScale) : 1);
  // An empty pool, or a first member that is gone or has no renderer, leaves the collider's radius
  // in force.
  if (useGraphicRadius && !abilityPool.empty() && abilityPool.front()) {
    const SceneObject& member = *abilityPool.front();
    if (const auto renderer = member.GetComponent<Renderer>()) {
      // Extents are half sizes, so this is half the box's diagonal: (1, 2, 2) gives 3.
      radius = renderer->bounds().extents.Length();
      // A member that has never been out is still drawn at its template's size, mirrored or not.
      const Vector3 scale = engine::Abs(member.worldScale());
      const float drawnAt = std::max({scale.x, scale.y, scale.z});
      // Brings the measured size to the ability's scale: a radius of 3 measured at scale 1.5
      // becomes 4 at scale 2. The test for 0 prevents a division by it.
      if (scaleAbilityGraphic && drawnAt > 0) radius *= std::abs(abilityGraphicScale) / drawnAt;
    }
  }
  // The splash radii can only widen the result: a radius of 1 with an explosion of 4 gives 4,
  // returned as a diameter of 8.
  if (destroySplashExplosion) radius = std::max(radius, destroySplashExplosionRadius);
  if (useDestroySplashEffect) radius = std::max(radius, destroySplashRadius);
  return Vector3::One() * (radius * 2);
}

}  // namespace tarq

// The colliders of an ability object and of the entities that it carries.

#include <algorithm>

#include "engine/physics/physics.h"
#include "engine/physics/sphere_collider.h"
#include "engine/physics/terrain_collider.h"
#include "engine/render/renderer.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/abilities/object_queries.h"
#include "toolkit/entity/entity.h"
#include "toolkit/projectiles/projectile.h"

namespace tarq {

namespace {

using ColliderList = std::vector<Handle<Collider>>;

ColliderList CollidersOfOriginator(const Tarq_IEntity& originator) {
  if (originator.HasTarqStateManager()) return CollidersBelow(originator.GetTarqStateManagerObject());
  return CollidersBelow(originator.HasTarqController() ? originator.GetTarqControllerObject() : nullptr);
}

/// A length in the world as a radius of a collider on `obj`, which grows with the object's largest scale, mirrored or
/// not.
float InOwnUnits(float length, const SceneObject& obj) {
  const Vector3 scale = engine::Abs(obj.worldScale());
  const float largest = std::max({scale.x, scale.y, scale.z});
  // With a scale of (1, -2, 0.5), a length of 3 becomes 3 / 2 = 1.5. A scale of zero leaves the
  // length as it is, which avoids a division by zero.
  return largest > 0 ? length / largest : length;
}

}  // namespace

// Rebuilds the list from nothing. The setup, contact and reset methods here work on that list, so
// it has to be filled before they run.
void Tarq_Projectile::GetAllColliders() {
  meColliders = CollidersBelow(object());
  for (const CarriedEntity& carried : surroundingObjects) {
    // An entity that hangs below this object was already found by the first search, and would be
    // listed twice.
    if (carried.object && carried.object->IsWithin(object())) continue;
    for (const Handle<Collider>& collider : CollidersBelow(carried.object)) meColliders.push_back(collider);
  }
  meCollider = object().GetComponent<Collider>();
  // Without a collider on the object itself, the first one found stands in; with none at all,
  // meCollider stays null.
  if (!meCollider && !meColliders.empty()) meCollider = meColliders.front();
}

void Tarq_Projectile::ColliderSetup() {
  if (!live()) return;
  if (heldAbility->addAbilityCollider) ShapeAddedColliders();
  IgnoreUnwantedContacts();
  if (heldAbility->chooseLayer) PutOnLayer(heldAbility->abLayer);
  // Set even when addAbilityCollider is off: it tells that the setup has run, not that a collider
  // was shaped.
  colliderAdded = true;
}

void Tarq_Projectile::ShapeAddedColliders() {
  const Tarq_Ability& settings = *heldAbility;
  const Handle<Renderer> renderer = settings.useGraphicRadius ? object().GetComponent<Renderer>() : nullptr;
  // The renderer's bounds are in the world's units, and so already as large as the graphic is drawn.
  const float graphicRadius = renderer ? renderer->bounds().extents.Length() : 0;

  for (const Handle<Collider>& collider : meColliders) {
    // Carried entities keep their own collider settings.
    if (!collider || Carries(collider->object())) continue;
    const bool isOwn = &collider->object() == &object();
    // The object's own collider and those below it have separate switches. One whose switch is off
    // is disabled and otherwise left as it was.
    const bool applies = isOwn ? settings.applyColliderSettingsToParent : settings.applyColliderSettingsToChildren;
    collider->SetEnabled(applies);
    if (!applies) continue;

    collider->SetTrigger(settings.useColliderTrigger);
    if (const auto sphere = collider.As<engine::SphereCollider>()) {
      sphere->SetOffset(settings.colliderOffset);
      // Extents of (1, 2, 2) have a length of 3, which gives a radius of 1.5 on a collider whose
      // largest scale is 2. The configured radius is used unconverted, also when useGraphicRadius
      // is set but the object has no renderer.
      sphere->SetRadius(renderer ? InOwnUnits(graphicRadius, collider->object()) : settings.colliderRadius);
    }
  }
}

void Tarq_Projectile::IgnoreUnwantedContacts() {
  if (!live()) return;
  const Tarq_Ability& settings = *heldAbility;

  ColliderList unwanted;
  if (settings.travelType != TravelType::Self && !settings.affectOriginObject) {
    unwanted = CollidersOfOriginator(*originator);
  }
  // An object that only terrain can end must go on meeting it, so DestroyOnTerrainOnly overrules
  // the wish to ignore terrain.
  if (settings.ignoreActiveTerrain && settings.impactDestroy != ImpactDestroy::DestroyOnTerrainOnly) {
    unwanted.emplace_back(engine::Physics::activeTerrain());
  }
  // Its own colliders, with those of the entities it carries, must not strike one another either.
  unwanted.insert(unwanted.end(), meColliders.begin(), meColliders.end());

  for (const Handle<Collider>& own : meColliders) {
    for (const Handle<Collider>& other : unwanted) {
      if (own && other && own != other) engine::Physics::IgnoreContacts(*own, *other);
    }
  }
}

void Tarq_Projectile::PutOnLayer(std::string_view layerName) {
  const std::optional<int> layer = engine::FindLayer(layerName);
  // An unknown layer name leaves the layers as they are.
  if (!layer) return;
  object().SetLayer(*layer);
  for (SceneObject* child : object().children()) {
    if (!Carries(*child)) child->SetLayer(*layer);
  }
}

void Tarq_Projectile::ResetAddedColliders() {
  for (const Handle<Collider>& collider : meColliders) {
    if (!collider || Carries(collider->object())) continue;
    collider->SetEnabled(false);
    // After being switched off, a collider on a direct child stays off, while one on the object
    // itself or deeper down comes back on.
    collider->SetEnabled(collider->object().parent() != &object());
  }
}

}  // namespace tarq

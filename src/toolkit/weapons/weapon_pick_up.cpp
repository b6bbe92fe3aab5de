#include "toolkit/weapons/weapon_pick_up.h"

#include <algorithm>
#include <iterator>

#include "engine/physics/physics_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/component_type.h"
#include "engine/scene/world.h"
#include "toolkit/animation/clip_group.h"
#include "toolkit/animation/parameter_group.h"
#include "toolkit/controller/controller.h"
#include "toolkit/entity/entity.h"
#include "toolkit/entity/global_element.h"
#include "toolkit/entity/graphic_pool.h"
#include "toolkit/entity/utilities.h"
#include "toolkit/projectiles/markers.h"
#include "toolkit/weapons/weapon.h"

namespace tarq {

namespace {

constexpr float kShortestDelay = 0.1F;  // seconds

/// Null unless the object is active and belongs to an entity with a controller, switched on or not: a stun or a fall
/// switches the controller off and leaves the colliders on, so no new enter comes when it is back.
EntityPtr EntityOf(const ObjectHandle& obj) {
  if (!obj || !obj->activeInHierarchy()) return nullptr;
  EntityPtr entity = Tarq_Utilities::GetStaticTarqEntity(obj);
  if (!entity || !Tarq_Utilities::TraverseObjectForComponent<Tarq_Controller>(entity->gameObject())) return nullptr;
  return entity;
}

/// Null unless the object is active and belongs to an entity with an enabled controller.
EntityPtr FighterOf(const ObjectHandle& obj) {
  EntityPtr entity = EntityOf(obj);
  return entity && entity->HasTarqController() ? entity : nullptr;
}

/// Compares objects, because one entity can have more than one facade.
auto SameEntityAs(const EntityPtr& entity) {
  return [object = entity->gameObject()](const EntityPtr& other) { return other->gameObject() == object; };
}

}  // namespace

void Tarq_WeaponPickUp::OnCreate() {
  NotePromptName();
  // A copy of a pick-up comes with a copy of the graphic that its original shows, which it does not hold: it would
  // show beside its own for good.
  if (const ObjectHandle graphic = usePickUpGraphic ? pickUpGraphic.GameObject() : nullptr) {
    std::vector<ObjectHandle> copied;
    for (SceneObject* child : object().children()) {
      if (child != graphic && child->name() == graphic->name() && !GraphicPool::IsMade(*child)) {
        copied.emplace_back(child);
      }
    }
    for (const ObjectHandle& child : copied) child->Destroy();
  }
  Setup();
}

void Tarq_WeaponPickUp::OnFrame() {
  // An entity that is carried off has its colliders switched off, which sends no exit; so has one whose object has
  // been deactivated, as by a death. Its put-down or revival switches them on again, so an overlap that is still there
  // then comes as a new enter.
  // The same goes for any one collider: an entity whose last collider in reach is switched off has left it.
  const auto gone = [](const ObjectHandle& obj) { return !obj || !obj->activeInHierarchy() || IsNamedAsCarried(*obj); };
  std::erase_if(touches, [&](const Touch& touch) {
    return gone(touch.entityObject) || !touch.collider || !touch.collider->enabled() ||
           !touch.collider->object().activeInHierarchy();
  });
  std::erase_if(collidingEntities, [&](const EntityPtr& entity) {
    const ObjectHandle obj = entity->gameObject();
    return gone(obj) || !StillTouches(obj);
  });
  PickUpHandler();
  if (live()) UIHandler();
}

void Tarq_WeaponPickUp::OnPhysicsStep() {
  if (meRigidbody && meRigidbody->asleep()) meRigidbody->Wake();
}

void Tarq_WeaponPickUp::OnDisable() {
  StopAllRoutines();
  pickUpWeaponInProgress = false;
  collidingEntities.clear();
  touches.clear();
  if (!World::Current().closing()) HidePrompt();
}

void Tarq_WeaponPickUp::Setup() {
  SetupCollison();
  CreateGraphic();
}

void Tarq_WeaponPickUp::Reload() {
  StopAllRoutines();
  pickUpWeaponInProgress = false;
  Setup();
}

void Tarq_WeaponPickUp::SetupCollison() {
  using engine::SphereCollider;
  if (!addPickupCollider) return;

  const auto shape = [&](SphereCollider& sphere) {
    sphere.SetTrigger(isTrigger);
    sphere.SetRadius(colliderRadius);
    sphere.SetOffset(colliderOffset);
  };
  if (object().GetComponentBelow<SphereCollider>()) {
    for (const auto& sphere : object().GetComponentsBelow<SphereCollider>(engine::Include::Inactive)) shape(*sphere);
  } else {
    shape(object().AddComponent<SphereCollider>());
  }

  if (object().GetComponentBelow<PhysicsBody>()) return;
  meRigidbody = object().AddComponent<PhysicsBody>([&](PhysicsBody& body) {
    body.isKinematic = isTrigger;
    body.useGravity = !isTrigger;
  });
}

void Tarq_WeaponPickUp::CreateGraphic() {
  if (!usePickUpGraphic) return;
  const ObjectHandle graphic = pickUpGraphic.GameObject();
  // A load sets the pick-up up again, with the graphic that its record names: the copy shown before goes.
  if (graphicPool && graphicPool != graphic) std::exchange(graphicPool, nullptr)->Destroy();
  if (!graphic) return;

  if (!graphicPool) graphicPool = GraphicPool::MakeGraphic(*graphic, nullptr);
  if (!graphicPool) return;
  graphicPool->SetParent(object());
  graphicPool->SetPosition(object().position());
  graphicPool->SetActive(true);
}

void Tarq_WeaponPickUp::ImportGlobalWeapon(Handle<Tarq_GlobalElement> globalElement) {
  GlobalElementToImport = globalElement;
  pickUpMode = EnableOrImport::Import;
  if (!globalElement || !globalElement->ElementWeapon) return;

  const Weapon& weapon = *globalElement->ElementWeapon;
  weaponLinkID = weapon.weaponID;
  weaponLinkName = weapon.weaponName;
  if (!weapon.weaponGraphics.empty()) pickUpGraphic = weapon.weaponGraphics.front()->weaponObjMainGraphic;
}

void Tarq_WeaponPickUp::OnContactEnter(const engine::Contact& contact) {
  const EntityPtr entity = EntityOf(contact.otherObject);
  const Handle<engine::Collider> collider(&contact.other);
  if (entity) {
    // A collider may have gone over to another entity since it last came, as a weapon does with its wielder.
    const auto known = std::ranges::find(touches, collider, &Touch::collider);
    if (known == touches.end()) {
      touches.push_back({entity->gameObject(), collider});
    } else {
      known->entityObject = entity->gameObject();
    }
  }
  AddCollidingEntity(contact.otherObject);
}

// One collider of an entity with several, such as hit boxes, may leave while another is still in reach.
void Tarq_WeaponPickUp::OnContactExit(const engine::Contact& contact) {
  const EntityPtr entity = EntityOf(contact.otherObject);
  if (!entity) return;
  const Handle<engine::Collider> collider(&contact.other);
  std::erase_if(touches, [&](const Touch& touch) { return touch.collider == collider; });
  if (!StillTouches(entity->gameObject())) RemoveCollidingEntity(contact.otherObject);
}

bool Tarq_WeaponPickUp::StillTouches(const ObjectHandle& entityObject) const {
  return std::ranges::any_of(touches, [&](const Touch& touch) {
    return touch.entityObject == entityObject && touch.collider && touch.collider->enabled() &&
           touch.collider->object().activeInHierarchy();
  });
}

void Tarq_WeaponPickUp::AddCollidingEntity(ObjectHandle obj) {
  // The controller is asked for when the weapon is handed over.
  const EntityPtr entity = EntityOf(obj);
  if (entity && std::ranges::none_of(collidingEntities, SameEntityAs(entity))) collidingEntities.push_back(entity);
}

void Tarq_WeaponPickUp::RemoveCollidingEntity(ObjectHandle obj) {
  if (const EntityPtr entity = EntityOf(obj)) std::erase_if(collidingEntities, SameEntityAs(entity));
}

EntityList Tarq_WeaponPickUp::ThoseInControl() const {
  EntityList able;
  std::ranges::copy_if(collidingEntities, std::back_inserter(able),
                       [](const EntityPtr& entity) { return entity->HasTarqController(); });
  return able;
}

void Tarq_WeaponPickUp::PickUpHandler() {
  // Those kept in reach with their controller off wait for it, without a pass each frame.
  if (!pickUpWeaponInProgress && !ThoseInControl().empty()) StartRoutine(PickUpWeapon());
}

Routine Tarq_WeaponPickUp::PickUpWeapon() {
  if (pickUpWeaponInProgress) co_return;
  pickUpWeaponInProgress = true;
  weaponPickedUp = false;

  const EntityList inReach = collidingEntities;
  for (const EntityPtr& entity : inReach) {
    if (!Qualifies(entity)) continue;
    passedOver = false;
    auto serving = Serve(entity);
    co_await serving;
    // One whose controller went off while it reached out stays listed, to be served once it is back.
    if (!passedOver) std::erase_if(collidingEntities, SameEntityAs(entity));
  }

  pickUpWeaponInProgress = false;
  // Left where it is: under the pool root it would outlive its scene, and pile up with every load.
  if (disableOnPickUp && weaponPickedUp) object().SetActive(false);
}

bool Tarq_WeaponPickUp::ButtonPressed(const EntityPtr& originator, WeaponPickUpState /*state*/) const {
  // Every entity's input is the player's: a computer fighter that may not read it presses nothing.
  return originator->CanActivateAbilitiesFromTriggers() && Binding().WentDown(originator->inputManager());
}

bool Tarq_WeaponPickUp::Qualifies(const EntityPtr& entity) const {
  if (triggerRequiredToPickUp && !ButtonPressed(entity, WeaponPickUpState::PickUpWeapon)) return false;
  return entity->HasTarqController() && TagsAllow(entity);
}

bool Tarq_WeaponPickUp::TagsAllow(const EntityPtr& entity) const {
  return !pickUpTagRequired || (Tarq_Utilities::ObjectHasTag(entity->gameObject(), pickUpTags) &&
                                !Tarq_Utilities::ObjectHasTag(entity->gameObject(), pickUpRestrictedTags));
}

bool Tarq_WeaponPickUp::ListsWeapon(const EntityPtr& entity, bool byName) const {
  if (byName) return !weaponLinkName.empty() && entity->FindWeapon(weaponLinkName);
  return weaponLinkID >= 1 && entity->FindWeapon(weaponLinkID);
}

Routine Tarq_WeaponPickUp::Serve(EntityPtr entity) {
  const bool imports = pickUpMode == EnableOrImport::Import;
  if (imports ? !GlobalElementToImport : !ListsWeapon(entity, enableWeaponUsingName)) co_return;

  auto emptying = EmptyHands(entity);
  co_await emptying;
  auto reaching = ReachForWeapon(entity);
  co_await reaching;
  // A fighter that has died, gone or been stunned meanwhile would take nothing, yet the pick-up would count as taken.
  if (!FighterOf(entity->gameObject())) {
    passedOver = true;
    co_return;
  }

  if (imports) {
    auto importing = ImportWeapon(entity, equipWeaponOnPickup);
    co_await importing;
  } else {
    EnableWeapon(entity, equipWeaponOnPickup, enableWeaponUsingName);
  }
  if (updateAmmoOnPickup) entity->SetWeaponAmmo(weaponLinkID, ammoAmount);
}

Routine Tarq_WeaponPickUp::EmptyHands(const EntityPtr& entity) const {
  if (dropCurrentWeaponOnPickUp) return entity->DropCurrentWeapon(true);
  if (unequipCurrentWeaponBeforePickUp) return entity->UnEquipCurrentEquippedWeapon(false);
  if (equipWeaponOnPickup) return entity->UnEquipCurrentEquippedWeapon(true);
  return {};
}

Routine Tarq_WeaponPickUp::ReachForWeapon(EntityPtr entity) {
  const float requestTime = Time::now();
  const engine::ScopeExit restoreHands([&] {
    if (!World::Current().closing()) Tarq_Utilities::RunOnHost(entity->ToggleIK(requestTime, true, 0));
  });
  if (usePickUpAnimations) {
    Tarq_Utilities::RunOnHost(entity->ToggleIK(requestTime, false, 0));
    StartAndStopAnimationRunner(WeaponPickUpState::PickUpWeapon, entity->animationRunner());
    // On the host, because this object has usually gone to the pool by the time the off value is due.
    Tarq_Utilities::RunOnHost(StartAndStopAnimation(WeaponPickUpState::PickUpWeapon, entity->animator()));
  }
  if (enableOrImportWeaponDelay == 0) enableOrImportWeaponDelay = kShortestDelay;
  co_await WaitSeconds(enableOrImportWeaponDelay);
}

void Tarq_WeaponPickUp::EnableWeapon(const EntityPtr& entity, bool equipWeapon, bool useWeaponName) {
  if (!ListsWeapon(entity, useWeaponName)) return;
  weaponPickedUp |= useWeaponName ? entity->EnableWeapon(weaponLinkName, equipWeapon)
                                  : entity->EnableWeapon(weaponLinkID, equipWeapon);
}

Routine Tarq_WeaponPickUp::ImportWeapon(EntityPtr entity, bool equipWeapon) {
  if (!entity->HasTarqController() || !GlobalElementToImport) co_return;
  auto adding = entity->AddGlobalElementAtRunTime(GlobalElementToImport, equipWeapon,
                                                  importGlobalElementEnableGameTypeModification,
                                                  importGlobalElementGameTypeModification);
  co_await adding;
  weaponPickedUp = true;
}

void Tarq_WeaponPickUp::StartAndStopAnimationRunner(WeaponPickUpState /*state*/, RunnerHandle animationRunner) const {
  CLIP_GROUP(*this, weaponPickUp).Play(std::move(animationRunner), weaponPickUpAnimationRunnerClipDuration);
}

Routine Tarq_WeaponPickUp::StartAndStopAnimation(WeaponPickUpState /*state*/, Handle<Animator> animator) {
  if (weaponPickUpAnimatorParameter.empty() || !animator) co_return;
  PARAMETER_GROUP(*this, weaponPickUp).SwitchOn(animator);
  if (weaponPickUpAnimatorDuration > 0) co_await WaitSeconds(weaponPickUpAnimatorDuration);
  PARAMETER_GROUP(*this, weaponPickUp).SwitchOff(animator);
}

REGISTER_COMPONENT(Tarq_WeaponPickUp);

}  // namespace tarq

/*
 * Makes a weapon's visible model and moves it between the place where it is held and the place
 * where it is stowed. A toggle request creates the model if needed, waits out its delay, then
 * picks the matching mount settings and parents the model to the anchor they name. The model, its
 * trail and a request counter are shared by the methods, and the counter lets a newer request
 * cancel one that is still waiting. Animator and runner are looked up on first use.
 */
#include "toolkit/weapons/weapon_obj.h"

#include "engine/animation/animator.h"
#include "engine/scene/scene.h"
#include "toolkit/animation/animations_runner.h"
#include "toolkit/entity/entity.h"
#include "toolkit/entity/graphic_pool.h"
#include "toolkit/entity/utilities.h"
#include "toolkit/weapons/weapon_trail.h"

namespace tarq {

namespace {

/// A view of the settings that say where a model sits while it is held, or while it is stowed.
struct Mount {
  WeaponPositionType type;
  ObjectHandle onObject;
  // Refers to the entry's own string, so a Mount must not outlive its entry.
  const std::string& onTag;
  Vector3 offset;
  Vector3 rotation;
  bool addAnchorRotation;
};

Mount MountOf(const WeaponObj& entry, bool held) {
  if (held) {
    return {entry.weaponObjEnabledPositionType,  entry.weaponEnabledPositionOnObject.GameObject(),
            entry.weaponEnabledPositionOnTag,    entry.weaponEnabledPositionOffset,
            entry.weaponEnabledStartingRotation, entry.weaponEnabledSetEulerRotation};
  }
  return {entry.weaponObjDisabledPositionType,  entry.weaponDisabledPositionOnObject.GameObject(),
          entry.weaponDisabledPositionOnTag,    entry.weaponDisabledPositionOffset,
          entry.weaponDisabledStartingRotation, entry.weaponDisabledSetEulerRotation};
}

ObjectHandle FindAnchor(const Mount& mount, const EntityPtr& owner) {
  switch (mount.type) {
    case WeaponPositionType::OnObject: return mount.onObject;
    case WeaponPositionType::OnSelfTag: return Tarq_Utilities::TraverseObjectForTag(owner, mount.onTag, true, true);
    case WeaponPositionType::OnTag: return mount.onTag.empty() ? nullptr : Scene::FindWithTag(mount.onTag);
    case WeaponPositionType::Self: return owner->gameObject();
  }
  // Reached only when the type holds a number outside the enumeration.
  owner->AddToDiagnosticLog("Error: starting position for weapon " + std::to_string(static_cast<int>(mount.type)) +
                            "  graphic was not correctly determined.");
  return nullptr;
}

void Attach(SceneObject& model, const Mount& mount, const EntityPtr& owner) {
  ObjectHandle anchor = FindAnchor(mount, owner);
  // A missing anchor falls back to the owner. So does one inside the model, since parenting the
  // model to its own part would close a loop.
  if (!anchor || anchor->IsWithin(model)) anchor = owner->gameObject();

  // Angles are added axis by axis: an anchor at (0, 90, 0) and a mount rotation of (0, 45, 0) give
  // (0, 135, 0).
  const Vector3 anchorAngles = mount.addAnchorRotation ? anchor->localRotation().ToEuler() : Vector3();
  model.SetParent(anchor);
  model.SetLocalPosition(mount.offset);
  model.SetLocalRotation(Quaternion::FromEuler(anchorAngles + mount.rotation));
  model.SetActive(true);
  // Drawn on a hidden owner, it stays hidden until the owner shows.
  owner->HideWithEntity(model);
}

ObjectHandle FindMarker(const SceneObject& model, const std::string& tag) {
  for (const ObjectHandle& part : model.SelfAndDescendants(engine::Include::Inactive)) {
    if (part->tag() == tag) return part;
  }
  return nullptr;
}

}  // namespace

ObjectHandle WeaponObj::CreateGraphicObject(bool createOne) {
  // Repeated calls answer the kept model, so settings changed later don't reach it until it has
  // been cleared.
  if (weaponPool && !createOne) return weaponPool;
  const ObjectHandle graphic = weaponObjMainGraphic.GameObject();
  if (!graphic) return nullptr;

  ObjectHandle model = GraphicPool::MakeGraphic(*graphic, weaponObjSubGraphic.GameObject());
  if (!model) return nullptr;
  if (useWeaponTrail) {
    weaponTrail = model->GetOrAddComponent<Tarq_WeaponTrail>();
    weaponTrail->trailMaterial = weaponTrailMaterial.Material();
    weaponTrail->weaponBase = FindMarker(*model, weaponTrailBaseTag);
    weaponTrail->weaponTip = FindMarker(*model, weaponTrailTipTag);
    weaponTrail->trailColours = weaponTrailColors;
  }
  if (!createOne) {
    weaponPool = model;
    // Keeps the new model out of sight until a toggle attaches it.
    Tarq_Utilities::PoolObject(weaponPool, 0);
  }
  return model;
}

void WeaponObj::ClearGraphicObject() {
  // The handle is emptied first, so the next request builds a new model.
  if (weaponPool) std::exchange(weaponPool, nullptr)->Destroy();
}

void WeaponObj::DisableGraphicObject() {
  // Makes a toggle that is still waiting give up, or it would bring the model back.
  ++latestRequest;
  Tarq_Utilities::PoolObject(weaponPool, 0);
}

Routine WeaponObj::ToggleGraphic(EntityPtr originator, WeaponState weaponToggleType, bool quickToggle) {
  const bool held = weaponToggleType == WeaponState::Equip;
  if (!held && weaponToggleType != WeaponState::UnEquip) co_return;
  // With an equip delay of 0.5 s, an equip takes number 1; an unequip 0.2 s later takes 2, so the
  // equip wakes, finds 1 is not the latest and leaves. States other than Equip and UnEquip return
  // before this and cancel nothing.
  const int request = ++latestRequest;
  if (!CreateGraphicObject(false)) co_return;

  const float delay = held ? equipDelay : unequipDelay;
  if (delay > 0 && !quickToggle) co_await WaitSeconds(delay);
  // During the wait the model may have been cleared or the owner destroyed, so both are checked
  // again.
  if (request != latestRequest || !weaponPool || !originator->gameObject()) co_return;

  // A swing's ribbon ends with the swing: on a model stowed in sight it would follow it to the holster and on.
  if (!held && weaponTrail) weaponTrail->InterruptTrail();
  if (held || showWeaponWhenDisabled) {
    Attach(*weaponPool, MountOf(*this, held), originator);
  } else {
    DisableGraphicObject();
  }
}

Handle<Animator> WeaponObj::GetAnimator() {
  // A failed search isn't remembered, so it runs again on the next call.
  if (!weaponObjAnimator) weaponObjAnimator = Tarq_Utilities::TraverseObjectForComponent<Animator>(weaponPool);
  return weaponObjAnimator;
}

RunnerHandle WeaponObj::GetAnimationRunner() {
  if (weaponObjAnimationRunner || !weaponPool) return weaponObjAnimationRunner;
  weaponObjAnimationRunner = weaponPool->GetComponentBelow<Tarq_AnimationsRunner>();
  // GetAnimator also fills weaponObjAnimator, which the next statement relies on.
  if (!weaponObjAnimationRunner && GetAnimator()) {
    // A runner drives only the animator on its own object.
    weaponObjAnimationRunner = weaponObjAnimator->object().AddComponent<Tarq_AnimationsRunner>();
  }
  return weaponObjAnimationRunner;
}

}  // namespace tarq

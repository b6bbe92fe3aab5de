// Taking objects out of an ability's pools and handing them back.

#include <array>
#include <utility>

#include "engine/physics/physics_body.h"
#include "engine/scene/world.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/abilities/countdown.h"
#include "toolkit/abilities/effect_lists.h"
#include "toolkit/abilities/object_queries.h"
#include "toolkit/effects/hover.h"
#include "toolkit/entity/graphic_pool.h"
#include "toolkit/entity/utilities.h"
#include "toolkit/projectiles/markers.h"
#include "toolkit/projectiles/object_to_destination.h"
#include "toolkit/projectiles/projectile.h"
#include "toolkit/projectiles/projectile_travel.h"

namespace tarq {

namespace {

/// Ability objects come first, because their end takes graphics out of the later pools.
constexpr std::array kPools = {
    &AbilityState::abilityPool,           &AbilityState::initiatingPool,    &AbilityState::initiatingAdditionalPool,
    &AbilityState::scrollActivatePool,    &AbilityState::reloadAbilityPool, &AbilityState::preparingPool,
    &AbilityState::projectileToStartPool, &AbilityState::abEndPool,         &AbilityState::spawnPool};

void HandBack(AbilityState& state, const ObjectHandle& obj) {
  if (!obj) return;
  if (const Handle<Tarq_Projectile> projectile = obj->GetComponent<Tarq_Projectile>()) return projectile->SoftDestroy();
  std::erase(state.activeGraphics, obj);
  // One handed back during its delay does not appear after all.
  for (const auto& [graphic, showing] : state.graphicsOnTheirWay) {
    if (graphic == obj) showing.Stop();
  }
  Tarq_Utilities::PoolObject(obj, 0);
}

/// Takes a copy of the list: an object's end may change it.
void HandBackEach(AbilityState& state, ObjectList objects) {
  for (const ObjectHandle& obj : objects) HandBack(state, obj);
}

/// A free member may hang, switched on, under an inactive parent.
void TakeOut(SceneObject& member, Vector3 position) {
  member.SetActive(false);
  member.SetParent(nullptr);
  member.SetPosition(position);
  StopBody(member);
}

}  // namespace

std::string Tarq_Ability::AbilityObjectName() const { return std::string(kAbilityObjectMarker) + name; }

std::string Tarq_Ability::ProjectileToStartName() const { return "Tarq*_PTS_" + name; }

std::string Tarq_Ability::CustomTravelTypeName() const {
  const Handle<engine::Object> script = customTravelScript.Object();
  return script ? script->name() : customTravelScript.refName;
}

ObjectHandle Tarq_Ability::GetAbilityObject(const EntityPtr& originator, Vector3 position, bool createNew) {
  std::erase_if(preActivatedProjectiles, [](const ObjectHandle& sent) { return !sent; });

  ObjectHandle obj;
  if (!createNew && useProjectileToStartPosition && useOriginalProjectilePTS && !preActivatedProjectiles.empty()) {
    obj = preActivatedProjectiles.front();
    obj->SetParent(nullptr);
    // Out from under an inactive parent it wakes what it carries, and that may end it: then there is nothing to fire.
    if (!obj) return nullptr;
    RemovePreActivatedProjectile(false, obj);
  } else {
    obj = GraphicPool(abilityPool).RandomFree();
    if (!obj) obj = CreateAbilityObjects(true);
    if (!obj) return nullptr;
    TakeOut(*obj, position);
    if (scaleAbilityGraphic) obj->SetLocalScale(Vector3::One() * abilityGraphicScale);
  }

  obj->GetComponent<Tarq_Projectile>()->ForgetLastUse();
  for (const ObjectHandle& carried : ObjectList(surroundingObjects)) {
    Tarq_Utilities::RunOnHost(ConvertToSurroundingObject(carried, obj, originator));
  }
  obj->SetName(AbilityObjectName());
  SwitchOff<Tarq_Hover>(*obj);
  SwitchOff<Tarq_ObjectToDestination>(*obj);

  PhysicsBody& body = obj->GetOrAddComponent<PhysicsBody>();
  body.useGravity = false;
  body.drag = travelDrag;
  body.mass = mass;
  body.isKinematic = isKinematic;
  DisableTravelScripts(obj);
  return obj;
}

ObjectHandle Tarq_Ability::GetProjectileToStartObject(Vector3 position) {
  ObjectHandle graphic = GraphicPool(projectileToStartPool).FirstFree();
  if (!graphic) graphic = CreateProjectileToStartObjects(true);
  if (!graphic) return nullptr;

  // One that rode on an object which has left play is free before its time is up, and the rest of that time is not
  // this use's.
  graphicTimers.StopFor(graphic);
  TakeOut(*graphic, position);
  graphic->SetName(ProjectileToStartName());
  SwitchOff<Tarq_Hover>(*graphic);
  return graphic;
}

void Tarq_Ability::DisableTravelScripts(ObjectHandle abilityObj) {
  SwitchOff<Tarq_ProjectileTravel>(*abilityObj);
  if (travelType != TravelType::CustomScript) return;
  const Handle<Component> custom = abilityObj->GetComponent(CustomTravelTypeName());
  if (custom && custom->As<Script>() != nullptr) custom->SetEnabled(true);
}

Routine Tarq_Ability::DestroyObject(ObjectHandle obj, float delay, bool pauseDelayOnHitStop,
                                    bool detachFromParentAfterDelay, float detachDelay) {
  Countdown left(delay + detachDelay);
  while (obj && left.running()) {
    co_await left.Step();
    if (detachFromParentAfterDelay && IsActive(obj) && left.remaining() <= delay) obj->SetParent(nullptr);
    left.CountUnless(pauseDelayOnHitStop && hitStopCurrentlyActive);
  }
  HandBack(*this, obj);
}

void Tarq_Ability::DestroyAbility(ObjectHandle abilityObj) {
  if (!abilityObj) return;
  if (const Handle<Tarq_Projectile> projectile = abilityObj->GetComponent<Tarq_Projectile>()) projectile->Destroy();
}

void Tarq_Ability::RemovePreActivatedProjectile(bool deleteObj, ObjectHandle objectToRemove) {
  if (preActivatedProjectiles.empty()) return;
  const bool handBack =
      deleteObj && (useOriginalProjectilePTS || abilityActivationInterrupted || projToStartPosDuration == 0);

  if (objectToRemove) {
    std::erase(preActivatedProjectiles, objectToRemove);
    if (handBack) HandBack(*this, objectToRemove);
    return;
  }

  // Forgotten together with their graphics, so that a later interruption cannot stop them and strand those.
  const std::vector<RoutineHandle> timers = std::exchange(preActivatedProjectileDisableRoutines, {});
  ObjectList sent = std::exchange(preActivatedProjectiles, {});
  if (!handBack) return;
  for (const RoutineHandle& timer : timers) timer.Stop();
  HandBackEach(*this, std::move(sent));
}

void Tarq_Ability::ClearObjectPools() {
  if (World::Current().closing()) return;
  for (const auto pool : kPools) {
    HandBackEach(*this, this->*pool);
    GraphicPool(this->*pool).DestroyWhenFree();
  }
  for (const EffectPtr& effect : effects) {
    if (effect) HandBackEach(*this, GraphicPool(effect->effectPool).Members());
  }
  for (const EffectPtr& effect : WithGlobalEffects(effects)) GraphicPool(effect->effectPool).DestroyWhenFree();
}

void Tarq_Ability::HandBackLastingGraphics() {
  HandBackEach(*this, scrollActivatePool);
  // A timed one finishes its time; the toggle's own are handed back as it is toggled off.
  ObjectList timed;
  for (const ObjectHandle& graphic : std::exchange(initiatingObjs, {})) {
    if (graphic && graphicTimers.Counts(graphic)) {
      timed.push_back(graphic);
    } else {
      HandBack(*this, graphic);
    }
  }
  initiatingObjs = std::move(timed);
}

// Objects that are out keep their ability, so only graphics can still be in use.
// The effects of a global element are the element's, which outlives the scene, so their copies go here too.
Tarq_Ability::~Tarq_Ability() {
  for (const auto pool : kPools) GraphicPool(this->*pool).DestroyWhenFree();
  for (const EffectPtr& effect : WithGlobalEffects(effects)) GraphicPool(effect->effectPool).DestroyWhenFree();
}

}  // namespace tarq

// Making the objects and graphics that an ability keeps ready.

#include <algorithm>
#include <stdexcept>

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/scene_object.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/abilities/effect_lists.h"
#include "toolkit/effects/hover.h"
#include "toolkit/entity/graphic_pool.h"
#include "toolkit/projectiles/object_to_destination.h"
#include "toolkit/projectiles/projectile.h"
#include "toolkit/projectiles/projectile_travel.h"

namespace tarq {

namespace {

// A pool holds one member for each second that a member stays out, and these few more.
constexpr float kSpareGraphics = 3;
constexpr float kSpareAbilityObjects = 4;
// Reload graphics and spawned objects are not counted by a duration, so these two numbers are
// their whole count, not an addition to one.
constexpr float kReloadGraphics = 3;
constexpr float kSpawnedObjects = 7;

// Shared by the graphic pools below. With createOne a single member is added whatever the count
// says; otherwise the count applies. The finish, if given, is handed on to the pool along with the
// graphics.
ObjectHandle Fill(ObjectList& pool, bool createOne, float count, const Tarq_GameObjectReference& graphic,
                  const Tarq_GameObjectReference& subGraphic, const GraphicPool::Finish& finish = {}) {
  return GraphicPool(pool).Add(createOne ? 1 : count, graphic.GameObject(), subGraphic.GameObject(), finish);
}

template <class T>
T& AddSwitchedOff(SceneObject& obj) {
  // A template may already carry the component, in which case that one is switched off and no
  // second one is added.
  T& component = obj.GetOrAddComponent<T>();
  component.SetEnabled(false);
  return component;
}

// Looks for the ability's own graphic, then for the default of its type, and throws when neither
// exists. The ability's name is in the message, since the pools of many abilities may be filled in
// one go.
ObjectHandle TemplateOfAbilityObject(const Tarq_Ability& ability) {
  if (ObjectHandle graphic = ability.mainGraphic.GameObject()) return graphic;
  const bool melee = ability.abilityType == AbilityType::Melee;
  if (ObjectHandle standard = Resources::Load<SceneObject>(melee ? "Tarq-Defaults/Tarq_DefaultMelee"
                                                                 : "Tarq-Defaults/Tarq_DefaultProjectile")) {
    return standard;
  }
  throw std::logic_error(
      "Main Particle has not been entered for the Tarq ability: " + ability.name +
      " and the default mainGraphic can not be found from resources. Please add a mainGraphic to prevent game errors.");
}

void AddColliders(const AbilityColliderSettings& settings, SceneObject& obj) {
  // The collider on the object itself starts disabled, while those added to its children are left
  // enabled. Both are added even where the template already has a collider.
  if (settings.applyColliderSettingsToParent) obj.AddComponent<engine::SphereCollider>().SetEnabled(false);
  if (!settings.applyColliderSettingsToChildren) return;
  for (SceneObject* child : obj.children()) child->AddComponent<engine::SphereCollider>();
}

void AddTravelComponent(const Tarq_Ability& ability, SceneObject& obj) {
  // The travel component is decided when the member is made, so a later change of travelType does
  // not reach members already in the pool.
  if (ability.travelType == TravelType::NoTravel) return;
  if (ability.travelType != TravelType::CustomScript) {
    AddSwitchedOff<Tarq_ProjectileTravel>(obj);
    return;
  }

  const std::string typeName = ability.CustomTravelTypeName();
  if (typeName.empty()) return;
  const Handle<Component> custom = obj.AddComponent(typeName);
  // A name that yields no component costs only a warning: the member is still made, without a
  // travel script.
  if (!custom) return Log::Warning("the travel script \"{}\" of {} is no component", typeName, ability.name);
  // Only a script is switched off; another kind of component stays as it was added.
  if (custom->As<Script>() != nullptr) custom->SetEnabled(false);
}

/// For preference one that adjusts health. Null when none has a graphic.
EffectPtr EffectThatLendsItsGraphic(const EffectList& entries) {
  // Works on a list of its own, so that the erasing below leaves the ability's effects as they
  // are.
  EffectList effects = WithGlobalEffects(entries);
  std::erase_if(effects, [](const EffectPtr& effect) { return !effect->effectGraphic.GameObject(); });
  if (effects.empty()) return nullptr;
  // The effects without a graphic are gone by now, so an AdjustHealth without one is passed over
  // and the first remaining effect lends its graphic instead.
  const auto health = std::find_if(effects.begin(), effects.end(),
                                   [](const EffectPtr& effect) { return effect->effectName == "AdjustHealth"; });
  return health != effects.end() ? *health : effects.front();
}

}  // namespace

// Fills each pool to its full count. The functions called test for themselves whether their stage
// is in use, so a stage that is switched off adds nothing and returns null where it returns an
// object.
void Tarq_Ability::CreateObjectPools() {
  CreateReloadingObjects(false);
  CreateScrollActivateObjects(false);
  CreatePreparingObjects(false);
  CreateProjectileToStartObjects(false);
  CreateInitiatingObjects(false);
  CreateInitiatingAdditionalObjects(false);
  CreateAbilityObjects(false);
  CreateAbilityEndObjects(false);
  CreateEffectObjects();
  CreateSpawnedObjects(false);
}

ObjectHandle Tarq_Ability::CreateReloadingObjects(bool createOne) {
  if (!abilityEnabled || !scrollAbility || !useReload || !useReloadAbilityAesthetics) return nullptr;
  return Fill(reloadAbilityPool, createOne, kReloadGraphics, reloadAbilityGraphic, reloadAbilitySubGraphic);
}

ObjectHandle Tarq_Ability::CreateScrollActivateObjects(bool createOne) {
  if (!abilityEnabled || !scrollAbility || !useScrollAbilityAesthetics) return nullptr;
  return Fill(scrollActivatePool, createOne, 1, scrollAbilityGraphic, scrollAbilitySubGraphic);
}

ObjectHandle Tarq_Ability::CreatePreparingObjects(bool createOne) {
  if (!abilityEnabled || !usePreparingAesthetics) return nullptr;
  // A duration of 2 seconds makes 5 members.
  return Fill(preparingPool, createOne, preparingAestheticDuration + kSpareGraphics, preparingGraphic,
              preparingSubGraphic);
}

ObjectHandle Tarq_Ability::CreateProjectileToStartObjects(bool createOne) {
  if (!abilityEnabled || !useProjectileToStartPosition || useOriginalProjectilePTS) return nullptr;
  // Readies a graphic to be flown to the start position: it is inactive, its movement components
  // are disabled, and gravity is off so that its body does not fall on the way.
  const auto finish = [this](SceneObject& graphic) {
    graphic.SetActive(false);
    graphic.SetName(ProjectileToStartName());
    graphic.GetOrAddComponent<PhysicsBody>().useGravity = false;
    AddSwitchedOff<Tarq_ObjectToDestination>(graphic);
    AddSwitchedOff<Tarq_Hover>(graphic);
  };
  return Fill(projectileToStartPool, createOne, projToStartPosDuration + kSpareGraphics, projToStartPosGraphic,
              projToStartPosSubGraphic, finish);
}

ObjectHandle Tarq_Ability::CreateInitiatingObjects(bool createOne) {
  if (!abilityEnabled || !useInitiatingAesthetics) return nullptr;
  return Fill(initiatingPool, createOne, initiatingAestheticDuration + kSpareGraphics, initiatingGraphic,
              initiatingSubGraphic);
}

ObjectHandle Tarq_Ability::CreateInitiatingAdditionalObjects(bool createOne) {
  if (!abilityEnabled || !useInitiatingAesthetics || additionalStartingPositions.empty()) return nullptr;
  // Counted by positions, not by time, because one activation can show a graphic at each of them:
  // 2 positions make 5 members.
  const float count = static_cast<float>(additionalStartingPositions.size()) + kSpareGraphics;
  return Fill(initiatingAdditionalPool, createOne, count, initiatingGraphic, initiatingSubGraphic);
}

ObjectHandle Tarq_Ability::CreateAbilityObjects(bool createOne) {
  // Unlike the other stages, a single member can be asked for even when the ability is disabled. A
  // ray cast has no object to pool.
  if (abilityType == AbilityType::RayCast || (!createOne && !abilityEnabled)) return nullptr;
  float count = createOne ? 1 : duration + kSpareAbilityObjects;
  // A limit replaces the count by duration: 6 seconds would make 10 members, but at most 3 active
  // at once makes 4.
  if (limitActiveAtOnce) count = static_cast<float>(maxActiveAtOnce) + 1;
  // Reached by negative settings, such as a duration of -5, which gives -1. Returning here also
  // comes before the search for a template, which may throw.
  if (count <= 0) return nullptr;

  return GraphicPool(abilityPool).Add(count, TemplateOfAbilityObject(*this), nullptr, [this](SceneObject& obj) {
    obj.SetActive(false);
    obj.SetName(AbilityObjectName());
    // Added before the sub graphic is made, so the children that get a collider are those that the
    // object has at this point.
    if (addAbilityCollider) AddColliders(*this, obj);
    if (const ObjectHandle sub = subGraphic.GameObject()) GraphicPool::MakeSubGraphic(*sub, obj);
    AddTravelComponent(*this, obj);
    obj.GetOrAddComponent<PhysicsBody>();
    // A weak reference, so that pooled members do not keep their ability alive. The ability must
    // already be held by a shared pointer when its pool is filled, or the reference is empty.
    AddSwitchedOff<Tarq_Projectile>(obj).ability = weak_from_this();
  });
}

ObjectHandle Tarq_Ability::CreateAbilityEndObjects(bool createOne) {
  if (!abilityEnabled || !useAbilityEndAesthetics) return nullptr;
  const float count = abEndAestheticDuration + kSpareGraphics;
  if (!abilityEndUseEffectGraphic) return Fill(abEndPool, createOne, count, abilityEndGraphic, abilityEndSubGraphic);

  const EffectPtr effect = EffectThatLendsItsGraphic(effects);
  // No effect has a graphic to lend, so nothing is added and the end pool stays as it was.
  if (!effect) return nullptr;
  const Tarq_GameObjectReference& child = effect->effectChildGraphic;
  // The effect's own child graphic goes first, and the ability's sub graphic fills in where there
  // is none.
  return Fill(abEndPool, createOne, count, effect->effectGraphic, child.GameObject() ? child : abilityEndSubGraphic);
}

ObjectHandle Tarq_Ability::CreateSpawnedObjects(bool createOne) {
  if (!abilityEnabled || !spawnObject) return nullptr;
  // The empty reference means that a spawned object gets no sub graphic.
  return Fill(spawnPool, createOne, kSpawnedObjects, spawningObject, {});
}

void Tarq_Ability::CreateEffectObjects() {
  if (!abilityEnabled) return;
  // The effects make their own objects, the global ones included; false asks for the full number,
  // as in CreateObjectPools.
  for (const EffectPtr& effect : WithGlobalEffects(effects)) effect->CreateEffectObjects(false);
}

}  // namespace tarq

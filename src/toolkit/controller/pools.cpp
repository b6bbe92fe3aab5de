#include "engine/assets/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/controller/ability_group.h"
#include "toolkit/controller/controller.h"
#include "toolkit/entity/graphic_pool.h"
#include "toolkit/entity/utilities.h"
#include "toolkit/projectiles/freeze_rotation.h"
#include "toolkit/weapons/weapon.h"

namespace tarq {
namespace {

/// A pooled copy of `original`; absent without one.
ObjectHandle MakeIndicator(const ObjectHandle& original, std::string name, bool freezeRotation = false) {
  if (!original) return nullptr;
  SceneObject& indicator = original->Instantiate();
  indicator.SetName(std::move(name));
  if (freezeRotation) indicator.GetOrAddComponent<Tarq_FreezeRotation>();
  Tarq_Utilities::PoolObject(indicator, 0);
  return indicator;
}

}  // namespace

void Tarq_Controller::CreatePools() {
  ClearAllPools();
  if (!enablePooling) return;

  for (const WeaponPtr& weapon : CurrentWeapons()) weapon->CreateObjectPools();
  for (const AbilityGroupPtr& group : AbilityGroups) group->CreateObjectPools();
  for (const AbilityPtr& ability : CurrentAbilities()) ability->CreateObjectPools();
  CreateIndicators();
}

void Tarq_Controller::ClearAllPools() {
  ClearEquipmentPools();
  for (const AbilityPtr& ability : AbilityList(CurrentAbilities())) ClearAbilityPools(*ability);
}

void Tarq_Controller::ClearEquipmentPools() {
  for (const WeaponPtr& weapon : CurrentWeapons()) weapon->ClearObjectPools();
  // A weapon that was deleted from the list can still be in the hand.
  if (_currentEquippedWeapon) _currentEquippedWeapon->ClearObjectPools();
  for (const AbilityGroupPtr& group : AbilityGroups) group->ClearObjectPools();
  DestroyIndicators();
}

void Tarq_Controller::ClearAbilityPools(Tarq_Ability& ability) {
  // Once its objects are gone, no input could switch the toggle off and lift what it restricts.
  if (ability.toggled) ability.ToggleOff(meEntity, true);
  ability.ClearObjectPools();
}

void Tarq_Controller::OnDestroy() {
  if (World::Current().closing()) return;
  ClearEquipmentPools();
  // What is in flight flies on: an ability takes its pools with it when it ends.
  for (const AbilityPtr& ability : AbilityList(CurrentAbilities())) {
    if (ability->toggled) ability->ToggleOff(meEntity, true);
  }
}

void Tarq_Controller::CreateIndicators() {
  const std::string& entityName = meTransform->name();
  targetIndicator = MakeIndicator(selectedTargetIndicator.GameObject(), entityName + "_Tarq_TargetIndicator",
                                  targetIndicatorFreezeRotation);
  targetIndicatorSoft = MakeIndicator(softTargetIndicator.GameObject(), entityName + "_Tarq_SoftTargetIndicator",
                                      softTargetIndicatorFreezeRotation);

  const auto fromResources = [this](std::string_view path, const char* ending) {
    return MakeIndicator(Resources::Load<SceneObject>(path), name() + ending);
  };
  abilityWorldTargetIndicatorObj =
      fromResources("Tarq-TargetIndicator/Tarq_AbilityWorldTargetIndicator", "_Tarq_WorldTargetIndicator");
  abilityRangeIndicatorObj =
      fromResources("Tarq-TargetIndicator/Tarq_AbilityRangeIndicator", "_Tarq_AbilityRangeIndicator");
  abilityMouseTargetIndicatorObj =
      fromResources("Tarq-TargetIndicator/Tarq_AbilityMouseTargetIndicator", "_Tarq_AbilityMouseTargetIndicator");

  if (!showCrossHairOnKey || !useCrossHairOverrideAesthetics) return;
  if (const ObjectHandle particle = crossHairOverrideParticle.GameObject()) {
    CrossHairOverrideGraphic = GraphicPool::MakeGraphic(*particle, crossHairOverrideObject.GameObject());
    Tarq_Utilities::PoolObject(CrossHairOverrideGraphic, 0);
  }
}

void Tarq_Controller::DestroyIndicators() {
  for (const ObjectHandle& made :
       {targetIndicator, targetIndicatorSoft, abilityRangeIndicatorObj, abilityWorldTargetIndicatorObj,
        abilityMouseTargetIndicatorObj, CrossHairOverrideGraphic}) {
    if (made) made->Destroy();
  }
}

}  // namespace tarq

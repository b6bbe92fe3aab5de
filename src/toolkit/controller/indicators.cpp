// The pooled objects that show what an entity has targeted or is aiming at.

#include "toolkit/controller/indicators.h"

#include "engine/assets/resources.h"
#include "engine/scene/scene_object.h"
#include "toolkit/controller/controller.h"
#include "toolkit/entity/graphic_pool.h"
#include "toolkit/entity/utilities.h"
#include "toolkit/projectiles/freeze_rotation.h"

namespace tarq {
namespace {

/// A pooled copy of `original`, named after its owner; absent without one.
ObjectHandle MakeIndicator(const ObjectHandle& original, const SceneObject& owner, const char* ending,
                           bool freezeRotation = false) {
  if (!original) return nullptr;
  // Named as it is made, so that a copy of the owner made while it shows knows it for a graphic that is not its own.
  ObjectHandle indicator = GraphicPool::MakeGraphic(*original, nullptr, owner.name() + ending);
  if (!indicator) return nullptr;
  if (freezeRotation) indicator->GetOrAddComponent<Tarq_FreezeRotation>();
  Tarq_Utilities::PoolObject(indicator, 0);
  return indicator;
}

}  // namespace

void CreateTargetIndicators(Tarq_Controller& controller) {
  if (!controller.enablePooling) return;
  if (!controller.targetIndicator) {
    controller.targetIndicator = MakeIndicator(controller.selectedTargetIndicator.GameObject(), *controller.meTransform,
                                               "_Tarq_TargetIndicator", controller.targetIndicatorFreezeRotation);
  }
  if (!controller.targetIndicatorSoft) {
    controller.targetIndicatorSoft =
        MakeIndicator(controller.softTargetIndicator.GameObject(), *controller.meTransform, "_Tarq_SoftTargetIndicator",
                      controller.softTargetIndicatorFreezeRotation);
  }
}

void CreateCrossHairOverrideGraphic(Tarq_Controller& controller) {
  if (!controller.showCrossHairOnKey || !controller.useCrossHairOverrideAesthetics) return;
  if (const ObjectHandle particle = controller.crossHairOverrideParticle.GameObject()) {
    controller.CrossHairOverrideGraphic =
        GraphicPool::MakeGraphic(*particle, controller.crossHairOverrideObject.GameObject());
    Tarq_Utilities::PoolObject(controller.CrossHairOverrideGraphic, 0);
  }
}

void Tarq_Controller::CreateIndicators() {
  CreateTargetIndicators(*this);

  const auto fromResources = [this](std::string_view path, const char* ending) {
    return MakeIndicator(Resources::Load<SceneObject>(path), object(), ending);
  };
  abilityWorldTargetIndicatorObj =
      fromResources("Tarq-TargetIndicator/Tarq_AbilityWorldTargetIndicator", "_Tarq_WorldTargetIndicator");
  abilityRangeIndicatorObj =
      fromResources("Tarq-TargetIndicator/Tarq_AbilityRangeIndicator", "_Tarq_AbilityRangeIndicator");
  abilityMouseTargetIndicatorObj =
      fromResources("Tarq-TargetIndicator/Tarq_AbilityMouseTargetIndicator", "_Tarq_AbilityMouseTargetIndicator");

  CreateCrossHairOverrideGraphic(*this);
}

void Tarq_Controller::DestroyIndicators() {
  for (const ObjectHandle& made :
       {targetIndicator, targetIndicatorSoft, abilityRangeIndicatorObj, abilityWorldTargetIndicatorObj,
        abilityMouseTargetIndicatorObj, CrossHairOverrideGraphic}) {
    // Three of them are settings, which may name an object of the scene.
    if (made && GraphicPool::IsMade(*made)) made->Destroy();
  }
}

}  // namespace tarq

// What shows the player which object is the hard target and which the soft one.

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/scene/scene.h"
#include "toolkit/controller/ability_group.h"
#include "toolkit/controller/controller.h"
#include "toolkit/controller/indicators.h"
#include "toolkit/entity/entity.h"
#include "toolkit/entity/placement.h"
#include "toolkit/entity/utilities.h"
#include "toolkit/hud/outline_glow.h"
#include "toolkit/state/state_manager.h"

namespace tarq {

namespace {

/// A view of the settings and state that mark one of the two targets.
struct Marks {
  ObjectHandle target;
  bool* on;
  bool glow;
  Color glowColor;
  Handle<Shader> shader;
  Handle<Shader>* previousShader;
  bool* shaderOn;
  ObjectHandle indicator;
  Offsets offsets;
  bool scaleWithTarget;
  float extraScale;
};

Marks HardMarks(Tarq_Controller& owner) {
  return {owner.targetObject,
          &owner.targetMarksOn,
          owner.targetOutlineGlow,
          owner.targetOutlineGlowColour,
          owner.selectedTargetShader.Shader(),
          &owner.targetsPreviousShader,
          &owner.targetsShaderOn,
          owner.targetIndicator,
          OFFSETS(owner, targetIndicator),
          owner.targetIndicatorScaleSize,
          owner.targetIndicatorScaleFactor};
}

Marks SoftMarks(Tarq_Controller& owner) {
  return {owner.softTarget,
          &owner.softTargetMarksOn,
          owner.softTargetOutlineGlow,
          owner.softTargetOutlineGlowColour,
          owner.softTargetShader.Shader(),
          &owner.softTargetsPreviousShader,
          &owner.softTargetsShaderOn,
          owner.targetIndicatorSoft,
          OFFSETS(owner, softTargetIndicator),
          owner.softTargetIndicatorScaleSize,
          owner.softTargetIndicatorScaleFactor};
}

void PlaceIndicator(const Marks& marks, SceneObject& target) {
  if (!marks.indicator) return;
  SceneObject& indicator = *marks.indicator;
  if (indicator.parent() != &target) {
    indicator.SetPosition(target.position() + marks.offsets.Along(target));
    indicator.SetParent(target);
    if (marks.scaleWithTarget) indicator.SetLocalScale(target.localScale() + Vector3::One() * marks.extraScale);
  }
  indicator.SetActive(true);
}

/// Whether a live controller other than `owner` answers `holds(controller)`. It searches every controller, so it is for
/// the targets that have something that another may hold on to.
template <class Holds>
bool AnotherHolds(const Tarq_Controller& owner, const Holds& holds) {
  return std::ranges::any_of(Scene::FindComponents<Tarq_Controller>(), [&](const Handle<Tarq_Controller>& other) {
    return other != &owner && other->live() && holds(*other);
  });
}

/// The marks with a shader that a live controller other than `owner` keeps on `target`, if there are any. One that
/// still holds the object with its mark taken off, as a switch-off leaves it, does not count.
std::optional<Marks> ShaderMarksOfAnother(const ObjectHandle& target, const Tarq_Controller& owner) {
  std::optional<Marks> found;
  AnotherHolds(owner, [&](Tarq_Controller& other) {
    if (other.targetObject == target && other.targetsShaderOn && other.selectedTargetShader.Shader()) {
      found = HardMarks(other);
    } else if (other.softTarget == target && other.softTargetsShaderOn && other.softTargetShader.Shader()) {
      found = SoftMarks(other);
    }
    return found.has_value();
  });
  return found;
}

/// The shader `target` had before any mark was put on it. Where another mark is already on, `replaced` is that mark's
/// shader, and the one before it is what that mark keeps.
Handle<Shader> ShaderBeforeMarks(const ObjectHandle& target, Handle<Shader> replaced, const Marks& otherMarks,
                                 const Tarq_Controller& owner) {
  if (!replaced) return replaced;
  if (otherMarks.shader && otherMarks.target == target) return *otherMarks.previousShader;
  const std::optional<Marks> another = ShaderMarksOfAnother(target, owner);
  return another ? *another->previousShader : replaced;
}

// An object that is both targets, or that other fighters mark too, must get its own shader back, whichever mark comes
// off last.
void PutOn(const Marks& marks, const Marks& otherMarks, const ObjectHandle& target, const Tarq_Controller& owner) {
  *marks.on = true;
  if (marks.glow) Tarq_Utilities::ToggleOutlineGlow(target, true, marks.glowColor);
  if (marks.shader) {
    const Handle<Shader> replaced = Tarq_Utilities::ApplyShader(target, marks.shader);
    *marks.previousShader = ShaderBeforeMarks(target, replaced, otherMarks, owner);
    *marks.shaderOn = true;
  }
  PlaceIndicator(marks, *target);
}

/// A healer who turns from an enemy must not take the player's outline off it. One whose marks came off at a
/// switch-off, though it kept the object, keeps no outline on it.
bool GlowsForAnother(const ObjectHandle& target, const Tarq_Controller& owner) {
  const auto glow = target->GetComponent<Tarq_OutlineGlowRenderer>();
  if (!glow || !glow->enabled()) return false;
  return AnotherHolds(owner, [&](const Tarq_Controller& other) {
    return (other.targetOutlineGlow && other.targetMarksOn && other.targetObject == target) ||
           (other.softTargetOutlineGlow && other.softTargetMarksOn && other.softTarget == target);
  });
}

bool IsAlsoMarkedBy(const Marks& otherMarks, const ObjectHandle& target) {
  return *otherMarks.on && otherMarks.target == target;
}

/// An object that is still the owner's other target keeps that target's outline, in its colour.
void TakeOffGlow(const Marks& marks, const Marks& otherMarks, const Tarq_Controller& owner) {
  if (IsAlsoMarkedBy(otherMarks, marks.target) && otherMarks.glow) {
    Tarq_Utilities::ToggleOutlineGlow(marks.target, true, otherMarks.glowColor);
  } else if (!GlowsForAnother(marks.target, owner)) {
    Tarq_Utilities::ToggleOutlineGlow(marks.target, false, marks.glowColor);
  }
}

void TakeOff(const Marks& marks, const Marks& otherMarks, const Tarq_Controller& owner) {
  if (marks.indicator && marks.indicator->parent() != Tarq_Utilities::tarqPool()) {
    Tarq_Utilities::PoolObject(marks.indicator, 0);
  }
  const bool shaderWasOn = std::exchange(*marks.shaderOn, false);
  *marks.on = false;
  if (!marks.target) return;
  TakeOffGlow(marks, otherMarks, owner);
  if (marks.shader && shaderWasOn) {
    // Another fighter that still marks the object keeps its mark on it.
    const std::optional<Marks> another = ShaderMarksOfAnother(marks.target, owner);
    Tarq_Utilities::ApplyShader(marks.target, another ? another->shader : *marks.previousShader);
  }
}

/// Only a display that shows just while its entity is selected can be hidden; the rest stay, whoever lets go.
bool HasDisplaysShownOnSelection(const SceneObject& target) {
  const auto onSelection = [](const auto& display) {
    return display.onlyShowSliderWhenSelected || display.onlyShowTextWhenSelected;
  };
  if (const Handle<Tarq_StateManager> state = target.GetComponent<Tarq_StateManager>()) {
    if (std::ranges::any_of(state->HealthGUIList, onSelection)) return true;
    if (std::ranges::any_of(state->EntityStatList, &EntityStat::onlyShowTextWhenSelected)) return true;
  }
  const Handle<Tarq_Controller> controller = target.GetComponent<Tarq_Controller>();
  if (!controller) return false;
  return std::ranges::any_of(controller->ManaGUIList, onSelection) ||
         std::ranges::any_of(controller->AbilityGroups, [&](const AbilityGroupPtr& group) {
           return onSelection(*group) || group->onlyShowEnableDurationSliderWhenSelected ||
                  group->onlyShowEnableDurationTextWhenSelected;
         });
}

/// The displays are shared: a fighter that lets go of the player's target must not hide them from the player.
/// Another shows them for its hard target, and for its soft one while it has no hard one, as long as its marks are on.
/// The search over every controller is left to the targets that have displays to hide, since in a battle targets are
/// let go all the time.
bool ShowsDisplaysForAnother(const ObjectHandle& target, const Tarq_Controller& owner) {
  if (!HasDisplaysShownOnSelection(*target)) return false;
  return AnotherHolds(owner, [&](const Tarq_Controller& other) {
    if (other.targetObject) return other.targetMarksOn && other.targetObject == target;
    return other.softTargetMarksOn && other.softTarget == target;
  });
}

void ShowDisplays(const ObjectHandle& target, bool shown, const Tarq_Controller& owner) {
  if (!target) return;
  if (!shown && ShowsDisplaysForAnother(target, owner)) return;
  const EntityPtr entity = Tarq_Utilities::GetStaticTarqEntity(target);
  // Only showing asks for components that are on: one switched off, as a stun switches off the controller, still has
  // what its selection showed, which would otherwise stay on screen for good.
  if (!shown || entity->HasTarqController()) {
    entity->ShowManaGUI(shown);
    entity->ShowAbilityGroupsGUI(shown);
  }
  if (!shown || entity->HasTarqStateManager()) {
    entity->ShowHealthGUI(shown);
    entity->ShowStatsGUI(shown);
  }
}

}  // namespace

void PlaceTargetIndicators(Tarq_Controller& controller) {
  for (const Marks& marks : {HardMarks(controller), SoftMarks(controller)}) {
    if (!marks.target) continue;
    PlaceIndicator(marks, *marks.target);
    *marks.on = true;
  }
}

void Tarq_Controller::ShowSelectedTargetsDisplays() {
  ShowDisplays(targetObject ? targetObject : softTarget, true, *this);
}

// The displays show for the hard target, and for the soft one while there is no hard one.
void Tarq_Controller::ShowTargetIndicator(bool enabled, ObjectHandle target) {
  if (!enabled) {
    TakeOff(HardMarks(*this), SoftMarks(*this), *this);
    ShowDisplays(targetObject, false, *this);
    if (softTarget && (softTarget != targetObject || softTargetMarksOn)) ShowDisplays(softTarget, true, *this);
  } else if (target) {
    CreateTargetIndicators(*this);
    PutOn(HardMarks(*this), SoftMarks(*this), target, *this);
    if (softTarget && softTarget != target) ShowDisplays(softTarget, false, *this);
    ShowDisplays(target, true, *this);
  }
}

void Tarq_Controller::ShowSoftTargetIndicator(bool enabled, ObjectHandle target) {
  if (!enabled) {
    TakeOff(SoftMarks(*this), HardMarks(*this), *this);
    if (!IsAlsoMarkedBy(HardMarks(*this), softTarget)) ShowDisplays(softTarget, false, *this);
  } else if (softTarget && target) {
    CreateTargetIndicators(*this);
    PutOn(SoftMarks(*this), HardMarks(*this), target, *this);
    if (!targetObject) ShowDisplays(target, true, *this);
  }
}

}  // namespace tarq

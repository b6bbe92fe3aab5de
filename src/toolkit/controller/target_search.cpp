// Finding targets among the entities in range: by tabbing, and automatically.

#include <algorithm>

#include "engine/core/text.h"
#include "engine/render/renderer.h"
#include "toolkit/abilities/object_queries.h"
#include "toolkit/controller/controller.h"
#include "toolkit/controller/perception.h"
#include "toolkit/entity/utilities.h"
#include "toolkit/projectiles/markers.h"

namespace tarq {

namespace {

using State = ControllerButtonPressState;
using Press = ControllerButtonPressType;

// The fighter itself is not filtered out here; both searches compare with meTransform on their
// own.
EntityList EntitiesInSelectRange(const Tarq_Controller& controller) {
  return Tarq_Utilities::GetAllTarqEntitiesInRange(controller.meTransform->position(), controller.targetSelectRange,
                                                   false);
}

// SetTarget refuses carried objects as well, so leaving them out here keeps a search from stopping
// at something that could not be selected.
bool CanBeSearchedFor(const Tarq_IEntity& entity) {
  const ObjectHandle object = entity.gameObject();
  return !IsActiveTerrain(object) && !IsNamedAsCarried(*object) && entity.HasTarqStateManager();
}

// An object without a renderer does not count as off screen, so the camera settings do not rule it
// out.
bool IsOffScreen(const SceneObject& object) {
  const Handle<Renderer> renderer = object.GetComponentBelow<Renderer>();
  return renderer && !renderer->IsVisible();
}

/// -1 when the object is not that of a listed entity.
int IndexOf(const EntityList& entities, const ObjectHandle& object) {
  const auto found =
      std::ranges::find_if(entities, [&](const EntityPtr& entity) { return entity->gameObject() == object; });
  return found == entities.end() ? -1 : static_cast<int>(found - entities.begin());
}

/// Entities keep their places, so the order is that in which they were first seen.
void RefreshTabOrder(Tarq_Controller& controller) {
  const EntityList inRange = EntitiesInSelectRange(controller);
  EntityList& order = controller.CurrentTabTargets;
  for (const EntityPtr& entity : inRange) {
    const bool isSelf = entity->gameObject() == controller.meTransform;
    if (isSelf != controller.tabTargetToSelf || !CanBeSearchedFor(*entity)) continue;
    if (IndexOf(order, entity->gameObject()) < 0) order.push_back(entity);
  }
  // An entity that leaves the range loses its place and joins at the end when it returns: with A,
  // B, C listed, B going and coming back gives A, C, B.
  std::erase_if(order, [&](const EntityPtr& entity) { return IndexOf(inRange, entity->gameObject()) < 0; });
}

// The place in the tab order to move on from, or -1 when the current target is not listed. When
// tabbing moves the soft target, the soft one is the start even if there is a hard one.
int TabStart(const Tarq_Controller& controller) {
  const bool fromHardTarget = controller.targetObject && !controller.tabSoftTarget;
  const ObjectHandle current = fromHardTarget ? controller.targetObject : controller.softTarget;
  if (!current) return 0;
  // The list is searched by the entities' own objects, so the target is first traced to its
  // entity's object.
  return IndexOf(controller.CurrentTabTargets, Tarq_Utilities::GetStaticTarqEntity(current)->gameObject());
}

/// `step` is 1 or -1. Absent when the tab ends without a change.
ObjectHandle NextTabStop(const Tarq_Controller& controller, int step) {
  // Converted once, before the loop, since the tags are the same for each stop.
  const TextList tags = Tarq_Utilities::ConvertTags(controller.meEntity, controller.tabTargetTags);
  const int count = static_cast<int>(controller.CurrentTabTargets.size());
  const int start = TabStart(controller);
  // A listed target is not visited again: with 4 entries and a start at 1, stepping forwards
  // visits 2, 3 and 0. An unlisted one has no place to leave out, so all 4 are visited.
  const int visits = start < 0 ? count : count - 1;
  // From an unlisted target a forward tab should reach the first entry and a backward one the
  // last. With 4 entries, -1 leads to 0 going forwards, and 4 leads to 3 going backwards; starting
  // backwards from -1 would give 2.
  int index = start < 0 && step < 0 ? count : start;
  for (int visit = 0; visit < visits; ++visit) {
    // Adding the count keeps the left side of % from being negative, which would give a negative
    // index: from 0 backwards among 4 entries, (0 - 1 + 4) % 4 is 3.
    index = (index + step + count) % count;
    ObjectHandle object = controller.CurrentTabTargets[index]->gameObject();
    if (controller.tabTargetInCamera && object->GetComponent<Renderer>() && IsOffScreen(*object)) break;
    if (!controller.tabTargetTagOnly || Tarq_Utilities::ObjectHasTag(object, tags)) return object;
  }
  return nullptr;
}

/// How near a new automatic pick must be, given the target that it would replace.
float FarthestSwap(const Tarq_Controller& controller) {
  // The distance to beat is that of the kind of target the pick would replace, so a near hard
  // target does not hold back a soft pick.
  const ObjectHandle current = controller.autoTargetSoftTarget ? controller.softTarget : controller.targetObject;
  if (!current) return engine::kInfinity;
  const bool turnedAway = controller.autoTargetSelfFacing && controller.autoTargetSwapClosestPrioritiseSelfFacing &&
                          !controller.FacingTargetCheck(current);
  // A target the fighter has turned away from can be replaced from any distance when both facing
  // settings are on. Otherwise a target 8 m away yields to one at 7.5 m, but not to one at 8 m.
  return turnedAway ? engine::kInfinity : Distance(controller.meTransform->position(), current->position());
}

ObjectHandle FindAutoTarget(const Tarq_Controller& controller) {
  const TextList tags = controller.autoTargetTagOnly
                            ? Tarq_Utilities::ConvertTags(controller.meEntity, controller.autoTargetTags)
                            : TextList();
  const float farthest = FarthestSwap(controller);
  const auto suits = [&](const EntityPtr& entity) {
    const ObjectHandle object = entity->gameObject();
    // Both present targets are passed over, whichever kind is being sought, so a soft pick does
    // not land on the hard target.
    if (object == controller.meTransform || object == controller.targetObject || object == controller.softTarget) {
      return false;
    }
    // Only a nearer one takes over: two at the same distance would otherwise swap every frame.
    if (Distance(controller.meTransform->position(), object->position()) >= farthest) return false;
    if (IsDead(*entity) || !CanBeSearchedFor(*entity)) return false;
    if (controller.autoTargetTagOnly && !Tarq_Utilities::ObjectHasTag(object, tags)) return false;
    if (controller.autoTargetSelfFacing && !controller.FacingTargetCheck(object)) return false;
    return !controller.autoTargetInCamera || !IsOffScreen(*object);
  };
  return FindNearest(EntitiesInSelectRange(controller), controller.meTransform->position(), suits);
}

}  // namespace

void Tarq_Controller::TabTargetsHandler() {
  // Tabbing only moves on from a target; with neither kind held, the keys do nothing.
  if (!CanActivateAbilitiesFromTriggers() || (!targetObject && !softTarget)) return;
  // Forwards wins when both keys are pressed in the same frame.
  const bool forwards = ButtonPressed(State::NextTarget, Press::Press);
  if (!forwards && !ButtonPressed(State::PreviousTarget, Press::Press)) return;

  RefreshTabOrder(*this);
  if (CurrentTabTargets.empty()) {
    meEntity->AddToDiagnosticLog("Tab Targetting: no potential tab targets found using range: " +
                                 engine::ToText(targetSelectRange));
    return;
  }
  // Without another stop the object is null, which SetTarget turns down at once, so the present
  // target stays. Range and targeter limits still apply to a stop that is found.
  SetTarget(NextTabStop(*this, forwards ? 1 : -1), tabSoftTarget, false, false);
}

void Tarq_Controller::AutoTargetHandler() {
  // Hold and Press follow the player's key, which a fighter that may not read triggers does not have.
  if (autoTargetType != AutoTargetType::Auto && !CanActivateAbilitiesFromTriggers()) return;
  const bool pressed = ButtonPressed(State::AutoTarget, Press::Press);
  // True in each frame the key is up, not just the one in which it is let go, so Hold also drops a
  // target that was chosen by other means.
  const bool released = autoTargetType == AutoTargetType::Hold && !ButtonPressed(State::AutoTarget, Press::Hold);
  const bool toggledOff = autoTargetType == AutoTargetType::Press && pressed;
  if ((targetObject || softTarget) && (released || toggledOff)) {
    // Passing true lets the targets go even where deselecting is disabled or an ability is being
    // activated.
    RemoveSoftTarget(true);
    RemoveTarget(true);
    // The press that switches targeting off must not go on, or it would count below as a press
    // that asks for a new target.
    if (toggledOff) return;
  }

  if ((targetObject || softTarget) && !autoTargetSwapClosest) return;
  if (autoTargetType != AutoTargetType::Auto && !pressed) return;
  if (targetObject && autoTargetSoftTarget && autoTargetSoftTargetOverrideOnlyIfNoTarget) return;
  SetTarget(FindAutoTarget(*this), autoTargetSoftTarget, false, false);
}

}  // namespace tarq

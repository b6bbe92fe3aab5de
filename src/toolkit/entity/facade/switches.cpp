// The facade: components, tags and the switches of the entity.

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/navigation/navigation_agent.h"
#include "engine/scene/scene_object.h"
#include "toolkit/controller/controller.h"
#include "toolkit/entity/entity_base.h"
#include "toolkit/entity/utilities.h"
#include "toolkit/state/state_manager.h"

namespace tarq {

// Switches parts of the entity on and off, edits and matches its tags, and takes it out of play.
// The tag questions and the two object getters need their component enabled, while the switches
// reach a disabled one too, as long as it exists. Without the component a switch does nothing.
// ToggleIdleMode and Disable are routines that take time, and Disable tests its handles again
// after its wait.
bool Tarq_IEntityBase::HasTarqStateManager() const { return _entitySM && _entitySM->enabled(); }

// The address is taken only after the check, so a disabled state manager answers null just as a
// missing one does.
ObjectHandle Tarq_IEntityBase::GetTarqStateManagerObject() const {
  return HasTarqStateManager() ? &_entitySM->object() : nullptr;
}

bool Tarq_IEntityBase::HasTarqController() const { return _entityTarq && _entityTarq->enabled(); }

ObjectHandle Tarq_IEntityBase::GetTarqControllerObject() const {
  return HasTarqController() ? &_entityTarq->object() : nullptr;
}

// A blank tag, from a blank row, an added blank or a conversion to nothing, is no tag: like an object without a tag,
// it must not match an empty entry of a designer's list.

bool Tarq_IEntityBase::HasTarqTag(const TextList& tagList) const {
  // An empty TarqTag means that the entity has no tags, so the list need not be fetched.
  if (!HasTarqStateManager() || _entitySM->TarqTag.empty()) return false;
  const TextList ownTags = _entitySM->GetTarqTags();
  // One shared tag is enough and the match is exact, case included. With own tags "Fire" and
  // "Boss", the list "", "Boss" matches on its second entry; an empty list matches nothing.
  return std::ranges::any_of(tagList, [&ownTags](const std::string& tag) {
    return !tag.empty() && std::ranges::find(ownTags, tag) != ownTags.end();
  });
}

bool Tarq_IEntityBase::HasTarqTag(const std::string& tag) const {
  if (!HasTarqStateManager() || _entitySM->TarqTag.empty() || tag.empty()) return false;
  const TextList ownTags = _entitySM->GetTarqTags();
  return std::ranges::find(ownTags, tag) != ownTags.end();
}

Routine Tarq_IEntityBase::ToggleIdleMode(bool enabled, bool instant) {
  if (!_entityTarq) co_return;
  // The work goes to RunOnHost and its handle is awaited, so this routine ends after the work
  // rather than beside it.
  RoutineHandle work = Tarq_Utilities::RunOnHost(_entityTarq->ToggleIdleMode(enabled, instant));
  co_await work;
}

bool Tarq_IEntityBase::OriginatorLinkedToGameObject(ObjectHandle objectToCheck) const {
  if (!objectToCheck || !_entityGameObj) return false;
  // The entity's direct parent counts as linked, active or not; a parent further up does not.
  if (objectToCheck == _entityGameObj->parent()) return true;
  // Climbs from the object towards the root until it meets the entity, an inactive object or the
  // end of the tree. The entity is compared before its own active state is asked, so it is found
  // even when inactive. For blade under hand under entity the answer is yes, but with hand
  // inactive the climb stops there and it is no.
  ObjectHandle step = objectToCheck;
  while (step && step != _entityGameObj && step->activeSelf()) step = step->parent();
  return step == _entityGameObj;
}

Routine Tarq_IEntityBase::Disable(float delay) {
  if (_entityTarq) _entityTarq->SetEnabled(false);
  co_await WaitSeconds(delay);
  // Back on before the object goes inactive, so that an object activated again later does not
  // return with its controller still off.
  if (_entityTarq) _entityTarq->SetEnabled(true);
  if (_entityGameObj && _entityGameObj->activeInHierarchy()) _entityGameObj->SetActive(false);
}

// Also reaches a disabled state manager, though HasTarqTag answers no until that is enabled.
void Tarq_IEntityBase::AddTarqTag(const std::string& tagName) {
  if (_entitySM) _entitySM->AddTarqTag(tagName);
}

void Tarq_IEntityBase::RemoveTarqTag(const std::string& tagName) {
  if (_entitySM) _entitySM->RemoveTarqTag(tagName);
}

void Tarq_IEntityBase::ToggleEffectProtection(bool enabled) {
  if (_entitySM) _entitySM->effectProtection = enabled;
}

void Tarq_IEntityBase::ToggleAbilityActivation(bool enabled) {
  if (!_entityTarq) return;
  if (enabled) {
    _entityTarq->EnableAbilityActivation();
  } else {
    _entityTarq->DisableAbilityActivation();
  }
}

// Deactivates the object and does not free it, so handles to it still lead somewhere and it can be
// activated again.
void Tarq_IEntityBase::DestroyEntity() {
  if (_entityGameObj) _entityGameObj->SetActive(false);
}

void Tarq_IEntityBase::ToggleIgnoreAbilityCollision(bool enabled) {
  if (_entitySM) _entitySM->ignoreAbilityCollision = enabled;
}

void Tarq_IEntityBase::BlockAINavigation(bool enabled) {
  if (_entityTarq) _entityTarq->blockNavAI = enabled;
}

void Tarq_IEntityBase::ClearAINavigation() {
  if (_entityTarq) _entityTarq->ClearAINavigationDestination();
}

void Tarq_IEntityBase::ToggleComponent(const std::string& componentName, bool enabled) {
  if (!_entityGameObj) return;
  // "Animator" means the one the facade already holds, which may sit elsewhere than on the
  // entity's own object; other names are looked up on that object.
  const Handle<Component> component =
      componentName == "Animator" ? Handle<Component>(_ani) : _entityGameObj->GetComponent(componentName);
  // Scripts, navigation agents and animators can be switched; a component of another kind is left
  // as it is.
  const bool switchable = component.As<Script>() || component.As<NavigationAgent>() || component.As<Animator>();
  if (switchable) component->SetEnabled(enabled);
}

void Tarq_IEntityBase::ToggleAI(bool enabled) {
  if (_entityTarq) _entityTarq->enableAI = enabled;
}

}  // namespace tarq

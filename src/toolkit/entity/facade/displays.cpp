// The facade: the crosshair, indicators, displays, icons and logs.

#include "toolkit/controller/controller.h"
#include "toolkit/entity/entity_base.h"
#include "toolkit/entity/utilities.h"
#include "toolkit/state/state_manager.h"

namespace tarq {

// Gives access to what the entity shows on screen and writes to its logs. The crosshair,
// indicators, icons, ability and weapon displays and the diagnostic and ability logs belong to the
// controller; the effect text, effect log, health and stats displays belong to the state
// component. Getters read their owner afresh on each call and return null, false or a default
// vector when it is absent, while the other calls then do nothing. Log entries and text graphics
// that take time are routines run on the host, so the caller does not wait for them.
Vector3 Tarq_IEntityBase::crossHairPosition() const {
  // The controller holds only x and y, so z is filled with 0: 400 and 300 become (400, 300, 0).
  return _entityTarq ? Vector3(_entityTarq->crosshairPositionX, _entityTarq->crosshairPositionY, 0) : Vector3();
}

bool Tarq_IEntityBase::crosshairOverrideActive() const {
  return _entityTarq && _entityTarq->IsCrossHairOverrideActive(true);
}

ObjectHandle Tarq_IEntityBase::abilityRangeIndicator() const {
  return _entityTarq ? _entityTarq->abilityRangeIndicatorObj : nullptr;
}

ObjectHandle Tarq_IEntityBase::abilityMouseTargetIndicator() const {
  return _entityTarq ? _entityTarq->abilityMouseTargetIndicatorObj : nullptr;
}

ObjectHandle Tarq_IEntityBase::abilityWorldTargetIndicator() const {
  return _entityTarq ? _entityTarq->abilityWorldTargetIndicatorObj : nullptr;
}

Handle<RawImage> Tarq_IEntityBase::abilityImageGUI() const {
  return _entityTarq ? _entityTarq->scrollAbilityImageGUI.RawImage() : nullptr;
}

// Points at the controller's own member, not at a copy. The caller does not own it, must check it
// for null and must not keep it beyond the controller's life; changes made through it reach the
// controller.
Tarq_TextReference* Tarq_IEntityBase::abilityAmmoGUI() const {
  return _entityTarq ? &_entityTarq->scrollAbilityammoGUIText : nullptr;
}

Handle<RawImage> Tarq_IEntityBase::weaponImageGUI() const {
  return _entityTarq ? _entityTarq->weaponImageGUI.RawImage() : nullptr;
}

Tarq_TextReference* Tarq_IEntityBase::weaponAmmoGUI() const {
  return _entityTarq ? &_entityTarq->weaponAmmoGUIText : nullptr;
}

Handle<Slider> Tarq_IEntityBase::preparingGUIBar() const {
  return _entityTarq ? _entityTarq->preparingAbilityGUIBar.Slider() : nullptr;
}

Tarq_TextReference* Tarq_IEntityBase::preparingGUIText() const {
  return _entityTarq ? &_entityTarq->preparingAbilityGUIText : nullptr;
}

// Comes from the state component, so it can be present on an entity without a controller.
ObjectHandle Tarq_IEntityBase::effectText() const { return _entitySM ? _entitySM->GetEffectTextObject() : nullptr; }

void Tarq_IEntityBase::AddToDiagnosticLog(const std::string& textLog) {
  if (_entityTarq) _entityTarq->AddToDiagnosticLog(textLog);
}

// False without a controller, so a caller that asks before building a log text is spared the work
// when nobody would take it.
bool Tarq_IEntityBase::LogInformationAbout(LoggingType loggingType) const {
  return _entityTarq && _entityTarq->LogInformationAbout(loggingType);
}

void Tarq_IEntityBase::AddToAbilityLog(const std::string& text) {
  if (_entityTarq) Tarq_Utilities::RunOnHost(_entityTarq->AddToAbilityLog(text));
}

void Tarq_IEntityBase::AddToEffectLog(const std::string& text) {
  if (_entitySM) Tarq_Utilities::RunOnHost(_entitySM->AddToEffectLog(text));
}

void Tarq_IEntityBase::ShowHealthGUI(bool enabled) {
  if (_entitySM) _entitySM->ShowHealthGUI(enabled);
}

// Needs the controller, as the ability groups display does, while health and stats need the state
// component. An entity with only the latter responds to those two alone.
void Tarq_IEntityBase::ShowManaGUI(bool enabled) {
  if (_entityTarq) _entityTarq->ShowManaGUI(enabled);
}

void Tarq_IEntityBase::ShowStatsGUI(bool enabled) {
  if (_entitySM) _entitySM->ShowStatsGUI(enabled);
}

void Tarq_IEntityBase::ShowAbilityGroupsGUI(bool enabled) {
  if (_entityTarq) _entityTarq->ShowAbilityGroupsGUI(enabled);
}

void Tarq_IEntityBase::DisplayTextGraphic(const std::string& text, float duration, Color color,
                                          const EntityPtr& originator) {
  if (_entitySM) Tarq_Utilities::RunOnHost(_entitySM->DisplayTextGraphic(text, duration, color, originator));
}

// Null is the answer without a controller, so check the result before using it.
IconPtr Tarq_IEntityBase::FindIconUI(int iconID) const {
  return _entityTarq ? _entityTarq->FindIconUI(iconID) : nullptr;
}

IconPtr Tarq_IEntityBase::FindIconUI(const std::string& iconName) const {
  return _entityTarq ? _entityTarq->FindIconUI(iconName) : nullptr;
}

void Tarq_IEntityBase::AddIconUI(const IconPtr& icon) {
  if (_entityTarq) _entityTarq->AddIconUI(icon);
}

void Tarq_IEntityBase::RemoveIconUI(const IconPtr& icon) {
  if (_entityTarq) _entityTarq->RemoveIconUI(icon);
}

void Tarq_IEntityBase::DeleteIconUI(const std::string& iconName) {
  if (_entityTarq) _entityTarq->DeleteIconUI(iconName);
}

void Tarq_IEntityBase::DeleteIconUI(int iconID) {
  if (_entityTarq) _entityTarq->DeleteIconUI(iconID);
}

void Tarq_IEntityBase::ShowHealthReductionImage(bool bypassRestriction) {
  if (_entitySM) _entitySM->ShowHealthReductionImage(bypassRestriction);
}

bool Tarq_IEntityBase::WantsDiagnostics() const { return _entityTarq && _entityTarq->WantsDiagnostics(); }

}  // namespace tarq

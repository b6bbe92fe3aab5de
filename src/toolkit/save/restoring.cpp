#include "toolkit/save/restoring.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "engine/core/json.h"
#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/controller/controller.h"
#include "toolkit/effects/color_switch.h"
#include "toolkit/effects/disable_movement_components.h"
#include "toolkit/effects/graphic_mark.h"
#include "toolkit/effects/object_shake.h"
#include "toolkit/entity/entity.h"
#include "toolkit/entity/utilities.h"
#include "toolkit/movement/movement_controller.h"
#include "toolkit/projectiles/markers.h"
#include "toolkit/projectiles/projectile.h"
#include "toolkit/state/restorations.h"
#include "toolkit/state/state_manager.h"
#include "toolkit/weapons/weapon_pick_up.h"

namespace tarq {
namespace {

struct Match {
  const GameData* record;
  ObjectHandle object;
};

/// A carried entity goes by another name, and its carrier would take it away from its loaded place. It is put down as
/// a free one, without its ability's end: one that switches the entity off would leave it off for good when the load
/// does not restore activity.
void PutDownIfCarried(const GameData& record) {
  for (const ObjectHandle& carried :
       Scene::FindAll(record.objName + std::string(kCarriedMarker), engine::Among::Scenes)) {
    if (const Handle<Tarq_Projectile> carrier = Tarq_Projectile::CarrierOf(carried)) {
      Tarq_Ability::RevertFromCarrier(carried, carrier->object(), false);
    }
  }
}

/// Tells an entity from a namesake that is none, such as its own model.
bool HasTheComponentsOf(const GameData& record, const SceneObject& object) {
  return (record.dataTarq_Controller.empty() || object.GetComponent<Tarq_Controller>()) &&
         (record.dataTarq_StateManager.empty() || object.GetComponent<Tarq_StateManager>()) &&
         (record.dataTarq_WeaponPickUp.empty() || object.GetComponent<Tarq_WeaponPickUp>());
}

int DepthOf(const ObjectHandle& object) { return object ? 1 + DepthOf(object->parent()) : 0; }

/// Each object serves one record: that with its identifier, else one of its name, both taken in order. Parents come
/// before their children, whose activity and placement depend on them.
std::vector<Match> FindObjects(const std::vector<GameData>& records) {
  std::vector<Match> matches;
  matches.reserve(records.size());
  for (const GameData& record : records) matches.push_back({&record, nullptr});

  std::unordered_set<engine::InstanceId> taken;
  for (const bool byIdentifier : {true, false}) {
    for (auto& [record, object] : matches) {
      if (object) continue;
      const ObjectList namesakes = Scene::FindAll(record->objName, engine::Among::Scenes);
      for (const ObjectHandle& candidate : namesakes) {
        const bool fits = byIdentifier ? GameData::IdOf(*candidate) == record->objID
                                       : namesakes.size() == 1 || HasTheComponentsOf(*record, *candidate);
        if (!fits || !taken.insert(candidate->instanceId()).second) continue;
        object = candidate;
        break;
      }
    }
  }
  std::ranges::stable_sort(matches, {}, [](const Match& match) { return DepthOf(match.object); });
  return matches;
}

/// Left running, they would later be reversed against the loaded values.
void EndActiveEffects(const GameData& /*record*/, SceneObject& object) {
  const auto state = object.GetComponent<Tarq_StateManager>();
  if (!state) return;
  state->RemoveAllActiveEffects();
  state->ActiveEffectsWatcher();
}

/// A tint, like a shake, belongs to a hit from before the load.
void EndTint(const GameData& /*record*/, SceneObject& object) {
  if (const auto tint = object.GetComponent<Tarq_ColorSwitch>()) tint->EndColorSwitch();
}

/// An entity without a record keeps its effects, but not those that reach one that has a record: they too would later
/// be reversed against the loaded values.
void EndEffectsReachingRestored(const std::vector<Match>& matches) {
  std::unordered_set<const SceneObject*> restored;
  for (const Match& match : matches) {
    if (match.object) restored.insert(match.object.Get());
  }
  for (const auto& holder : Scene::FindComponents<Tarq_StateManager>(engine::Among::Scenes)) {
    if (!holder || restored.contains(&holder->object())) continue;
    engine::Guarded(*holder, [&] {
      for (const Match& match : matches) {
        if (match.object && holder) holder->RemoveActiveEffectsActingOn(*match.object);
      }
    });
  }
}

/// Effects of an entity without a record that still wait out their delay see this once it is over, and so does a change
/// of game speed.
void NoteRestored(const std::vector<Match>& matches) {
  std::vector<ObjectHandle> restored;
  for (const Match& match : matches) {
    if (match.object) restored.push_back(match.object);
  }
  Restorations& restorations = Restorations::OfWorld();
  restorations.Note(restored);
  ++restorations.loads;
}

/// A load goes back to before the hits that the restored entities took, and the graphics that show them go back to
/// their pools, whether they hang on the entity or stand where the hit landed.
void PutAwayEffectGraphics(const std::vector<Match>& matches) {
  std::unordered_set<const SceneObject*> restored;
  for (const Match& match : matches) {
    if (match.object) restored.insert(match.object.Get());
  }
  for (const Handle<EffectGraphicMark>& mark : Scene::FindComponents<EffectGraphicMark>()) {
    if (mark && mark->shownOn && restored.contains(mark->shownOn.Get())) {
      Tarq_Utilities::PoolObject(mark->object(), 0);
    }
  }
}

/// The health that the record gives, read as the component reads its own once it is loaded. Health held outside the
/// toolkit is not saved, and reads as it stands.
float SavedHealthOf(const GameData& record, Tarq_StateManager& state) {
  if (record.dataTarq_StateManager.empty()) return state.currentHealth();
  const engine::Json saved = engine::Json::Parse(record.dataTarq_StateManager, "saved state");
  const engine::Json* health = saved.Find("healthTarq");
  const engine::Json* source = saved.Find("healthIntergrationType");
  const float ownHealth =
      std::exchange(state.healthTarq, health ? static_cast<float>(health->number()) : state.healthTarq);
  const TarqIntegrationType ownSource =
      std::exchange(state.healthIntergrationType,
                    source ? static_cast<TarqIntegrationType>(source->number()) : state.healthIntergrationType);
  const float savedHealth = state.currentHealth();
  state.healthTarq = ownHealth;
  state.healthIntergrationType = ownSource;
  return savedHealth;
}

/// Nothing else takes back the model that an entity fell as. It goes before the entity is switched back on, or the
/// fallen model would start its sounds.
void StandUpIfSavedStanding(const GameData& record, SceneObject& object) {
  const auto state = object.GetComponent<Tarq_StateManager>();
  if (state && state->entityZeroHealthReached && SavedHealthOf(record, *state) > 0) state->UndoModelSwap();
}

void RestoreActivity(const GameData& record, SceneObject& object) { object.SetActive(record.objEnabled); }

void RestoreState(const GameData& record, SceneObject& object) {
  const auto state = object.GetComponent<Tarq_StateManager>();
  if (!state) return;
  if (!record.dataTarq_StateManager.empty()) engine::OverwriteFromJson(*state, record.dataTarq_StateManager);
  if (object.activeInHierarchy()) state->Reload();
}

void RestoreController(const GameData& record, SceneObject& object) {
  const auto controller = object.GetComponent<Tarq_Controller>();
  if (!controller) return;
  controller->RestoreFromJson(record.dataTarq_Controller);
  // The working list is overwritten by position, so the clips are in its order. An older record holds none, and one
  // without the list has it built afresh.
  const std::vector<AbilityPtr>& abilities = controller->_currentAbilities;
  if (controller->currentAbilitiesBuilt && record.abilityClips.size() == abilities.size()) {
    for (std::size_t i = 0; i < abilities.size(); ++i) {
      if (abilities[i]) abilities[i]->RestoreClip(record.abilityClips[i]);
    }
  }
  if (object.activeInHierarchy()) {
    controller->Reload();
  } else {
    controller->RestartLoadedTimedEnables();
  }
}

/// Once every entity has been set up again, since that hides what a target shows only while it is selected.
void ShowSelectedTargets(const GameData& /*record*/, SceneObject& object) {
  if (const auto controller = object.GetComponent<Tarq_Controller>(); controller && controller->enabled()) {
    controller->ShowSelectedTargetsDisplays();
  }
}

void RestorePickUp(const GameData& record, SceneObject& object) {
  const auto pickUp = object.GetComponent<Tarq_WeaponPickUp>();
  if (!pickUp) return;
  if (!record.dataTarq_WeaponPickUp.empty()) engine::OverwriteFromJson(*pickUp, record.dataTarq_WeaponPickUp);
  pickUp->Reload();
}

/// Switching the controller off ends a vault, a turn or a jump.
void EndMovesUnderWay(const SceneObject& object) {
  const auto movement = object.GetComponent<Tarq_MovementController>();
  if (!movement || !movement->live()) return;
  movement->SetEnabled(false);
  movement->SetEnabled(true);
}

void RestorePose(const GameData& record, SceneObject& object) {
  // A push, a pin, a vault, a shake or a lift out of gravity from before the load would take the entity back to where
  // it was.
  if (Tarq_Utilities::IsStaticTarqEntity(object)) {
    const EntityPtr entity = Tarq_Utilities::GetStaticTarqEntity(object);
    entity->StopMoveSelf();
    entity->StopVelocity();
    entity->EndGravityDefiance();
    entity->EnableMovement();
    // So would a stop of its movement components, as a weapon switch makes, and those who heard the stop begin would
    // wait for its end.
    if (const auto stop = object.GetComponent<Tarq_DisableMovementComponents>(); stop && stop->enabled()) {
      entity->EnableMovementComponents();
      entity->ToggleMovementRaiseEvent(Time::now(), true);
    }
    EndMovesUnderWay(object);
    if (const auto shake = object.GetComponent<Tarq_ObjectShake>()) shake->Destroy();
  }
  object.SetPositionAndRotation(record.transformPosition, record.transformRotation);
}

}  // namespace

void RestoreObjects(const std::vector<GameData>& records, bool loadTransform, bool loadEnableState) {
  for (const GameData& record : records) PutDownIfCarried(record);
  const std::vector<Match> matches = FindObjects(records);
  // A step can destroy objects: a controller's dropped weapons go with its pools. An error in setting one object
  // up must not leave the others half restored.
  const auto forEach = [&matches](void (*step)(const GameData&, SceneObject&)) {
    for (const Match& match : matches) {
      if (match.object) engine::Guarded(*match.object, [&] { step(*match.record, *match.object); });
    }
  };
  forEach(EndActiveEffects);
  forEach(EndTint);
  EndEffectsReachingRestored(matches);
  NoteRestored(matches);
  PutAwayEffectGraphics(matches);
  forEach(StandUpIfSavedStanding);
  if (loadEnableState) forEach(RestoreActivity);
  // Reviving an entity switches its controller on, which would start that afresh over the loaded settings.
  forEach(RestoreState);
  forEach(RestoreController);
  forEach(ShowSelectedTargets);
  forEach(RestorePickUp);
  if (loadTransform) forEach(RestorePose);
  Tarq_Utilities::ReSetupAllTarqEntities();
}

}  // namespace tarq

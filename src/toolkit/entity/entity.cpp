#include "toolkit/entity/entity.h"

#include "toolkit/entity/utilities.h"
#include "toolkit/projectiles/markers.h"
#include "toolkit/state/state_manager.h"

namespace tarq {

EntityPtr Tarq_IEntity::Create(ObjectHandle obj, bool staticTracking) {
  EntityPtr entity(new Tarq_IEntity());
  entity->SetupEntity(obj, entity);
  // The components of an entity that an ability object carries for a while belong to that entity alone: they make
  // neither the carrier nor what the carrier has come to rest on an entity.
  const Handle<Tarq_StateManager>& state = entity->_entitySM;
  if (state && obj != &state->object() && IsNamedAsCarried(state->object())) {
    entity->LeaveOutPartsWithin(state->object());
    return entity;
  }

  if (staticTracking && (entity->_entityTarq || entity->_entitySM)) Tarq_Utilities::AddStaticTarqEntity(obj, entity);
  return entity;
}

}  // namespace tarq

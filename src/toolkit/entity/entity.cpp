#include "toolkit/entity/entity.h"

#include "toolkit/entity/utilities.h"

namespace tarq {

EntityPtr Tarq_IEntity::Create(ObjectHandle obj, bool staticTracking) {
  EntityPtr entity(new Tarq_IEntity());
  entity->SetupEntity(obj, entity);
  if (staticTracking && (entity->_entityTarq || entity->_entitySM)) Tarq_Utilities::AddStaticTarqEntity(obj, entity);
  return entity;
}

}  // namespace tarq

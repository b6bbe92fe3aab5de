#include "toolkit/controller/controller.h"
#include "toolkit/entity/entity_base.h"

namespace tarq {

bool Tarq_IEntityBase::keyHistorySpent() const { return _entityTarq && _entityTarq->keyHistorySpent; }

void Tarq_IEntityBase::SpendKeyHistory() {
  if (_entityTarq) _entityTarq->keyHistorySpent = true;
}

}  // namespace tarq

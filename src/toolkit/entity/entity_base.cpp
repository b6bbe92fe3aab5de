#include "toolkit/entity/entity_base.h"

namespace tarq {

Tarq_IEntityBase::Tarq_IEntityBase() = default;
Tarq_IEntityBase::~Tarq_IEntityBase() = default;

}  // namespace tarq

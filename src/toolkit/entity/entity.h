#pragma once

#include "toolkit/entity/entity_base.h"
#include "toolkit/fwd.h"

namespace tarq {

/// The facade as the toolkit passes it around. Get one from Tarq_Utilities::GetStaticTarqEntity.
class Tarq_IEntity : public Tarq_IEntityBase {
 public:
  /// Makes a facade that is set up. With `staticTracking`, one that found a controller or a state component is
  /// registered.
  static EntityPtr Create(ObjectHandle obj, bool staticTracking);

 private:
  // A facade hands itself to others while it is set up, which needs a shared pointer; hence Create.
  Tarq_IEntity() = default;
};

}  // namespace tarq

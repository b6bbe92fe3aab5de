#include "toolkit/effects/effect.h"

#include "engine/core/settings_table.h"
#include "engine/scene/scene_object.h"
#include "toolkit/entity/global_element.h"
#include "toolkit/entity/graphic_pool.h"

namespace tarq {

Effect::Effect() = default;
Effect::~Effect() { GraphicPool(effectPool).DestroyWhenFree(); }

EffectPtr Effect::CopyForHit() {
  auto copy = std::make_shared<Effect>();
  // An effect's settings share nothing, so plain assignment is a deep copy.
  static_cast<EffectSettings&>(*copy) = *this;
  copy->effectPool.clear();  // it draws on the definition's, and needs its own only if it outlives that
  copy->definition = weak_from_this();
  return copy;
}

DEFINE_SETTINGS(PotencyStatModifications);
DEFINE_SETTINGS(Effect);

}  // namespace tarq

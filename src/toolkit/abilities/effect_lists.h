#pragma once

#include "toolkit/effects/effect.h"
#include "toolkit/entity/global_element.h"
#include "toolkit/fwd.h"

namespace tarq {

/// The effects in their order, with those of a global element in place of each entry that links to one.
inline EffectList WithGlobalEffects(const EffectList& entries) {
  EffectList effects;
  for (const EffectPtr& entry : entries) {
    if (entry && entry->globalEffect) {
      const EffectList& linked = entry->globalEffect->ElementEffects;
      effects.insert(effects.end(), linked.begin(), linked.end());
    } else {
      effects.push_back(entry);
    }
  }
  std::erase(effects, nullptr);
  return effects;
}

}  // namespace tarq

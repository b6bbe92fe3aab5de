#pragma once

#include "toolkit/effects/effect_enums.h"
#include "toolkit/fwd.h"

namespace tarq {

/// A change of one stat that lasts while a weapon blocks.
struct BlockStatModifications {
  SETTINGS_OF(BlockStatModifications);

  SETTING(TarqIntegrationType, statIntegrationType, TarqIntegrationType::Tarq);
  SETTING(ArithmeticIncrDecrOperators, arithmeticOperator, ArithmeticIncrDecrOperators::Increase);
  SETTING(std::string, statName);
  SETTING(float, modificationValue, 0.0F);
  /// Percent is of the stat as it stands when the block starts.
  SETTING(PercentOrBase, modifyByPercentOrBaseValue, PercentOrBase::Percent);
  SETTING(float, finalStatValueModification, 0.0F);  // what was applied when the block started, kept to undo it
};

}  // namespace tarq

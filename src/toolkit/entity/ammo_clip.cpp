/*
 * Moves ammunition between a clip and its reserve. The counts are references to integers held
 * elsewhere, so even these const methods change the owner's values.
 */
#include "toolkit/entity/ammo_clip.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace tarq {

namespace {

/// Effects can add any amount, so sums are made in a wider type.
int Limited(std::int64_t units, int most = std::numeric_limits<int>::max()) {
  // std::clamp needs ordered bounds, so a negative limit counts as 0.
  return static_cast<int>(std::clamp<std::int64_t>(units, 0, std::max(most, 0)));
}

}  // namespace

void AmmoClip::LoadFirst(bool unitByUnit) const {
  if (loaded != kNeverLoaded) return;
  size = std::max(size, 1);
  reserve = std::max(reserve, 0);
  const int odd = reserve % size;
  // With 50 units and a size of 12, 2 are loaded and 48 remain, four full clips; unit by unit, 12
  // are loaded and 38 remain.
  loaded = odd != 0 && !unitByUnit ? odd : std::min(reserve, size);
  reserve -= loaded;
}

void AmmoClip::Replace() const {
  loaded = Limited(reserve, size);
  reserve -= loaded;
}

void AmmoClip::Adjust(int units, bool inReserve) const {
  // A clip of 10 out of 12 given 5 units becomes 12, and 3 go to the reserve. A shortfall is not
  // taken from the reserve.
  const std::int64_t forClip = std::int64_t{loaded} + (inReserve ? 0 : units);
  loaded = Limited(forClip, size);
  const std::int64_t excess = std::max<std::int64_t>(forClip - loaded, 0);
  reserve = Limited(excess + reserve + (inReserve ? units : 0));
}

void AmmoClip::AdjustReserve(int units) const { reserve = Limited(std::int64_t{reserve} + units); }

std::string AmmoClip::Label() const { return fmt::format("{} | {}", loaded, reserve); }

}  // namespace tarq

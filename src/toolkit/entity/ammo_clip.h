#pragma once

#include <string>

namespace tarq {

/// A view of the ammunition of an ability or a weapon, as far as it is split into a clip and a reserve.
struct AmmoClip {
  static constexpr int kNeverLoaded = -1;

  int& loaded;
  int& reserve;
  int& size;

  /// Does nothing once the clip has been loaded. A reload by whole clips throws away what is left in one, so unless
  /// it goes `unitByUnit` the odd units are loaded first.
  void LoadFirst(bool unitByUnit) const;
  /// Takes a new clip from the reserve, in place of whatever the old one held.
  void Replace() const;
  /// Adds to the clip or to the reserve. What the clip cannot hold goes to the reserve, and neither stays below 0.
  void Adjust(int units, bool inReserve) const;
  /// For ammunition that is fired straight from the reserve.
  void AdjustReserve(int units) const;
  /// "12 | 50"
  std::string Label() const;
};

}  // namespace tarq

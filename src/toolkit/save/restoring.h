#pragma once

#include "toolkit/save/save_records.h"

namespace tarq {

/// Gives each record's object its saved state. A record without an object is passed over, and an object without a
/// record is left alone. The records' component texts must have been checked.
void RestoreObjects(const std::vector<GameData>& records, bool loadTransform, bool loadEnableState);

}  // namespace tarq

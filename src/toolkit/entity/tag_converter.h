#pragma once

#include "toolkit/fwd.h"

namespace tarq {

/// Renames a tag for one entity, so that one ability can serve both sides ("Enemy" becomes "Player").
struct TagConverter {
  SETTINGS_OF(TagConverter);

  SETTING(std::string, tagBefore);  // compared without its surrounding white space
  SETTING(std::string, tagAfter);
};

}  // namespace tarq

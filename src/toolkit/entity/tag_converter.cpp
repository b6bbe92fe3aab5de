/*
 * Defines the settings table for the tag pair that TagConverter declares.
 */
#include "toolkit/entity/tag_converter.h"

#include "engine/core/settings_table.h"

namespace tarq {

DEFINE_SETTINGS(TagConverter);

}  // namespace tarq

#include "toolkit/hud/icon_ui.h"

#include "engine/core/settings_table.h"

namespace tarq {

Tarq_IconUI::Tarq_IconUI() = default;
Tarq_IconUI::~Tarq_IconUI() = default;

DEFINE_SETTINGS(Tarq_IconUI);

}  // namespace tarq

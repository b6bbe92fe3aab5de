#pragma once

#include "toolkit/entity/references.h"
#include "toolkit/fwd.h"
#include "toolkit/state/entity_stat.h"

namespace tarq {

/// An entity's stats, floating texts and effect log.
struct StateStatAndTextSettings {
  SETTINGS_OF(StateStatAndTextSettings);

  SETTING(std::vector<EntityStat>, EntityStatList);

  SETTING(bool, enablePooling, true);  // at creation, fill the floating-text pool with five objects
  SETTING(Tarq_GameObjectReference, effectGraphicTextGUI);  // template object of the floating texts
  /// Randomise each floating text's position and scale it by the number it shows.
  SETTING(bool, effectGraphicTextRandomise, true);
  SETTING(Vector3, effectGraphicTextOffset);
  SETTING(float, effectGraphicTextForwardOffset, 0.0F);
  SETTING(float, effectGraphicTextRightOffset, 0.0F);

  SETTING(Tarq_TextReference, effectLogGUIText);
  SETTING(int, effectLogMaxLines, 5);
  SETTING(bool, effectLogUseDuration, false);  // hide the effect log after effectLogDuration without new lines
  SETTING(float, effectLogDuration, 4.0F);     // seconds
  /// Keep a text history of effect activations in editorActiveEffectHistory.
  SETTING(bool, editorRecordActiveEffectHistory, false);
  SETTING(TextList, editorActiveEffectHistory);
};

}  // namespace tarq

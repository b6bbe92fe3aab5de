#pragma once

// Writing values and log lines to an entity's on-screen displays.

#include <algorithm>
#include <vector>

#include "toolkit/entity/references.h"

namespace tarq {

/// Writes "37/100": the whole part of the value, and the maximum. Does nothing without a text.
void ShowAmount(const Tarq_TextReference& text, float value, float maximum);

/// Does nothing without a slider.
void ShowAmount(const Tarq_SliderReference& bar, float value, float maximum);

/// Adds a line to a text whose lines each end with a line break. A log that is full loses its oldest line first; with
/// maxLines above 0, each line break within the line also pushes out one more while the log holds more than maxLines.
void AppendLogLine(std::string& log, std::string_view line, int maxLines);

/// The objects of the displays that the controllers show for their selections other than `entity`: the hard target, or
/// the soft one while there is none. A display may be shared, as one bar for whichever foe is selected: an entity that
/// hides its own leaves one of these to the entity that shows it.
std::vector<const SceneObject*> DisplaysShownForOthers(const SceneObject& entity);

/// Whether a controller shows this entity's displays as its selection: its target, or its soft target while it has
/// none.
bool IsShownAsSelected(const SceneObject& entity);

/// Whether the object of any of the components is among `shown`; absent components are not.
template <class... Components>
bool AnyAmong(const std::vector<const SceneObject*>& shown, const Components&... components) {
  return ((components && std::ranges::find(shown, &components->object()) != shown.end()) || ...);
}

}  // namespace tarq

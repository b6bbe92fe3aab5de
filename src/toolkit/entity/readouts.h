#pragma once

// Writing values and log lines to an entity's on-screen displays.

#include "toolkit/entity/references.h"

namespace tarq {

/// Writes "37/100": the whole part of the value, and the maximum. Does nothing without a text.
void ShowAmount(const Tarq_TextReference& text, float value, float maximum);

/// Does nothing without a slider.
void ShowAmount(const Tarq_SliderReference& bar, float value, float maximum);

/// Adds a line to a text whose lines each end with a line break. A log that is full loses its oldest line first; with
/// maxLines above 0, each line break within the line also pushes out one more while the log holds more than maxLines.
void AppendLogLine(std::string& log, std::string_view line, int maxLines);

}  // namespace tarq

#pragma once

// Writing values and log lines to an entity's on-screen displays.

#include "toolkit/entity/references.h"

namespace tarq {

/// Writes "37/100": the whole part of the value, and the maximum. Does nothing without a text.
void ShowAmount(const Tarq_TextReference& text, float value, float maximum);

/// Does nothing without a slider.
void ShowAmount(const Tarq_SliderReference& bar, float value, float maximum);

/// Adds a line to a text whose lines each end with a line break. A log that is full loses its oldest line first.
void AppendLogLine(std::string& log, std::string_view line, int maxLines);

}  // namespace tarq

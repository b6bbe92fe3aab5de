#pragma once

#include "toolkit/entity/references.h"

namespace tarq {

/// Writes "37/100": the whole part of the value, and the maximum. Does nothing without a text.
void ShowAmount(const Tarq_TextReference& text, float value, float maximum);

/// Does nothing without a slider.
void ShowAmount(const Tarq_SliderReference& bar, float value, float maximum);

}  // namespace tarq

#pragma once

// What the source files of Tarq_AnimationsRunner share about its graph.
namespace tarq::runner {

inline constexpr int kLayerZeroInput = 0;   // of the mixer and of the layer mixer
inline constexpr int kClipInput = 1;        // of the mixer
inline constexpr int kFadingLayer = 1;      // of the layer mixer
inline constexpr int kMaskedClipLayer = 2;  // of the layer mixer

inline constexpr float kBlendStepTime = 0.008F;  // seconds; in practice one frame

}  // namespace tarq::runner

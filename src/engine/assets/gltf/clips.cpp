/*
 * Turns each glTF animation into an AnimationClip that is a part of the file. LoadClips claims a
 * name, ReadClip makes a track for each channel that the engine plays, and ReadKeys fills the
 * track through AddKey, which converts values to the engine's handedness. Splines are sampled into
 * straight pieces on the way. One count of keys runs through all clips of the file and limits them
 * together.
 */
#include "engine/assets/gltf/clips.h"

#include <algorithm>

#include "engine/animation/animation_clip.h"
#include "engine/assets/gltf/accessor.h"
#include "engine/assets/gltf/document.h"
#include "engine/assets/gltf/handedness.h"
#include "engine/assets/gltf/nodes.h"

namespace engine::gltf {
namespace {

// Each span between two spline keys gives its first key and 7 samples; the key after it closes the
// span.
constexpr int kKeysPerSplineSpan = 8;
// Well above the clips we ship, which have some tens of thousands of keys in all.
constexpr std::size_t kMostKeys = 2'000'000;
constexpr float kEventTolerance = 1e-3F;  // seconds; event times are written in rounded decimals

/// Nothing for morph-target weights, which the engine does not play.
std::optional<TrackChannel> ChannelOf(std::string_view path) {
  if (path == "translation") return TrackChannel::Position;
  if (path == "rotation") return TrackChannel::Rotation;
  if (path == "scale") return TrackChannel::Scale;
  return std::nullopt;
}

Vector4 ToEngineValue(Vector4 value, TrackChannel channel) {
  if (channel == TrackChannel::Rotation) {
    const Quaternion rotation = ToEngineRotation(value);
    return {rotation.x, rotation.y, rotation.z, rotation.w};
  }
  // Scale falls through unchanged, and a position keeps its y, z and w as read.
  if (channel == TrackChannel::Position) value.x = ToEngineVector(value).x;
  return value;
}

/// A spline stores an incoming tangent, a value and an outgoing tangent for each key.
Vector4 SplineValue(const Accessor& stored, std::size_t key, float span, float t) {
  // Cubic Hermite weights. Tangents are per second, so they are scaled by the span: halfway, the
  // factors are 0.5, span / 8, -span / 8 and 0.5.
  const float ease = t * t * (3 - 2 * t);
  const float factors[] = {1 - ease, span * t * (1 - t) * (1 - t), span * t * t * (t - 1), ease};
  Vector4 sum;
  for (std::size_t i = 0; i < std::size(factors); ++i) {
    // From the key's own value on, four neighbours are its value, its outgoing tangent, the next
    // key's incoming tangent and the next value: elements 1 to 4 for key 0. So the key must not be
    // the last.
    const Vector4 v = stored.Vector(key * 3 + 1 + i);
    sum = {sum.x + v.x * factors[i], sum.y + v.y * factors[i], sum.z + v.z * factors[i], sum.w + v.w * factors[i]};
  }
  return sum;
}

void AddKey(ClipTrack& track, float time, Vector4 value) {
  track.times.push_back(time);
  track.values.push_back(ToEngineValue(value, track.channel));
}

/// A spline becomes a run of straight pieces. Each channel copies the keys of its sampler, which others may share, so
/// the keys are counted across the file's clips, in `spent`, before they are copied.
void ReadKeys(const Document& document, const tinygltf::AnimationSampler& sampler, ClipTrack& track,
              std::size_t& spent) {
  const Accessor times(document, sampler.input, 1);
  const Accessor values(document, sampler.output, track.channel == TrackChannel::Rotation ? 4 : 3);
  const bool spline = sampler.interpolation == "CUBICSPLINE";
  track.stepped = sampler.interpolation == "STEP";
  document.Require(values.size() == times.size() * (spline ? 3 : 1), "accessor {} does not have a value for each time",
                   sampler.output);
  // Three spline keys make 2 * 8 + 1 = 17. The subtraction cannot wrap, since an Accessor refuses
  // to be empty.
  const std::size_t keys = spline ? (times.size() - 1) * kKeysPerSplineSpan + 1 : times.size();
  // spent never exceeds kMostKeys, as it grows only after this check, so the difference cannot
  // wrap.
  document.Require(keys <= kMostKeys - spent, "the clips of the file have more than {} keys", kMostKeys);
  spent += keys;

  for (std::size_t key = 0; key < times.size(); ++key) {
    const float time = times.Number(key);
    const bool last = key + 1 == times.size();
    const float span = last ? 0 : times.Number(key + 1) - time;
    // Equal neighbouring times pass. As none descends, the last time of a track is its greatest,
    // which ReadClip relies on for the length.
    document.Require(time >= 0 && span >= 0, "the times in accessor {} do not ascend from 0", sampler.input);
    // The middle one of a spline key's three elements is its value.
    AddKey(track, time, values.Vector(spline ? key * 3 + 1 : key));
    for (int step = 1; spline && !last && step < kKeysPerSplineSpan; ++step) {
      const float t = static_cast<float>(step) / kKeysPerSplineSpan;
      // Blended in the file's own coordinates; AddKey converts the result.
      AddKey(track, time + span * t, SplineValue(values, key, span, t));
    }
  }
}

std::vector<ClipEvent> ReadEvents(const DataNode& list, float length) {
  std::vector<ClipEvent> events;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const float time = list[i].Require("time").AsFloat();
    if (time < 0 || time > length + kEventTolerance) list[i].Fail("the event lies outside the clip");
    // Rounding may put an event just past the end: at 1.234 in a clip of 1.2333 seconds it is let
    // through and moved to 1.2333.
    events.push_back({std::min(time, length), list[i].Require("name").AsText()});
  }
  return events;
}

ClipContent ReadClip(const Document& document, std::size_t index, std::size_t& keysSpent) {
  const tinygltf::Animation& animation = document.model().animations[index];
  ClipContent content;
  for (const tinygltf::AnimationChannel& source : animation.channels) {
    const std::optional<TrackChannel> channel = ChannelOf(source.target_path);
    if (!channel) continue;
    ClipTrack& track = content.tracks.emplace_back();
    track.node = NodeName(document, source.target_node);
    // Must be set before ReadKeys, which takes from it the number of components to expect and the
    // conversion of the values.
    track.channel = *channel;
    ReadKeys(document, document.At(animation.samplers, source.sampler, "animation sampler"), track, keysSpent);
    content.length = std::max(content.length, track.times.back());
  }

  const auto extra = [&](std::string_view name) { return document.Extra("animations", index, name); };
  if (const auto loop = extra("loop")) content.loop = loop->AsBool();
  if (const auto rootMotion = extra("rootMotion")) content.rootMotion = rootMotion->AsBool();
  // Read after the channels, because events are checked against the final length.
  if (const auto events = extra("events")) content.events = ReadEvents(*events, content.length);
  return content;
}

}  // namespace

void LoadClips(const Document& document) {
  // Repeated names get a number, and unnamed clips the fallback: "Clip", then "Clip2".
  PartNames names("Clip");
  // Declared outside the loop so that the limit holds for the file and not for each clip.
  std::size_t keysSpent = 0;
  const std::vector<tinygltf::Animation>& animations = document.model().animations;
  for (std::size_t i = 0; i < animations.size(); ++i) {
    document.file().CreatePart<AnimationClip>(names.Claim(animations[i].name), ReadClip(document, i, keysSpent));
  }
}

}  // namespace engine::gltf

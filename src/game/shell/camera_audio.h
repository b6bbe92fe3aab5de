#pragma once

#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "game/scene_data.h"

namespace game {

/// The source on the main camera, which plays the music. When there is none, that is logged as missing from `asker`.
inline Handle<AudioSource> FindCameraAudio(const engine::Component& asker) {
  const Handle<engine::Camera> camera = engine::Camera::Main();
  auto source = camera ? camera->object().GetComponent<AudioSource>() : Handle<AudioSource>();
  Require(asker, source, "an AudioSource on the main camera");
  return source;
}

}  // namespace game

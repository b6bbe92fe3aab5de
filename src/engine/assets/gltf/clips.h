#pragma once

namespace engine::gltf {

class Document;

/// Makes a clip of each animation. Its extras may hold "loop", "rootMotion" and "events": [{"time", "name"}].
void LoadClips(const Document& document);

}  // namespace engine::gltf

#pragma once

// The names of the lower layers that the game's scripts share.

#include "engine/scene/component.h"
#include "toolkit/fwd.h"

namespace engine {

class LoadingScreen;

}  // namespace engine

namespace game {

using engine::AudioClip;
using engine::AudioSource;
using engine::Handle;
using engine::KeyCode;
using engine::LoadingScreen;
using engine::Log;
using engine::Operations;
using engine::Quaternion;
using engine::Random;
using engine::Routine;
using engine::Scene;
using engine::SceneObject;
using engine::Script;
using engine::Time;
using engine::Vector3;
using engine::WaitNextFrame;
using engine::WaitSeconds;
using engine::World;
using tarq::ObjectHandle;

}  // namespace game

#pragma once

// Small skeletons, clips and state machines made in code. They need a world, such as that of WorldTest.

#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/body_mask.h"
#include "engine/animation/state_machine.h"
#include "engine/scene/scene_object.h"

namespace engine {

/// Gives the object a humanoid skeleton and then an animator. No bone is turned at rest: the hips are 1 m up, and the
/// arms hang straight from (±0.2, 1.4, 0) in two bones of 0.3 m.
Animator& MakeHumanoid(SceneObject& object, const Handle<StateMachine>& stateMachine = nullptr);

/// Makes a clip that can be linked to by its name: ClipMaker("Nod", 2).Loop().Pitch("Head", 0, 40).Create().
class ClipMaker {
 public:
  ClipMaker(std::string name, float length);

  ClipMaker& Loop();
  /// Turns the node about x at an even pace; PitchOf reads it back.
  ClipMaker& Pitch(std::string node, float fromDegrees, float toDegrees);
  ClipMaker& Hold(std::string node, float degrees) { return Pitch(std::move(node), degrees, degrees); }
  ClipMaker& Slide(std::string node, Vector3 from, Vector3 to);
  /// Root motion: this far in each play, turning about the vertical as it goes.
  ClipMaker& Travel(Vector3 distance, float yawDegrees = 0);
  ClipMaker& Event(float time, std::string name);
  AnimationClip& Create() const;

 private:
  void Turn(std::string node, Vector3 fromEuler, Vector3 toEuler);

  std::string name_;
  ClipContent content_;
};

/// From the settings of a state machine's file, without "type". Throws DataError.
StateMachine& MakeStateMachine(std::string_view json);
BodyMask& MakeBodyMask(std::string name, std::vector<BodyPart> parts);

/// The local turn about x, in -180..180 degrees, of the node of that name below the animator.
float PitchOf(const Animator& animator, std::string_view node);

}  // namespace engine

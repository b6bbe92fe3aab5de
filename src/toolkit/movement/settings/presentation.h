#pragma once

#include "toolkit/entity/references.h"
#include "toolkit/fwd.h"

namespace tarq {

/// The footsteps on ground of one tag.
struct MovementAudioTagMap {
  SETTINGS_OF(MovementAudioTagMap);

  SETTING(std::string, StepTag);
  SETTING(std::vector<Tarq_AudioClipReference>, StepAudio);
};

/// The animator's parameters, the sprint graphic and the sounds.
struct MovementPresentationSettings {
  SETTINGS_OF(MovementPresentationSettings);

  SETTING(bool, rootMotionMode, false);              // the clips move the character; the controller only up and down
  SETTING(std::string, animationParameter, "Move");  // the squared speed, and 1000 in a sprint
  SETTING(std::string, animationAcceleratedParameter, "MoveAccelerated");
  SETTING(std::string, jumpAniParameter, "Jump");  // a bool; with "Trigger" after it, a trigger
  SETTING(std::string, doubleJumpAniParameter, "DoubleJump");
  SETTING(std::string, fallAniParameter, "Fall");  // gets "Trigger" after it
  // Strafing writes the cube of the speed, with its sign, to one of each pair.
  SETTING(std::string, lockOnSideAniParameter, "SideStep");
  SETTING(std::string, lockOnForwardAniParameter, "ForwardStep");
  SETTING(std::string, crossHairSideAniParameter, "SideStep");
  SETTING(std::string, crossHairForwardAniParameter, "ForwardStep");

  SETTING(Tarq_GameObjectReference, animateIntoSprintGraphic);

  SETTING(bool, enableJumpingAudio, true);
  SETTING(float, jumpingAudioVolume, 0.6F);
  SETTING(Tarq_AudioClipReference, jumpingAudio);
  SETTING(bool, enableLandingAudio, true);
  SETTING(float, landingAudioVolume, 0.2F);
  SETTING(Tarq_AudioClipReference, landingAudio);
  SETTING(bool, enableMovementAudio, true);
  SETTING(float, movementAudioVolume, 1.0F);
  SETTING(std::vector<Tarq_AudioClipReference>, movementAudioDefault);
  SETTING(std::vector<MovementAudioTagMap>, movementAudioTagMaps);
};

}  // namespace tarq

#pragma once

#include <string>
#include <string_view>

#include "engine/scene/component.h"

namespace engine {

class Animator;

/// Hears the clip events of the animators on and below its object.
class AnimationEventListener {
 public:
  virtual void OnAnimationEvent(std::string_view eventName) = 0;

 protected:
  ~AnimationEventListener() = default;
};

/// Called once a frame by the animator on its object, to set the IK goals of that frame.
class IkPassListener {
 public:
  virtual void OnIkPass() = 0;

 protected:
  ~IkPassListener() = default;
};

/// A script beside an animator that is told when the state machine, or a piece of it, is entered and left.
/// A group is entered before its entry transitions are tried, so a behaviour can steer them.
class StateMachineBehaviour : public Script {
 public:
  SETTINGS_OF(StateMachineBehaviour);
  /// The name of a group or state. Empty stands for the whole machine, which is entered on each activation.
  SETTING(std::string, watched);

  virtual void OnStateMachineEnter(Animator& animator) = 0;
  virtual void OnStateMachineExit(Animator& animator) = 0;
};

}  // namespace engine

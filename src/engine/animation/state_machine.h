#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"

namespace engine {

enum class ParameterKind { Float, Integer, Bool, Trigger };

struct AnimatorParameter {
  SETTINGS_OF(AnimatorParameter);
  SETTING(std::string, name);
  SETTING(ParameterKind, kind, ParameterKind::Float);
  SETTING(float, initial, 0);
};

enum class ConditionTest { IsSet, IsClear, Greater, Less, Equal, NotEqual };

/// The short form is "Jump" for a parameter that is set and "!Jump" for one that is clear.
struct TransitionCondition {
  SETTINGS_OF(TransitionCondition);
  SETTING(std::string, parameter);
  SETTING(ConditionTest, test, ConditionTest::IsSet);
  SETTING(float, value, 0);

  void ReadShortForm(const DataNode& node);

  int parameterIndex = -1;  // see StateMachine::IndexConditions
};

struct StateTransition {
  SETTINGS_OF(StateTransition);
  /// A state or a group.
  SETTING(std::string, to);
  /// All must hold. Taking the transition clears the triggers among them.
  SETTING(std::vector<TransitionCondition>, conditions);
  /// The normalised time that the present state must have reached.
  SETTING(float, exitTime, 0);
  /// Seconds of cross-fade.
  SETTING(float, duration, 0.15F);
};

/// A clip of a blend, and the parameter values at which it plays alone.
struct BlendPoint {
  SETTINGS_OF(BlendPoint);
  SETTING(Handle<AnimationClip>, clip);
  SETTING(float, x, 0);
  SETTING(float, y, 0);
  /// Below 0 the clip plays backwards.
  SETTING(float, speed, 1);
};

struct AnimatorState {
  SETTINGS_OF(AnimatorState);
  SETTING(std::string, name);
  SETTING(std::string, group);
  /// Below 0 it plays backwards.
  SETTING(float, speed, 1);
  /// A state plays one clip, or a blend, whose clips keep in step; with neither it shows the rest pose.
  SETTING(Handle<AnimationClip>, clip);
  SETTING(std::vector<BlendPoint>, blend);
  SETTING(std::string, xParameter);
  /// Empty for a blend along one axis.
  SETTING(std::string, yParameter);
  /// Seconds that the blend takes from one clip to another when its parameters jump.
  SETTING(float, blendTime, 0.15F);
  /// One that leads back to this state or its group is taken only if it uses a trigger or waits for an exit time.
  SETTING(std::vector<StateTransition>, transitions);
};

/// A small state machine inside the whole, made of the states that name it.
struct StateGroup {
  SETTINGS_OF(StateGroup);
  SETTING(std::string, name);
  /// A transition to the group goes on by the first of these whose conditions hold, else to its first state.
  SETTING(std::vector<StateTransition>, entries);
  /// From each of its states, after that state's own. One that leads back to the group or the present state is taken
  /// only if it uses a trigger or waits for an exit time.
  SETTING(std::vector<StateTransition>, transitions);
};

/// The data that an animator plays. It must not change while one does.
class StateMachine : public Asset {
 public:
  SETTINGS_OF(StateMachine);
  SETTING(std::vector<AnimatorParameter>, parameters);
  /// A state or a group; empty for the first state.
  SETTING(std::string, start);
  SETTING(std::vector<AnimatorState>, states);
  SETTING(std::vector<StateGroup>, groups);
  /// Tried before all others. One that leads to the present state or group is taken only if it uses a trigger.
  SETTING(std::vector<StateTransition>, anyStateTransitions);

  void CheckSettings(const DataNode& node) const;

  /// -1 for an unknown name.
  int IndexOfParameter(std::string_view parameter) const;
  /// These three answer null when there is none.
  const AnimatorState* FindState(std::string_view stateName) const;
  const StateGroup* FindGroup(std::string_view groupName) const;
  const AnimatorState* FirstStateOf(const StateGroup& group) const;
  bool hasClips() const;

  /// Looks up the parameter of each condition, so that no name is compared frame after frame.
  void IndexConditions();
};

}  // namespace engine

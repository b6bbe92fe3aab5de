#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_listeners.h"
#include "engine/animation/humanoid.h"
#include "engine/animation/ik_goal.h"
#include "engine/core/geometry.h"

namespace engine {

class AnimationClip;
class PosePool;
class Skeleton;
class StateMachine;
class StateMachinePlayer;
struct GraphState;
struct RootMotion;

/// What the state machine is playing. During a transition that is the state being entered.
struct CurrentState {
  std::string_view name;       // empty without a state machine
  Handle<AnimationClip> clip;  // of a blend, the one with the most weight
  float speed = 0;             // of that clip, without the animator's own speed
  float normalizedTime = 0;    // plays since the state was entered; it never wraps or stops
};

/// Moves the nodes below its object, as its state machine says or, while one plays, its newest AnimationGraph.
class Animator : public Component {
 public:
  SETTINGS_OF(Animator);
  SETTING(Handle<StateMachine>, stateMachine);
  /// Scales the state machine's time, but not that of graphs. Below 0 it counts as 0.
  SETTING(float, speed, 1);
  /// Root motion moves this object, or through the character controller on or above it, that one's object.
  SETTING(bool, applyRootMotion, false);

  Animator();
  ~Animator() override;

  // Parameters. Unknown names are harmless and read as 0; a value is converted to the kind of the parameter.
  // Deactivating the object resets them and the state machine.

  bool HasParameter(std::string_view parameter) const;
  void SetFloat(std::string_view parameter, float value) { SetParameter(parameter, value); }
  void SetInteger(std::string_view parameter, int value) { SetParameter(parameter, value); }
  void SetBool(std::string_view parameter, bool value) { SetParameter(parameter, value ? 1 : 0); }
  /// It stays set until a transition uses it.
  void SetTrigger(std::string_view parameter) { SetBool(parameter, true); }
  float GetFloat(std::string_view parameter) const { return static_cast<float>(ParameterValue(parameter)); }
  int GetInteger(std::string_view parameter) const;
  bool GetBool(std::string_view parameter) const { return ParameterValue(parameter) != 0; }

  /// Whether it has a state machine with at least one clip.
  bool hasClips() const;
  /// Holds before the first frame too.
  CurrentState currentState() const;
  Handle<AnimationClip> currentClip() const { return currentState().clip; }

  /// Whether there is a node "Hips" below it. Nodes below another animator are not its own.
  bool isHumanoid() const;
  /// Absent for a bone that is missing, and on a skeleton that is not humanoid.
  Handle<SceneObject> Bone(HumanoidBone bone) const;

  /// Targets stay until they are changed. While a graph plays they apply only where a job calls SolveIk.
  const IkTarget& ikTarget(IkGoal goal) const { return ikTargets_[static_cast<std::size_t>(goal)]; }
  void SetIkTarget(IkGoal goal, const IkTarget& target) { ikTargets_[static_cast<std::size_t>(goal)] = target; }
  void ClearIkTarget(IkGoal goal) { SetIkTarget(goal, {}); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AnimationGraph;
  friend class AnimationStream;
  friend class AnimationSystem;

  void SetParameter(std::string_view parameter, double value);
  double ParameterValue(std::string_view parameter) const;

  /// Looked over at its next use, but while a pose is being made, once nodes have come or gone below its object, and
  /// built again if one that it found has gone or moved or one of a name that it looked for in vain has come.
  Skeleton& skeleton() const;
  /// Null without a state machine that has states.
  const std::shared_ptr<StateMachinePlayer>& player() const;
  /// A player that has run is kept to be told that it was left.
  void SetPlayerAside() const;
  void TellPlayerLeft();
  void Bind(std::shared_ptr<GraphState> graph);
  std::shared_ptr<GraphState> WinningGraph() const;

  void Animate(float frameTime, PosePool& poses);
  void ApplyRootMotion(const RootMotion& motion);
  void SendEvents(const std::vector<std::string>& events) const;
  void PoseBones(PosePool& poses);
  void RunIkPassOnce(const std::vector<Transform>& pose);
  /// Parameters and states start over.
  void Forget();
  void SolveIk(std::vector<Transform>& pose);

  mutable std::unique_ptr<Skeleton> skeleton_;
  mutable std::optional<std::uint32_t> skeletonBuiltAt_;  // the changes below its object then; none once forgotten
  bool posing_ = false;
  mutable std::shared_ptr<StateMachinePlayer> player_;
  mutable std::shared_ptr<StateMachinePlayer> leftPlayer_;  // not yet told that it was left
  std::vector<std::shared_ptr<GraphState>> graphs_;         // oldest first
  std::vector<std::string> machineEvents_;
  IkTargets ikTargets_;
  bool ikPassDue_ = false;
  std::uint32_t activationsWhenSwitchedOff_ = 0;  // of its object, when it was last switched off on its own
};

}  // namespace engine

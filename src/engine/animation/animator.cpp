#include "engine/animation/animator.h"

#include <algorithm>
#include <limits>

#include "engine/animation/animation_system.h"
#include "engine/animation/limb_ik.h"
#include "engine/animation/node_state.h"
#include "engine/animation/state_machine.h"
#include "engine/animation/state_machine_player.h"
#include "engine/core/guard.h"
#include "engine/physics/character_controller.h"
#include "engine/scene/component_type.h"
#include "engine/scene/prefetch.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine {

REGISTER_COMPONENT(Animator);

Animator::Animator() = default;
Animator::~Animator() = default;

// Deactivation forgets, while switching the animator off alone does not; an animator that was off while its object was
// deactivated heard nothing of it, and forgets when it comes back.
void Animator::OnEnable() {
  if (activationsWhenSwitchedOff_ != 0 && activationsWhenSwitchedOff_ != object().activations()) Forget();
  activationsWhenSwitchedOff_ = 0;
  World::Service<AnimationSystem>().Add(*this);
}

void Animator::OnDisable() {
  if (auto* system = World::FindService<AnimationSystem>()) system->Remove(*this);
  if (object().activeInHierarchy()) {
    activationsWhenSwitchedOff_ = object().activations();
  } else {
    Forget();
  }
}

void Animator::Forget() {
  SetPlayerAside();
  TellPlayerLeft();
  ikTargets_ = {};
  skeletonBuiltAt_.reset();
}

// A pose is laid out for the bones of the skeleton that it was sampled on, so that one stays until the pose is written.
// Most changes below, as a spark hung on a hand and let go, leave the nodes as they were found, and the skeleton with
// them: building one costs a search for each bone and a look through the rest poses of the world.
Skeleton& Animator::skeleton() const {
  const std::uint32_t changes = object().changesBelow();
  if (!skeleton_ || (skeletonBuiltAt_ != changes && !posing_)) {
    if (!skeleton_ || !skeletonBuiltAt_ || !skeleton_->FindsTheSameNodes()) {
      skeleton_ = std::make_unique<Skeleton>(object(), skeleton_.get());
    }
    skeletonBuiltAt_ = changes;
  }
  return *skeleton_;
}

const std::shared_ptr<StateMachinePlayer>& Animator::player() const {
  if (!stateMachine || stateMachine->states.empty()) {
    SetPlayerAside();
  } else if (!player_ || player_->machine() != stateMachine) {
    SetPlayerAside();
    player_ = std::make_shared<StateMachinePlayer>(*stateMachine);
  }
  return player_;
}

// Only a player that has run is kept, and then the next frame tells it before its successor starts; between frames
// there is none yet, since a player starts only there.
void Animator::SetPlayerAside() const {
  if (player_ && player_->started() && !leftPlayer_) leftPlayer_ = player_;
  player_ = nullptr;
}

void Animator::TellPlayerLeft() {
  if (const std::shared_ptr<StateMachinePlayer> left = std::exchange(leftPlayer_, nullptr)) left->Leave(*this);
}

bool Animator::HasParameter(std::string_view parameter) const {
  return stateMachine && stateMachine->IndexOfParameter(parameter) >= 0;
}

void Animator::SetParameter(std::string_view parameter, double value) {
  if (player()) player_->parameters().Set(parameter, value);
}

double Animator::ParameterValue(std::string_view parameter) const {
  return player() ? player_->parameters().Get(parameter) : 0;
}

int Animator::GetInteger(std::string_view parameter) const {
  using Limits = std::numeric_limits<int>;
  return static_cast<int>(Clamp<double>(ParameterValue(parameter), Limits::min(), Limits::max()));
}

bool Animator::hasClips() const { return stateMachine && stateMachine->hasClips(); }

CurrentState Animator::currentState() const { return player() ? player_->current().Describe() : CurrentState(); }

bool Animator::isHumanoid() const { return skeleton().isHumanoid(); }

Handle<SceneObject> Animator::Bone(HumanoidBone bone) const {
  const int number = static_cast<int>(bone);
  return number >= 0 && number < kHumanoidBoneCount ? skeleton().NodeOf(skeleton().IndexOf(bone)) : nullptr;
}

void Animator::Bind(std::shared_ptr<GraphState> graph) {
  std::erase_if(graphs_, [](const std::shared_ptr<GraphState>& each) { return each->destroyed; });
  graphs_.push_back(std::move(graph));
}

std::shared_ptr<GraphState> Animator::WinningGraph() const {
  const auto newest = std::find_if(graphs_.rbegin(), graphs_.rend(), [](const auto& graph) { return graph->drives(); });
  return newest != graphs_.rend() ? *newest : nullptr;
}

// Each step runs other code, which may switch this animator off or change what drives it.
void Animator::Animate(float frameTime, PosePool& poses) {
  if (skeleton_) skeleton_->PrefetchNodes();
  machineEvents_.clear();
  // A machine replaced since the last frame is left before the new one starts.
  player();
  TellPlayerLeft();
  if (!live()) return;
  RootMotion machineMotion;
  if (const std::shared_ptr<StateMachinePlayer> running = player()) {
    const float seconds = speed > 0 && std::isfinite(speed) ? frameTime * speed : 0;
    machineMotion = running->Advance(*this, seconds, machineEvents_);
  }
  const std::shared_ptr<GraphState> graph = WinningGraph();
  if (live() && applyRootMotion) ApplyRootMotion(graph ? graph->motion : machineMotion);
  if (live()) SendEvents(graph ? graph->events : machineEvents_);
  if (live()) PoseBones(poses);
}

void Animator::ApplyRootMotion(const RootMotion& motion) {
  if (motion == RootMotion()) return;
  const Handle<CharacterController> controller = object().GetComponentAbove<CharacterController>();
  // A controller is switched off to hold its character still.
  if (controller && !controller->live()) return;

  const SceneObject& space = skeleton().rootSpace();
  const Vector3 travel = space.ToWorldDirection(Scale(motion.travel, space.worldScale()));
  SceneObject& mover = controller ? controller->object() : object();
  if (motion.turn != Quaternion()) {
    mover.SetRotation(space.rotation() * motion.turn * space.rotation().Inverse() * mover.rotation());
  }
  if (controller) {
    controller->Move(travel);
  } else {
    mover.MoveBy(travel);
  }
}

void Animator::SendEvents(const std::vector<std::string>& events) const {
  for (const std::string& event : events) {
    for (Handle<SceneObject> receiver = object(); receiver; receiver = receiver ? receiver->parent() : nullptr) {
      receiver->Notify<AnimationEventListener>([&](AnimationEventListener& each) { each.OnAnimationEvent(event); });
    }
  }
}

void Animator::PoseBones(PosePool& poses) {
  skeleton();
  posing_ = true;
  const ScopeExit posed([this] { posing_ = false; });
  ikPassDue_ = true;
  const PosePool::Lease pose(poses);
  if (const std::shared_ptr<GraphState> graph = WinningGraph()) {
    const std::shared_ptr<NodeState> source = graph->source;
    source->Sample({*this, skeleton(), poses}, *pose);
    RunIkPassOnce(*pose);
  } else {
    if (player()) {
      player_->Sample(skeleton(), *pose, poses);
    } else {
      skeleton().SetToRest(*pose);
    }
    SolveIk(*pose);
  }
  skeleton().Write(*pose);
}

void Animator::RunIkPassOnce(const Pose& pose) {
  if (!std::exchange(ikPassDue_, false)) return;
  // A target often hangs from a bone, as the grip of a rifle in the other hand does, and must be read in this pose.
  if (std::any_of(ikTargets_.begin(), ikTargets_.end(), [](const IkTarget& target) { return target.pulls(); })) {
    skeleton().Write(pose);
  }
  object().Notify<IkPassListener>([](IkPassListener& listener) { listener.OnIkPass(); });
}

void Animator::SolveIk(Pose& pose) {
  RunIkPassOnce(pose);
  for (std::size_t goal = 0; goal < ikTargets_.size(); ++goal) {
    if (ikTargets_[goal].pulls()) SolveLimb(skeleton(), static_cast<IkGoal>(goal), ikTargets_[goal], pose);
  }
}

}  // namespace engine

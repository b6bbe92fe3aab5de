/*
 * Runs the animation phase of a frame in two passes. Graphs advance first, because an animator
 * takes the events and root motion of its winning graph from what that advance left there. Both
 * passes run jobs or listeners that can start graphs or switch animators off, so neither relies on
 * its list staying as it was.
 */
#include "engine/animation/animation_system.h"

#include "engine/animation/animator.h"
#include "engine/animation/node_state.h"
#include "engine/animation/state_machine_player.h"
#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/scene/prefetch.h"
#include "engine/scene/world.h"

namespace engine {

AnimationSystem::AnimationSystem() {
  World::Current().Schedule(FramePhase::Animation, [this] {
    AdvanceGraphs(Time::frameTime());
    Animate(Time::frameTime());
  });
}

void AnimationSystem::Add(Animator& animator) { animators_.emplace_back(animator); }

void AnimationSystem::Remove(Animator& animator) { std::erase(animators_, &animator); }

void AnimationSystem::Add(const std::shared_ptr<GraphState>& graph) { graphs_.push_back(graph); }

void AnimationSystem::AdvanceGraphs(float frameTime) {
  // A stopped graph keeps nothing of its last frame, and is not visited again until it plays.
  std::erase_if(graphs_, [](const std::weak_ptr<GraphState>& each) {
    const std::shared_ptr<GraphState> graph = each.lock();
    if (graph && graph->playing) return false;
    if (graph) {
      graph->Advance(0);
      graph->listed = false;
    }
    return true;
  });
  // The count is fixed and entries are reached by index, since a job may start another graph and
  // grow the list. Such a graph first advances in the next frame.
  for (std::size_t i = 0, count = graphs_.size(); i < count; ++i) {
    // Holds the graph for the whole advance, even if a job lets go of the last other reference.
    const std::shared_ptr<GraphState> graph = graphs_[i].lock();
    if (!graph) continue;
    try {
      graph->Advance(frameTime);
    } catch (const std::exception& error) {
      Log::Error("A job of the animation graph \"{}\" failed: {}", graph->name, error.what());
    }
  }
}

void AnimationSystem::Animate(float frameTime) {
  due_ = animators_;
  const auto animate = [this, frameTime](const Handle<Animator>& handle) {
    Animator* animator = handle.Get();
    // Asked only when its turn comes, because an animator earlier in the walk may have destroyed
    // this one or switched it off.
    if (animator != nullptr && animator->live()) Guarded(*animator, [&] { animator->Animate(frameTime, poses_); });
  };
  // The stages follow the pointers: the animator, then what it points to, then what those hold.
  ForEachPrefetched(
      due_, animate, [](const Handle<Animator>& animator) { Prefetch(animator.Get()); },
      [](const Handle<Animator>& animator) {
        if (!animator) return;
        Prefetch(&animator->object());
        Prefetch(animator->skeleton_.get());
        Prefetch(animator->player_.get());
        PrefetchElements(animator->graphs_);
      },
      [](const Handle<Animator>& animator) {
        if (!animator) return;
        PrefetchPartLists(animator->object());
        for (const auto& graph : animator->graphs_) Prefetch(graph.get());
      });
}

}  // namespace engine

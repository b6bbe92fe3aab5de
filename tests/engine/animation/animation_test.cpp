/*
 * Registers the probe component and gives the tests two ways to play a single clip: as a one-state
 * machine on the animator, or as a graph on it.
 */
#include "animation_test.h"

#include "engine/scene/component_type.h"

namespace engine {

REGISTER_COMPONENT(AnimationProbe);

void AnimationTest::PlayAlone(AnimationClip& clip) {
  animator.stateMachine = MakeStateMachine(R"({"states": [{"name": "Only"}]})");
  animator.stateMachine->states[0].clip = clip;
}

AnimationGraph AnimationTest::PlayInGraph(AnimationClip& clip) {
  AnimationGraph graph = AnimationGraph::Create("Test", animator);
  graph.SetSource(graph.CreateClip(clip));
  graph.Play();
  return graph;
}

}  // namespace engine

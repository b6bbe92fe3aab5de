#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/animation/animation_graph.h"
#include "support/animation_fixture.h"
#include "support/world_test.h"

namespace engine {

/// Notes the events that it hears, and lends its hooks to a test.
struct AnimationProbe : Script, AnimationEventListener, IkPassListener {
  SETTINGS_OF(AnimationProbe);

  void OnAnimationEvent(std::string_view eventName) override {
    events.emplace_back(eventName);
    if (onEvent) onEvent();
  }
  void OnIkPass() override {
    if (onIkPass) onIkPass();
  }

  std::vector<std::string> events;
  std::function<void()> onEvent;
  std::function<void()> onIkPass;
};

class AnimationTest : public WorldTest {
 public:
  /// Has the animator play a state machine whose only state is this clip.
  void PlayAlone(AnimationClip& clip);
  /// A playing graph whose only node is this clip.
  AnimationGraph PlayInGraph(AnimationClip& clip);
  float Pitch(std::string_view node) const { return PitchOf(animator, node); }

  SceneObject& hero = SceneObject::Create("Hero");
  Animator& animator = MakeHumanoid(hero);
  AnimationProbe& probe = hero.AddComponent<AnimationProbe>();
};

}  // namespace engine

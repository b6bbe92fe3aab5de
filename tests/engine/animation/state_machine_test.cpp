/*
 * Covers how an animator runs a state machine: parameters, transitions, blends, groups and the
 * behaviours that listen. The fixture makes its clips first, because the machines refer to them by
 * name. Idle, Walk and Run hold the Head at 0, 20 and 40 degrees, so its pitch tells which clips
 * play and with what weight. A test picks a machine, sets parameters, lets steps run and then
 * reads the state, the pitch or the events.
 */
#include "animation_test.h"
#include "engine/core/json.h"
#include "engine/scene/component_type.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// Hands each call on to react, with the watched name after enter or exit. The function has to be
// set before the machine starts, since calling an empty one throws std::bad_function_call.
struct Doorman : StateMachineBehaviour {
  SETTINGS_OF(Doorman, StateMachineBehaviour);

  void OnStateMachineEnter(Animator& animator) override { react("enter " + watched, animator); }
  void OnStateMachineExit(Animator& animator) override { react("exit " + watched, animator); }

  std::function<void(const std::string&, Animator&)> react;
};
REGISTER_COMPONENT(Doorman);

class StateMachineTest : public AnimationTest {
 public:
  StateMachineTest() {
    ClipMaker("Idle", 2).Loop().Hold("Head", 0).Create();
    ClipMaker("Walk", 1).Loop().Hold("Head", 20).Event(0.5F, "WalkStep").Create();
    ClipMaker("Run", 0.5F).Loop().Hold("Head", 40).Event(0.25F, "RunStep").Create();
    ClipMaker("Hit", 0.5F).Pitch("Head", -30, 0).Create();
  }

  // Move switches between Idle and Run, while Dead and Hit can be entered from any state. The
  // !Dead condition keeps a hit from pulling the character out of Dead, which has no transitions
  // of its own.
  void UseFighter() {
    animator.stateMachine = MakeStateMachine(R"({
      "parameters": [{"name": "Move"}, {"name": "Dead", "kind": "Bool"}, {"name": "Hit", "kind": "Trigger"},
                     {"name": "Lives", "kind": "Integer", "initial": 3}],
      "anyStateTransitions": [{"to": "Dead", "conditions": ["Dead"]},
                              {"to": "Hit", "conditions": ["Hit", "!Dead"], "duration": 0}],
      "states": [
        {"name": "Idle", "clip": "Idle", "transitions": [
          {"to": "Run", "duration": 0.5, "conditions": [{"parameter": "Move", "test": "Greater", "value": 0.1}]}]},
        {"name": "Run", "clip": "Run", "speed": 2, "transitions": [
          {"to": "Idle", "duration": 0.5, "conditions": [{"parameter": "Move", "test": "Less", "value": 0.1}]}]},
        {"name": "Hit", "clip": "Hit", "transitions": [{"to": "Idle", "exitTime": 0.9}]},
        {"name": "Dead", "clip": "Hit"}]})");
  }

  // The settings are pasted into the machine's one state, beside its name. The doubled braces are
  // how fmt writes a single one.
  void UseBlend(std::string_view settings) {
    animator.stateMachine = MakeStateMachine(fmt::format(
        R"({{"parameters": [{{"name": "X"}}, {{"name": "Y"}}], "states": [{{"name": "Move", {}}}]}})", settings));
  }

  std::string_view state() const { return animator.currentState().name; }
};

TEST_F(StateMachineTest, CrossFadesAndTurnsBackWithoutAJump) {
  UseFighter();
  EXPECT_EQ(animator.currentClip()->name(), "Idle");
  animator.SetFloat("Move", 25);
  // Fifteen steps are 0.25 s, half of the 0.5 s fade, so the Head is midway between 0 and 40. Run,
  // at speed 2, has by then played its half-second clip once.
  Step(15);
  EXPECT_EQ(animator.currentClip()->name(), "Run");
  EXPECT_FLOAT_EQ(animator.currentState().speed, 2);
  EXPECT_NEAR(animator.currentState().normalizedTime, 1, 1e-4);
  EXPECT_NEAR(Pitch("Head"), 20, 0.1);

  animator.SetFloat("Move", 0);
  Step();
  EXPECT_EQ(state(), "Idle");
  // Turning back starts from the mix reached so far. One step of a half-second fade over 40
  // degrees moves about 1.3, hence the tolerance of 1.5.
  EXPECT_NEAR(Pitch("Head"), 20, 1.5);
  Step(30);
  EXPECT_NEAR(Pitch("Head"), 0, 0.01);
}

TEST_F(StateMachineTest, ATriggerIsUsedOnceRestartsItsStateAndLeavesAtTheExitTime) {
  UseFighter();
  animator.SetTrigger("Hit");
  Step(20);
  EXPECT_FALSE(animator.GetBool("Hit"));
  animator.SetTrigger("Hit");
  // Hit leaves at 0.9 of its half-second clip, which is 27 steps. The second trigger restarts it,
  // so 26 steps later it is still there; without the restart 46 steps would have counted and it
  // would have left.
  Step(26);
  EXPECT_EQ(state(), "Hit");
  Step(3);
  EXPECT_EQ(state(), "Idle");
}

TEST_F(StateMachineTest, AHeldBoolDoesNotRestartItsAnyStateTarget) {
  UseFighter();
  animator.SetBool("Dead", true);
  animator.SetTrigger("Hit");
  // Sixty steps play the half-second clip twice, so a time of 2 shows that the held bool did not
  // enter Dead again. The trigger stays set because !Dead kept its transition from using it up.
  Step(60);
  EXPECT_EQ(state(), "Dead");
  EXPECT_NEAR(animator.currentState().normalizedTime, 2, 1e-3);
  EXPECT_TRUE(animator.GetBool("Hit"));
}

TEST_F(StateMachineTest, ParametersAreForgivingAndResetOnlyOnDeactivation) {
  animator.SetFloat("Move", 1);  // no state machine yet
  UseFighter();
  animator.SetBool("Unknown", true);
  EXPECT_FALSE(animator.HasParameter("Unknown"));
  EXPECT_FALSE(animator.GetBool("Unknown"));
  EXPECT_TRUE(animator.HasParameter("Lives"));

  // Lives is an integer and cuts 1.7 down to 1; the NaN is ignored, so Move keeps 2. Switching the
  // component off and on keeps parameters and state, while deactivating its object brings back the
  // initial 3 and the start state.
  animator.SetFloat("Lives", 1.7F);
  animator.SetFloat("Move", 2);
  animator.SetFloat("Move", NAN);
  Step();
  animator.SetEnabled(false);
  animator.SetEnabled(true);
  EXPECT_EQ(animator.GetFloat("Lives"), 1);
  EXPECT_EQ(animator.GetFloat("Move"), 2);
  EXPECT_EQ(state(), "Run");

  hero.SetActive(false);
  hero.SetActive(true);
  EXPECT_EQ(animator.GetInteger("Lives"), 3);
  EXPECT_EQ(state(), "Idle");

  // Deactivated while switched off, which sends it no hook, it still starts over.
  animator.SetFloat("Lives", 1);
  animator.SetFloat("Move", 2);
  Step();
  ASSERT_EQ(state(), "Run");
  animator.SetEnabled(false);
  hero.SetActive(false);
  hero.SetActive(true);
  animator.SetEnabled(true);
  EXPECT_EQ(animator.GetInteger("Lives"), 3);
  EXPECT_EQ(state(), "Idle");
}

TEST_F(StateMachineTest, ABlendAlongOneAxisKeepsItsClipsInStep) {
  UseBlend(R"("xParameter": "X", "blendTime": 0.2,
              "blend": [{"clip": "Run", "x": 25}, {"clip": "Idle"}, {"clip": "Walk", "x": 5}])");
  // The clips lie at 0, 5 and 25, though listed in another order, and values outside are held at
  // the ends. 20 is three quarters of the way from Walk to Run: 0.25 * 20 + 0.75 * 40 = 35.
  // Thirteen steps outlast the blend time of 0.2 s.
  for (const auto& [x, pitch] : {std::pair(-3.0F, 0.0F), {2.5F, 10}, {5, 20}, {20, 35}, {1000, 40}}) {
    animator.SetFloat("X", x);
    Step(13);
    EXPECT_NEAR(Pitch("Head"), pitch, 0.1) << x;
  }
  animator.SetFloat("X", 0);
  // What fades is the weights of the clips, not the parameter: half way from 1000 to 0 would be
  // 500, which is still pure Run at 40.
  Step(6);
  EXPECT_NEAR(Pitch("Head"), 20, 0.1) << "half way through the blend time";

  animator.SetFloat("X", 20);
  Step(13);
  probe.events.clear();
  Step(75);  // two plays of 0.25 * 1 s + 0.75 * 0.5 s
  // The clips share a lap of 0.625 s. Run weighs more, and its events are the ones heard;
  // stretching its 0.5 s to 0.625 s gives the speed of 0.8.
  EXPECT_THAT(probe.events, ElementsAre("RunStep", "RunStep"));
  EXPECT_EQ(animator.currentClip()->name(), "Run");
  EXPECT_NEAR(animator.currentState().speed, 0.8, 1e-4);
}

TEST_F(StateMachineTest, ABlendAlongTwoAxesPicksTheDirectionAndCanPlayBackwards) {
  UseBlend(R"("xParameter": "X", "yParameter": "Y", "blendTime": 0, "blend": [{"clip": "Idle"},
              {"clip": "Walk", "x": 1}, {"clip": "Run", "y": 1}, {"clip": "Hit", "y": -1, "speed": -1}])");
  animator.SetFloat("Y", -125);
  // Hit plays backwards from its end, where the pitch is 0, towards -30. Ten steps are a third of
  // its half second, which gives -10.
  Step(10);
  EXPECT_NEAR(Pitch("Head"), -10, 0.1);
  // (0, 0.5) is half Idle and half Run, which makes 20; (9, 9) points midway between Walk and Run
  // and mixes 20 and 40 to 30. With no blend time, one step is enough.
  for (const auto& [at, pitch] : {std::pair(Vector2(), 0.0F), {{125, 0}, 20}, {{0, 0.5F}, 20}, {{9, 9}, 30}}) {
    animator.SetFloat("X", at.x);
    animator.SetFloat("Y", at.y);
    Step();
    EXPECT_NEAR(Pitch("Head"), pitch, 0.1) << at.x << ", " << at.y;
  }
}

// Settings may hold any finite speed; the time that it adds up, and the pose it shows, must stay finite.
TEST_F(StateMachineTest, AHugeSpeedKeepsTheTimeAndThePoseFinite) {
  ClipMaker("Short", 0.5F).Loop().Pitch("Head", 0, 40).Create();
  for (const char* state :
       {R"("clip": "Short", "speed": 3e38)",
        R"("xParameter": "X", "blend": [{"clip": "Short", "speed": 3e38}, {"clip": "Run", "x": 1}])"}) {
    UseBlend(state);
    // In 1.5 s this speed would add up to 9e38 plays of the half-second clip, more than a float
    // can hold.
    Step(90);
    EXPECT_TRUE(std::isfinite(animator.currentState().normalizedTime)) << state;
    EXPECT_TRUE(std::isfinite(animator.currentState().speed)) << state;
    EXPECT_TRUE(std::isfinite(Pitch("Head"))) << state;
  }
}

TEST_F(StateMachineTest, BehavioursHearOfEnteringAndLeavingAndSteerAGroupsEntry) {
  animator.stateMachine = MakeStateMachine(R"({
    "parameters": [{"name": "Go", "kind": "Bool"}, {"name": "Pick", "kind": "Integer"}],
    "groups": [{"name": "Gaits", "transitions": [{"to": "Idle", "conditions": ["!Go"]}],
                "entries": [{"to": "Run", "conditions": [{"parameter": "Pick", "test": "Equal", "value": 2}]}]}],
    "states": [{"name": "Idle", "transitions": [{"to": "Gaits", "conditions": ["Go"]}]},
               {"name": "Walk", "group": "Gaits"},
               {"name": "Run", "group": "Gaits", "transitions": [{"to": "Walk", "exitTime": 0.1}]}]})");
  std::vector<std::string> calls;
  for (const char* watched : {"", "Gaits", "Run"}) {
    auto& doorman = hero.AddComponent<Doorman>();
    doorman.watched = watched;
    doorman.react = [&](const std::string& call, Animator& caller) {
      calls.push_back(call);
      // Pick is set while the group is being entered, before its entries are tested, so the entry
      // to Run holds. Leaving the group deactivates the hero in the middle of a transition, and
      // the exit still due must come exactly once.
      if (call == "enter Gaits") caller.SetInteger("Pick", 2);
      if (call == "exit Gaits") hero.SetActive(false);
    };
  }
  animator.SetBool("Go", true);
  Step(20);
  EXPECT_EQ(state(), "Walk");
  animator.SetBool("Go", false);
  Step();
  EXPECT_THAT(calls, ElementsAre("enter ", "enter Gaits", "enter Run", "exit Run", "exit Gaits", "exit "));
}

// Each entry is matched by a leaving, innermost first, when the machine starts over or gives way to another.
TEST_F(StateMachineTest, BehavioursHearOfLeavingWhenTheMachineStartsOverOrIsReplaced) {
  animator.stateMachine = MakeStateMachine(R"({
    "parameters": [{"name": "Go", "kind": "Bool"}], "groups": [{"name": "Gaits"}],
    "states": [{"name": "Idle", "transitions": [{"to": "Walk", "conditions": ["Go"]}]},
               {"name": "Walk", "group": "Gaits"}]})");
  std::vector<std::string> calls;
  for (const char* watched : {"", "Gaits", "Walk"}) {
    auto& doorman = hero.AddComponent<Doorman>();
    doorman.watched = watched;
    doorman.react = [&](const std::string& call, Animator&) { calls.push_back(call); };
  }
  animator.SetBool("Go", true);
  Step(3);
  hero.SetActive(false);
  EXPECT_THAT(calls, ElementsAre("enter ", "enter Gaits", "enter Walk", "exit Walk", "exit Gaits", "exit "));

  calls.clear();
  hero.SetActive(true);
  // Deactivating the hero put the parameters back, so Go has to be set again.
  animator.SetBool("Go", true);
  Step(3);
  animator.stateMachine = MakeStateMachine(R"({"states": [{"name": "Idle"}]})");
  Step();
  EXPECT_THAT(calls, ElementsAre("enter ", "enter Gaits", "enter Walk", "exit Walk", "exit Gaits", "exit ", "enter "));
}

// A held bool must not restart the state each frame through a way back to it or its group, which data made in code can
// hold; a trigger still restarts it.
TEST_F(StateMachineTest, OnlyATriggerTakesAStateOrGroupBackToItself) {
  ClipMaker("Swing", 1).Loop().Hold("Head", 10).Event(0, "Start").Create();
  for (const auto& [byGroup, back] : {std::pair(false, "A"), {false, "Gaits"}, {true, "Gaits"}, {true, "A"}}) {
    StateMachine& machine = MakeStateMachine(R"({
      "parameters": [{"name": "Go", "kind": "Bool"}, {"name": "Again", "kind": "Trigger"}], "groups": [{"name": "Gaits"}],
      "states": [{"name": "A", "clip": "Swing", "group": "Gaits", "transitions": [
                   {"to": "B", "conditions": ["Go"], "duration": 0}, {"to": "A", "conditions": ["Again"], "duration": 0}]},
                 {"name": "B"}]})");
    std::vector<StateTransition>& own = machine.states[0].transitions;
    // Loading refuses such a transition, so the data names B and the target is changed afterwards.
    // In the group cases the Go transition first moves from the state to its group, which leaves
    // the state with the trigger's.
    std::vector<StateTransition>& held = byGroup ? machine.groups[0].transitions : own;
    if (byGroup) {
      held.push_back(own.front());
      own.erase(own.begin());
    }
    held.front().to = back;
    animator.stateMachine = machine;
    probe.events.clear();
    animator.SetBool("Go", true);
    Step(30);
    // Half of the one-second clip has played without a restart. It cannot loop within the next
    // step, so a second Start there comes from the trigger.
    EXPECT_THAT(probe.events, ElementsAre("Start")) << back;
    EXPECT_NEAR(animator.currentState().normalizedTime, 0.5, 1e-3) << back;
    animator.SetTrigger("Again");
    Step();
    EXPECT_THAT(probe.events, ElementsAre("Start", "Start")) << back;
  }
}

TEST_F(StateMachineTest, AStateGoesIntoItsOwnGroupWhenTheGroupsEntryChoosesAnother) {
  // Idle may lead to the group it is already in, on a mere bool, because the group's entry then
  // chooses Walk and the state really changes.
  animator.stateMachine = MakeStateMachine(R"({"parameters": [{"name": "Go", "kind": "Bool"}],
    "groups": [{"name": "Gaits", "entries": [{"to": "Walk", "conditions": ["Go"]}]}],
    "states": [{"name": "Idle", "group": "Gaits", "transitions": [{"to": "Gaits", "conditions": ["Go"]}]},
               {"name": "Walk", "group": "Gaits"}]})");
  Step(2);
  EXPECT_EQ(state(), "Idle");
  animator.SetBool("Go", true);
  Step(3);
  EXPECT_EQ(state(), "Walk");
}

TEST_F(StateMachineTest, RefusesDataThatMakesNoSense) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"states": [{"name": "A", "transitions": [{"to": "B", "exitTime": 1}]}]})",
       R"(state "A": there is no state or group "B")"},
      {R"({"states": [{"name": "A", "transitions": [{"to": "A", "conditions": ["Go"]}]}]})", R"(no parameter "Go")"},
      {R"({"parameters": [{"name": "Go", "kind": "Bool"}],
           "states": [{"name": "A", "transitions": [{"to": "A", "conditions": ["Go"]}]}]})",
       R"(state "A": the transition to "A", where it is already, needs a trigger or an exit time)"},
      {R"({"parameters": [{"name": "Go", "kind": "Bool"}], "groups": [{"name": "G"}],
           "states": [{"name": "A", "group": "G", "transitions": [{"to": "G", "conditions": ["Go"]}]}]})",
       R"(state "A": the transition to "G", where it is already, needs a trigger or an exit time)"},
      {R"({"groups": [{"name": "G", "transitions": [{"to": "G", "conditions": ["Go"]}]}],
           "parameters": [{"name": "Go"}], "states": [{"name": "A", "group": "G"}]})",
       R"(group "G": the transition to "G", where it is already, needs a trigger or an exit time)"},
      {R"({"states": [{"name": "A"}], "anyStateTransitions": [{"to": "A"}]})", "needs a condition or an exit time"},
      {R"({"states": [{"name": "A"}, {"name": "A"}]})", "a name of its own"},
      {R"({"states": [{"name": "A", "group": "G"}]})", R"(no group "G")"},
      {R"({"states": [{"name": "A"}], "groups": [{"name": "G"}]})", "no state belongs to it"},
      {R"({"states": [{"name": "A", "blend": [{"clip": "Run"}]}]})", R"(no parameter "")"},
      {R"({"states": [{"name": "A"}], "start": "B"})", "start: there is no state"},
  };
  // The second text of each pair is a part of the message that has to appear. The error must come
  // while the machine is being made, before any animator is given it.
  for (const auto& each : cases) {
    EXPECT_THAT([&] { MakeStateMachine(each.first); }, ThrowsMessage<DataError>(HasSubstr(each.second)));
  }
}

}  // namespace
}  // namespace engine

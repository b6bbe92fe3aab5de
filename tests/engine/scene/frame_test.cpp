/*
 * Drives a world by hand, frame by frame, and checks in what order and how often hooks, physics
 * steps, routines and scheduled work run. Probes note their hooks in the Journal, which routines,
 * delayed calls and scheduled entries write to as well, so one list shows how they interleave.
 * Journal::Take returns what was noted since it was last called, so tests call it after their
 * setup to drop the entries of creation. Game time moves only as frames are run, which makes the
 * expected counts exact: a physics step is 0.02 s until a test changes it.
 */
#include "engine/scene/component_type.h"
#include "engine/scene/probe.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Frame = WorldTest;

/// Copies its object as it starts, as far as a bound that keeps a fault from hanging the test.
struct Replicating : Script {
  SETTINGS_OF(Replicating);
  static constexpr int kMost = 1000;
  static inline int starts = 0;
  void OnStart() override {
    // Counts itself before it copies, so the copying ends with the thousandth start even if every
    // copy started within one frame.
    if (++starts < kMost) object().Instantiate();
  }
};
REGISTER_COMPONENT(Replicating);

// Both parameters are taken by value because the routine outlives the call: its coroutine frame
// keeps its own copies, where references would dangle once the caller's temporaries are gone.
Routine NoteAfter(Wait wait, std::string entry) {
  co_await wait;
  Journal::Note(entry);
}

// Awaits the same wait anew on every round, so it notes once per wait served and then ends.
Routine NoteAfterEach(Wait wait, std::string entry, int times) {
  for (int i = 0; i < times; ++i) {
    co_await wait;
    Journal::Note(entry);
  }
}

TEST_F(Frame, RunsItsStepsInOrder) {
  Probe& probe = SceneObject::Create("A").AddComponent<Probe>();
  probe.notesFrames = true;
  probe.StartRoutine(NoteAfter(WaitEndOfFrame(), "end of frame"));
  probe.StartRoutine(NoteAfter(WaitNextFrame(), "routine"));
  probe.StartRoutine(NoteAfter(WaitPhysicsStep(), "after step"));
  probe.CallAfter("Call", 0, [] { Journal::Note("call"); });
  // Listed from the last phase to the first, so that the expected order can only come from the
  // phases and not from the order of scheduling.
  const std::pair<FramePhase, const char*> phases[] = {{FramePhase::Gui, "gui"},
                                                       {FramePhase::Cameras, "cameras"},
                                                       {FramePhase::Particles, "particles"},
                                                       {FramePhase::Animation, "animation"},
                                                       {FramePhase::Navigation, "navigation"},
                                                       {FramePhase::Pointer, "pointer"},
                                                       {FramePhase::Simulation, "simulation"},
                                                       {FramePhase::Input, "input"}};
  for (const auto& phase : phases) world().Schedule(phase.first, [entry = phase.second] { Journal::Note(entry); });
  Journal::Take();

  // Exactly one physics step long, so each step hook and the routine waiting for the step appear
  // once.
  world().RunFrame(0.02);
  EXPECT_THAT(Journal::Take(), ElementsAre("input", "A.start", "A.step", "simulation", "after step", "pointer",
                                           "A.frame", "call", "routine", "navigation", "animation", "particles",
                                           "A.late", "cameras", "gui", "end of frame"));
}

TEST_F(Frame, PhysicsStepsFollowGameTime) {
  Probe& probe = SceneObject::Create("A").AddComponent<Probe>();
  int steps = 0;
  // Within a step hook the frame time reads as the length of the step, so the same movement code
  // works in both kinds of hook.
  probe.on["step"] = [&] {
    ++steps;
    EXPECT_EQ(Time::frameTime(), Time::physicsStep());
  };
  RunFor(1);
  EXPECT_EQ(std::exchange(steps, 0), 50);

  // A frame of 10 s moves game time by only a third of a second. At 0.02 s a step that is 16 whole
  // steps, with about 0.013 s left over.
  world().RunFrame(10);
  EXPECT_NEAR(Time::now(), 1 + 1.0 / 3, 1e-5);
  EXPECT_EQ(std::exchange(steps, 0), 16);

  // The count is not reset between the two runs, so the 10 steps at the end also show that a step
  // length of zero yields none. The second run lasts 1.05 s, not 1 s, so that rounding of 0.1
  // cannot cost the tenth step.
  Time::SetPhysicsStep(0);
  RunFor(1);
  Time::SetPhysicsStep(0.1F);
  RunFor(1.05);
  EXPECT_EQ(steps, 10);
}

TEST_F(Frame, AStepShortenedWithinAFrameEndsTheFrameAfterTheMostStepsThatOneFrameTakes) {
  Probe& probe = SceneObject::Create("A").AddComponent<Probe>();
  int steps = 0;
  // Far shorter than the time left, a step would not even wear it down.
  probe.on["step"] = [&] {
    // The count is set back to 0 after the first frame and would reach 1 again later. The check of
    // the frame number keeps the step from being shortened a second time.
    if (++steps == 1 && Time::frame() == 1) Time::SetPhysicsStep(1e-30F);
  };
  // Enough for three steps of 0.02 s. The first one is taken at that length, and the remaining
  // 0.05 s is then met by the tiny step.
  world().RunFrame(0.07);
  EXPECT_EQ(std::exchange(steps, 0), Clock::kMostStepsInOneFrame);

  Time::SetPhysicsStep(0.02F);
  RunFor(1);
  EXPECT_EQ(steps, 50) << "the dropped rest is not made up later";
}

TEST_F(Frame, EveryReaderOfAFrameSeesOneGameTimePhysicsStepsIncluded) {
  Probe& probe = SceneObject::Create("A").AddComponent<Probe>();
  std::vector<float> seen;
  for (const char* hook : {"step", "frame", "late"}) probe.on[hook] = [&] { seen.push_back(Time::now()); };
  world().RunFrame(0.07);
  ASSERT_EQ(seen.size(), 5U) << "three steps, a frame and a late hook";
  // Compared with the time after the frame, so the hooks must have seen the frame's final time
  // already in its first physics step.
  EXPECT_THAT(seen, testing::Each(Time::now()));
}

TEST_F(Frame, AStartHookRunsOnceInAComponentsLifeAndThePresentValueChangesNothing) {
  Probe& probe = SceneObject::Create("A").AddComponent<Probe>();
  Step();
  // Already enabled, so this leaves no entry, and neither does the second of the two
  // SetEnabled(false) calls below. The four real changes give disable, enable, disable, enable.
  probe.SetEnabled(true);
  probe.object().SetActive(false);
  probe.object().SetActive(true);
  probe.SetEnabled(false);
  probe.SetEnabled(false);
  probe.SetEnabled(true);
  Step(2);
  EXPECT_THAT(Journal::Take(),
              ElementsAre("A.create", "A.enable", "A.start", "A.disable", "A.enable", "A.disable", "A.enable"));
}

TEST_F(Frame, AtTimeScaleZeroOnlyFramesGoOn) {
  Probe& probe = SceneObject::Create("A").AddComponent<Probe>();
  Step();
  probe.notesFrames = true;
  Time::SetTimeScale(0);
  // However short, a wait above zero needs game time to pass, while a wait of zero seconds is over
  // in the next frame even at scale zero. The delayed call differs from that: with a delay of 0 it
  // still waits for time to move.
  probe.StartRoutine(NoteAfter(WaitSeconds(1e-6F), "timed wait"));
  probe.StartRoutine(NoteAfter(WaitSeconds(0), "frame wait"));
  probe.CallAfter("Call", 0, [] { Journal::Note("call"); });
  Journal::Take();

  Step();
  EXPECT_THAT(Journal::Take(), ElementsAre("A.frame", "frame wait", "A.late"));
  EXPECT_FLOAT_EQ(Time::unscaledFrameTime(), kFrame);
  // Still the time of the single frame run before the scale became zero.
  EXPECT_FLOAT_EQ(Time::now(), kFrame);

  probe.notesFrames = false;
  Time::SetTimeScale(1);
  Step();
  EXPECT_THAT(Journal::Take(), ElementsAre("call", "timed wait"));
}

TEST_F(Frame, AtTimeScaleZeroPhysicsStandsStillAndDoesNotCatchUpAfterwards) {
  Probe& probe = SceneObject::Create("A").AddComponent<Probe>();
  int steps = 0;
  probe.on["step"] = [&] { ++steps; };
  Time::SetTimeScale(0);
  probe.StartRoutine(NoteAfter(WaitPhysicsStep(), "after step"));
  Journal::Take();
  RunFor(1);
  EXPECT_EQ(steps, 0);
  EXPECT_THAT(Journal::Take(), ElementsAre("A.start"));

  Time::SetTimeScale(1);
  // Long enough for one step. Had the second at scale zero been saved up, some fifty steps would
  // be due here.
  world().RunFrame(0.02);
  EXPECT_EQ(steps, 1);
  EXPECT_THAT(Journal::Take(), ElementsAre("after step"));
}

/// The physics steps taken in each of the next frames of 1/30 s, which a step of 0.02 s does not divide.
std::vector<int> StepsInFrames(World& world, int frames) {
  std::vector<int> steps;
  for (int i = 0; i < frames; ++i) {
    world.RunFrame(1.0 / 30);
    // With a step of 0.02 s the rests carry over: 0.0333 s gives 1 step and leaves 0.0133, the
    // next frame has 0.0467 and gives 2, the third has 0.04 and gives 2 with nothing left. The
    // pattern 1, 2, 2 then repeats.
    steps.push_back(Time::clock().stepsThisFrame);
  }
  return steps;
}

// Otherwise what the scene before left of a step would move the new scene's steps to other frames than those of a
// fresh start, and a scene loaded again would play otherwise than the first time.
TEST_F(Frame, AReplacingSceneTakesItsPhysicsStepsInTheFramesOfAFreshStart) {
  UseAssets({{"Scenes/Empty.json", R"({"objects": []})"}});
  Scene::LoadNow("Empty");
  const std::vector<int> fresh = StepsInFrames(world(), 6);
  ASSERT_THAT(fresh, ElementsAre(1, 2, 2, 1, 2, 2));

  // Leaves a rest of 0.0133 s. Carried into the new scene, it would make the counts begin with 2
  // instead of 1.
  StepsInFrames(world(), 1);
  Scene::LoadNow("Empty");
  EXPECT_EQ(StepsInFrames(world(), 6), fresh) << "loaded between frames";

  StepsInFrames(world(), 2);
  const std::shared_ptr<const SceneLoad> load = Scene::Load("Empty");
  world().RunFrame(1.0 / 30);  // reads the file
  EXPECT_FALSE(load->done);
  // The first of these frames is the one in which the scene is replaced, so its steps must already
  // be counted from a rest of zero.
  EXPECT_EQ(StepsInFrames(world(), 6), fresh) << "loaded at the start of a frame";
}

TEST_F(Frame, AComponentAddedMidFrameStartsBeforeItsFirstHook) {
  Probe& first = SceneObject::Create("A").AddComponent<Probe>();
  // The frame pass is under way when B appears, so B gets no frame hook in this frame, but it is
  // started in time for the late pass.
  first.on["frame"] = [] { SceneObject::Create("B").AddComponent<Probe>().notesFrames = true; };
  Step();
  EXPECT_THAT(Journal::Take(),
              ElementsAre("A.create", "A.enable", "A.start", "B.create", "B.enable", "B.start", "B.late"));
}

// Each frame starts what was waiting as it began; a start hook that copies its own object must not fill the frame.
TEST_F(Frame, WhatAStartHookEnablesStartsInALaterRun) {
  // The count is static, so it is shared by all copies and would carry over if the test were
  // repeated in one process.
  Replicating::starts = 0;
  SceneObject::Create("Seed").AddComponent<Replicating>();
  for (int frame = 1; frame <= 3; ++frame) {
    Step();
    EXPECT_EQ(Replicating::starts, frame);
  }
  // Three have started, and the copy made by the third is still waiting for the next frame.
  EXPECT_EQ(Scene::FindComponents<Replicating>().size(), 4U);
}

TEST_F(Frame, HooksRunInTheOrderOfEnablingAsComponentsComeAndGoDuringAPass) {
  std::map<std::string, Probe*> probes;
  for (const char* name : {"A", "B", "C", "D", "E"}) {
    probes[name] = &SceneObject::Create(name).AddComponent<Probe>();
    probes[name]->notesFrames = true;
  }
  // Empties the whole journal but keeps only the names of those whose frame hook ran, so each call
  // covers the passes since the last one.
  const auto frameHooks = [] {
    std::vector<std::string> served;
    for (const std::string& entry : Journal::Take()) {
      if (entry.ends_with(".frame")) served.push_back(entry.substr(0, entry.find('.')));
    }
    return served;
  };
  // Starts all five, so that the passes under test hold no first-time work.
  world().RunFrame(0);
  probes["B"]->object().SetActive(false);
  probes["C"]->on["frame"] = [&] {
    probes["E"]->object().SetActive(false);  // not served yet: skipped
    probes["B"]->object().SetActive(true);   // joins at the end, from the next pass on
    probes["A"]->object().SetActive(false);  // served already
  };
  Journal::Take();

  world().RunFrame(0);
  EXPECT_THAT(frameHooks(), ElementsAre("A", "C", "D"));
  // The later passes must run undisturbed, or C would switch A and E off again.
  probes["C"]->on.erase("frame");
  world().RunFrame(0);
  EXPECT_THAT(frameHooks(), ElementsAre("C", "D", "B"));
  probes["A"]->object().SetActive(true);
  probes["E"]->object().SetActive(true);
  world().RunFrame(0);
  EXPECT_THAT(frameHooks(), ElementsAre("C", "D", "B", "A", "E"));
}

TEST_F(Frame, WorkBegunDuringThePhysicsStepsJoinsTheLaterSteps) {
  Probe& first = SceneObject::Create("A").AddComponent<Probe>();
  SceneObject& later = SceneObject::Create("B");
  later.SetActive(false);
  later.AddComponent<Probe>().notesFrames = true;
  int steps = 0;
  first.on["step"] = [&] {
    // The steps after the first only count. Otherwise each would begin another routine.
    if (++steps > 1) return;
    later.SetActive(true);
    // The routine is served at the end of the very step that began it, so its three waits fit into
    // the three steps. B was activated in that step too, but starts with the second.
    first.StartRoutine(NoteAfterEach(WaitPhysicsStep(), "after step", 3));
  };
  Journal::Take();
  world().RunFrame(0.06);
  EXPECT_EQ(steps, 3);
  EXPECT_THAT(Journal::Take(), ElementsAre("A.start", "B.create", "B.enable", "after step", "B.start", "B.step",
                                           "after step", "B.step", "after step", "B.frame", "B.late"));
}

TEST_F(Frame, AnObjectMovedInOrOutOfAnInactiveParentMidFrameFollowsItsNewActivity) {
  SceneObject& shelf = SceneObject::Create("Shelf");
  shelf.SetActive(false);
  Probe& mover = SceneObject::Create("Mover").AddComponent<Probe>();
  Probe& leaving = SceneObject::Create("Leaving").AddComponent<Probe>();
  SceneObject& returning = SceneObject::Create("Returning");
  returning.SetParent(shelf);
  // Below an inactive parent the component is not even created: its create entry comes only after
  // the move out.
  returning.AddComponent<Probe>().notesFrames = true;
  leaving.notesFrames = true;
  const RoutineHandle routine = leaving.StartRoutine(NoteAfter(WaitNextFrame(), "routine"));
  // Mover was enabled first, so its hook runs before Leaving's turn. Leaving has started but gets
  // no frame hook, and its routine is stopped instead of resumed.
  mover.on["frame"] = [&] {
    leaving.object().SetParent(shelf);
    returning.SetParent(nullptr);
  };
  Journal::Take();
  Step();
  EXPECT_THAT(Journal::Take(), ElementsAre("Mover.start", "Leaving.start", "Leaving.disable", "Returning.create",
                                           "Returning.enable", "Returning.start", "Returning.late"));
  EXPECT_FALSE(routine.running());
  EXPECT_FALSE(leaving.object().activeInHierarchy());
}

TEST_F(Frame, AnErrorInOneHookIsLoggedAndTheFrameGoesOn) {
  // Using an empty handle raises the error. Broken is created before Sound, so its hook fails
  // first and Sound's count shows that the pass went on.
  SceneObject::Create("Broken").AddComponent<Probe>().on["frame"] = [] { Handle<SceneObject>()->SetActive(true); };
  int frames = 0;
  SceneObject::Create("Sound").AddComponent<Probe>().on["frame"] = [&] { ++frames; };
  Step();
  EXPECT_EQ(frames, 1);
  EXPECT_THAT(TakeProblems(), ElementsAre(HasSubstr("Probe of \"Broken\"")));
}

}  // namespace
}  // namespace engine

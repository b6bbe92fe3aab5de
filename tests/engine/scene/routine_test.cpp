/*
 * Drives coroutine routines and timed calls through a test world and compares the notes they leave
 * with the expected order and frame numbers. The helper coroutines write "what@frame" into a
 * shared journal when they resume; a test steps the world and then takes the journal, which also
 * empties it, so a later check sees just what came after. Routines and calls belong to a host
 * component, and many tests end that host, its object or another routine to see what goes with it.
 * Exceptions and refused requests turn up as problems, which are taken separately.
 */
#include "engine/scene/component_type.h"
#include "engine/scene/probe.h"
#include "support/heap.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

void NoteFrame(std::string_view what) { Journal::Note(fmt::format("{}@{}", what, Time::frame())); }

Routine Repeat(Wait wait, std::string what, int times = 1) {
  for (int i = 0; i < times; ++i) {
    co_await wait;
    NoteFrame(what);
  }
}

// Waits through a handle, so the other routine has been started on its own by someone else;
// Delegate below awaits a Routine directly instead.
Routine Join(RoutineHandle other) {
  co_await other;
  NoteFrame("joined");
}

// The action runs after a first wait, when StartRoutine has already returned its handle to the
// test. The guard notes the moment the coroutine's locals are destroyed, and "resumed" shows that
// the routine got past its second wait.
Routine DoThenWait(std::function<void()> action) {
  const ScopeExit cleanUp([] { NoteFrame("cleaned"); });
  co_await WaitNextFrame();
  action();
  NoteFrame("ran on");
  co_await WaitNextFrame();
  NoteFrame("resumed");
}

struct Starter : Script {
  SETTINGS_OF(Starter);
  Routine Report() {
    co_await WaitSeconds(0.1F);
    Journal::Note(word + " from " + object().name());
  }
  // The characters lie on the heap, so reading them after the component's memory was released
  // would touch freed memory instead of finding the old text by luck.
  std::string word = "a word too long to be stored inside the string";
};
REGISTER_COMPONENT(Starter);

class Routines : public WorldTest {
 protected:
  Sample& host = SceneObject::Create("Host").AddComponent<Sample>();
};

TEST_F(Routines, WaitsEndInTheRightFrames) {
  // Frames last 1/60 s. A wait of 0.025 s ends in frame 2 (0.033 s), and the next one counts from
  // there: 0.033 + 0.025 = 0.058 s, so frame 4. Had the overshoot been carried over, the second
  // would be due at 0.05 s, in frame 3.
  host.StartRoutine(Repeat(WaitSeconds(0.025F), "no carry", 2));
  host.StartRoutine(Repeat(WaitSeconds(1), "second"));
  host.StartRoutine(Repeat(WaitSeconds(-1), "negative"));
  host.StartRoutine(Repeat(WaitEndOfFrame(), "end", 2));
  RunFor(1);
  EXPECT_THAT(Journal::Take(), ElementsAre("negative@1", "end@1", "no carry@2", "end@2", "no carry@4", "second@60"));
}

TEST_F(Routines, AFrameWaitMadeEarlyInAFrameLastsUntilTheNext) {
  // The call runs in frame 1 ahead of that frame's due routines, so the routine it starts could be
  // resumed in the same frame if the scheduler did not tell new waits from old ones.
  host.CallAfter("Start", 0, [&] { host.StartRoutine(Repeat(WaitNextFrame(), "next")); });
  Step(3);
  EXPECT_THAT(Journal::Take(), ElementsAre("next@2"));
}

TEST_F(Routines, DueOnesResumeByTimeThenInSchedulingOrder) {
  for (const auto& [seconds, what] : {std::pair(0.2F, "c"), {0.1F, "a"}, {0.2F, "d"}, {0.1F, "b"}}) {
    host.StartRoutine(Repeat(WaitSeconds(seconds), what));
  }
  // One long frame makes the four due together, so the order cannot come from the frames they fall
  // in: a and b at 0.1 s, then c and d at 0.2 s.
  world().RunFrame(0.3);
  EXPECT_THAT(Journal::Take(), ElementsAre("a@1", "b@1", "c@1", "d@1"));
}

TEST_F(Routines, DueCallsComeBeforeDueRoutinesEachByTimeThenInSchedulingOrder) {
  for (const auto& [seconds, what] : {std::pair(0.2F, "c"), {0.1F, "a"}, {0.2F, "d"}, {0.1F, "b"}}) {
    // The routine is scheduled before the call of the same time, so the calls come first by kind
    // and not by scheduling order.
    host.StartRoutine(Repeat(WaitSeconds(seconds), std::string("routine ") + what));
    host.CallAfter(what, seconds, [what = std::string(what)] { NoteFrame("call " + what); });
  }
  world().RunFrame(0.3);
  EXPECT_THAT(Journal::Take(), ElementsAre("call a@1", "call b@1", "call c@1", "call d@1", "routine a@1", "routine b@1",
                                           "routine c@1", "routine d@1"));
}

// Notes something before its first wait, so a start that ran even the beginning of the body would
// show in the journal.
Routine Announce() {
  NoteFrame("began");
  co_await WaitNextFrame();
}

TEST_F(Routines, OneStartedWhereItCannotRunDoesNothingAndCountsAsEnded) {
  const std::function<void(Sample&)> ways[] = {[](Sample& own) { own.object().SetActive(false); },
                                               [](Sample& own) { own.Destroy(); },
                                               [](Sample& own) { own.object().Destroy(); }};
  for (const auto& end : ways) {
    Sample& own = SceneObject::Create("Own").AddComponent<Sample>();
    end(own);
    const RoutineHandle refused = own.StartRoutine(Announce());
    EXPECT_FALSE(refused.running());
    // Waiting for a routine that was refused does not suspend: "joined" is noted inside
    // StartRoutine, before the world is stepped.
    host.StartRoutine(Join(refused));
    EXPECT_THAT(Journal::Take(), ElementsAre(fmt::format("joined@{}", Time::frame())));
    Step();
  }
  EXPECT_EQ(World::TakeCensus().routines, 0);
}

TEST_F(Routines, AWaiterResumesInTheFrameInWhichTheOtherEndsIsStoppedOrFails) {
  // An empty handle counts as ended too, hence "joined@0" before the first frame.
  host.StartRoutine(Join({}));
  host.StartRoutine(Join(host.StartRoutine(Repeat(WaitEndOfFrame(), "ends", 1))));
  Step();
  EXPECT_THAT(Journal::Take(), ElementsAre("joined@0", "ends@1", "joined@1"));

  const RoutineHandle endless = host.StartRoutine(Repeat(WaitSeconds(kInfinity), "never"));
  host.StartRoutine(Join(endless));
  // Stops the endless routine from a hook inside frame 2, and the waiter still resumes in that
  // frame. A probe also notes hooks of its own, so the check below looks at the last entry alone.
  SceneObject::Create("Stopper").AddComponent<Probe>().on["late"] = [&] { endless.Stop(); };
  Step();
  EXPECT_EQ(Journal::Take().back(), "joined@2");

  // The exception unwinds the routine before its waiter resumes, so "cleaned" precedes "joined",
  // and "ran on" is not reached.
  host.StartRoutine(Join(host.StartRoutine(DoThenWait([] { throw std::runtime_error("boom"); }))));
  Step();
  EXPECT_THAT(Journal::Take(), ElementsAre("cleaned@3", "joined@3"));
  EXPECT_THAT(TakeProblems(), ElementsAre(HasSubstr("boom")));
  EXPECT_EQ(World::TakeCensus().routines, 0);
}

Routine JoinAs(RoutineHandle other, std::string what) {
  co_await other;
  NoteFrame(what);
}

// A join that is stopped and started again, as one that follows a new target is, costs nothing once stopped, however
// long the routine that it waited for runs on; the joins that remain resume in their order.
TEST_F(Routines, AStoppedWaiterIsLetGoByTheRoutineThatItWaitedFor) {
  // The long routine has a host of its own, apart from the one whose joins come and go.
  Sample& longHost = SceneObject::Create("Long").AddComponent<Sample>();
  const RoutineHandle longWait = longHost.StartRoutine(Repeat(WaitSeconds(1000), "long"));
  Step();
  const std::size_t before = BytesInUse();
  for (int frame = 0; frame < 100; ++frame) {
    for (int i = 0; i < 1000; ++i) host.StartRoutine(Join(longWait)).Stop();
    Step();
  }
  // 100,000 joins were started and stopped, so the limit leaves less than 10 bytes for each; a
  // list entry left behind per join would exceed it.
  EXPECT_LT(BytesInUse(), before + 1'000'000);

  host.StartRoutine(JoinAs(longWait, "first"));
  const RoutineHandle second = host.StartRoutine(JoinAs(longWait, "second"));
  host.StartRoutine(JoinAs(longWait, "third"));
  second.Stop();
  // The stop happens between frames, after frame 101. The remaining waiters resume in the next
  // frame and not inside Stop(), which is why both notes say 102.
  longWait.Stop();
  Step();
  EXPECT_THAT(Journal::Take(), ElementsAre("first@102", "third@102"));
}

// Creating a Routine runs nothing; awaiting it starts it and waits for its end. Depth 100
// therefore gives 101 nested levels around one Repeat, and the outermost alone leaves a note.
Routine Delegate(int depth) {
  auto inner = depth > 0 ? Delegate(depth - 1) : Repeat(WaitNextFrame(), "inner");
  co_await inner;
  if (depth == 100) NoteFrame("outer");
}

TEST_F(Routines, AChainUnwindsInOneFrameAndStoppingAWaiterLeavesWhatItStarted) {
  host.StartRoutine(Delegate(100));
  Step();
  EXPECT_THAT(Journal::Take(), ElementsAre("inner@1", "outer@1"));

  // The outermost is stopped while it waits. The levels below go on, so "inner" is still noted but
  // "outer" is not.
  host.StartRoutine(Delegate(100)).Stop();
  Step();
  EXPECT_THAT(Journal::Take(), ElementsAre("inner@2"));
}

// Far deeper than the stack holds: only the scheduler's limit ends the nesting.
Routine Nest(Component* host, int* deepest, int depth) {
  *deepest = std::max(*deepest, depth);
  // The new routine runs up to its first wait inside this call, before the present one has reached
  // its own, so each level adds to the native stack.
  if (depth < 1'000'000) host->StartRoutine(Nest(host, deepest, depth + 1));
  co_await WaitNextFrame();
}

TEST_F(Routines, OnesThatStartEachOtherWithoutWaitingStopNestingBeforeTheStackRunsOut) {
  int deepest = 0;
  host.StartRoutine(Nest(&host, &deepest, 1));
  // Depths 1 to 256 ran; the 257th was refused and reported once. The 256 that ran then reach
  // their waits as the starts return, and one step ends them.
  EXPECT_EQ(deepest, 256);
  EXPECT_THAT(TakeProblems(), ElementsAre(HasSubstr("a routine started inside 256 others that have not waited yet")));
  Step();
  EXPECT_EQ(World::TakeCensus().routines, 0);
}

TEST_F(Routines, OneThatEndsItselfRunsToItsNextWait) {
  RoutineHandle self;
  // The first way reads self when the action runs, a frame after the assignment below, so it finds
  // the handle of the current round.
  const std::function<void(Component&)> ways[] = {
      [&](Component&) { self.Stop(); }, [](Component& own) { own.StopAllRoutines(); },
      [](Component& own) { own.object().SetActive(false); }, [](Component& own) { own.Destroy(); },
      [](Component& own) { own.object().Destroy(); }};
  for (const auto& end : ways) {
    Sample& own = SceneObject::Create("Own").AddComponent<Sample>();
    self = own.StartRoutine(DoThenWait([&] { end(own); }));
    Step(3);
    // "ran on" before "cleaned" shows that the coroutine is not destroyed while it runs: it goes
    // on after the end of its host and is dropped at its next wait, so "resumed" is missing.
    EXPECT_THAT(Journal::Take(), ElementsAre(HasSubstr("ran on"), HasSubstr("cleaned")));
  }
}

TEST_F(Routines, DisablingStopsNothingAndDeactivationOnlyRoutines) {
  const RoutineHandle routine = host.StartRoutine(Repeat(WaitNextFrame(), "routine", 9));
  // The period fits about 16 times into a frame of 1/60 s, yet the call is noted once per frame.
  host.CallRepeatedly("Tick", 0, 0.001F, [] { NoteFrame("call"); });
  host.SetEnabled(false);
  Step();
  host.object().SetActive(false);
  // Deactivation ends the routine at once, without waiting for a frame. The timed call survives
  // it, as "call@2" shows, and goes with the object.
  EXPECT_FALSE(routine.running());
  EXPECT_FALSE(host.StartRoutine(Repeat(WaitNextFrame(), "refused")).running());
  Step();
  host.object().Destroy();
  Step();
  EXPECT_THAT(Journal::Take(), ElementsAre("call@1", "routine@1", "call@2"));
}

TEST_F(Routines, OnesOfAChildThatADisableHookSetsFreeRunOn) {
  SceneObject& carrier = SceneObject::Create("Carrier");
  // The hook runs in the middle of the carrier's deactivation and moves the host out of the
  // hierarchy, so the host stays active and its routine must not be stopped with the carrier.
  carrier.AddComponent<Probe>().on["disable"] = [this] { host.object().SetParent(nullptr); };
  host.object().SetParent(carrier);
  host.StartRoutine(Repeat(WaitNextFrame(), "rides on", 2));
  Journal::Take();
  carrier.SetActive(false);
  Step(2);
  EXPECT_TRUE(host.live());
  EXPECT_THAT(Journal::Take(), ElementsAre("Carrier.disable", "rides on@1", "rides on@2"));
}

TEST_F(Routines, OneOutlivesItsStarterAndKeepsItUsable) {
  Starter& starter = SceneObject::Create("Caster").AddComponent<Starter>();
  // A weak pointer does not keep the component alive, so it can show when the memory is released.
  const std::weak_ptr<Object> memory = starter.weak_from_this();
  // The coroutine is a member of starter but is hosted by another object, so destroying starter
  // does not stop it. It still reads word and the object's name after 0.1 s, and lets go of the
  // component when it ends.
  host.StartRoutine(starter.Report());
  starter.object().Destroy();
  RunFor(0.2);
  EXPECT_THAT(Journal::Take(), ElementsAre(testing::EndsWith("inside the string from Caster")));
  EXPECT_TRUE(memory.expired());
}

TEST_F(Routines, TimedCallsRepeatWithoutDriftAndAreCancelledByName) {
  int ticks = 0;
  // Repeats are due at multiples of the period: 10 s / 0.025 s = 400. Counted from the frame in
  // which the last one ran, they would come every second frame, 300 in 10 s.
  host.CallRepeatedly("Tick", 0.025F, 0.025F, [&] { ++ticks; });
  host.CallAfter("Twice", 0.5F, [] { NoteFrame("twice"); });
  host.CallAfter("Twice", 20, [] { NoteFrame("twice"); });
  host.CallRepeatedly("Bad", 0, 0, [] { ADD_FAILURE(); });
  EXPECT_THAT(TakeProblems(), ElementsAre(HasSubstr("period above 0")));

  RunFor(10);
  EXPECT_EQ(ticks, 400);
  EXPECT_TRUE(host.IsCallPending("Twice"));
  // Of the two calls with this name the first ran at 0.5 s and the other is due at 20 s. Running
  // on to 25 s shows that it was cancelled.
  host.CancelCalls("Twice");
  RunFor(15);
  EXPECT_THAT(Journal::Take(), ElementsAre("twice@30"));
  EXPECT_EQ(ticks, 1000);
}

// Takes a pointer because the handle is assigned after this routine starts. It is read after the
// wait, and the variable must live until then.
Routine StopAfter(Wait wait, const RoutineHandle* other) {
  co_await wait;
  NoteFrame("stopper");
  other->Stop();
}

TEST_F(Routines, WorkDueInAFrameMayEndWorkDueLaterInIt) {
  Sample& parked = SceneObject::Create("Parked").AddComponent<Sample>();
  Sample& doomed = SceneObject::Create("Doomed").AddComponent<Sample>();
  Sample& quitter = SceneObject::Create("Quitter").AddComponent<Sample>();
  // These three are scheduled before the calls they affect, which are due at the same time, so
  // they run first. An inactive object keeps its calls, while a destroyed object or component
  // loses them even in the frame in which they are due.
  host.CallAfter("Park", 0.1F, [&] { parked.object().SetActive(false); });
  host.CallAfter("Doom", 0.1F, [&] { doomed.object().Destroy(); });
  host.CallAfter("Quit", 0.1F, [&] { quitter.Destroy(); });
  parked.CallAfter("Parked", 0.1F, [] { NoteFrame("call of an inactive object"); });
  doomed.CallAfter("Doomed", 0.1F, [] { ADD_FAILURE() << "a call of a destroyed object"; });
  quitter.CallAfter("Quitter", 0.1F, [] { ADD_FAILURE() << "a call of a destroyed component"; });
  host.CallAfter("Early", -1, [] { NoteFrame("negative delay"); });
  EXPECT_THAT(Journal::Take(), IsEmpty()) << "no call runs inside the call that schedules it";

  RoutineHandle victim;
  // Started before its victim so that it resumes first in their common frame. The victim is due as
  // well but must not run, and its waiter still resumes in that frame.
  host.StartRoutine(StopAfter(WaitSeconds(0.1F), &victim));
  victim = host.StartRoutine(Repeat(WaitSeconds(0.1F), "victim"));
  host.StartRoutine(Join(victim));
  parked.StartRoutine(Repeat(WaitSeconds(0.1F), "routine of an inactive object"));
  // The first frame, up to 0.02 s, runs just the call with the negative delay. The second reaches
  // 0.12 s, past the 0.1 s of everything else.
  world().RunFrame(0.02);
  world().RunFrame(0.1);
  EXPECT_THAT(Journal::Take(),
              ElementsAre("negative delay@1", "call of an inactive object@2", "stopper@2", "joined@2"));
  EXPECT_EQ(World::TakeCensus().timedCalls, 0);
  EXPECT_EQ(World::TakeCensus().routines, 0);
}

TEST_F(Routines, ACallThatSchedulesItselfRunsOnceAFrameAndMayCancelADueOne) {
  std::function<void()> again = [&] {
    NoteFrame("again");
    host.CancelCalls("Victim");
    // A delay of 0 asked for while calls are running means the next frame; otherwise this would
    // loop without end inside one frame.
    host.CallAfter("Again", 0, again);
  };
  host.CallAfter("Again", 0, again);
  host.CallAfter("Victim", 0, [] { ADD_FAILURE(); });
  Step(2);
  EXPECT_THAT(Journal::Take(), ElementsAre("again@1", "again@2"));
  host.CancelAllCalls();
  Step();
  EXPECT_THAT(Journal::Take(), IsEmpty());
}

}  // namespace
}  // namespace engine

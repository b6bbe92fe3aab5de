/*
 * Runs an animator in a small world and checks the poses, events and movement that come out. A
 * test gives clips to a character through PlayAlone or a graph, lets frames pass with Step, then
 * reads bone pitches, the probe's events or a position. The expected numbers rest on steps of a
 * sixtieth of a second, so 30 steps are half a second. Nodes are matched by name, which is why
 * several tests replace, move or hide them between steps.
 */
#include "animation_test.h"
#include "engine/physics/character_controller.h"

namespace engine {
namespace {

using testing::ElementsAre;
using AnimatorTest = AnimationTest;

TEST_F(AnimatorTest, AClipLoopsOrHoldsWhileItsNormalizedTimeRunsOn) {
  // Half a second into a one-second clip gives 40 of 80 degrees. After 75 steps the loop is a
  // quarter in again, at 20, while the other clip holds 80; normalizedTime reads 1.25 for both, so
  // it is neither wrapped nor clamped.
  for (const auto& [loop, pitch] : {std::pair(true, 20.0F), {false, 80.0F}}) {
    ClipMaker maker("Nod", 1);
    PlayAlone((loop ? maker.Loop() : maker).Pitch("Head", 0, 80).Create());
    Step(30);
    EXPECT_NEAR(Pitch("Head"), 40, 0.1);
    Step(45);
    EXPECT_NEAR(Pitch("Head"), pitch, 0.1);
    EXPECT_NEAR(animator.currentState().normalizedTime, 1.25, 1e-4);
  }
}

TEST_F(AnimatorTest, ATimeThatIsNotFiniteShowsTheStartOrTheHeldEnd) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  const AnimationClip& loop = ClipMaker("Loop", 0.5F).Loop().Create();
  const AnimationClip& once = ClipMaker("Once", 0.5F).Create();
  // Infinity has no place within a lap, so the loop gives 0, while the clip that plays once gives
  // its end, 0.5.
  for (const auto& [time, loopAt, onceAt] : {std::tuple(NAN, 0.0F, 0.0F), {kInfinity, 0, 0.5F}, {-kInfinity, 0, 0}}) {
    EXPECT_EQ(loop.LocalTime(time), loopAt) << time;
    EXPECT_EQ(once.LocalTime(time), onceAt) << time;
  }
}

TEST_F(AnimatorTest, RewritesBonesAtSpeedZeroButLeavesUnkeyedChannelsAlone) {
  PlayAlone(ClipMaker("Nod", 1).Pitch("Head", 0, 60).Hold("NoSuchNode", 5).Create());
  Step(30);
  animator.speed = 0;
  // Speed zero still writes the pose: the Head returns to the 30 degrees it had after half a
  // second, and the unkeyed Spine to its rest at 0. The scale has no key and stays at 2.
  Named("Head").Rotate({10, 0, 0});
  Named("Spine").Rotate({10, 0, 0});
  Named("Head").SetLocalScale({2, 2, 2});
  Step(10);
  EXPECT_NEAR(Pitch("Head"), 30, 0.1);
  EXPECT_NEAR(Pitch("Spine"), 0, 0.1);
  EXPECT_THAT(Named("Head").localScale(), IsNear({2, 2, 2}));
}

// Characters of one model share a rest pose; one that differs, or grows apart, keeps its own.
TEST_F(AnimatorTest, EachCharacterKeepsItsOwnRestPose) {
  Animator& twin = MakeHumanoid(SceneObject::Create("Twin"));
  Animator& tilted = MakeHumanoid(SceneObject::Create("Tilted"));
  tilted.object().FindDescendant("Head", Include::Inactive)->Rotate({30, 0, 0});
  for (const auto& [character, degrees] : {std::pair(&animator, 0.0F), {&twin, 20.0F}, {&tilted, 0.0F}}) {
    SceneObject& strap = SceneObject::Create("Strap");
    strap.SetParent(character->object().FindDescendant("RightHand", Include::Inactive));
    strap.Rotate({degrees, 0, 0});
  }
  std::vector<AnimationGraph> graphs;
  for (Animator* character : {&animator, &twin, &tilted}) {
    graphs.push_back(AnimationGraph::Create("Test", *character));
    graphs.back().SetSource(graphs.back().CreateClip(ClipMaker("Swing", 1).Hold("Strap", -50).Create()));
    graphs.back().Play();
  }
  Step();
  EXPECT_NEAR(PitchOf(twin, "Strap"), -50, 0.1);

  // The new clip has no key for the strap, so each strap falls back from -50 to the rest of its
  // own character: 0 for the hero, 20 for the twin.
  for (AnimationGraph& graph : graphs)
    graph.SetSource(graph.CreateClip(ClipMaker("Nod", 1).Hold("Spine", 40).Create()));
  Step();
  EXPECT_NEAR(Pitch("Strap"), 0, 0.1);
  EXPECT_NEAR(PitchOf(twin, "Strap"), 20, 0.1);
  EXPECT_NEAR(PitchOf(tilted, "Head"), 30, 0.1);
  EXPECT_NEAR(Pitch("Head"), 0, 0.1);
  EXPECT_NEAR(PitchOf(tilted, "Spine"), 40, 0.1);
}

TEST_F(AnimatorTest, MapsHumanoidBonesAndLeavesNodesOfOtherAnimatorsAlone) {
  SceneObject& axe = SceneObject::Create("Axe");
  SceneObject& blade = SceneObject::Create("Jaw");
  // The blade bears the name of a humanoid bone but hangs below the axe's own animator, so the
  // hero must neither take it for its jaw nor move it.
  blade.SetParent(axe);
  axe.SetParent(Named("RightHand"));
  auto& axeAnimator = axe.AddComponent<Animator>();

  EXPECT_TRUE(animator.isHumanoid());
  EXPECT_EQ(animator.Bone(static_cast<HumanoidBone>(17)), &Named("LeftHand"));
  EXPECT_FALSE(animator.Bone(HumanoidBone::Jaw));
  EXPECT_FALSE(animator.Bone(static_cast<HumanoidBone>(kHumanoidBoneCount)));
  EXPECT_FALSE(axeAnimator.isHumanoid());
  EXPECT_FALSE(axeAnimator.Bone(HumanoidBone::Jaw));

  PlayAlone(ClipMaker("Bite", 1).Hold("Jaw", 30).Create());
  Step();
  EXPECT_NEAR(Pitch("Jaw"), 0, 0.1);
  axeAnimator.stateMachine = animator.stateMachine;
  Named("LeftHand").Destroy();
  Step();
  EXPECT_NEAR(Pitch("Jaw"), 30, 0.1);
}

TEST_F(AnimatorTest, SeesAHumanoidPutBelowItAfterItsFirstFrame) {
  SceneObject& shell = SceneObject::Create("Shell");
  Animator& late = shell.AddComponent<Animator>();
  Step();
  EXPECT_FALSE(late.isHumanoid());
  SceneObject& hips = SceneObject::Create("Hips");
  SceneObject& head = SceneObject::Create("Head");
  hips.SetParent(shell);
  head.SetParent(hips);
  // No step runs in between, so the question itself has to notice the new children. Hips with a
  // head below them are enough to count as humanoid.
  EXPECT_TRUE(late.isHumanoid());
  EXPECT_EQ(late.Bone(HumanoidBone::Head), &head);
  hips.SetParent(nullptr);
  EXPECT_FALSE(late.isHumanoid());
}

// A node that replaces one of the same name is moved in its stead; one handed on to another character is that one's.
// Bones known before keep the rest pose they were first taken in with.
TEST_F(AnimatorTest, FindsItsNodesAgainWhenTheyAreReplacedOrHandedOn) {
  SceneObject& strap = SceneObject::Create("Strap");
  strap.SetParent(Named("RightHand"));
  AnimationGraph graph = PlayInGraph(ClipMaker("Swing", 1).Hold("Strap", -50).Hold("Spine", 30).Create());
  Step();
  strap.Destroy();
  Step();
  SceneObject& spare = SceneObject::Create("Strap");
  spare.SetParent(Named("RightHand"));
  // This clip no longer keys the Spine, which must go back from 30 to its first rest of 0, not
  // settle at the pose it had when the strap was replaced.
  graph.SetSource(graph.CreateClip(ClipMaker("Sling", 1).Hold("Strap", -50).Create()));
  Step(2);
  EXPECT_NEAR(Pitch("Strap"), -50, 0.1);
  EXPECT_NEAR(Pitch("Spine"), 0, 0.1);

  SceneObject& other = SceneObject::Create("Other");
  Animator& second = MakeHumanoid(other);
  spare.SetParent(*other.FindDescendant("RightHand", Include::Inactive));
  // The hero's graph is still playing and would turn the strap to -50 again if it kept hold of a
  // node that has left its character.
  spare.SetLocalRotation({});
  Step(3);
  EXPECT_NEAR(PitchOf(second, "Strap"), 0, 0.1);
}

// The pose being made is laid out for the bones that it was sampled on.
TEST_F(AnimatorTest, ANodeReplacedWhileAPoseIsMadeIsFoundAtTheNextFrame) {
  Handle<SceneObject> strap = SceneObject::Create("Strap");
  strap->SetParent(Named("RightHand"));
  PlayAlone(ClipMaker("Swing", 1).Hold("Strap", -50).Create());
  int passes = 0;
  probe.onIkPass = [&] {
    // The swap happens once, inside the second frame, when that frame's pose is already under way;
    // the third frame has to find the new strap.
    if (++passes != 2) return;
    strap->Destroy();
    strap = SceneObject::Create("Strap");
    strap->SetParent(Named("RightHand"));
  };
  Step(3);
  EXPECT_NEAR(Pitch("Strap"), -50, 0.1);
}

// What comes and goes below a character without touching its nodes, as a spark hung on a hand and let go, leaves its
// skeleton as it was: a node that an earlier clip keyed still goes back to rest each frame. A node of a humanoid bone
// that was missing is seen.
TEST_F(AnimatorTest, AGraphicHungOnAHandAndLetGoLeavesItsNodesAsTheyWere) {
  SceneObject& strap = SceneObject::Create("Strap");
  strap.SetParent(Named("RightHand"));
  AnimationGraph graph = PlayInGraph(ClipMaker("Swing", 1).Hold("Strap", -50).Create());
  Step();
  graph.SetSource(graph.CreateClip(ClipMaker("Nod", 1).Hold("Head", 20).Create()));
  SceneObject& spark = SceneObject::Create("Spark");
  spark.SetParent(Named("LeftHand"));
  spark.SetParent(nullptr);
  strap.Rotate({10, 0, 0});
  Step();
  EXPECT_NEAR(Pitch("Strap"), 0, 0.1);

  SceneObject& eye = SceneObject::Create("LeftEye");
  eye.SetParent(Named("Head"));
  EXPECT_EQ(animator.Bone(HumanoidBone::LeftEye), &eye);
}

// A model put in the place of another that is hidden, not destroyed, is the one moved.
TEST_F(AnimatorTest, MovesTheModelThatTakesThePlaceOfAHiddenOne) {
  PlayAlone(ClipMaker("Nod", 1).Hold("Head", 20).Create());
  Step();
  SceneObject& spare = SceneObject::Create("Spare");
  MakeHumanoid(spare);
  Named("Root").SetActive(false);
  // Both models are now below the hero, the old one inactive, so there are two nodes named Head
  // and the animator has to choose the active one.
  spare.FindDescendant("Root")->SetParent(hero);
  Step();
  EXPECT_EQ(animator.Bone(HumanoidBone::Head), hero.FindDescendant("Head"));
  EXPECT_NEAR(Pitch("Head"), 20, 0.1);
}

TEST_F(AnimatorTest, EachEventComesOnceAPlayInOrderAndReachesTheObjectsAbove) {
  SceneObject& parent = SceneObject::Create("Parent");
  hero.SetParent(parent);
  const auto& above = parent.AddComponent<AnimationProbe>();
  PlayAlone(ClipMaker("Walk", 0.25F).Loop().Event(0.25F, "End").Event(0, "Start").Event(0.1F, "Mid").Create());
  // Eight steps, about 0.13 s, pass Start and Mid. The long frame goes on to about 0.43 s and
  // crosses End at 0.25, the next Start at the same moment and Mid at 0.35, but not the second End
  // at 0.5.
  Step(8);
  world().RunFrame(0.3);  // passes more than a whole play
  EXPECT_THAT(probe.events, ElementsAre("Start", "Mid", "End", "Start", "Mid"));
  EXPECT_EQ(above.events, probe.events);

  probe.events.clear();
  PlayAlone(ClipMaker("Strike", 0.25F).Event(0, "Start").Event(0.25F, "End").Create());
  RunFor(1);
  EXPECT_THAT(probe.events, ElementsAre("Start", "End"));
}

// Backwards, a play starts at its clip's end; the start of the lap after it, which lies at the same time, was never
// played. Both a state and a graph's clip play a loop backwards here.
TEST_F(AnimatorTest, ALoopPlayedBackwardsFiresEachEventOnceALap) {
  AnimationClip& clip = ClipMaker("Back", 1).Loop().Pitch("Head", 0, 40).Event(0, "AtZero").Event(1, "AtEnd").Create();
  animator.stateMachine = MakeStateMachine(R"({"states": [{"name": "Only", "clip": "Back", "speed": -1}]})");
  SceneObject& other = SceneObject::Create("Other");
  MakeHumanoid(other);
  const auto& heard = other.AddComponent<AnimationProbe>();
  AnimationGraph graph = AnimationGraph::Create("Back", *other.GetComponent<Animator>());
  ClipNode node = graph.CreateClip(clip);
  node.SetSpeed(-1);
  graph.SetSource(node);
  graph.Play();

  Step();
  EXPECT_THAT(probe.events, ElementsAre("AtEnd"));
  EXPECT_THAT(heard.events, ElementsAre("AtEnd"));
  // About 1.52 s have then been played backwards. The clip reaches its start after 1 s, fires
  // AtZero, wraps and fires AtEnd for the next lap; another AtZero would come after 2 s.
  RunFor(1.5);
  EXPECT_THAT(probe.events, ElementsAre("AtEnd", "AtZero", "AtEnd"));
  EXPECT_THAT(heard.events, ElementsAre("AtEnd", "AtZero", "AtEnd"));
}

TEST_F(AnimatorTest, SurvivesAListenerThatDestroysTheCharacter) {
  PlayAlone(ClipMaker("Die", 1).Event(0, "First").Event(0, "Second").Create());
  int heard = 0;
  // Both events fall in the same frame, so the character goes while the second is still due. That
  // one must be dropped, and the further step must run without the character.
  probe.onEvent = [&] {
    ++heard;
    hero.Destroy();
  };
  Step(2);
  EXPECT_EQ(heard, 1);
}

TEST_F(AnimatorTest, RootMotionMovesTheCharacterAcrossLoopsOnlyWhenSwitchedOn) {
  PlayAlone(ClipMaker("Stride", 0.4F).Loop().Travel({0, 0, 1}).Create());
  hero.SetEulerAngles({0, 90, 0});
  hero.SetLocalScale({2, 2, 2});
  Step(10);
  EXPECT_THAT(hero.position(), IsNear({}));
  animator.applyRootMotion = true;
  // Sixty steps are 2.5 laps of 1 m. The scale of 2 makes that 5 m, and the turn of 90 degrees
  // points it along x. The Root stays at its origin, or the travel would count twice.
  Step(60);
  EXPECT_THAT(hero.position(), IsNear({5, 0, 0}));
  EXPECT_THAT(Named("Root").localPosition(), IsNear({}));
}

TEST_F(AnimatorTest, RootMotionThatTurnsFollowsItsKeyedPath) {
  PlayAlone(ClipMaker("Corner", 0.5F).Loop().Travel({0, 0, 1}, 90).Create());
  animator.applyRootMotion = true;
  // Two laps: the first goes 1 m along z while turning by 90 degrees, the second 1 m along x, so
  // the hero ends at (1, 0, 1), facing backwards.
  Step(60);
  EXPECT_THAT(hero.position(), IsNear({1, 0, 1}));
  EXPECT_THAT(hero.forward(), IsNear({0, 0, -1}));
}

TEST_F(AnimatorTest, RootMotionGoesThroughTheCharacterController) {
  SceneObject& character = SceneObject::Create("Character");
  hero.SetParent(character);
  auto& controller = character.AddComponent<CharacterController>();
  CreateAt("Wall", {0, 1, 2.5F}).AddComponent("BoxCollider");
  PlayAlone(ClipMaker("Charge", 1).Loop().Travel({0, 0, 4}).Create());
  animator.applyRootMotion = true;

  // While the controller is switched off, the motion is not handed to the hero instead.
  controller.SetEnabled(false);
  Step(10);
  EXPECT_THAT(hero.position(), IsNear({}));
  controller.SetEnabled(true);
  // The clip alone would cover 4 m in this second; the wall centred at 2.5 holds the character at
  // about 1.5. The controller's object is what moves, so the hero keeps its local origin.
  Step(60);
  EXPECT_NEAR(character.position().z, 1.5, 0.1);
  EXPECT_THAT(hero.localPosition(), IsNear({}));
}

// A prop kept twice, drawn in one hand and stowed in the other, swapped by switching the copies.
TEST_F(AnimatorTest, ANamesakeSwitchedOnInPlaceOfAnotherIsTheOneAnimated) {
  SceneObject& drawn = SceneObject::Create("Strap");
  drawn.SetParent(Named("RightHand"));
  SceneObject& stowed = SceneObject::Create("Strap");
  stowed.SetParent(Named("LeftHand"));
  stowed.SetActive(false);
  PlayAlone(ClipMaker("Swing", 1).Hold("Strap", -50).Create());
  // Works on the node itself, because a lookup by name cannot tell the two straps apart. A turn of
  // -50 degrees about x lifts forward to y = 0.77 and z = 0.64, and atan2(-0.77, 0.64) gives -50
  // again.
  const auto pitch = [](const SceneObject& node) {
    const Vector3 forward = node.localRotation() * Vector3::Forward();
    return Degrees(std::atan2(-forward.y, forward.z));
  };
  const auto handSparkOnTheHead = [&] {
    SceneObject& spark = SceneObject::Create("Spark");
    spark.SetParent(Named("Head"));
    spark.SetParent(nullptr);
    Step();
  };
  Step();
  handSparkOnTheHead();  // so that the hands count as looked through
  ASSERT_NEAR(pitch(drawn), -50, 0.1);

  drawn.SetActive(false);
  stowed.SetActive(true);
  handSparkOnTheHead();
  EXPECT_NEAR(pitch(stowed), -50, 0.1);
}

}  // namespace
}  // namespace engine

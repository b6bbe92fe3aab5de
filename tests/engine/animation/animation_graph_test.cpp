/*
 * Checks how clips, mixers and layer mixers wired into a graph pose a skeleton, keep time, fire
 * events and move the animated object. A test builds nodes from the fixture's graph, connects them
 * with weights, plays the top one and advances frames with Step before it reads a pitch. Clips
 * held at a constant angle let the expected blend be worked out by hand. Sixty steps come to one
 * second.
 */
#include "animation_test.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class AnimationGraphTest : public AnimationTest {
 public:
  static AnimationClip& WholeBodyAt(float degrees) {
    ClipMaker maker("Pose", 1);
    for (const char* node : {"Hips", "Spine", "Head", "LeftUpperArm", "RightHand", "RightUpperLeg", "Strap"}) {
      maker.Hold(node, degrees);
    }
    return maker.Create();
  }

  void Play(const GraphNode& source) {
    graph.SetSource(source);
    graph.Play();
  }

  // Made before the test body runs, so it is older than a graph that the test creates; the
  // newest-graph test relies on that.
  AnimationGraph graph = AnimationGraph::Create("Test", animator);
};

TEST_F(AnimationGraphTest, AMaskedClipMovesOnlyItsBones) {
  SceneObject::Create("Strap").SetParent(Named("RightHand"));
  BodyMask& mask = MakeBodyMask("Sword", {BodyPart::Torso, BodyPart::RightArm});
  mask.bones = {"Head"};
  LayerMixerNode layers = graph.CreateLayerMixer(3);
  layers.Connect(0, graph.CreateClip(WholeBodyAt(10)), 1);
  layers.Connect(2, graph.CreateClip(WholeBodyAt(50)), 1);
  layers.SetMask(2, mask);
  Play(layers);
  Step();
  for (const char* node : {"Spine", "RightHand", "Strap", "Head"}) EXPECT_NEAR(Pitch(node), 50, 0.1) << node;
  for (const char* node : {"Hips", "LeftUpperArm", "RightUpperLeg"}) EXPECT_NEAR(Pitch(node), 10, 0.1) << node;

  // An additive layer adds its weighted pitch to what lies below: 10 + 0.5 * 50 = 35, where an
  // overriding one would give 10 + 0.5 * 40 = 30.
  layers.SetAdditive(2, true);
  layers.SetWeight(2, 0.5F);
  Step();
  EXPECT_NEAR(Pitch("Spine"), 35, 0.1);
  EXPECT_NEAR(Pitch("Hips"), 10, 0.1);
}

TEST_F(AnimationGraphTest, MixersAndLayersCrossFadeWithoutShowingTheRestPose) {
  MixerNode mixers[] = {graph.CreateMixer(2), graph.CreateLayerMixer(2)};
  for (MixerNode& mixer : mixers) {
    mixer.Connect(0, graph.CreateClip(WholeBodyAt(40)), 0.25F);
    mixer.Connect(1, graph.CreateClip(WholeBodyAt(60)), 0.75F);
    Play(mixer);
    Step();
    EXPECT_NEAR(Pitch("Head"), 55, 0.1);
    // The clip that is left has weight 0.25 but must show in full; mixed with the rest pose it
    // would give 10.
    mixer.Disconnect(1);
    Step();
    EXPECT_NEAR(Pitch("Head"), 40, 0.1);
  }
}

// Scratch poses are shared by all animators, so a mix within a mix, or a smaller skeleton posed next, must still get
// poses of its own.
TEST_F(AnimationGraphTest, WeightsAreHeldWithinZeroAndOne) {
  // `mixed` is the plain mixer's pitch, an average over the sum of the weights; `layered` is the
  // layer mixer's, where the second input covers the first. Weights 1 and 3 are held to 1 and 1:
  // (40 + 60) / 2 = 50 against 60.
  struct Row {
    float first, second, mixed, layered;
  };
  for (const Row& row : {Row{-1, 3, 60, 60}, Row{1, 3, 50, 60}, Row{1, -2, 40, 40}}) {
    SCOPED_TRACE(fmt::format("weights {} and {}", row.first, row.second));
    MixerNode mixers[] = {graph.CreateMixer(2), graph.CreateLayerMixer(2)};
    for (MixerNode& mixer : mixers) {
      mixer.Connect(0, graph.CreateClip(WholeBodyAt(40)), row.first);
      mixer.Connect(1, graph.CreateClip(WholeBodyAt(60)), row.second);
      // Not a number is ignored and the weight from Connect stays; taken as 0, it would turn the
      // second row's results into 40.
      mixer.SetWeight(1, std::nanf(""));
      Play(mixer);
      Step();
      EXPECT_NEAR(Pitch("Head"), &mixer == mixers ? row.mixed : row.layered, 0.1);
      EXPECT_EQ(mixer.weight(0), Clamp01(row.first));
    }
  }
}

TEST_F(AnimationGraphTest, NestedMixesAndOtherAnimatorsKeepTheirPosesApart) {
  MixerNode blend = graph.CreateMixer(2);
  blend.Connect(0, graph.CreateClip(WholeBodyAt(10)), 0.5F);
  blend.Connect(1, graph.CreateClip(WholeBodyAt(30)), 0.5F);
  LayerMixerNode layers = graph.CreateLayerMixer(2);
  layers.Connect(0, graph.CreateClip(WholeBodyAt(60)), 1);
  layers.Connect(1, graph.CreateClip(WholeBodyAt(80)), 0.5F);
  MixerNode top = graph.CreateMixer(2);
  top.Connect(0, blend, 0.5F);
  top.Connect(1, layers, 0.5F);
  Play(top);

  SceneObject& lamp = SceneObject::Create("Lamp");
  SceneObject::Create("Head").SetParent(lamp);
  Animator& other = lamp.AddComponent<Animator>();
  AnimationGraph otherGraph = AnimationGraph::Create("Other", other);
  MixerNode otherBlend = otherGraph.CreateMixer(2);
  otherBlend.Connect(0, otherGraph.CreateClip(ClipMaker("Low", 1).Hold("Head", -30).Create()), 0.5F);
  otherBlend.Connect(1, otherGraph.CreateClip(ClipMaker("High", 1).Hold("Head", -10).Create()), 0.5F);
  otherGraph.SetSource(otherBlend);
  otherGraph.Play();

  // The blend gives 20 and the layers 60 + 0.5 * 20 = 70, so the top mix is 45. The lamp's own mix
  // must still come out halfway between -30 and -10.
  Step(2);
  for (const char* node : {"Hips", "Spine", "Head", "RightHand"}) EXPECT_NEAR(Pitch(node), 45, 0.1) << node;
  EXPECT_NEAR(PitchOf(other, "Head"), -20, 0.1);
}

TEST_F(AnimationGraphTest, SpeedsMultiplyDownwardsAndTimeIsUnwrapped) {
  ClipNode clip = graph.CreateClip(ClipMaker("Nod", 1).Loop().Pitch("Head", 0, 60).Create());
  MixerNode mixer = graph.CreateMixer(1);
  mixer.Connect(0, clip, 1);
  mixer.SetSpeed(0.5F);
  clip.SetSpeed(3);
  animator.speed = 0;
  Play(mixer);
  // One second at 0.5 * 3 takes the clip to 1.5, whatever the animator's speed. The pose wraps to
  // 0.5, halfway up the ramp to 60.
  Step(60);
  EXPECT_NEAR(mixer.time(), 0.5, 1e-4);
  EXPECT_NEAR(clip.time(), 1.5, 1e-4);
  EXPECT_NEAR(Pitch("Head"), 30, 0.1);

  mixer.Pause();
  Step(10);
  EXPECT_FALSE(mixer.playing());
  EXPECT_NEAR(clip.time(), 1.5, 1e-4);
  mixer.Play();
  hero.SetActive(false);
  Step(60);
  EXPECT_NEAR(clip.time(), 3, 1e-4) << "whoever waits for a clip's progress must not hang";
}

TEST_F(AnimationGraphTest, ItsTimeRunsOnlyWhileItPlaysHoweverOftenItIsStoppedAndPlayed) {
  ClipNode clip = graph.CreateClip(ClipMaker("Nod", 1).Loop().Pitch("Head", 0, 60).Create());
  Play(clip);
  Step(30);
  graph.Stop();
  Step(30);
  EXPECT_NEAR(clip.time(), 0.5, 1e-4);
  // Playing repeatedly must not advance the clip twice a frame, which would make it read 1.5 at
  // the end.
  graph.Play();
  graph.Stop();
  graph.Play();
  Step(30);
  EXPECT_NEAR(clip.time(), 1, 1e-4);
}

TEST_F(AnimationGraphTest, AJumpInTimeFiresNoEventsAndGivesNoRootMotion) {
  MixerNode mixer = graph.CreateMixer(2);
  mixer.Connect(
      0, graph.CreateClip(ClipMaker("Dash", 1).Travel({0, 0, 6}).Event(0.3F, "Early").Event(0.7F, "Late").Create()), 1);
  mixer.Connect(1, graph.CreateClip(ClipMaker("Hidden", 1).Travel({9, 0, 0}).Event(0.7F, "Hidden").Create()), 0);
  animator.applyRootMotion = true;
  Play(mixer);
  // The jump reaches the clips below, so the event at 0.3 is skipped and only the second half of
  // the 6 units is travelled. The input at weight 0 adds neither event nor motion.
  mixer.SetTime(0.5);
  Step(40);
  EXPECT_THAT(probe.events, ElementsAre("Late"));
  EXPECT_THAT(hero.position(), IsNear({0, 0, 3}));
}

TEST_F(AnimationGraphTest, AMaskedLayerGivesRootMotionOnlyWithTheRootPart) {
  BodyMask& mask = MakeBodyMask("Upper", {BodyPart::Torso});
  LayerMixerNode layers = graph.CreateLayerMixer(2);
  layers.Connect(0, graph.CreateClip(ClipMaker("Run", 1).Travel({0, 0, 2}).Create()), 1);
  layers.Connect(1, graph.CreateClip(ClipMaker("Sidestep", 1).Travel({4, 0, 0}).Create()), 1);
  layers.SetMask(1, mask);
  animator.applyRootMotion = true;
  Play(layers);
  Step(30);
  // The layer sees the mask change without another SetMask. The first half second ran 2 * 0.5 = 1
  // forwards; the next goes 4 * 0.5 = 2 sideways instead.
  mask.parts.push_back(BodyPart::Root);
  Step(30);
  EXPECT_THAT(hero.position(), IsNear({2, 0, 1}));
}

TEST_F(AnimationGraphTest, TheNewestPlayingGraphWinsWhileTheStateMachineRunsOnBeneath) {
  PlayAlone(ClipMaker("Walk", 1).Pitch("Head", 0, 60).Event(0.1F, "Step").Create());
  AnimationGraph newer = PlayInGraph(WholeBodyAt(-20));
  // Played last, yet it loses to `newer`: the order of creation decides, not that of playing.
  Play(graph.CreateClip(WholeBodyAt(-10)));
  Step(28);
  EXPECT_NEAR(Pitch("Head"), -20, 0.1);
  newer.Destroy();
  Step();
  EXPECT_NEAR(Pitch("Head"), -10, 0.1);
  // After the next step 30 frames have passed, so the walk stands at 0.5 s and 30 degrees. Its
  // event at 0.1 passed silently beneath the graphs.
  graph.Stop();
  Step();
  EXPECT_TRUE(graph.valid());
  EXPECT_NEAR(Pitch("Head"), 30, 0.1);
  EXPECT_NEAR(Pitch("Spine"), 0, 0.1);
  EXPECT_THAT(probe.events, IsEmpty());
}

TEST_F(AnimationGraphTest, RefusesBadConnectionsAndItsNodesDieWithIt) {
  AnimationGraph other = AnimationGraph::Create("Other", nullptr);
  MixerNode top = graph.CreateMixer(2);
  MixerNode below = graph.CreateMixer(1);
  top.Connect(0, below, 1);
  top.Connect(1, ClipNode(), 1);
  top.Connect(1, other.CreateClip(nullptr), 1);
  top.Connect(2, graph.CreateClip(nullptr), 1);
  // Refused because `below` already feeds `top`, and this would close a loop.
  below.Connect(0, top, 1);
  EXPECT_FALSE(top.input(1).valid());
  EXPECT_FALSE(below.input(0).valid());
  // A node feeds one input at a time, so connecting it again moves it from input 0.
  top.Connect(1, below, 1);
  EXPECT_FALSE(top.input(0).valid());
  EXPECT_TRUE(top.input(1).valid());

  Play(top);
  Step();
  graph.Destroy();
  graph.Play();
  top.SetSpeed(2);
  Step();
  EXPECT_FALSE(graph.playing());
  EXPECT_FALSE(top.valid());
  EXPECT_EQ(top.time(), 0);
  EXPECT_FALSE(graph.CreateMixer(1).valid());
}

}  // namespace
}  // namespace engine

/*
 * Checks particle emitters by their numbers: how many particles there are, where they fly, whom a
 * hit is reported to, and which quads go into the draw queue. Each case loads a small scene with a
 * wall, a camera and one emitter whose settings are spliced in as JSON, steps it for a known time,
 * and compares the flights with values worked out by hand. The same listener component sits on the
 * wall and on the emitter, so both ends of a hit can be read.
 */
#include "engine/render/particle_emitter.h"

#include "engine/core/time.h"
#include "engine/physics/particle_hit.h"
#include "engine/physics/physics_body.h"
#include "engine/render/camera.h"
#include "engine/render/draw_queue.h"
#include "engine/scene/component_type.h"
#include "support/world_test.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::Matcher;

// One particle at the start, along +z.
const std::string kShot = R"("rate": 0, "loop": false, "bursts": [[0, 1]], "shape": "Cone", "coneAngle": 0, )";

class HitRecorder : public Script, public ParticleHitListener {
 public:
  SETTINGS_OF(HitRecorder);
  void OnParticleHit(SceneObject& other) override {
    others.push_back(other.name());
    // The name is noted first, so the record stands even if the object switches itself off in the
    // middle of a report.
    if (vanishes) object().SetActive(false);
  }
  std::vector<std::string> others;
  bool vanishes = false;
};
REGISTER_COMPONENT(HitRecorder);

class ParticleTest : public WorldTest {
 protected:
  /// With a wall whose face is at z = 5, and a camera that looks along +x.
  static ParticleEmitter& LoadEmitter(const std::string& settings) {
    // Each call loads a new scene, so a reference from an earlier call must not be used after it.
    // The settings follow a comma in the JSON and therefore may not be empty.
    LoadObjects(R"([{"name": "Wall", "position": [0, 0, 5.05],
                     "components": [{"type": "BoxCollider", "size": [9, 9, 0.1]}, {"type": "HitRecorder"}]},
                    {"tag": "MainCamera", "position": [-10, 0, 2], "rotation": [0, 90, 0],
                     "components": [{"type": "Camera"}]},
                    {"name": "Emitter", "components": [{"type": "HitRecorder"}, {"type": "ParticleEmitter", )" +
                settings + "}]}]");
    return ComponentOf<ParticleEmitter>("Emitter");
  }
  // The places are worked out for the present moment and come in the order in which the emitter
  // holds its particles; several tests rely on that being the order of birth.
  static std::vector<Vector3> Positions(const ParticleEmitter& emitter) {
    std::vector<Vector3> positions;
    for (std::size_t i = 0; i < emitter.particles().size(); ++i) positions.push_back(emitter.FlightOf(i).position);
    return positions;
  }
};

TEST_F(ParticleTest, RateBurstsRoundsAndLimitsDecideHowManyThereAre) {
  // 10.3 a second make 20 whole ones in two seconds. 600 a second that live half a second level
  // off at 300. Half a second at 21 gives 10. Rounds of 0.75 s start at 0, 0.75 and 1.5, so their
  // first burst comes three times, and the one at 0.6 comes twice, as the third is due at 2.1: 3 *
  // 5 + 2 = 17.
  const std::pair<std::string, int> countsAfterTwoSeconds[] = {
      {R"("rate": 10.3, "lifetime": 9)", 20},
      {R"("rate": 600, "lifetime": 0.5)", 300},
      {R"("rate": 1000, "lifetime": 9, "maxParticles": 30)", 30},
      {R"("rate": 21, "lifetime": 9, "loop": false, "duration": 0.5)", 10},
      {R"("rate": 0, "lifetime": 9, "duration": 0.75, "bursts": [[0, 5], [0.6, 1]])", 17},
      {R"("rate": 0, "lifetime": 9, "loop": false, "bursts": [[0, 5], [1.5, 2]])", 7},
      {R"("playOnEnable": false)", 0}};
  for (const auto& [settings, count] : countsAfterTwoSeconds) {
    const ParticleEmitter& emitter = LoadEmitter(settings);
    Step(120);
    // One percent leaves room for about a frame's worth in the case of 300 and amounts to an exact
    // match for the small counts.
    EXPECT_NEAR(emitter.particles().size(), count, count / 100.0) << settings;
  }
}

TEST_F(ParticleTest, EachShapeLaunchesFromWhereAndWhitherItSays) {
  using Test = bool (*)(Vector3 at, Vector3 heading);
  // The particles start at a speed of 1, so their velocity is also their direction. On the rim of
  // a sphere of radius 2 the place is then just twice the velocity. The box test uses half sizes:
  // 6 by 0 by 1 becomes 3, 0 and 0.5.
  const std::pair<std::string, Test> shapes[] = {
      {R"("Sphere", "fromRim": true)", [](Vector3 at, Vector3 heading) { return Distance(at, heading * 2) < 0.01; }},
      {R"("Hemisphere")", [](Vector3 at, Vector3 heading) { return at.Length() < 2.01 && heading.y >= 0; }},
      {R"("Circle")", [](Vector3 at, Vector3 heading) { return std::abs(at.y) + std::abs(heading.y) < 0.01; }},
      {R"("Cone", "coneAngle": 10)",
       [](Vector3 at, Vector3 heading) { return std::abs(at.y) < 0.01 && Angle(heading, Vector3::Up()) < 10.1; }},
      {R"("Box", "boxSize": [6, 0, 1])", [](Vector3 at, Vector3 heading) {
         return Bounds{{}, {3, 0, 0.5}}.Contains(at) && heading == Vector3::Up();
       }}};
  for (const auto& [shape, holds] : shapes) {
    // The shape's text comes last because it may carry further settings after the shape's name.
    ParticleEmitter& emitter = LoadEmitter(R"("radius": 2, "axis": [0, 1, 0], "shape": )" + shape);
    emitter.Emit(100);
    for (const Particle& particle : emitter.particles())
      ASSERT_TRUE(holds(particle.origin, particle.velocity)) << shape;
    // The round shapes are 4 wide and the box 6, so a hundred particles must have spread over
    // nearly the full width and not sit on one side or point.
    EXPECT_GT(emitter.bounds().size().x, 3.5) << shape;
  }
}

TEST_F(ParticleTest, GravityDragAndSpaceShapeTheFlight) {
  // After one second, gravity alone gives 9.81 / 2 = 4.905 down and 4 ahead. With a drag of 2 the
  // way ahead is 4 * (1 - e^-2) / 2 = 1.729, and the fall is 4.905 * (1 - 0.432) = 2.784.
  const std::pair<std::string, Vector3> placesAfterASecond[] = {{R"("gravity": 1)", {0, -4.905F, 4}},
                                                                {R"("gravity": 1, "drag": 2)", {0, -2.784F, 1.729F}},
                                                                {R"("space": "Local")", {4, 7, 0}}};
  for (const auto& [settings, place] : placesAfterASecond) {
    ParticleEmitter& emitter = LoadEmitter(fmt::format(R"({}"speed": 4, "lifetime": 2, {})", kShot, settings));
    Step(30);
    // Halfway through, the emitter is moved and turned. A world particle takes no notice; a local
    // one is carried along, so its 4 m ahead end up along +x at height 7.
    emitter.object().SetPositionAndRotation({0, 7, 0}, Quaternion::FromEuler(0, 90, 0));
    Step(30);
    EXPECT_THAT(Positions(emitter), ElementsAre(IsNear(place, 0.01F))) << settings;
  }
}

TEST_F(ParticleTest, APooledEmitterStartsAfreshWhereItIsPutAndLeavesAnEvenTrail) {
  ParticleEmitter& emitter = LoadEmitter(R"("rate": 0, "ratePerMetre": 2, "speed": 0, "bursts": [[0, 1]])");
  Step(5);
  // Switching off and on must drop the old particle and play the burst again. The 3 m to the new
  // place are covered before the first frame there, so they leave no trail.
  emitter.object().SetActive(false);
  emitter.object().SetActive(true);
  emitter.object().SetPosition({3, 0, 0});
  Step();
  emitter.object().SetPosition({3, 0, 1.2F});
  Step();
  // The burst's particle is at the start. The move of 1.2 m passes 0.5 and 1.0, and the 0.2 m left
  // over are too short for another.
  EXPECT_THAT(Positions(emitter), ElementsAre(IsNear({3, 0, 0}), IsNear({3, 0, 0.5F}), IsNear({3, 0, 1})));
}

TEST_F(ParticleTest, AJumpLeavesNoTrailHoweverLongTheFrame) {
  // 30 m is a jump in any frame, and 2 m is a move even in a frame of a third of a second.
  const std::pair<Vector3, std::size_t> trailsAfterAHitch[] = {{{30, 0, 0}, 0}, {{2, 0, 0}, 4}};
  for (const auto& [to, count] : trailsAfterAHitch) {
    ParticleEmitter& emitter = LoadEmitter(R"("rate": 0, "ratePerMetre": 2, "speed": 0, "lifetime": 9)");
    // The emitter needs a known place before it can have moved from it. The lifetime of 9 outlasts
    // the long frame, so a count of 0 means that none were born.
    Step(2);
    emitter.object().SetPosition(to);
    World::Current().RunFrame(1.0 / 3);
    EXPECT_EQ(emitter.particles().size(), count) << to.x;
  }
}

TEST_F(ParticleTest, ABodyLeavesAnUnbrokenTrailInSlowMotionAndAtAHighGameSpeed) {
  // At a tenth of the speed a body moves only in every twelfth frame, each time by a whole physics step's way; at
  // twenty times it moves 16 m in each frame, farther than a hitch of a frame lets it go at the normal speed.
  for (const float gameSpeed : {0.1F, 20.0F}) {
    ParticleEmitter& emitter = LoadEmitter(R"("rate": 0, "ratePerMetre": 5, "speed": 0, "lifetime": 99)");
    emitter.object()
        .AddComponent<PhysicsBody>([](PhysicsBody& body) { body.useGravity = false; })
        .SetVelocity({48, 0, 0});
    Time::SetTimeScale(gameSpeed);
    Step();  // the trail starts where its first frame finds it
    const float start = emitter.object().position().x;
    // One second of game time at either speed: about 48 m, and so some 240 particles.
    RunFor(1 / gameSpeed);
    EXPECT_NEAR(emitter.particles().size(), (emitter.object().position().x - start) * 5, 3)
        << "at " << gameSpeed << " times the speed";
  }
}

TEST_F(ParticleTest, ParticlesGoWhenTheirTimeIsUpAndTheRestStayWhereTheyWere) {
  // A trail of one particle a metre: the first 60 go in turn, then every other one goes and the rest stay.
  ParticleEmitter& emitter = LoadEmitter(R"("rate": 0, "ratePerMetre": 1, "speed": 0)");
  Step();
  std::vector<Matcher<Vector3>> remaining;
  for (int x = 1; x <= 120; ++x) {
    // Beyond 60 only the odd ones last, so the gaps they leave are spread through the list and the
    // survivors have to close up in order.
    const bool lasts = x > 60 && x % 2 == 1;
    // Set before the step in which this metre's particle is born, so it applies to that one.
    emitter.lifetime.least = emitter.lifetime.most = lasts ? 9 : 0.51F;
    emitter.object().SetPosition({static_cast<float>(x), 0, 0});
    Step();
    // A short life of 0.51 s is a little over 30 frames. At the end of 120 frames the one born in
    // frame 90 is 0.5 s old and still there, and the one from frame 89 has gone.
    if (lasts || x >= 90) remaining.push_back(IsNear({static_cast<float>(x), 0, 0}));
  }
  EXPECT_THAT(Positions(emitter), ElementsAreArray(remaining));
}

TEST_F(ParticleTest, ItRepeatsExactlyAndLeavesTheGamesRandomNumbersAlone) {
  // Each run starts from a new world, and the places are compared exactly, without a tolerance.
  const auto run = [&] {
    Restart();
    const ParticleEmitter& emitter = LoadEmitter(R"("rate": 100, "speed": [1, 5])");
    Step(20);
    return Positions(emitter);
  };
  EXPECT_EQ(run(), run());
  // Drawn after a run full of random speeds, then again in a world without particles. The two
  // agree only if the emitter takes nothing from the game's own sequence.
  const float afterParticles = Random::Range(0.0F, 1.0F);
  Restart();
  EXPECT_EQ(Random::Range(0.0F, 1.0F), afterParticles);
}

TEST_F(ParticleTest, AWorldParticleFallsAtTheScaleOfItsBirthAndALocalOneAtItsEmitters) {
  const std::pair<ParticleSpace, float> rescalings[] = {
      {ParticleSpace::World, 2}, {ParticleSpace::World, 0}, {ParticleSpace::Local, 2}, {ParticleSpace::Local, 0}};
  for (const auto& [space, scale] : rescalings) {
    ParticleEmitter& emitter = LoadEmitter(R"("rate": 0, "speed": 0, "gravity": 1, "lifetime": 9)");
    emitter.space = space;
    emitter.Emit(1);
    Step(60);
    // After one second this is about -4.9. No step follows, so the new scale is all that changes:
    // the world particle keeps -4.9, and the local one goes to -9.8 at scale 2 and to 0 at scale
    // 0.
    const float fallen = emitter.FlightOf(0).position.y;
    emitter.object().SetLocalScale(Vector3::One() * scale);
    EXPECT_NEAR(emitter.FlightOf(0).position.y, space == ParticleSpace::World ? fallen : fallen * scale, 0.01) << scale;
  }
}

TEST_F(ParticleTest, AHitReachesBothSidesOnceAndEndsOrBouncesTheParticle) {
  const std::string volley = kShot + R"("hits": true, "speed": 50, "lifetime": 9)";
  ParticleEmitter& emitter = LoadEmitter(volley);
  // With the one from the burst, six particles strike the wall, yet each side is told of the other
  // a single time.
  emitter.Emit(5);
  // Twelve frames are 0.2 s, or 10 m at this speed: twice the way to the wall.
  Step(12);
  EXPECT_THAT(ComponentOf<HitRecorder>("Emitter").others, ElementsAre("Wall"));
  EXPECT_THAT(ComponentOf<HitRecorder>("Wall").others, ElementsAre("Emitter"));
  EXPECT_TRUE(emitter.particles().empty());

  // Half the speed comes back, reversed: 50 becomes -25.
  const ParticleEmitter& bouncing = LoadEmitter(volley + R"(, "bounce": 0.5)");
  Step(12);
  ASSERT_EQ(bouncing.particles().size(), 1U);
  EXPECT_THAT(bouncing.FlightOf(0).velocity, IsNear({0, 0, -25}));

  // The mask leaves the wall out, so the particle flies its full 10 m through it.
  const ParticleEmitter& masked = LoadEmitter(volley + R"(, "hitMask": 2)");
  Step(12);
  EXPECT_THAT(Positions(masked), ElementsAre(IsNear({0, 0, 10})));

  LoadEmitter(volley);
  // The emitter's object switches itself off when it is told of the hit, and the wall must still
  // get its own report.
  ComponentOf<HitRecorder>("Emitter").vanishes = true;
  Step(12);
  EXPECT_THAT(ComponentOf<HitRecorder>("Wall").others, ElementsAre("Emitter"));
}

TEST_F(ParticleTest, ARunawayParticleLeavesTheBoundsOfTheOthersFinite) {
  ParticleEmitter& emitter = LoadEmitter(kShot + std::string(R"("lifetime": 9, "facing": "Velocity", "speed": 1)"));
  emitter.Emit(20);
  Step();
  // The square of 1e20 is past the largest float, so even working out the length of such a
  // velocity overflows.
  emitter.speed = {1e20F, 1e20F};
  emitter.Emit(1);
  Step();
  const Bounds bounds = emitter.bounds();
  ASSERT_TRUE(IsFinite(bounds.center) && IsFinite(bounds.extents));
  const std::vector<Vector3> positions = Positions(emitter);
  ASSERT_EQ(positions.size(), 22U);
  // The first 21 are the burst's one and the twenty slow ones. The runaway came last and may lie
  // outside the bounds.
  for (std::size_t i = 0; i < 21; ++i) EXPECT_TRUE(bounds.Contains(positions[i])) << i;
}

TEST_F(ParticleTest, AParticleSpunPastAnyAngleIsNotDrawnAndTheOthersAre) {
  ParticleEmitter& emitter = LoadEmitter(R"("rate": 0, "speed": 0, "lifetime": 9, "spin": 1e38)");
  emitter.Emit(1);
  Step(300);  // its angle has now run past the largest float
  // The second particle is born without spin, so of the two it alone has an angle that can be
  // drawn: one quad, four corners.
  emitter.spin = {0, 0};
  emitter.Emit(1);
  DrawQueue queue;
  emitter.Submit(*Camera::Main(), queue);
  ASSERT_EQ(queue.stream().vertices().size(), 4U);
  for (const auto& corner : queue.stream().vertices()) EXPECT_TRUE(IsFinite(corner.position));
}

TEST_F(ParticleTest, QuadsFaceTheCameraWithTheSizeColourAndStretchOfTheirAge) {
  ParticleEmitter& emitter = LoadEmitter(kShot + R"("speed": 4, "size": 1, "angle": 0, "stretch": 0.25,
      "sizeOverLife": [[0, 1], [1, 3]], "colorOverLife": [[0, "#FF0000FF"], [1, "#0000FF00"]])");
  // Half a second at speed 4 puts the particle at z = 2.
  Step(30);
  // At half its life the size is 2, so the half sizes are 1. A stretch of 0.25 at speed 4 adds 1 m
  // at the tail: the quad then runs from z = 0 to 3, with its middle at 1.5. The camera looks
  // along +x, so a quad that faces it has no width in x.
  const std::pair<ParticleFacing, Bounds> quads[] = {{ParticleFacing::Camera, {{0, 0, 2}, {0, 1, 1}}},
                                                     {ParticleFacing::Velocity, {{0, 0, 1.5F}, {0, 1, 1.5F}}},
                                                     {ParticleFacing::Axis, {{0, 0, 2}, {1, 1, 0}}}};
  for (const auto& [facing, expected] : quads) {
    emitter.facing = facing;
    DrawQueue queue;
    emitter.Submit(*Camera::Main(), queue);
    ASSERT_EQ(queue.stream().vertices().size(), 4U);
    // Starts as a point on the first corner, so that it grows round the corners alone and does not
    // take in the origin.
    Bounds drawn = {queue.stream().vertices()[0].position, {}};
    for (const auto& corner : queue.stream().vertices()) {
      drawn.Include(corner.position);
      // The emitter's bounds have to hold the whole quad in each facing, not just the particle's
      // centre.
      EXPECT_TRUE(emitter.bounds().Contains(corner.position));
      EXPECT_NEAR(corner.color.b, 128, 2);
      EXPECT_NEAR(corner.color.a, 128, 2);
    }
    EXPECT_THAT(drawn.center, IsNear(expected.center));
    EXPECT_THAT(drawn.extents, IsNear(expected.extents));
    EXPECT_NE(queue.items().at(0).look.texture, nullptr);
  }
}

}  // namespace
}  // namespace engine

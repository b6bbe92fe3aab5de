/*
 * Pins down the numeric behaviour of the engine's core: rotations and transforms, scalar helpers,
 * curves, colours, text parsing and random numbers. The expected values are worked out by hand, so
 * they also record conventions that callers depend on, such as axis directions, the order of Euler
 * turns and which range ends are included. Each test stands alone and needs no running world.
 */
#include <climits>
#include <set>

#include "engine/core/curve.h"
#include "engine/core/geometry.h"
#include "engine/core/setting_codecs.h"
#include "engine/core/text.h"
#include "support/world_test.h"

namespace engine {
namespace {

TEST(Rotation, FollowsTheLeftHandedConventions) {
  EXPECT_EQ(Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
  EXPECT_THAT(Quaternion::FromEuler(0, 90, 0) * Vector3::Forward(), IsNear(Vector3::Right()));
  EXPECT_THAT(Quaternion::FromEuler(90, 0, 0) * Vector3::Forward(), IsNear(Vector3::Down()));
  // z first takes right to up, x then takes up to forward, y then takes forward to right.
  EXPECT_THAT(Quaternion::FromEuler(90, 90, 90) * Vector3::Right(), IsNear(Vector3::Right()));
  EXPECT_NEAR(SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Up()), 90, 1e-3);
}

TEST(Rotation, EulerAnglesReadBackWithinAFullCircle) {
  // Angles read back from 0 up to 360: -10 becomes 350, and 725 loses two full turns to become 5.
  // At a pitch of 90, y and z turn about the same line, so many pairs describe one rotation; the
  // pair read back here keeps z at 0.
  const std::pair<Vector3, Vector3> cases[] = {{{10, 20, 30}, {10, 20, 30}},
                                               {{-10, -90, -45}, {350, 270, 315}},
                                               {{0, 180, 0}, {0, 180, 0}},
                                               {{90, 40, 0}, {90, 40, 0}},
                                               {{0, 725, 0}, {0, 5, 0}}};
  for (const auto& [written, read] : cases) EXPECT_THAT(Quaternion::FromEuler(written).ToEuler(), IsNear(read, 0.01F));
}

TEST(Rotation, LooksAlongAnyDirection) {
  // Up and down are the hard cases, being parallel to the usual up reference. Between gets exact
  // opposites, whose cross product is zero and so gives no axis to turn about.
  for (const Vector3 direction : {Vector3(1, 2, 3), Vector3(0, 0, -1), Vector3::Up(), Vector3::Down()}) {
    EXPECT_THAT(Quaternion::LookAlong(direction) * Vector3::Forward(), IsNear(direction.Normalized()));
    EXPECT_THAT(Quaternion::Between(-direction, direction) * -direction, IsNear(direction));
  }
  // A y of 0 means the view has no roll: its right stays level.
  EXPECT_NEAR((Quaternion::LookAlong({1, 2, 3}) * Vector3::Right()).y, 0, 1e-5);
  EXPECT_EQ(Vector3(1e-6F, 0, 0).Normalized(), Vector3::Zero());
}

TEST(Rotation, BlendsTheShortWay) {
  const Quaternion from = Quaternion::FromEuler(0, 350, 0);
  const Quaternion to = Quaternion::FromEuler(0, 90, 0);
  // The short way from 350 to 90 is 100 degrees through 0. A quarter of it is 25, and 350 + 25
  // reads as 15; a step of 30 reads as 20.
  EXPECT_NEAR(Slerp(from, to, 0.25F).ToEuler().y, 15, 0.01);
  EXPECT_NEAR(RotateTowards(from, to, 30).ToEuler().y, 20, 0.01);
  EXPECT_NEAR(AngleDifference(350, 90), 100, 0.01);
}

TEST(Geometry, TransformsComposeAndComeApartAgain) {
  const Transform parent = {{1, 2, 3}, Quaternion::FromEuler(0, 90, 0), {2, 2, 2}};
  const Transform child = {{0, 0, 1}, Quaternion::FromEuler(30, 0, 0), {1, 3, 1}};
  // The child's offset (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and then moved by (1,
  // 2, 3).
  EXPECT_THAT((parent * child).position, IsNear({3, 2, 3}));
  const Transform back = (parent * child).RelativeTo(parent);
  EXPECT_THAT(back.position, IsNear(child.position));
  EXPECT_THAT(back.scale, IsNear(child.scale));
  EXPECT_LT(Angle(back.rotation, child.rotation), 0.01);
  // Extents (1, 1, 3) double to (2, 2, 6), and the quarter turn about y swaps x and z.
  EXPECT_THAT(Bounds({{}, {1, 1, 3}}).Transformed(parent).extents, IsNear({6, 2, 2}));
}

TEST(Scalar, SpringArrivesWithoutOvershoot) {
  float value = 0;
  float velocity = 0;
  // Two seconds in steps of 1/60, nearly seven times the smoothing time. The velocity has to be
  // carried from call to call.
  for (int i = 0; i < 120; ++i) {
    value = SmoothTowards(value, 10, velocity, 0.3F, 1.0F / 60);
    ASSERT_LE(value, 10);
  }
  EXPECT_NEAR(value, 10, 0.01);
}

TEST(Scalar, ConversionsToIntSaturate) {
  EXPECT_EQ(TruncateToInt(-2.9F), -2);
  // A plain cast of an out-of-range float or a NaN to int is undefined behaviour in C++, so these
  // results must come from explicit checks.
  EXPECT_EQ(TruncateToInt(1e20F), INT_MAX);
  EXPECT_EQ(TruncateToInt(-kInfinity), INT_MIN);
  EXPECT_EQ(TruncateToInt(NAN), 0);
  // A half goes to the even neighbour, so 2.5 gives 2 rather than 3.
  EXPECT_EQ(RoundToInt(2.5F), 2);
}

TEST(Scalar, NoiseIsSmoothAndVaries) {
  float lowest = 1;
  float highest = 0;
  for (int i = -1000; i < 1000; ++i) {
    const float x = static_cast<float>(i) / 100;
    const float value = PerlinNoise(x, 3.3F);
    // Neighbouring samples 0.01 apart may differ by 0.03 at most, while the extremes below rule
    // out a function that is merely flat.
    ASSERT_NEAR(PerlinNoise(x + 0.01F, 3.3F), value, 0.03);
    lowest = std::min(lowest, value);
    highest = std::max(highest, value);
  }
  EXPECT_LT(lowest, 0.35);
  EXPECT_GT(highest, 0.65);
}

TEST(CurveTest, FollowsItsKeysAndIsLevelOutside) {
  EXPECT_NEAR(Curve::Straight(1, 0, 3, 10).Evaluate(1.5F), 2.5, 1e-5);
  // The eased curve is 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125.
  EXPECT_NEAR(Curve::Eased(0, 0, 1, 1).Evaluate(0.25F), 0.15625, 1e-5);
  EXPECT_EQ(Curve::Straight(1, 4, 3, 10).Evaluate(0), 4);
  EXPECT_EQ(Curve::Straight(1, 4, 3, 10).Evaluate(9), 10);
}

TEST(CurveTest, RefusesKeysThatWouldMakeItsValuesInfinite) {
  const auto read = [](const std::string& keys) {
    const Json document = Json::Parse(keys, "probe");
    return ReadValue<Curve>(DataNode(document, DataSource{.file = "probe"}));
  };
  // The span of 2e38 still fits a float, and 5e37 lies three quarters of the way along it. Below,
  // spans of 6e38 do not fit, nor does a slope of 1e30 / 1e-40 or a rise of 1e30 * 1e10.
  EXPECT_NEAR(read("[[-1e38, 0], [1e38, 1]]").Evaluate(5e37F), 0.75, 1e-5);
  const std::pair<const char*, const char*> refused[] = {
      {"[[-3e38, 0], [3e38, 1]]", "probe: [1]: the keys of a curve are too far apart in time"},
      {"[[0, -3e38], [1, 3e38]]", "probe: [1]: the values of a curve's keys are too far apart"},
      {"[[0, 0], [1e-40, 1e30]]", "probe: [1]: a curve is too steep between these keys"},
      {R"([{"time": 0, "value": 0, "outSlope": 1e30}, [1e10, 1]])", "probe: [1]: a curve is too steep"}};
  for (const auto& [keys, problem] : refused) {
    const std::string text = keys;  // not every compiler lets a lambda capture a structured binding
    EXPECT_THAT([&] { read(text); }, testing::ThrowsMessage<DataError>(testing::HasSubstr(problem))) << keys;
  }
}

TEST(ColorTest, ReadsHtml) {
  EXPECT_EQ(Color::FromHtml("#F00"), Color::Red());
  // The last pair of digits is alpha: 0x33 is 51, and 51 / 255 is 0.2.
  EXPECT_EQ(Color::FromHtml("#00ff0033"), Color(0, 1, 0, 0.2F));
  EXPECT_EQ(Color::FromHtml(" Blue "), Color::Blue());
  // The last text has the right length, but its signs must not pass as hex digits.
  for (const char* bad : {"", "#", "#12", "#12345", "#1234567", "#gg0000", "ff0000", "#-1-1-1"}) {
    EXPECT_FALSE(Color::FromHtml(bad)) << bad;
  }
}

TEST(TextTest, ParsesOnlyWholeTexts) {
  EXPECT_EQ(ParseInt(" +12 "), 12);
  EXPECT_EQ(ParseFloat("-1.5e1"), -15.0F);
  EXPECT_EQ(ParseBool("tRUE"), true);
  for (const char* bad : {"", "1.5", "12x", "99999999999", "+-1"}) EXPECT_FALSE(ParseInt(bad)) << bad;
  for (const char* bad : {"1,5", "nan", "inf", "1e99"}) EXPECT_FALSE(ParseFloat(bad)) << bad;
}

TEST(RandomTest, DependsOnlyOnTheSeedAndKeepsToItsRange) {
  RandomGenerator first(7);
  RandomGenerator same(7);
  RandomGenerator other(8);
  EXPECT_EQ(first.Next(), same.Next());
  EXPECT_NE(first.Next(), other.Next());

  std::set<int> drawn;
  for (int i = 0; i < 200; ++i) {
    drawn.insert(first.Range(-1, 3));
    ASSERT_THAT(first.Range(2.0F, 3.0F), testing::AllOf(testing::Ge(2), testing::Le(3)));
  }
  // The upper end is left out for integers, so 3 is never drawn, whereas the float range above may
  // touch both ends. With 200 draws, missing one of four values is practically impossible.
  EXPECT_THAT(drawn, testing::ElementsAre(-1, 0, 1, 2));
}

}  // namespace
}  // namespace engine

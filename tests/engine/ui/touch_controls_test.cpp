/*
 * Puts fingers on a layer of touch controls and checks the axes, buttons and keys that the game
 * would read from them. A test records landings, moves and lifts in the input service, runs a
 * frame so that the controls take them in, and reads the result back from the same service by
 * name. Checks for a button or key that went down or up hold for one frame, so they follow
 * directly on the frame that caused them.
 */
#include "engine/ui/touch_controls.h"
#include "engine/ui/anchored_rect.h"
#include "engine/ui/pointers.h"
#include "interface_test.h"

namespace engine {
namespace {

class TouchControlsTest : public InterfaceTest {
 public:
  TouchControlsTest() {
    Resize(2560, 1440);  // two pixels to the unit
    // At two pixels to the unit, the stick's radius of 100 is 200 pixels and its dead zone of 0.2
    // is 40 pixels.
    LoadCanvas(R"([{"name": "Touch", "components": [{"type": "TouchLayer"}], "children": [
      {"name": "Look", "components": [{"type": "TouchLookArea"}]},
      {"name": "Stick", "components": [{"type": "AnchoredRect", "anchor": "BottomLeft", "size": [400, 400]},
                                       {"type": "TouchStick", "radius": 100, "deadZone": 0.2}]},
      {"name": "Jump", "components": [{"type": "AnchoredRect", "anchor": "BottomRight"},
                                      {"type": "TouchButton", "button": "Jump", "key": "F"}],
       "children": [{"name": "Picture", "components": [{"type": "Image"}]}]}]},
      {"name": "Pause", "active": false, "components": [{"type": "Image"}, {"type": "Menu"}], "children": [
        {"name": "Resume", "components": [{"type": "AnchoredRect", "size": [200, 60]}, {"type": "Image"},
                                          {"type": "Button"}]}]}])");
  }

  // Moves one finger and runs a frame; other fingers that have to act in the same frame go in
  // through SetTouch first.
  void Touch(FingerId finger, Vector2 position) {
    input().SetTouch(finger, position);
    Step();
  }
};

TEST_F(TouchControlsTest, FingersMoveTheStickPressAButtonAndLookTogether) {
  input().SetTouch(1, {300, 300});
  Touch(3, {1500, 900});
  // The stick measures from where its finger landed, so a touch alone is no push.
  EXPECT_EQ(input().Axis("Vertical"), 0);

  input().SetTouch(1, {300, 420});
  input().SetTouch(3, {1600, 880});
  Touch(2, CenterOf("Jump"));
  // The push is 120 of 200 pixels, or 0.6; past the dead zone that leaves (0.6 - 0.2) / (1 - 0.2)
  // = 0.5.
  EXPECT_NEAR(input().Axis("Vertical"), 0.5F, 1e-4F);
  EXPECT_TRUE(input().ButtonWentDown("Jump"));
  EXPECT_TRUE(input().KeyWentDown(KeyCode::F));
  // The look finger went 100 pixels right and 20 down, and 20 pixels count as 1.
  EXPECT_NEAR(input().Axis("Mouse X"), 5, 1e-4F);
  EXPECT_NEAR(input().Axis("Mouse Y"), -1, 1e-4F);
  // Touch controls do not count as interface here, though a finger rests on Jump, which has an
  // image.
  EXPECT_FALSE(World::Service<Pointers>().IsOverInterface());

  input().EndTouch(2, CenterOf("Jump"));
  Touch(1, {2000, 300});  // far out of the stick's rectangle and over the look area
  EXPECT_TRUE(input().ButtonWentUp("Jump"));
  // The finger stays with the stick it landed on, and its push of 1700 pixels is capped at 1; the
  // look area now under it gets no motion from it.
  EXPECT_NEAR(input().Axis("Horizontal"), 1, 1e-4F);
  EXPECT_EQ(input().Axis("Mouse X"), 0);

  input().EndTouch(1, {2000, 300});
  Step();
  EXPECT_EQ(input().Axis("Horizontal"), 0);
}

// A screen unplugged mid-touch sends no lift, and may number its next finger as the lost one.
TEST_F(TouchControlsTest, AFingerLandingUnderTheNumberOfALostOneLetsTheOldGoAndPresses) {
  Touch(0, {300, 300});
  Touch(0, {300, 420});
  ASSERT_NEAR(input().Axis("Vertical"), 0.5F, 1e-4F);
  // SetTouch under a number already down moves that finger, whereas LandTouch starts a new touch,
  // so the stick must let go instead of swinging towards Jump.
  input().LandTouch(0, CenterOf("Jump"));
  Step(2);
  EXPECT_TRUE(input().IsButtonHeld("Jump"));
  EXPECT_EQ(input().Axis("Horizontal"), 0);
  EXPECT_EQ(input().Axis("Vertical"), 0);
}

TEST_F(TouchControlsTest, TheyShowWithTouchAndLetGoWhenTheyAreHidden) {
  EXPECT_FALSE(IsShownOnScreen(Named("Jump")));
  // The very first touch has to press Jump, although the controls were not showing before it.
  Touch(1, CenterOf("Jump"));
  EXPECT_TRUE(input().IsButtonHeld("Jump"));
  Named("Touch").SetActive(false);
  Step();
  EXPECT_FALSE(input().IsButtonHeld("Jump"));
}

// As held keys do, a finger held as a menu opens moves and presses nothing more, behind it or after it.
TEST_F(TouchControlsTest, TheyLetGoWhileAMenuIsOpenAndTakeOnlyANewTouchAfterwards) {
  input().SetTouch(1, {300, 300});
  Touch(2, CenterOf("Jump"));
  Touch(1, {500, 300});
  ASSERT_NEAR(input().Axis("Horizontal"), 1, 1e-4F);
  ASSERT_TRUE(input().IsButtonHeld("Jump"));

  SceneObject& pause = Named("Pause");
  pause.SetActive(true);
  Step(2);
  ASSERT_TRUE(input().menuOpen());
  EXPECT_EQ(input().Axis("Horizontal"), 0);
  EXPECT_FALSE(input().IsButtonHeld("Jump"));
  EXPECT_FALSE(input().IsKeyHeld(KeyCode::F));
  input().SetAxis("Vertical", 1);
  Step();
  EXPECT_EQ(input().Axis("Vertical"), 1) << "names fed from code still count";
  input().SetAxis("Vertical", 0);

  pause.SetActive(false);
  Step();
  // Finger 1 has been down since before the menu, so moving it must not revive the stick; Jump
  // likewise waits for finger 3, a new landing.
  Touch(1, {500, 320});
  EXPECT_EQ(input().Axis("Horizontal"), 0);
  EXPECT_FALSE(input().IsButtonHeld("Jump"));
  input().EndTouch(2, CenterOf("Jump"));
  Touch(3, CenterOf("Jump"));
  EXPECT_TRUE(input().ButtonWentDown("Jump"));
}

// A second button for the other hand feeds the same name and key: either finger holds them until the last lets go.
TEST_F(TouchControlsTest, TwoButtonsOfOneNameHoldItUntilTheLastIsLetGo) {
  SceneObject& leftJump = SceneObject::Create("LeftJump");
  leftJump.SetParent(Named("Touch"));
  leftJump.AddComponent<AnchoredRect>().offset = {0, 200};
  auto& button = leftJump.AddComponent<TouchButton>();
  button.button = "Jump";
  button.key = KeyCode::F;
  for (const bool firstLetGoFirst : {true, false}) {
    SCOPED_TRACE(firstLetGoFirst ? "first down, first up" : "first down, last up");
    Touch(1, CenterOf("Jump"));
    Touch(2, CenterOf("LeftJump"));
    ASSERT_TRUE(button.held() && ComponentOf<TouchButton>("Jump").held());
    const FingerId early = firstLetGoFirst ? 1 : 2;
    input().EndTouch(early, CenterOf(early == 1 ? "Jump" : "LeftJump"));
    Step(2);
    EXPECT_TRUE(input().IsButtonHeld("Jump"));
    EXPECT_TRUE(input().IsKeyHeld(KeyCode::F));

    // The fingers are numbered 1 and 2, so this picks the other one: 3 - 1 = 2 and 3 - 2 = 1.
    const FingerId late = 3 - early;
    input().EndTouch(late, CenterOf(late == 1 ? "Jump" : "LeftJump"));
    Step();
    EXPECT_TRUE(input().ButtonWentUp("Jump"));
    EXPECT_TRUE(input().KeyWentUp(KeyCode::F));
    Step();
  }
}

// What a control fed is what its finger lets go of, though its names or key were changed while it was held.
TEST_F(TouchControlsTest, ARebindingUnderAFingerLeavesNothingHeldOnceItIsLifted) {
  for (const bool lifted : {true, false}) {
    SCOPED_TRACE(lifted ? "lifted" : "switched off");
    Named("Touch").SetActive(true);
    input().SetTouch(1, {300, 300});
    Touch(2, CenterOf("Jump"));
    Touch(1, {500, 300});
    ASSERT_NEAR(input().Axis("Horizontal"), 1, 1e-4F);
    ASSERT_TRUE(input().IsButtonHeld("Jump"));
    ASSERT_TRUE(input().IsKeyHeld(KeyCode::F));

    auto& stick = ComponentOf<TouchStick>("Stick");
    auto& button = ComponentOf<TouchButton>("Jump");
    stick.horizontalAxis = "Strafe";
    button.button = "Attack";
    button.key = KeyCode::G;
    Step();
    EXPECT_EQ(input().Axis("Horizontal"), 0) << "the stick's old axis, as soon as it feeds the new one";
    EXPECT_NEAR(input().Axis("Strafe"), 1, 1e-4F);
    if (lifted) {
      input().EndTouch(1, {500, 300});
      input().EndTouch(2, CenterOf("Jump"));
    } else {
      Named("Touch").SetActive(false);
    }
    Step(2);
    EXPECT_EQ(input().Axis("Strafe"), 0);
    EXPECT_EQ(input().Axis("Horizontal"), 0);
    EXPECT_FALSE(input().IsButtonHeld("Jump")) << "the button's old name";
    EXPECT_FALSE(input().IsKeyHeld(KeyCode::F)) << "the button's old key";
    EXPECT_FALSE(input().IsButtonHeld("Attack"));
    EXPECT_FALSE(input().IsKeyHeld(KeyCode::G));

    // The next round asserts on the first names again, so the bindings have to be put back.
    stick.horizontalAxis = "Horizontal";
    button.button = "Jump";
    button.key = KeyCode::F;
  }
}

// Fingers take turns on a control, as on a button that is drummed on: one that lands in the frame in which the finger
// that held it lifts takes it over.
TEST_F(TouchControlsTest, AFingerLandingAsTheOneThatHeldItLiftsTakesItOver) {
  const struct {
    const char* control;
    Vector2 at;
    Vector2 push;
  } cases[] = {{"Jump", CenterOf("Jump"), {}}, {"Stick", {300, 300}, {0, 120}}};
  for (const auto& [control, at, push] : cases) {
    SCOPED_TRACE(control);
    const auto held = [name = control] { return ComponentOf<TouchControl>(name).held(); };
    Touch(1, at);
    ASSERT_TRUE(held());
    input().EndTouch(1, at);
    // The lift of finger 1 and the landing of finger 2 reach the same update, so no frame passes
    // with the control free.
    Touch(2, at);
    // For the stick, finger 2's own landing point is the new zero, so 120 pixels up give 0.5
    // again; the Jump case has no push and leaves the axis at 0.
    Touch(2, at + push);
    Step();
    EXPECT_TRUE(held());
    EXPECT_EQ(input().IsButtonHeld("Jump"), std::string_view(control) == "Jump");
    EXPECT_NEAR(input().Axis("Vertical"), push.y > 0 ? 0.5F : 0, 1e-4F);

    input().EndTouch(2, at + push);
    Step(2);
    EXPECT_FALSE(held());
    EXPECT_FALSE(input().IsButtonHeld("Jump"));
  }
}

}  // namespace
}  // namespace engine

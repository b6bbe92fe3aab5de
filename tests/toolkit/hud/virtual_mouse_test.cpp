/*
 * Moves a gamepad-driven cursor over a small canvas and checks where it ends up, what it clicks
 * and scrolls, and how it gets on with the real mouse. The fixture loads a button and a cursor;
 * each test feeds sticks, buttons or axes through input(), lets frames pass, and reads back the
 * cursor's position, the devices or the click count. Input and screen size are set first and take
 * effect in the frames stepped after, while a change back to the software cursor or a cleared
 * cursor transform is checked with no frame between.
 */
#include "toolkit/hud/virtual_mouse.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "support/toolkit/toolkit_test.h"

namespace tarq {
namespace {

using CursorMode = Tarq_VirtualMouse::CursorMode;

// The button sits 200 to the right of the canvas centre, where the cursor starts. The cursor's own
// image does not take the pointer, so a click at its place can reach the button beneath it.
class VirtualMouseTest : public ToolkitTest {
 public:
  VirtualMouseTest() {
    LoadObjects(R"([{"name": "Screen", "components": [{"type": "Canvas"}], "children": [
      {"name": "Play", "components": [{"type": "AnchoredRect", "offset": [200, 0]}, {"type": "Image"},
                                      {"type": "Button"}]},
      {"name": "Cursor", "components": [
        {"type": "AnchoredRect", "size": [20, 20]}, {"type": "Image", "takesPointer": false},
        {"type": "Tarq_VirtualMouse", "m_CursorGraphic": "Cursor", "m_CursorTransform": "Cursor",
         "m_StickAction": {"xAxis": "CursorX", "yAxis": "CursorY"}, "m_LeftButtonAction": {"button": "CursorClick"},
         "m_ScrollWheelAction": {"yAxis": "Zoom"}}]}]}])");
    ComponentOf<Button>("Play").clicked.Subscribe(cursor(), [this] { ++clicks; });
    Step();
  }

  static Tarq_VirtualMouse& cursor() { return ComponentOf<Tarq_VirtualMouse>("Cursor"); }
  static bool graphicShown() { return ComponentOf<Image>("Cursor").enabled(); }
  static float Off(Vector2 expected) { return Distance(cursor().GetVirtualMousePosition(), expected); }

  /// The first frame of a push moves nothing.
  void Push(Vector2 stick, int frames) {
    // At 400 a second and 60 frames a second, 30 frames carry the cursor 200, from x 640 to 840.
    // The last step lets the released stick be read before the test goes on.
    input().SetStick(engine::Stick::Left, stick);
    Step(frames + 1);
    input().SetStick(engine::Stick::Left, {});
    Step();
  }

  int clicks = 0;
};

TEST_F(VirtualMouseTest, AGamepadMovesTheCursorOntoAButtonAndClicksIt) {
  Press(KeyCode::GamepadSouth);
  EXPECT_EQ(clicks, 0);
  Push({1, 0}, 30);
  EXPECT_LT(Off({840, 360}), 0.1);
  Press(KeyCode::GamepadSouth);
  EXPECT_EQ(clicks, 1);

  // Of the two presses that follow, exactly one may count: the one after the cursor is enabled
  // again. Its own mouse device is gone while it is off, which leaves one.
  cursor().SetEnabled(false);
  Press(KeyCode::GamepadSouth);
  EXPECT_EQ(input().CountDevices(engine::DeviceKind::Mouse), 1);
  cursor().SetEnabled(true);
  Press(KeyCode::GamepadSouth);
  EXPECT_EQ(clicks, 2);
}

// The real mouse moves the one pointer too, but a button of the cursor works where the cursor is drawn.
TEST_F(VirtualMouseTest, ItsButtonClicksUnderTheCursorAfterTheRealMouseMovedThePointerAway) {
  Push({1, 0}, 30);
  ASSERT_LT(Off({840, 360}), 0.1);
  input().MovePointer({100, 100});
  Step();
  ASSERT_EQ(input().pointerPosition(), Vector2(100, 100));
  Press(KeyCode::GamepadSouth);
  EXPECT_EQ(clicks, 1);
  EXPECT_LT(Off({840, 360}), 0.1);
}

// The top edge is 360 above the start and is reached after 0.9 s of the 2 s, so the position is
// held at 720 while the delta still reports a full frame's motion, 400 / 60 or about 6.67.
TEST_F(VirtualMouseTest, StopsAtTheEdgeWhileStillReportingMotionAndScrolls) {
  input().SetStick(engine::Stick::Left, {0, 1});
  input().SetAxis("Zoom", -1);
  RunFor(2);
  EXPECT_LT(Off({640, 720}), 0.1);
  EXPECT_NEAR(cursor().virtualMouse()->delta().y, 400.0 / 60, 0.01);
  EXPECT_EQ(cursor().virtualMouse()->scroll(), Vector2(0, -45));
}

TEST_F(VirtualMouseTest, HidesWithTheCursorAndComesBackRecentredOnAScaledCanvasToo) {
  World::Service<engine::Screen>().SetSize(1081, 1920);
  input().SetCursorVisible(false);
  Step();
  EXPECT_FALSE(graphicShown());
  input().SetCursorVisible(true);
  Step(2);
  EXPECT_TRUE(graphicShown());
  // The width is odd, so its half, 540.5, would miss this tolerance; the cursor sits at 540.
  EXPECT_LT(Off({540, 1920 / 1.7F}), 0.01);
  EXPECT_EQ(input().pointerPosition(), Vector2(540, 1920 / 1.7F));

  cursor().SetCursorTransform(nullptr);
  EXPECT_EQ(cursor().GetVirtualMousePosition(), Vector2());
}

TEST_F(VirtualMouseTest, OnAScreenThatChangesItsSizeTheCursorStaysOnItWhereThePointerIs) {
  // From (840, 360), where it is over the button. Turned over, the screen is narrower than that.
  const struct {
    int width;
    int height;
    Vector2 pointer;
  } cases[] = {{721, 1281, {721, 360}}, {1920, 1080, {721, 360}}};
  Push({1, 0}, 30);
  // The narrow screen pulls x from 840 in to 721 and leaves y alone. The wide one that follows
  // must not give the lost distance back, nor recentre the cursor.
  for (const auto& [width, height, pointer] : cases) {
    World::Service<engine::Screen>().SetSize(width, height);
    Step(2);
    EXPECT_LT(Distance(cursor().virtualMouse()->position(), pointer), 0.1) << width;
    EXPECT_LT(Off(pointer), 0.1) << width;
  }
  Push({0, -1}, 30);
  EXPECT_LT(Off({721, 160}), 0.1) << "it goes on from there";
}

TEST_F(VirtualMouseTest, InHardwareModeItMovesTheSystemPointerAndTheGraphicStaysHidden) {
  cursor().SetCursorMode(CursorMode::HardwareCursorIfAvailable);
  Push({-1, 0}, 15);
  EXPECT_FALSE(graphicShown());
  EXPECT_FALSE(input().systemMouse().enabled());
  // Fifteen frames to the left are 100, from 640 to 540, and here they show up as a warp asked of
  // the system pointer.
  EXPECT_NEAR(input().TakePointerWarp().value().x, 540, 0.1);

  cursor().SetCursorMode(CursorMode::SoftwareCursor);
  EXPECT_TRUE(graphicShown());
  EXPECT_TRUE(input().systemMouse().enabled());
}

// A NaN added to a position once would stay in it for good. So the test also mends the speed and
// expects the next push to go a plain 200 from the old place, in both modes.
TEST_F(VirtualMouseTest, ASpeedThatIsNoNumberLeavesTheCursorWhereItWas) {
  for (const CursorMode mode : {CursorMode::SoftwareCursor, CursorMode::HardwareCursorIfAvailable}) {
    cursor().SetCursorMode(mode);
    const Vector2 before = cursor().virtualMouse()->position();
    const Vector2 offset = ComponentOf<engine::AnchoredRect>("Cursor").offset;
    cursor().m_CursorSpeed = NAN;
    Push({1, 0}, 5);
    EXPECT_EQ(cursor().virtualMouse()->position(), before) << engine::EnumName(mode);
    EXPECT_EQ(ComponentOf<engine::AnchoredRect>("Cursor").offset, offset) << engine::EnumName(mode);
    EXPECT_TRUE(std::isfinite(input().pointerPosition().x)) << engine::EnumName(mode);

    cursor().m_CursorSpeed = 400;
    Push({1, 0}, 30);
    EXPECT_LT(Distance(cursor().virtualMouse()->position(), before + Vector2(200, 0)), 0.1) << engine::EnumName(mode);
  }
}

TEST_F(VirtualMouseTest, AScrollSpeedThatIsNoNumberLeavesTheWheelToTheRealMouse) {
  // No scroll input is given here, yet infinity times a zero axis is NaN, so a speed that is not
  // finite could spoil the wheel even at rest.
  for (const float speed : {NAN, INFINITY}) {
    cursor().SetScrollSpeed(speed);
    Step(2);
    EXPECT_EQ(input().wheel(), Vector2()) << speed;
    input().systemMouse().AddScroll({0, 1});
    Step();
    EXPECT_EQ(input().wheel(), Vector2(0, 1)) << speed;
  }
}

TEST_F(VirtualMouseTest, AnActionSetWhileItRunsTakesOverFromTheOldOne) {
  Push({1, 0}, 30);
  Tarq_VirtualMouse::Action action;
  action.button = "Interact";
  cursor().SetAction(cursor().leftButtonAction(), action);
  Press(KeyCode::GamepadSouth);
  EXPECT_EQ(clicks, 0);
  Press(KeyCode::GamepadNorth);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace tarq

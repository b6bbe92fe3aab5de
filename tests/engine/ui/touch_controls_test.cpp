#include "engine/ui/pointers.h"
#include "interface_test.h"

namespace engine {
namespace {

class TouchControlsTest : public InterfaceTest {
 public:
  TouchControlsTest() {
    Resize(2560, 1440);  // two pixels to the unit
    LoadCanvas(R"([{"name": "Touch", "components": [{"type": "TouchLayer"}], "children": [
      {"name": "Look", "components": [{"type": "TouchLookArea"}]},
      {"name": "Stick", "components": [{"type": "AnchoredRect", "anchor": "BottomLeft", "size": [400, 400]},
                                       {"type": "TouchStick", "radius": 100, "deadZone": 0.2}]},
      {"name": "Jump", "components": [{"type": "AnchoredRect", "anchor": "BottomRight"},
                                      {"type": "TouchButton", "button": "Jump", "key": "F"}],
       "children": [{"name": "Picture", "components": [{"type": "Image"}]}]}]}])");
  }

  void Touch(FingerId finger, Vector2 position) {
    input().SetTouch(finger, position);
    Step();
  }
};

TEST_F(TouchControlsTest, FingersMoveTheStickPressAButtonAndLookTogether) {
  input().SetTouch(1, {300, 300});
  Touch(3, {1500, 900});
  EXPECT_EQ(input().Axis("Vertical"), 0);

  input().SetTouch(1, {300, 420});
  input().SetTouch(3, {1600, 880});
  Touch(2, CenterOf("Jump"));
  EXPECT_NEAR(input().Axis("Vertical"), 0.5F, 1e-4F);
  EXPECT_TRUE(input().ButtonWentDown("Jump"));
  EXPECT_TRUE(input().KeyWentDown(KeyCode::F));
  EXPECT_NEAR(input().Axis("Mouse X"), 5, 1e-4F);
  EXPECT_NEAR(input().Axis("Mouse Y"), -1, 1e-4F);
  EXPECT_FALSE(World::Service<Pointers>().IsOverInterface());

  input().EndTouch(2, CenterOf("Jump"));
  Touch(1, {2000, 300});  // far out of the stick's rectangle and over the look area
  EXPECT_TRUE(input().ButtonWentUp("Jump"));
  EXPECT_NEAR(input().Axis("Horizontal"), 1, 1e-4F);
  EXPECT_EQ(input().Axis("Mouse X"), 0);

  input().EndTouch(1, {2000, 300});
  Step();
  EXPECT_EQ(input().Axis("Horizontal"), 0);
}

TEST_F(TouchControlsTest, TheyShowWithTouchAndLetGoWhenTheyAreHidden) {
  EXPECT_FALSE(IsShownOnScreen(Named("Jump")));
  Touch(1, CenterOf("Jump"));
  EXPECT_TRUE(input().IsButtonHeld("Jump"));
  Named("Touch").SetActive(false);
  Step();
  EXPECT_FALSE(input().IsButtonHeld("Jump"));
}

}  // namespace
}  // namespace engine

/*
 * Covers input actions, mouse devices that are added, disabled or removed, and settings that refer
 * to actions. The tests feed raw state into the Input service, call Step to run a frame, and then
 * read what the game would see. Actions start out disabled and report nothing until Enable is
 * called.
 */
#include "engine/input/input_action.h"

#include "engine/input/input.h"
#include "support/world_test.h"

namespace engine {
namespace {

using InputActionTest = WorldTest;

Input& input() { return World::Service<Input>(); }

TEST_F(InputActionTest, AGamepadDrivesAVirtualMouseWithinTheSameFrame) {
  const SceneObject& owner = SceneObject::Create("Cursor");
  const auto mouse = std::make_shared<MouseDevice>("VirtualMouse");
  const auto stick = InputAction::Create({.xAxis = "CursorX", .yAxis = "CursorY"});
  const auto click = InputAction::Create({.button = "CursorClick"});
  // Subscribed to both the start and the cancel, this copies the action's state, so the mouse
  // button is pressed and let go with it.
  const auto press = [&](const InputAction& action) { mouse->SetPressed(MouseButton::Left, action.pressed()); };
  click->onStarted.Subscribe(owner, press);
  click->onCancelled.Subscribe(owner, press);
  // Runs each frame, so a stick pushed fully up adds 10 to y every time.
  input().onAfterUpdate.Subscribe(owner, [&] { mouse->SetPosition(mouse->position() + stick->value() * 10); });
  input().AddDevice(mouse);

  input().SetStick(Stick::Left, {0, 1});
  input().SetKey(KeyCode::GamepadSouth, true);
  Step();
  EXPECT_EQ(input().pointerPosition(), Vector2()) << "the actions are not enabled yet";
  EXPECT_FALSE(input().IsKeyHeld(KeyCode::Mouse0));

  stick->Enable();
  // The gamepad button has been down since the frame before, yet enabling the action still starts
  // it.
  click->Enable();
  Step();
  EXPECT_EQ(input().pointerPosition(), Vector2(0, 10));
  EXPECT_TRUE(input().KeyWentDown(KeyCode::Mouse0));

  // Disabling a held action cancels it, and the handler then releases the virtual button.
  click->Disable();
  Step();
  EXPECT_TRUE(input().KeyWentUp(KeyCode::Mouse0));
}

TEST_F(InputActionTest, ADisabledOrRemovedMouseLetsGoAndIsNotHeard) {
  const auto virtualMouse = std::make_shared<MouseDevice>("VirtualMouse");
  input().AddDevice(virtualMouse);
  // Adding the same device again changes nothing: the two mice counted are the system's and this
  // one.
  input().AddDevice(virtualMouse);
  EXPECT_EQ(input().CountDevices(DeviceKind::Mouse), 2);
  virtualMouse->SetPressed(MouseButton::Right, true);
  input().SetKey(KeyCode::Mouse0, true);
  Step();

  // Each mouse holds one button here, Mouse1 on the virtual and Mouse0 on the native one. Removing
  // or disabling a mouse must release its button, or it would stay held for good.
  input().RemoveDevice(*virtualMouse);
  input().FindNativeMouse()->SetEnabled(false);
  input().MovePointer({9, 9});
  Step();
  EXPECT_TRUE(input().KeyWentUp(KeyCode::Mouse0));
  EXPECT_TRUE(input().KeyWentUp(KeyCode::Mouse1));
  EXPECT_EQ(input().pointerPosition(), Vector2());

  // Unlike MovePointer, a warp takes effect even while the native mouse is disabled.
  input().WarpPointer({3, 4});
  Step();
  EXPECT_EQ(input().pointerPosition(), Vector2(3, 4));

  input().RemoveDevice(input().systemMouse());
  EXPECT_EQ(input().FindNativeMouse(), nullptr);
}

TEST_F(InputActionTest, SettingsShareAnAssetsActionButNotAnInlineOne) {
  UseAssets({{"Input/Click.json", R"({"type": "InputActionAsset", "button": "Click"})"}});
  const auto actionsOfTwoCopies = [](const char* json) {
    std::array<InputActionSetting, 2> settings;
    OverwriteFromJson(settings[0], json);
    // Makes the action before the copy, so that an inline one already exists and could wrongly be
    // shared.
    settings[0].action();
    CopySettings(settings[1], settings[0]);
    if (settings[0].action() == nullptr) return "none";
    return settings[0].action() == settings[1].action() ? "shared" : "own";
  };
  EXPECT_STREQ(actionsOfTwoCopies("{}"), "none");
  EXPECT_STREQ(actionsOfTwoCopies(R"({"button": "Click"})"), "own");
  EXPECT_STREQ(actionsOfTwoCopies(R"({"asset": "Input/Click"})"), "shared");
}

}  // namespace
}  // namespace engine

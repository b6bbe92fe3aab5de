/*
 * Drives the yard's menu by keys, gamepad cursor and touch, and checks what its pages and switches
 * do to the game behind them. Opening the menu sets the time scale to 0 and closing it restores 1,
 * so effects that need time are checked after resuming. Other tests leave the yard altogether, for
 * the free camera, the main menu or a knock-out, and check what is there on return.
 */
#include "game/shell/main_menu.h"
#include "toolkit/weapons/weapon.h"
#include "training_fixture.h"

namespace game {
namespace {

using engine::IsNear;
using engine::Stick;
using enum KeyCode;

using MenuTest = TrainingTest;

// The menu is closed from the controls page, not the first one, so that the second press of Escape
// shows whether it forgets the page it was left on.
TEST_F(MenuTest, ItsKeyPausesTheYardAndAlwaysOpensTheFirstPage) {
  Choose({"ControlsButton"});
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_TRUE(Shown("YardControlsKeyboard"));
  EXPECT_FALSE(Shown("YardControlsGamepad"));
  EXPECT_FALSE(Shown("Cursor"));
  Tap(Escape);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(input().cursorLock(), engine::CursorLock::Locked);
  Tap(Escape);
  EXPECT_TRUE(Shown("MainPage"));
}

TEST_F(MenuTest, TheSwitchesArmAndHealThePlayer) {
  // Health returns a reference, so the exchange lowers the hero to 10 and keeps his full value for
  // the comparison.
  const float full = std::exchange(Health("Hero"), 10);
  Choose({"AllWeaponsButton", "InvincibleButton", "InvincibleButton", "ResumeButton"});
  // The game stands still while the menu is open, so healing can show only after resuming. The
  // same wait after "MortalButton" must leave the 10 as it is.
  RunFor(1.1);
  EXPECT_TRUE(controller().FindWeapon(3)->IsEnabled());
  EXPECT_EQ(Health("Hero"), full);

  Choose({"MortalButton", "ResumeButton"});
  Health("Hero") = 10;
  RunFor(1.1);
  EXPECT_EQ(Health("Hero"), 10);
}

// The hammer taken before the switch is gone afterwards, though the switch that hands out weapons
// can still enable it.
TEST_F(MenuTest, ACharacterSwitchedBackToStartsAfreshWithTheWeaponsItWasGiven) {
  TakeTheHammer();
  Choose({"MageButton"});
  Choose({"KnightButton"});
  RunFor(1);
  EXPECT_EQ(WeaponInHand(), "Sword");
  EXPECT_FALSE(controller().FindWeapon("Hammer")->IsEnabled());
  Choose({"AllWeaponsButton", "ResumeButton"});
  EXPECT_TRUE(controller().FindWeapon("Hammer")->IsEnabled());
}

TEST_F(MenuTest, TheFreeCameraFliesAndLeadsBackToTheSameCharacter) {
  Choose({"MageButton"});
  WalkTo(-3, -1);
  const Vector3 stood = Player().position();
  Choose({"FlyButton"});
  const SceneObject& camera = Camera::Main()->object();
  ASSERT_EQ(camera.name(), "FreeCamera");

  // The start is a copy, while camera is a reference that follows the flight.
  const Vector3 start = camera.position();
  Steer(Vector3::Forward());
  RunFor(1);
  Steer({});
  EXPECT_GT(camera.position().z, start.z + 5);
  input().SetStick(Stick::Right, {1, 0});
  RunFor(1);
  input().SetStick(Stick::Right, {});
  // One second of full right stick turns the view a quarter circle, from forward to right.
  EXPECT_THAT(camera.forward(), IsNear(Vector3::Right(), 0.1F));

  Tap(Escape);
  EXPECT_FALSE(Shown("FreeCamera"));
  EXPECT_EQ(Player().name(), "Mage");
  EXPECT_THAT(Player().position(), IsNear(stood, 0.1F));
}

// These keys also open or close the menu, so one press could both land the camera and pause. The
// time scale of 1 shows that it did not.
TEST_F(MenuTest, TheKeyThatLandsTheFreeCameraDoesNotAlsoPauseTheYard) {
  for (const KeyCode key : {Escape, P, GamepadStart}) {
    Choose({"FlyButton"});
    ASSERT_TRUE(Shown("FreeCamera"));
    Tap(key);
    EXPECT_FALSE(Shown("FreeCamera")) << static_cast<int>(key);
    EXPECT_FALSE(Shown("Pages")) << static_cast<int>(key);
    EXPECT_EQ(Time::timeScale(), 1) << static_cast<int>(key);
  }
}

TEST_F(MenuTest, AGamepadWorksItThroughTheCursor) {
  PlugInGamepad();
  Tap(GamepadStart);
  PointAt("ControlsButton");
  Tap(GamepadSouth);
  EXPECT_TRUE(Shown("YardControlsGamepad"));
  Tap(GamepadEast);

  PointAt("SpellBookButton");
  Tap(GamepadSouth);
  PointAt("BookVenom");
  // A drag by gamepad is a button held while the cursor moves. The step lets the press register
  // over the book before the cursor leaves it, and the release over the slot drops the spell.
  input().SetKey(GamepadSouth, true);
  Step();
  PointAt("Slot3");
  input().SetKey(GamepadSouth, false);
  Step(2);
  Tap(GamepadStart, 2);
  EXPECT_EQ(input().CountDevices(engine::DeviceKind::Mouse), 1);
  Tap(GamepadLeft, 0.6);
  // A running cooldown on ability 203 proves that the spell dragged to the third slot was cast.
  EXPECT_GT(controller().GetAbilityRemainingCooldown(203, false), 0);
}

TEST_F(MenuTest, FingersAloneReachEverything) {
  input().SetTouchInUse(true);
  WalkTo(-2, 4);
  WalkTo(-5.3F, 8.2F);
  input().SetTouchInUse(true);
  Touch("TouchTake");
  RunFor(1.2);
  EXPECT_EQ(WeaponInHand(), "Hammer");
  Touch("TouchDrop");
  RunFor(1.2);
  EXPECT_EQ(WeaponInHand(), "Sword");

  WalkTo(2.5F, 7.5F);
  Touch("BecomeMageHint");
  RunFor(1);
  Touch("TouchSwapWeapon");
  EXPECT_EQ(controller().currentScrollAbilityID, 222);
  Touch("TouchStance");
  EXPECT_TRUE(controller().inIdleMode);

  Touch("MenuButton");
  Touch("FlyButton");
  const float height = Named("FreeCamera").position().y;
  Touch("TouchUp");
  EXPECT_GT(Named("FreeCamera").position().y, height);
  Touch("LandButton");
  Touch("MenuButton");
  Touch("HomeButton");
  AwaitScene("MainMenu");
}

// The main menu puts the banner up from its second visit on, and the yard has no advertising to take it down.
TEST_F(MenuTest, TheMainMenusBannerStaysBehindWhenTheYardOpens) {
  const auto bannerIsUp = [] { return static_cast<bool>(Scene::Find("AdvertisementBanner")); };
  // Two visits are needed before the banner can appear. Waiting until it is up keeps the final
  // check from passing for want of a banner.
  Enter("MainMenu");
  Enter("MainMenu");
  ASSERT_TRUE(RunUntil(bannerIsUp));
  ComponentOf<MainMenuScript>("Menus").SeelectLevel("TrainingGround");
  AwaitScene("TrainingGround");
  RunFor(1);
  EXPECT_FALSE(bannerIsUp());
}

TEST_F(MenuTest, EitherCharacterGetsUpAgainAfterAKnockOut) {
  for (const char* character : {"KnightButton", "MageButton"}) {
    Choose({character});
    // With one point left, the next blow that lands knocks the character out. The name comes from
    // the player, since the mage is not called "Hero".
    Health(Player().name()) = 1;
    Choose({"SparringButton", "CallBrawler"});
    ASSERT_TRUE(RunUntil([] { return Scene::Find("GetUpButton").Get() != nullptr; }, 20)) << character;
    // Escape must not open the menu over the knock-out.
    Tap(Escape, 1);
    EXPECT_FALSE(Shown("Pages"));
    Tap(GamepadSouth, 0);
    AwaitScene("TrainingGround");
    // The yard starts again with the knight, whichever character fell, so the hero's health is the
    // one to read.
    EXPECT_GT(Health("Hero"), 1);
    EXPECT_TRUE(Opponents().empty());
    WalkTo(0, -6);
  }
}

}  // namespace
}  // namespace game

/*
 * Plays through menus and the loading screen with simulated keys, gamepad, stick and mouse. The
 * menu fixture lays out a row of named buttons and records their clicks by name, so a test taps
 * keys and compares the names. Both fixtures set the time scale to 0, so navigation, delays and
 * fades have to run on time that a paused game does not stop.
 */
#include "engine/ui/menu.h"

#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/loading_screen.h"
#include "engine/ui/pointers.h"
#include "interface_test.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class MenuTest : public InterfaceTest {
 public:
  MenuTest() {
    // Higher y is further up: Resume at 120, Restart at 0 and Home at -120 form a column, with
    // Sound to the right. Icon lies outside the menu, and Rate is a second menu that starts
    // inactive.
    LoadCanvas("[" + ButtonAt("Icon", 0, -300) + R"(,
      {"name": "Pause", "components": [{"type": "Menu", "firstButton": "Resume"}],
       "children": [)" +
               ButtonAt("Home", 0, -120) + "," + ButtonAt("Resume", 0, 120) + "," + ButtonAt("Restart", 0, 0) + "," +
               ButtonAt("Sound", 300, 100) + R"(]},
      {"name": "Rate", "active": false, "components": [{"type": "Menu", "submitDelay": 0.5}], "children": [)" +
               ButtonAt("Later", 0, 0) + "]}]");
    // The search must include inactive objects, because Later sits in the inactive Rate and its
    // click is recorded too.
    for (const Handle<Button>& button : Scene::FindComponents<Button>(Among::Scenes)) {
      button->clicked.Subscribe(*button, [this, button] { clicks.push_back(button->name()); });
    }
    // Both react to Escape, so a test can see who receives it: Resume while the menu is open, Icon
    // once it is closed.
    for (const char* name : {"Icon", "Resume"}) ComponentOf<Button>(name).shortcuts = {KeyCode::Escape};
    Time::SetTimeScale(0);
    Step();
  }

  static std::string ButtonAt(std::string_view name, int x, int y) {
    return fmt::format(R"({{"name": "{}", "components": [{{"type": "AnchoredRect", "offset": [{}, {}]}},
                           {{"type": "Image"}}, {{"type": "Button"}}]}})",
                       name, x, y);
  }
  static MenuNavigation& navigation() { return World::Service<MenuNavigation>(); }

  std::vector<std::string> clicks;
};

TEST_F(MenuTest, KeysAndGamepadMoveAmongItsUsableButtons) {
  ComponentOf<Button>("Restart").interactable = false;
  using enum KeyCode;
  // Up from Resume and Down from Home have nowhere to go and stay put, so the selection does not
  // wrap round. Down passes over Restart, which is not usable, and Left from Sound at y 100 picks
  // Resume at 120 as the nearer one.
  for (const auto& [key, selected] : std::vector<std::pair<KeyCode, std::string>>{{UpArrow, "Resume"},
                                                                                  {DownArrow, "Home"},
                                                                                  {GamepadDown, "Home"},
                                                                                  {GamepadRight, "Sound"},
                                                                                  {LeftArrow, "Resume"},
                                                                                  {GamepadDown, "Home"}}) {
    Tap(key);
    EXPECT_EQ(navigation().highlighted()->name(), selected) << EnumName(key);
  }
  // Return and the gamepad button click the selected Home; Escape goes to Resume as its shortcut,
  // whatever is selected.
  for (const KeyCode key : {Return, GamepadSouth, Escape}) Tap(key);
  EXPECT_THAT(clicks, ElementsAre("Home", "Home", "Resume"));

  // Moving the pointer to a spot without a button takes the highlight away.
  PointAt({7, 7});
  EXPECT_FALSE(navigation().highlighted());
}

// The player saw the old selection when pressing Return, so the one that replaces it waits for the next press.
TEST_F(MenuTest, ASelectionThatStopsBeingUsableMovesOnWithoutTakingThatPress) {
  SceneObject& home = Named("Home");
  // "destroyed" has to be the last, since the other rounds bring Home back for the next one and
  // this cannot be undone.
  for (const std::string_view how : {"disabled", "hidden", "destroyed"}) {
    // From Resume the first press reaches Restart and the second Home, in each round, because the
    // round before ended on Resume.
    Tap(KeyCode::DownArrow);
    Tap(KeyCode::DownArrow);
    ASSERT_EQ(navigation().highlighted()->name(), "Home") << how;
    clicks.clear();
    if (how == "disabled") home.GetComponent<Button>()->interactable = false;
    if (how == "hidden") home.SetActive(false);
    if (how == "destroyed") home.Destroy();
    Tap(KeyCode::Return);
    EXPECT_THAT(clicks, IsEmpty()) << how;
    EXPECT_EQ(navigation().highlighted()->name(), "Resume") << how;
    Tap(KeyCode::Return);
    EXPECT_THAT(clicks, ElementsAre("Resume")) << how;
    if (how == "disabled") home.GetComponent<Button>()->interactable = true;
    if (how == "hidden") home.SetActive(true);
  }
}

TEST_F(MenuTest, AHeldStickStepsOnceAndThenRepeats) {
  input().SetAxis("Vertical", -1);
  // The first step comes at once and the next after a longer pause: still one step at 0.3 s, the
  // second by 0.5 s.
  RunFor(0.3);
  EXPECT_EQ(navigation().selected()->name(), "Restart");
  RunFor(0.2);
  EXPECT_EQ(navigation().selected()->name(), "Home");
}

TEST_F(MenuTest, TheTopmostMenuHasTheKeysAfterItsDelay) {
  Named("Rate").SetActive(true);
  Step();
  // Falls within the 0.5 s submit delay, so Rate ignores it. The press does not reach the menu
  // underneath either, or Resume would have been clicked.
  Tap(KeyCode::Return);
  EXPECT_THAT(clicks, IsEmpty());
  RunFor(0.5);
  Tap(KeyCode::Return);
  EXPECT_THAT(clicks, ElementsAre("Later"));
}

TEST_F(MenuTest, ClosingItGivesKeysAndCursorBackToTheGame) {
  input().SetCursorLock(CursorLock::Locked);
  // The lock that the game asked for is remembered but not applied while the menu is open; closing
  // the menu brings it into force.
  EXPECT_EQ(input().cursorLock(), CursorLock::None);
  Named("Pause").SetActive(false);
  Step();
  Tap(KeyCode::GamepadSouth);
  EXPECT_THAT(clicks, IsEmpty());
  Tap(KeyCode::Escape);
  EXPECT_THAT(clicks, ElementsAre("Icon"));
  EXPECT_EQ(input().cursorLock(), CursorLock::Locked);
}

// A mouse button held as the menu goes, by a key or by code, is no attack until it has been let go; the click that
// closes it is let go already.
TEST_F(MenuTest, AMouseButtonHeldAsItClosesIsTheGamesOnlyOnceLetGo) {
  Hold(KeyCode::Mouse0, true);
  Named("Pause").SetActive(false);
  // More than one frame passes, so the button is withheld from the game for as long as it is held
  // and not just in the frame of closing.
  Step(2);
  EXPECT_FALSE(input().IsButtonHeld("Attack"));
  EXPECT_TRUE(input().IsInterfaceButtonHeld("Attack"));
  Hold(KeyCode::Mouse0, false);
  Hold(KeyCode::Mouse0, true);
  EXPECT_TRUE(input().ButtonWentDown("Attack"));
  // Lets go so that the second half starts with no button held.
  Hold(KeyCode::Mouse0, false);

  Named("Pause").SetActive(true);
  auto& resume = ComponentOf<Button>("Resume");
  // This comes in addition to the fixture's subscription, so the click is still recorded while it
  // closes the menu.
  resume.clicked.Subscribe(resume, [] { Named("Pause").SetActive(false); });
  PointAt(CenterOf("Resume"));
  Tap(KeyCode::Mouse0);
  EXPECT_THAT(clicks, ElementsAre("Resume"));
  // The closing click ended with its release, so this next press belongs to the game at once.
  Hold(KeyCode::Mouse0, true);
  EXPECT_TRUE(input().ButtonWentDown("Attack"));
}

class LoadingScreenTest : public InterfaceTest {
 public:
  LoadingScreenTest() {
    UseAssets({{"Scenes/Arena.json", R"({"objects": []})"}, {"Scenes/Other.json", R"({"objects": []})"}});
    LoadCanvas(R"([{"name": "Play", "components": [{"type": "Image"}, {"type": "LoadingScreen"}, {"type": "Button",
      "onClick": [{"object": "Play", "component": "LoadingScreen", "call": "LoadScene", "args": ["Arena"]}]}]}])");
    Time::SetTimeScale(0);
  }

  // Polls until the curtain is gone and gives up at the limit, returning false, so a curtain that
  // stays fails the test and does not hang it.
  bool CurtainGoes() {
    return RunUntil([] { return !Scene::Find("LoadingCurtain"); }, 1);
  }
};

TEST_F(LoadingScreenTest, CoversTheLoadIgnoresASecondRequestAndFadesAway) {
  ComponentOf<Button>("Play").Click();
  ComponentOf<LoadingScreen>("Play").LoadScene("Other");
  // The curtain is the topmost graphic as soon as the load is requested, before a frame has run.
  EXPECT_EQ(World::Service<Pointers>().GraphicAt({9, 9})->name(), "LoadingCurtain");
  EXPECT_TRUE(LoadingScreen::Loading());

  ASSERT_TRUE(RunUntil([] { return Scene::name() == "Arena"; }));
  // The curtain outlives the scene it was opened from. From here it merely fades: loading is over
  // and the pointer passes through it.
  EXPECT_TRUE(Scene::Find("LoadingCurtain"));
  EXPECT_FALSE(LoadingScreen::Loading());
  EXPECT_FALSE(World::Service<Pointers>().GraphicAt({9, 9}));
  EXPECT_TRUE(CurtainGoes());
  // Checked again after the fade, since a second request that had been queued would have replaced
  // the scene by now.
  EXPECT_EQ(Scene::name(), "Arena");
}

TEST_F(LoadingScreenTest, AFailedLoadUncoversTheRunningScene) {
  ComponentOf<LoadingScreen>("Play").LoadScene("Missing");
  EXPECT_TRUE(LoadingScreen::Loading());
  ASSERT_TRUE(RunUntil([] { return !LoadingScreen::Loading(); }, 1));
  // The failure ends the loading state first, and the curtain then fades as it does after a
  // success, leaving the old scene and its button in place.
  EXPECT_TRUE(Scene::Find("LoadingCurtain"));
  EXPECT_TRUE(CurtainGoes());
  EXPECT_TRUE(Scene::Find("Play"));
  EXPECT_THAT(TakeProblems(), ElementsAre(HasSubstr("Missing")));
}

}  // namespace
}  // namespace engine

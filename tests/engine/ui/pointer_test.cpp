/*
 * Drives the interface's pointer handling with a simulated mouse, fingers, scripted clicks and
 * window events, and checks which listeners hear what, and in which order. The objects come from a
 * JSON canvas; listeners on them append lines to one shared log, which a test takes and empties,
 * so an expectation covers only what came since the last take. Button tests read the tint and
 * count clicks instead. Many tests switch, add, move or destroy a listener between press and
 * release, or from inside a callback, because hover, press and drag last from one update to the
 * next.
 */
#include "engine/platform/event_translator.h"
#include "engine/platform/screen.h"
#include "engine/scene/component_type.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/pointers.h"
#include "interface_test.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct Heard {
  std::vector<std::string> events;
};

// Writes one line per event it overrides, made of its object's name and what happened, such as "A
// enter". OnPointerDown is not overridden, so a press alone leaves no line and shows only through
// the click or drag that follows.
class PointerProbe final : public Script,
                           public PointerListener,
                           public PressListener,
                           public DragListener,
                           public DropListener {
 public:
  SETTINGS_OF(PointerProbe);

  void OnPointerEnter(const PointerEvent& /*event*/) override { Note("enter"); }
  void OnPointerExit(const PointerEvent& /*event*/) override { Note("exit"); }
  void OnPointerClick(const PointerEvent& /*event*/) override { Note("click"); }
  void OnBeginDrag(const PointerEvent& /*event*/) override { Note("begin"); }
  void OnDrag(const PointerEvent& /*event*/) override { Note("drag"); }
  void OnDrop(const PointerEvent& event) override { Note("takes " + event.dragged->name()); }
  void OnEndDrag(const PointerEvent& /*event*/) override {
    Note(World::Service<Pointers>().IsOverInterface() ? "end" : "end over nothing");
  }

 private:
  void Note(const std::string& what) const { World::Service<Heard>().events.push_back(name() + " " + what); }
};

REGISTER_COMPONENT(PointerProbe);

class PointerTest : public InterfaceTest {
 public:
  PointerTest() {
    // Badge has an image but no listener, so what happens on it is heard by its parent A. B's
    // image has alpha 0 and still has to take the pointer. A click on Open activates Cover, which
    // from then on keeps the pointer from B.
    LoadCanvas(R"([
      {"name": "A", "components": [{"type": "AnchoredRect", "offset": [-200, 0]}, {"type": "Image"},
                                   {"type": "PointerProbe"}],
       "children": [{"name": "Badge", "components": [{"type": "AnchoredRect", "anchor": "TopLeft", "size": [20, 20]},
                                                     {"type": "Image"}]}]},
      {"name": "B", "components": [{"type": "AnchoredRect", "offset": [200, 0]},
                                   {"type": "RawImage", "color": [1, 1, 1, 0]}, {"type": "PointerProbe"}]},
      {"name": "Open", "components": [{"type": "AnchoredRect", "anchor": "Top"}, {"type": "Image"},
         {"type": "Button", "onClick": [{"object": "Cover", "call": "SetActive", "args": [true]}]}]},
      {"name": "Cover", "active": false, "components": [{"type": "Image"}]}])");
    PointAt(kNowhere);
  }

  static std::vector<std::string> TakeEvents() { return std::exchange(World::Service<Heard>().events, {}); }
  static Pointers& pointers() { return World::Service<Pointers>(); }

  static constexpr Vector2 kNowhere{5, 5};
};

TEST_F(PointerTest, HoverCoversChildrenAndTransparentImages) {
  EXPECT_FALSE(pointers().IsOverInterface());
  PointAt(CenterOf("A"));
  PointAt(CenterOf("Badge"));
  PointAt(CenterOf("B"));
  EXPECT_TRUE(pointers().IsOverInterface());
  // The mouse stays where it is, so the next update alone has to notice that B no longer takes it.
  ComponentOf<RawImage>("B").takesPointer = false;
  Step();
  EXPECT_THAT(TakeEvents(), ElementsAre("A enter", "A exit", "B enter", "B exit"));
  EXPECT_FALSE(pointers().IsOverInterface());
}

TEST_F(PointerTest, ADropComesBeforeTheEndOfItsDrag) {
  PointAt(CenterOf("Badge"));
  Hold(KeyCode::Mouse0, true);
  PointAt(CenterOf("B"));
  Hold(KeyCode::Mouse0, false);
  // The press began on Badge, yet the drag belongs to A, the parent that listens. Hover changes
  // come before the drag's own events when both arise from one move, and a release on another
  // object gives no click.
  EXPECT_THAT(TakeEvents(), ElementsAre("A enter", "A exit", "B enter", "A begin", "A drag", "B takes A", "A end"));
}

TEST_F(PointerTest, ADragCancelsTheClickButATrembleDoesNot) {
  // A move of 4 stays below the drag threshold and clicks; one of 30 passes it and starts a drag,
  // which cancels the click. Both points lie on A, so it hears one enter for the two rounds and
  // takes its own drop.
  for (const float distance : {4.0F, 30.0F}) {
    PointAt(CenterOf("A"));
    Hold(KeyCode::Mouse0, true);
    PointAt(CenterOf("A") + Vector2(distance, 0));
    Hold(KeyCode::Mouse0, false);
  }
  EXPECT_THAT(TakeEvents(), ElementsAre("A enter", "A click", "A begin", "A drag", "A takes A", "A end"));
}

TEST_F(PointerTest, EachFingerIsAPointerOfItsOwn) {
  input().SetTouch(1, CenterOf("A"));
  input().SetTouch(2, CenterOf("B"));
  Step();
  // The finger's move off A arrives together with its lift, so one update has to deliver exit,
  // begin, drag and end. Finger 2 lifts where it landed and clicks; its exit follows because a
  // lifted finger hovers over nothing.
  input().EndTouch(1, kNowhere);
  Step();
  input().EndTouch(2, CenterOf("B"));
  Step(2);
  EXPECT_THAT(TakeEvents(), ElementsAre("A enter", "B enter", "A exit", "A begin", "A drag", "A end over nothing",
                                        "B click", "B exit"));
  EXPECT_FALSE(pointers().IsOverInterface());
}

// Nothing drops a dragged object that has gone, nor one that was deactivated, which tidied its drag away then.
TEST_F(PointerTest, AnObjectMayVanishWhileItIsDragged) {
  const Handle<SceneObject> a = &Named("A");
  // Destroying comes last because A does not come back from it; after the other cases the next
  // round can use A again.
  const std::vector<std::pair<std::string, std::function<void()>>> vanishings = {
      {"deactivated", [a] { a->SetActive(false); }},
      {"deactivated and back",
       [this, a] {
         a->SetActive(false);
         Step();
         a->SetActive(true);
         // Moves on within B once A is back: a drag that had outlived the deactivation would now
         // report "A drag".
         PointAt(CenterOf("B") + Vector2(20, 0));
       }},
      {"its listener switched off and on at once",
       [] {
         // Both calls fall between two updates, so no update sees the listener off; the drag has
         // to be given up at the switch itself.
         ComponentOf<PointerProbe>("A").SetEnabled(false);
         ComponentOf<PointerProbe>("A").SetEnabled(true);
       }},
      {"destroyed", [a] { a->Destroy(); }}};
  for (const auto& [name, vanish] : vanishings) {
    PointAt(CenterOf("A"));
    Hold(KeyCode::Mouse0, true);
    PointAt(CenterOf("B"));
    TakeEvents();
    vanish();
    Hold(KeyCode::Mouse0, false);
    EXPECT_THAT(TakeEvents(), IsEmpty()) << name;
    if (a) a->SetActive(true);
    PointAt(kNowhere);
  }
}

TEST_F(PointerTest, AButtonShowsItsStateAndClicksOnlyWhenUsableAndReleasedOnIt) {
  auto& button = ComponentOf<Button>("Open");
  int clicks = 0;
  button.clicked.Subscribe(button, [&] { ++clicks; });

  PointAt(CenterOf("Open"));
  EXPECT_EQ(button.tint(), button.hoverTint);
  Hold(KeyCode::Mouse0, true);
  EXPECT_EQ(button.tint(), button.pressedTint);
  // Leaving with the mouse button held and letting go elsewhere must not click; the check for 0
  // clicks further down covers this release too.
  PointAt(kNowhere);
  Hold(KeyCode::Mouse0, false);
  EXPECT_EQ(button.tint(), Color::White());

  button.interactable = false;
  PointAt(CenterOf("Open"));
  Tap(KeyCode::Mouse0);
  EXPECT_EQ(button.tint(), button.disabledTint);
  EXPECT_EQ(clicks, 0);

  button.interactable = true;
  Tap(KeyCode::Mouse0);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(Named("Cover").activeSelf());
}

TEST_F(PointerTest, ScriptedClicksQueueUpPassALockedCursorAndStopAtWhatCoversTheObject) {
  input().SetCursorLock(CursorLock::Locked);
  Time::SetTimeScale(0);
  // Cover is inactive, so its click is refused at once. The three below are accepted, though by
  // B's turn Open's click has put Cover in the way: true means queued, not delivered.
  EXPECT_FALSE(pointers().Click(Named("Cover")));
  for (const char* name : {"A", "Open", "B"}) EXPECT_TRUE(pointers().Click(Named(name)));
  Step(7);
  EXPECT_THAT(TakeEvents(), ElementsAre("A enter", "A click", "A exit"));
  EXPECT_TRUE(Named("Cover").activeSelf());
  EXPECT_EQ(input().cursorLock(), CursorLock::Locked);
  EXPECT_FALSE(pointers().IsOverInterface());
}

// A click whose press the mouse could not take, being switched off, holds up neither the clicks behind it nor the
// cursor and the mouse that the game had.
TEST_F(PointerTest, AScriptedClickLostWithTheMouseSwitchedOffIsDropped) {
  input().SetCursorLock(CursorLock::Locked);
  EXPECT_TRUE(pointers().Click(Named("Open")));
  // Switched off after the click was queued and before an update could press, so the press finds
  // no mouse to take it.
  input().systemMouse().SetEnabled(false);
  Step(5);
  input().systemMouse().SetEnabled(true);
  Step(5);
  EXPECT_TRUE(pointers().Click(Named("A")));
  Step(10);
  EXPECT_THAT(TakeEvents(), ElementsAre("A enter", "A click", "A exit"));
  // Cover still inactive shows that Open's click was dropped and not merely late, since A's click,
  // queued after it, has gone through.
  EXPECT_FALSE(Named("Cover").activeSelf());
  EXPECT_EQ(input().cursorLock(), CursorLock::Locked);

  input().SetKey(KeyCode::Mouse0, true);
  input().systemMouse().AddDelta({40, 0});
  Step();
  EXPECT_TRUE(input().IsButtonHeld("Attack"));
  EXPECT_NE(input().Axis("Mouse X"), 0);
}

// A listener switched off hears nothing more of the press it had, even once it is back, and back under the pointer it
// shows the hover again.
TEST_F(PointerTest, APressEndsWithoutAClickWhenItsButtonIsSwitchedOffMeanwhile) {
  auto& button = ComponentOf<Button>("Open");
  int clicks = 0;
  button.clicked.Subscribe(button, [&] { ++clicks; });
  const std::vector<std::pair<std::string, std::function<void(bool)>>> switches = {
      {"object", [](bool on) { Named("Open").SetActive(on); }},
      {"button", [&button](bool on) { button.SetEnabled(on); }}};
  for (const auto& [name, turn] : switches) {
    // With 0 frames the switch off and on falls between two updates, where comparing the state
    // from frame to frame would miss it.
    for (const int framesOff : {3, 0}) {
      PointAt(CenterOf("Open"));
      Hold(KeyCode::Mouse0, true);
      turn(false);
      Step(framesOff);
      turn(true);
      Step();
      // The mouse button is still down here, yet the tint is the hover's and not the pressed one:
      // the old press is not resumed.
      EXPECT_EQ(button.tint(), button.hoverTint) << name << " off for " << framesOff << " frames";
      Hold(KeyCode::Mouse0, false);
      EXPECT_EQ(clicks, 0) << name << " off for " << framesOff << " frames";
    }
  }
  Tap(KeyCode::Mouse0);
  EXPECT_EQ(clicks, 1);
}

// It forgot the hover as it was switched off, so the pointer resting on it tells it again.
TEST_F(PointerTest, AListenerBackOnUnderAPointerAtRestHearsEnterAgain) {
  auto& probe = ComponentOf<PointerProbe>("A");
  const std::vector<std::pair<std::string, std::function<void(bool)>>> switches = {
      {"object", [](bool on) { Named("A").SetActive(on); }}, {"listener", [&probe](bool on) { probe.SetEnabled(on); }}};
  PointAt(CenterOf("A"));
  for (const auto& [name, turn] : switches) {
    for (const int framesOff : {3, 0}) {
      TakeEvents();
      turn(false);
      Step(framesOff);
      turn(true);
      Step(2);
      // Exactly one line: being switched off writes no "A exit", and the second update after
      // coming back does not repeat the enter.
      EXPECT_THAT(TakeEvents(), ElementsAre("A enter")) << name << " off for " << framesOff << " frames";
    }
  }
}

// Only the listener that was away is told: a sibling that stayed on heard the Enter once and keeps the hover.
TEST_F(PointerTest, ASiblingBackOnLeavesTheOtherListenersHoverAlone) {
  auto& button = Named("A").AddComponent<Button>();
  PointAt(CenterOf("A"));
  Step();
  EXPECT_THAT(TakeEvents(), ElementsAre("A enter"));
  for (const int framesOff : {0, 3}) {
    button.SetEnabled(false);
    Step(framesOff);
    button.SetEnabled(true);
    Step(2);
    EXPECT_EQ(button.tint(), button.hoverTint) << "off for " << framesOff << " frames";
  }
  EXPECT_THAT(TakeEvents(), IsEmpty());
  PointAt(kNowhere);
  // The single exit shows that the probe's hover was still held and had not been quietly reset.
  EXPECT_THAT(TakeEvents(), ElementsAre("A exit"));
}

// A listener that comes on during a press or a drag takes nothing from the one that heard it start, and hears none of
// its end; nor does one switched off and back on meanwhile, which tidied the press away.
TEST_F(PointerTest, AListenerComingOnDuringAPressOrDragKeepsItsClickOrDrop) {
  PointAt(CenterOf("A"));
  Hold(KeyCode::Mouse0, true);
  auto& button = Named("A").AddComponent<Button>();
  int clicks = 0;
  button.clicked.Subscribe(button, [&] { ++clicks; });
  // The probe, which heard the press, clicks; the button does not.
  const auto releaseClicksOnlyTheProbe = [&](const char* how) {
    TakeEvents();
    Hold(KeyCode::Mouse0, false);
    EXPECT_THAT(TakeEvents(), ElementsAre("A click")) << how;
    EXPECT_EQ(clicks, 0) << how;
  };
  Step();
  releaseClicksOnlyTheProbe("the button came on during the press");

  Hold(KeyCode::Mouse0, true);
  Step();
  button.SetEnabled(false);
  Step();
  button.SetEnabled(true);
  Step();
  releaseClicksOnlyTheProbe("the button was switched off and back on during the press");

  Hold(KeyCode::Mouse0, true);
  PointAt(CenterOf("B"));
  // Both probes on A write under the same name, so if the newcomer heard the drag finish, a second
  // "A end" would appear.
  Named("A").AddComponent<PointerProbe>();
  Step();
  TakeEvents();
  Hold(KeyCode::Mouse0, false);
  EXPECT_THAT(TakeEvents(), ElementsAre("B takes A", "A end"));
}

TEST_F(PointerTest, TheCanvasOfHigherOrderTakesThePointer) {
  LoadObjects(R"([{"name": "Front", "components": [{"type": "Canvas", "order": 1}, {"type": "Image"}]},
                  {"name": "Back", "components": [{"type": "Canvas"}, {"type": "Image"}]}])");
  // Back is listed after Front, so the order of 1 has to count for more than being loaded later.
  EXPECT_EQ(pointers().GraphicAt(kNowhere)->name(), "Front");
}

// The player never let go: the window went away, or a screen lost a finger's lift.
TEST_F(PointerTest, APressThatTheWindowLosesOrALostLiftEndsClicksNothing) {
  auto& button = ComponentOf<Button>("Open");
  int clicks = 0;
  button.clicked.Subscribe(button, [&] { ++clicks; });
  EventTranslator translator;
  const auto send = [&](SDL_Event event) {
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    translator.TranslateWaitingEvents();
    Step();
  };
  const SDL_Event lost{.window = {.type = SDL_WINDOWEVENT, .event = SDL_WINDOWEVENT_FOCUS_LOST}};
  const Vector2 size = World::Service<Screen>().size();
  const Vector2 at = CenterOf("Open");
  // SDL gives finger positions as fractions of the window counted from the top, while the engine
  // counts up from the bottom. At a height of 1000, at.y = 900 becomes 1 - 0.9 = 0.1.
  const SDL_Event down{
      .tfinger = {.type = SDL_FINGERDOWN, .touchId = 1, .fingerId = 7, .x = at.x / size.x, .y = 1 - at.y / size.y}};
  const SDL_Event elsewhere{.tfinger = {.type = SDL_FINGERDOWN, .touchId = 1, .fingerId = 7, .x = 0.01F, .y = 0.99F}};

  // The mouse's release, which the window still hears, clicks as ever though the window goes straight after.
  PointAt(at);
  Hold(KeyCode::Mouse0, true);
  // Mouse positions are whole pixels with the top row as 0, so the flip needs size.y - 1: at a
  // height of 1000, at.y = 900 becomes 99.
  SDL_Event up{.button = {.type = SDL_MOUSEBUTTONUP,
                          .button = SDL_BUTTON_LEFT,
                          .state = SDL_RELEASED,
                          .x = static_cast<Sint32>(at.x),
                          .y = static_cast<Sint32>(size.y - 1 - at.y)}};
  // Only queued here; send then translates it in one batch with the focus loss, so no update runs
  // between the release and the loss.
  ASSERT_EQ(SDL_PushEvent(&up), 1);
  send(lost);
  Step();
  EXPECT_EQ(std::exchange(clicks, 0), 1) << "the mouse let go just before the window goes";

  for (const SDL_Event& ending : {lost, elsewhere}) {
    // The mouse's click above activated Cover through Open's onClick; left active, it would take
    // the finger's press.
    Named("Cover").SetActive(false);
    send(down);
    ASSERT_EQ(button.tint(), button.pressedTint);
    send(ending);
    Step();
    EXPECT_EQ(clicks, 0) << (ending.type == SDL_WINDOWEVENT ? "a finger held as the window goes"
                                                            : "a finger ended by another under its number");
    // The finger that landed elsewhere is still down and must lift before number 7 is used again;
    // after the focus loss there is none left to lift.
    if (ending.type != SDL_WINDOWEVENT) send({.tfinger = {.type = SDL_FINGERUP, .touchId = 1, .fingerId = 7}});
  }
  Named("Cover").SetActive(false);
  send(down);
  send({.tfinger = {.type = SDL_FINGERUP, .touchId = 1, .fingerId = 7, .x = at.x / size.x, .y = 1 - at.y / size.y}});
  EXPECT_EQ(clicks, 1) << "a finger let go on it still clicks";
}

// Runs a test's code from inside the delivery of an event, so that siblings can be changed while
// that same event is being handed out.
class HookedListener final : public Script, public PointerListener, public PressListener {
 public:
  SETTINGS_OF(HookedListener);
  std::function<void()> onEnter, onDown, onClick;
  void OnPointerEnter(const PointerEvent& /*event*/) override {
    if (onEnter) onEnter();
  }
  void OnPointerDown(const PointerEvent& /*event*/) override {
    if (onDown) onDown();
  }
  void OnPointerClick(const PointerEvent& /*event*/) override {
    if (onClick) onClick();
  }
};
REGISTER_COMPONENT(HookedListener);

// A listener that a sibling's down hook switches off and on, or adds, hears neither that down nor its up.
TEST_F(PointerTest, AListenerOnDuringTheDownHearsNoPartOfThatPress) {
  const std::vector<std::pair<std::string, std::function<void(SceneObject&, Button*&)>>> cases = {
      {"switched off and on",
       [](SceneObject&, Button*& b) {
         b->SetEnabled(false);
         b->SetEnabled(true);
       }},
      {"added", [](SceneObject& o, Button*& b) { b = &o.AddComponent<Button>(); }}};
  for (const auto& [name, act] : cases) {
    SceneObject& object = Named("A");
    auto& hook = object.AddComponent<HookedListener>();
    Button* button = name == "added" ? nullptr : &object.AddComponent<Button>();
    hook.onDown = [&, act = act] { act(object, button); };
    PointAt(CenterOf("A"));
    Hold(KeyCode::Mouse0, true);
    hook.onDown = nullptr;
    // In the "added" case only the hook sets the pointer, so this also proves that the down was
    // delivered.
    ASSERT_NE(button, nullptr);
    Hold(KeyCode::Mouse0, false);
    Step();
    EXPECT_EQ(button->tint(), button->hoverTint) << name << ": the button is left pressed";
    button->Destroy();
    hook.Destroy();
    PointAt(kNowhere);
    Step();
  }
}

// One switched off and back on by a sibling's click hook has tidied the press away, as between frames.
TEST_F(PointerTest, AButtonSwitchedOffAndOnByASiblingsClickDoesNotClick) {
  SceneObject& object = Named("A");
  auto& hook = object.AddComponent<HookedListener>();
  auto& button = object.AddComponent<Button>();
  int clicks = 0;
  button.clicked.Subscribe(button, [&] { ++clicks; });
  // Unlike in the test before, the button has heard the down by now and would be due a click.
  hook.onClick = [&] {
    button.SetEnabled(false);
    button.SetEnabled(true);
  };
  PointAt(CenterOf("A"));
  Tap(KeyCode::Mouse0);
  EXPECT_EQ(clicks, 0);
}

// The hover follows an object moved to another parent under the pointer: the old parent is left, the new one entered.
TEST_F(PointerTest, AHoveredObjectMovedToAnotherParentLeavesTheOldOneAndEntersTheNew) {
  PointAt(CenterOf("Badge"));
  TakeEvents();
  // With its local transform kept, Badge moves to the corner of B, so its centre has to be looked
  // up again below. Having no listener of its own, it only changes which parent hears the pointer.
  Named("Badge").SetParent(Named("B"), Keep::LocalTransform);
  PointAt(CenterOf("Badge"));
  Step();
  EXPECT_THAT(TakeEvents(), ElementsAre("A exit", "B enter"));
  PointAt(kNowhere);
  EXPECT_THAT(TakeEvents(), ElementsAre("B exit"));
}

// One that a sibling's Enter hook switches off and on hears Enter once, in the next update, as one back on.
TEST_F(PointerTest, AListenerSwitchedOffAndOnByASiblingsEnterHearsItOnce) {
  SceneObject& b = Named("B");
  // A probe added after the hook takes its place; with both on B, each line would appear twice.
  ComponentOf<PointerProbe>("B").Destroy();
  Step();
  auto& hook = b.AddComponent<HookedListener>();
  auto& probe = b.AddComponent<PointerProbe>();
  hook.onEnter = [&] {
    probe.SetEnabled(false);
    probe.SetEnabled(true);
  };
  PointAt(CenterOf("B"));
  // Leaves enough updates for the late Enter to arrive and for a repeated one to show.
  Step(3);
  hook.onEnter = nullptr;
  PointAt(kNowhere);
  EXPECT_THAT(TakeEvents(), ElementsAre("B enter", "B exit"));
}

}  // namespace
}  // namespace engine

/*
 * Checks what a state component shows of its entity on screen: health and stat displays, a lagging
 * bar, a damage flash, the effect log and floating texts. Widgets and templates are created first,
 * and the JSON given to AddTarget then refers to them by object name. The tests change the entity
 * through its state component or through EntityOf, let simulated time pass with Step, Settle and
 * RunFor, and read the widgets back. Many checks come in pairs just before and just after a moment
 * at which a display should change, so the run times matter as much as the values.
 */
#include <map>

#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "support/toolkit/toolkit_test.h"
#include "toolkit/controller/controller.h"
#include "toolkit/entity/graphic_pool.h"
#include "toolkit/state/state_manager.h"

namespace tarq {
namespace {

class StateDisplaysTest : public ToolkitTest {
 protected:
  // Builds an object around a single component and hands out a reference to that component; the
  // scene keeps the object, so the fixture owns nothing.
  template <class T>
  static T& Widget(std::string name) {
    return CreateAt(std::move(name), {}).AddComponent<T>();
  }

  // These initialisers run before a test's body, so the names are in the scene by the time
  // AddTarget reads settings that mention them.
  Slider& bar = Widget<Slider>("Bar");
  Slider& lag = Widget<Slider>("Lag");
  Text& label = Widget<Text>("Label");
  Text& value = Widget<Text>("Value");
};

TEST_F(StateDisplaysTest, HealthAndStatsThatShowOnlyWhenSelectedStartHidden) {
  Tarq_StateManager& state = AddTarget("Hero", {}, R"({"maxHealth": 100, "healthTarq": 99.9,
    "HealthGUIList": [{"healthSlider": "Bar", "onlyShowSliderWhenSelected": true, "healthText": "Label"}],
    "EntityStatList": [{"statName": "Might", "statValue": 2.5, "textStatValue": "Value",
                        "onlyShowTextWhenSelected": true}]})");
  Step();
  // The text drops the fraction, so 99.9 reads as 99 and not as a full 100, while the bar keeps
  // the exact share of 0.999.
  EXPECT_EQ(label.text, "99/100");
  EXPECT_FALSE(bar.live());
  EXPECT_FALSE(value.live());

  // Two separate switches: the first governs the bar from the health list, the second the text
  // from the stat list.
  state.ShowHealthGUI(true);
  state.ShowStatsGUI(true);
  Step();
  EXPECT_TRUE(bar.live() && value.live());
  EXPECT_FLOAT_EQ(bar.fraction(), 0.999F);
  EXPECT_EQ(value.text, "2.5");
}

// One bar and text may show whichever foe is selected: another foe that shares them and is sent in again leaves them
// to the selected one, but starts them hidden when nobody shows them.
TEST_F(StateDisplaysTest, AFoeSwitchedOnLeavesTheSharedDisplaysToTheSelectedOne) {
  const char* shared =
      R"({"maxHealth": 100, "HealthGUIList": [{"healthSlider": "Bar", "onlyShowSliderWhenSelected": true,
    "healthText": "Label", "onlyShowTextWhenSelected": true}],
    "EntityStatList": [{"statName": "Might", "textStatValue": "Value", "onlyShowTextWhenSelected": true}]})";
  Tarq_StateManager& boss = AddTarget("Boss", {0, 0, 8}, shared);
  Tarq_StateManager& guard = AddTarget("Guard", {3, 0, 8}, shared);
  Tarq_Controller& hero = AddFighter("Hero", {}, R"({"targetSelectType": "Mouse"})");
  Settle();
  boss.AdjustHealth(-40);
  // Selecting the boss is what shows the displays here; the test makes no direct call to show them
  // for it.
  hero.SetNewTarget(boss.object());
  Step();
  ASSERT_TRUE(bar.live() && label.live() && value.live());

  // Switching the guard off and on sets its displays up again, which would hide or overwrite the
  // shared widgets if it took no account of who shows them.
  guard.object().SetActive(false);
  guard.object().SetActive(true);
  Step();
  EXPECT_TRUE(bar.live() && label.live() && value.live());
  // Both foes have a maximum of 100 and the guard is unhurt, so 60 can only be the boss's health.
  EXPECT_EQ(label.text, "60/100");
  EXPECT_FLOAT_EQ(bar.fraction(), 0.6F);

  hero.RemoveTarget(true);
  guard.ShowHealthGUI(true);
  guard.ShowStatsGUI(true);
  guard.object().SetActive(false);
  guard.object().SetActive(true);
  // No frame passes before this check: the displays must already be hidden when SetActive returns.
  EXPECT_FALSE(bar.live() || label.live() || value.live());
}

TEST_F(StateDisplaysTest, TheLaggingBarWaitsThenSettlesOnTheHealth) {
  Tarq_StateManager& state = AddTarget(
      "Hero", {}, R"({"maxHealth": 100, "healthTarq": 100, "HealthGUIList": [{"healthOverTimeSlider": "Lag"}]})");
  Settle();
  state.AdjustHealth(-40);
  RunFor(0.65);
  EXPECT_EQ(lag.value, 100);
  // This makes 0.8 s since the loss: the bar has left 100 but is still on its way to 60.
  RunFor(0.15);
  EXPECT_THAT(lag.value, testing::AllOf(testing::Gt(70), testing::Lt(95)));
  RunFor(0.5);
  EXPECT_EQ(lag.value, 60);

  // A duration of zero or less must still bring the bar to its goal. Health goes from 60 to 40 and
  // then to 20, and the bar has to match each time.
  for (const float duration : {0.0F, -1.0F}) {
    state.HealthGUIList.front().healthOverTimeSliderUpdateDuration = duration;
    state.AdjustHealth(-20);
    RunFor(0.8);
    EXPECT_EQ(lag.value, state.currentHealth());
  }
}

TEST_F(StateDisplaysTest, DamageFlashesTheImageAndHealingDoesNot) {
  auto& flash = Widget<RawImage>("Flash");
  flash.SetEnabled(false);
  Tarq_StateManager& state =
      AddTarget("Hero", {}, R"({"showGUIImageOnHealthReduction": true, "imageOnHealthReduction": "Flash"})");
  state.AdjustHealth(5);
  EXPECT_FALSE(flash.enabled());
  state.AdjustHealth(-5);
  // Half a second into the flash the image has faded to about half its opacity.
  RunFor(0.5);
  EXPECT_TRUE(flash.enabled());
  EXPECT_NEAR(flash.opacity(), 0.5F, 0.05F);
}

TEST_F(StateDisplaysTest, TheEffectLogKeepsItsNewestLinesAndHidesAfterTheLast) {
  Tarq_StateManager& state =
      AddTarget("Hero", {}, R"({"effectLogGUIText": "Label", "effectLogMaxLines": 2, "effectLogUseDuration": true})");
  for (const char* line : {"one", "two", "three"}) {
    EntityOf(state)->AddToEffectLog(line);
    RunFor(1);
  }
  // The lines came at 0, 1 and 2 s and it is now 3 s; "one" made room for "three".
  EXPECT_EQ(label.text, "two\nthree\n");
  // Now 3.9 s after "three", later than 4 s after either older line, yet the log still shows: the
  // wait counts from the newest line and ends 4 s after it.
  RunFor(2.9);
  EXPECT_TRUE(label.enabled());
  RunFor(0.2);
  EXPECT_FALSE(label.enabled());

  // With no lines allowed, even the entry just added is dropped.
  state.effectLogMaxLines = 0;
  EntityOf(state)->AddToEffectLog("four");
  EXPECT_EQ(label.text, "");
}

TEST_F(StateDisplaysTest, AnEffectLogEntryOfSeveralLinesDropsAsManyOfTheOldest) {
  Tarq_StateManager& state = AddTarget("Hero", {}, R"({"effectLogGUIText": "Label", "effectLogMaxLines": 5})");
  for (int i = 0; i < 30; ++i) EntityOf(state)->AddToEffectLog("Burn\nBurning");
  // Lines are counted, not entries: the limit of 5 cuts the third newest entry in half and keeps
  // its second line.
  EXPECT_EQ(label.text, "Burning\nBurn\nBurning\nBurn\nBurning\n");
  // Six lines exceed the limit by themselves, so the entry loses its own first line too.
  EntityOf(state)->AddToEffectLog("one\ntwo\nthree\nfour\nfive\nsix");
  EXPECT_EQ(label.text, "two\nthree\nfour\nfive\nsix\n");
}

// A burn that writes the same line each tick leaves a full log reading as it did: the oldest wait must not hide it.
TEST_F(StateDisplaysTest, AnEqualLineKeepsAFullEffectLogShownUntilItsOwnWaitEnds) {
  Tarq_StateManager& state =
      AddTarget("Hero", {}, R"({"effectLogGUIText": "Label", "effectLogMaxLines": 1, "effectLogUseDuration": true,
                      "effectLogDuration": 4})");
  EntityOf(state)->AddToEffectLog("Burn 5");
  RunFor(3);
  EntityOf(state)->AddToEffectLog("Burn 5");
  // At 4.5 s the first line's wait of 4 s is over, but the equal line written at 3 s holds the log
  // until 7 s.
  RunFor(1.5);
  EXPECT_EQ(label.text, "Burn 5\n");
  EXPECT_TRUE(label.enabled());
  RunFor(2.6);
  EXPECT_FALSE(label.enabled());
}

TEST_F(StateDisplaysTest, FloatingTextsGrowWithTheirNumberAndOneThatFindsNoFreeObjectIsDropped) {
  SceneObject::CreateTemplate("Floating").AddComponent<Text>();
  Tarq_StateManager& state = AddTarget("Hero", {}, R"({"effectGraphicTextGUI": "Floating"})");
  // The number read from the text sets the scale; "Stunned" holds no number and keeps the scale 1.
  const std::map<std::string, float> scales = {{"120", 3}, {"66", 2}, {"45", 1}, {"-30", 0.6F}, {"Stunned", 1}};
  for (const auto& [text, scale] : scales) EntityOf(state)->DisplayTextGraphic(text, 1, Color::Red(), nullptr);
  // The pool starts with five objects and the five texts above occupy them all.
  EntityOf(state)->DisplayTextGraphic("Dropped", 1, Color::Red(), nullptr);

  std::map<std::string, float> shown;
  for (const ObjectHandle& floating : Scene::FindAll("Floating")) {
    shown[floating->GetComponent<Text>()->text] = floating->localScale().x;
  }
  EXPECT_EQ(shown, scales);
  // The pool has grown from 5 to 7, but the text that found it full is still not shown.
  EXPECT_EQ(state.EffectTextOnScreenPool.size(), 7U);
  RunFor(1.2);
  EXPECT_FALSE(Scene::Find("Floating"));
}

TEST_F(StateDisplaysTest, AFloatingTextThatHoldsAnEntityWithTheSameTextsIsNotCopiedWithoutEnd) {
  CreateAt("Floating", {}).AddComponent<Text>();
  Tarq_StateManager& inner = AddTarget("Inner", {}, R"({"effectGraphicTextGUI": "Floating"})");
  // Clears the copies that the inner entity made before it is put beneath the very object it
  // copies.
  GraphicPool(inner.EffectTextOnScreenPool).DestroyAll();
  inner.object().SetParent(Named("Floating"));
  Step();

  const Tarq_StateManager& state = AddTarget("Hero", {}, R"({"effectGraphicTextGUI": "Floating"})");
  // The outer pool is still filled completely; what is refused is the copying that would start
  // again inside each copy.
  EXPECT_EQ(state.EffectTextOnScreenPool.size(), 5U);
  const std::vector<std::string> problems = TakeProblems();
  ASSERT_FALSE(problems.empty());
  EXPECT_EQ(problems.front(),
            "error: \"Floating\" is not copied while a copy of it is being made: each copy would make another");
}

TEST_F(StateDisplaysTest, FloatingTextsFinishAndThenGoWithTheirEntity) {
  SceneObject::CreateTemplate("Floating").AddComponent<Text>();
  Tarq_StateManager& state = AddTarget("Hero", {}, R"({"effectGraphicTextGUI": "Floating"})");
  EntityOf(state)->DisplayTextGraphic("Last words", 1, Color::Red(), nullptr);
  // The text has a duration of 1 s, so it must outlive its entity: still there at 0.9 s, gone by
  // 1.2 s.
  state.object().Destroy();
  RunFor(0.9);
  EXPECT_TRUE(Scene::Find("Floating"));
  RunFor(0.3);
  EXPECT_THAT(Scene::FindAll("Floating", engine::Among::Scenes), testing::IsEmpty());
}

// A load sets the entity up again, perhaps with another graphic for its texts.
TEST_F(StateDisplaysTest, AReloadMakesTheFloatingTextsAfreshOnceThoseShowingHaveFinished) {
  SceneObject::CreateTemplate("Floating").AddComponent<Text>();
  SceneObject::CreateTemplate("Shouting").AddComponent<Text>();
  Tarq_StateManager& state = AddTarget("Hero", {}, R"({"effectGraphicTextGUI": "Floating"})");
  EntityOf(state)->DisplayTextGraphic("Ouch", 1, Color::Red(), nullptr);
  // Repeated loads must not pile up pools of five objects each.
  for (int load = 0; load < 3; ++load) state.Reload();
  Configure(state, R"({"effectGraphicTextGUI": "Shouting"})");
  state.Reload();
  Step();
  EXPECT_EQ(state.EffectTextOnScreenPool.size(), 5U);
  // This search counts the idle pool objects but not the template, hence 5 and not 6.
  EXPECT_THAT(Scene::FindAll("Shouting", engine::Among::Scenes), testing::SizeIs(5));
  // The one left is the object still showing "Ouch"; the idle ones of the old graphic are gone.
  EXPECT_THAT(Scene::FindAll("Floating", engine::Among::Scenes), testing::SizeIs(1));
  RunFor(1.2);
  EXPECT_THAT(Scene::FindAll("Floating", engine::Among::Scenes), testing::IsEmpty());
}

}  // namespace
}  // namespace tarq

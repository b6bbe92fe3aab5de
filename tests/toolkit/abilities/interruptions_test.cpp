#include "engine/render/camera.h"
#include "toolkit/abilities/activation_fixture.h"

// What an activation, a toggle or a restriction leaves behind when something else ends first.

namespace tarq {
namespace {

using InterruptionsTest = ActivationTest;

TEST_F(InterruptionsTest, EndingAFreeToggleLeavesTheBarOfAnotherThatIsStillOn) {
  Tarq_Ability& shield = Give("Shield", R"({"key": "G", "abilityToggle": "OnOff", "travelType": "NoTravel",
      "duration": 0})");
  Tarq_Ability& aura = Give("Aura", R"({"key": "F", "abilityToggle": "OnOff", "travelType": "NoTravel",
      "duration": 0, "canCastWhenToggled": false})");
  Press(KeyCode::G);
  RunFor(1.5);
  Press(KeyCode::F);
  RunFor(1.5);
  ASSERT_TRUE(shield.isToggled());
  ASSERT_TRUE(aura.isToggled());
  EXPECT_FALSE(self->abilityActivationPermitted());
  Press(KeyCode::G);
  RunFor(1.5);
  EXPECT_FALSE(shield.isToggled());
  EXPECT_TRUE(aura.isToggled());
  EXPECT_FALSE(self->abilityActivationPermitted()) << "Aura is still on and bars other abilities";
}

// One forced on past the bar of the other: either may be switched off first.
TEST_F(InterruptionsTest, EndingOneOfTwoTogglesThatBarOthersLeavesTheBarOfTheOther) {
  constexpr const char* kAura = R"({"abilityToggle": "OnOff", "travelType": "NoTravel", "duration": 0,
      "canCastWhenToggled": false})";
  Tarq_Ability& shield = Give("Shield", kAura);
  Tarq_Ability& aura = Give("Aura", kAura);
  Configure(shield, R"({"key": "G"})");
  Configure(aura, R"({"key": "F"})");
  Give("Bolt", R"({"key": "B"})");
  Press(KeyCode::G);
  RunFor(1.5);
  self->ForceAbilityActivation(aura.abilityID);
  RunFor(1.5);
  ASSERT_TRUE(shield.isToggled());
  ASSERT_TRUE(aura.isToggled());
  Press(KeyCode::G);
  RunFor(1.5);
  EXPECT_FALSE(shield.isToggled());
  EXPECT_FALSE(self->abilityActivationPermitted()) << "Aura is still on and bars other abilities";
  Press(KeyCode::B);
  RunFor(1);
  EXPECT_EQ(Fired(), "ShieldAura");
  Press(KeyCode::F);
  RunFor(1.5);
  EXPECT_FALSE(aura.isToggled());
  EXPECT_TRUE(self->abilityActivationPermitted());
}

TEST_F(InterruptionsTest, AHeldScrollToggleEndsWhenLetGoAfterAScroll) {
  Tarq_Ability& aura = Give("Aura", R"({"abilityToggle": "Hold", "travelType": "NoTravel", "duration": 0,
      "scrollAbility": true, "scrollSwapDuration": 0})");
  Give("Other", R"({"scrollAbility": true, "scrollSwapDuration": 0})");
  self->EquipScrollAbilityByID(aura.abilityID);
  RunFor(1.1);
  input().SetKey(KeyCode::X, true);
  RunFor(1);
  ASSERT_TRUE(aura.isToggled());
  self->EquipNextScrollAbility(false);
  RunFor(0.5);
  input().SetKey(KeyCode::X, false);
  RunFor(3);
  EXPECT_FALSE(aura.isToggled()) << "the button that held it was let go";
}

TEST_F(InterruptionsTest, ASwitchOffInThePreparationEndsIt) {
  Tarq_Ability& bolt = Give("Bolt", R"({"prepareTime": 3})");
  ASSERT_TRUE(Cast(bolt));
  RunFor(0.5);
  hero->object().SetActive(false);
  RunFor(4);
  EXPECT_EQ(Fired(), "") << "fired by a switched-off entity";
  EXPECT_EQ(hero->currentMana(), 500);
  hero->object().SetActive(true);
  RunFor(0.5);
  EXPECT_TRUE(self->abilityActivationPermitted());
}

// A listener of the activation's start may interrupt it or take the fighter out of play: the activation must not
// forget that as it sets itself up, and go on to fire.
TEST_F(InterruptionsTest, AnInterruptionHeardWithTheStartOfTheActivationEndsIt) {
  const struct {
    const char* name;
    void (*interrupt)(Tarq_Controller&);
  } cases[] = {
      {"interrupted", [](Tarq_Controller& hero) { hero.InterruptAbilityActivation(false); }},
      {"controller switched off", [](Tarq_Controller& hero) { hero.SetEnabled(false); }},
      {"switched off", [](Tarq_Controller& hero) { hero.object().SetActive(false); }},
  };
  for (const auto& [name, interrupt] : cases) {
    StartOver();
    Tarq_Ability& bolt = Give("Bolt", R"({"abilityActivationRaiseEvent": true})");
    hero->onAbilityActivation.Subscribe(
        *hero, [this, interrupt = interrupt](const std::string& /*name*/, int /*id*/) { interrupt(*hero); });
    EXPECT_FALSE(Cast(bolt)) << name;
    RunFor(3);
    EXPECT_EQ(Fired(), "") << name;
    EXPECT_EQ(hero->currentMana(), 500) << name;
    EXPECT_FALSE(hero->IsActivatingAbility()) << name;
  }
}

// A listener of the start may begin the same ability again, which goes under way inside the outer activation's set-up:
// each must keep its own serial, or the outer one's would stay under way for good.
TEST_F(InterruptionsTest, AnActivationBegunByAListenerOfTheSameAbilitysStartLeavesNothingUnderWay) {
  Tarq_Ability& bolt = Give("Bolt", R"({"abilityActivationRaiseEvent": true})");
  int starts = 0;
  hero->onAbilityActivation.Subscribe(*hero, [&](const std::string& /*name*/, int /*id*/) {
    if (++starts == 1) bolt.Activate(self, true, true, true, false);
  });
  ASSERT_TRUE(Cast(bolt));
  RunFor(5);
  EXPECT_EQ(starts, 2);
  EXPECT_TRUE(bolt.activationsUnderWay.empty());
}

TEST_F(InterruptionsTest, ASwitchOffWhilePickingAPointEndsThePick) {
  SceneObject& eye = CreateAt("Camera", {0, 10, 0});
  eye.SetTag("MainCamera");
  eye.LookAt({0, 0, 20});
  Camera& camera = Add<Camera>(eye);
  input().MovePointer(Vector2(camera.pixelWidth(), camera.pixelHeight()) / 2);
  Configure(*hero, R"({"targetSelectType": "Mouse", "clickForTargetKey": "Mouse0"})");
  Tarq_Ability& meteor = Give("Meteor", R"({"abilityBeforeTarget": true, "travelType": "ToWorld"})");
  ASSERT_TRUE(Cast(meteor));
  RunFor(0.3);
  hero->object().SetActive(false);
  hero->object().SetActive(true);
  RunFor(30);
  EXPECT_FALSE(hero->waitingOnNewWorldTarget);
  EXPECT_FALSE(hero->IsActivatingAbility());
  EXPECT_TRUE(self->abilityActivationPermitted());
}

}  // namespace
}  // namespace tarq

/*
 * Plays the yard as the mage and checks his bolts, his idle stance, the legend and the spell book.
 * Damage is measured on whichever dummy he softly targets, so the same helper tells whether a key
 * casts anything and how strong it is. Spells are rearranged by dragging in the menu, and the keys
 * are tried again after it closes.
 */
#include "engine/ui/text.h"
#include "toolkit/abilities/ability.h"
#include "training_fixture.h"

namespace game {
namespace {

using enum KeyCode;

class MageTest : public TrainingTest {
 protected:
  void SetUp() override {
    TrainingTest::SetUp();
    Choose({"MageButton"});
    RunFor(2.5);
  }

  /// What the dummy that the mage aims at loses to one press of this key.
  float DamageOf(KeyCode key) {
    // The name is kept because the soft target may change during the cast. There must be a target,
    // as the handle is not checked.
    const std::string target = controller().softTarget->name();
    const float full = Health(target);
    Tap(key, 0);
    const float damage = full - LowestHealth(target, 1.5);
    // The extra second keeps this cast from running into the next measurement.
    RunFor(1);
    return damage;
  }
};

TEST_F(MageTest, ScrollsThroughThreeBoltsAndCastsTheChosenOne) {
  std::vector<float> damage;
  // Spark stands at both ends to show that scrolling past the third bolt returns to the first.
  for (const char* bolt : {"Spark", "Ember", "Frost", "Spark"}) {
    EXPECT_EQ(controller().CurrentScrollAbility()->name, bolt);
    damage.push_back(DamageOf(Mouse0));
    Tap(Q, 0.4);
  }
  EXPECT_THAT(damage, testing::ElementsAre(16, 30, 20, 16));
}

TEST_F(MageTest, RestsWithTheStaffAwayUntilHeIsAskedToCast) {
  EXPECT_EQ(WeaponInHand(), "Staff");
  Tap(F, 1);
  EXPECT_TRUE(controller().inIdleMode);
  EXPECT_EQ(WeaponInHand(), "");
  Tap(Mouse0, 1);
  EXPECT_FALSE(controller().inIdleMode);
  EXPECT_EQ(WeaponInHand(), "Staff");
}

TEST_F(MageTest, TheLegendSendsThePlayerToTheSpellBookThroughTheMenuThatItsKeyOpens) {
  Tap(Escape);
  ASSERT_TRUE(Shown("MainPage"));
  EXPECT_TRUE(Shown("SpellBookButton"));
  EXPECT_THAT(ComponentOf<engine::Text>("Legend/Keys/Keyboard").text, testing::HasSubstr("Esc: menu"));
  EXPECT_THAT(ComponentOf<engine::Text>("Legend/Keys/Gamepad").text, testing::HasSubstr("Start: menu"));
}

TEST_F(MageTest, ASpellDraggedFromTheBookAnswersToItsSlotsKey) {
  // The third slot starts empty, so its key does no damage until Venom is dropped there.
  EXPECT_EQ(DamageOf(Digit3), 0);
  const float seeker = DamageOf(Digit1);
  EXPECT_GT(seeker, 0);

  Choose({"SpellBookButton"});
  input().MovePointer(CenterOf("BookVenom"));
  Step(2);
  ASSERT_TRUE(Scene::Find("ToolTipName"));
  EXPECT_EQ(Scene::Find("ToolTipName")->GetComponent<engine::Text>()->text, "Venom");
  Drag("BookVenom", "Slot3");
  Drag("Slot1", "Slot5");
  // The pointer rests on a spell while the menu closes, so that a tooltip left behind would be
  // found below.
  input().MovePointer(CenterOf("BookMend"));
  Step(2);
  Tap(Escape);

  EXPECT_FALSE(Scene::Find("ToolTip"));
  EXPECT_EQ(DamageOf(Digit1), 0);
  // The same damage from the fifth key, and none from the first, shows that the spell moved rather
  // than being copied.
  EXPECT_EQ(DamageOf(Digit5), seeker);
  EXPECT_GT(DamageOf(Digit3), 0);
}

}  // namespace
}  // namespace game

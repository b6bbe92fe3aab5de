/*
 * Works the icons of abilities, weapons and scrolls as a player would, with a simulated pointer,
 * keys and fingers, and checks what the icons show and what the hero does. The fixture builds a
 * canvas with one shared tooltip and a hero whose activation events append ability names to a
 * list; each icon added gets its own slot in a row. Tests feed input, let frames pass so that the
 * interface can react, and then compare pictures, texts and that list. Because the list keeps
 * growing within a test, its order also shows which clicks had no effect.
 */
#include <fmt/core.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/assets/texture.h"
#include "engine/ui/anchored_rect.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/menu.h"
#include "engine/ui/text.h"
#include "engine/ui/touch_controls.h"
#include "support/toolkit/toolkit_test.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/controller/controller.h"
#include "toolkit/hud/icon_controller.h"
#include "toolkit/state/state_manager.h"

namespace tarq {
namespace {

using engine::AnchoredRect;
using testing::ElementsAre;
using testing::IsEmpty;

// Stands for "over no icon": it ends a hover, and a drag let go here lands on nothing.
constexpr Vector2 kNowhere{5, 700};
// The ability IDs in these two must match those in the hero's configuration below.
constexpr std::string_view kFire = R"({"iconType": "AbilityActivation", "iconUIAbilityID": 1})";
constexpr std::string_view kFrost = R"({"iconType": "AbilityActivation", "iconUIAbilityID": 2})";

// The hero is built by its member initialiser, so it already exists when the constructor body
// subscribes to its event. Objects are looked up by name throughout, so the names given to slots
// and their children must differ within a test.
class IconTest : public ToolkitTest {
 public:
  IconTest() {
    CreateAt("Screen", {}).AddComponent<engine::Canvas>();
    SceneObject& tip = AddChild("Screen", "Tip");
    // The texts let the pointer through, so a tooltip that is showing cannot take the hover away
    // from an icon under it.
    for (const char* part : {"TipName", "TipMana"}) AddChild("Tip", part).AddComponent<Text>().takesPointer = false;
    tip.SetActive(false);
    // Only abilities with abilityActivationRaiseEvent set are configured to report here, which is
    // why Fire and Frost carry it in the hero's JSON.
    hero.onAbilityActivation.Subscribe(hero, [this](const std::string& name, int /*id*/) { used.push_back(name); });
    Settle();
  }

  static SceneObject& AddChild(std::string_view parent, std::string name) {
    SceneObject& child = SceneObject::Create(std::move(name));
    child.SetParent(Named(parent));
    return child;
  }

  /// The next slot of a row, with the children <name>Seconds, <name>Key and <name>Shade.
  Tarq_IconUI& AddIcon(const std::string& name, std::string_view json) {
    // Slots lie 150 apart, at x offsets of -500, -350, -200 and so on, so a drag of 30 from one
    // never reaches its neighbour.
    AddChild("Screen", name).AddComponent<AnchoredRect>().offset = {-500 + 150.0F * slots_++, -250};
    for (const char* part : {"Seconds", "Key"}) AddChild(name, name + part).AddComponent<Text>();
    AddChild(name, name + "Shade").AddComponent<Image>();
    const auto icon = std::make_shared<Tarq_IconUI>();
    // Applied in two passes: first the references to the slot's own children and the shared
    // tooltip, then the caller's settings, which leave unmentioned fields alone and can override
    // the first pass.
    Configure(*icon, fmt::format(R"({{"iconObject": "{0}", "countdownText": "{0}Seconds", "keyText": "{0}Key",
      "countdownFillOverlay": "{0}Shade", "toolTip": "Tip", "toolTipNameText": "TipName",
      "toolTipManaText": "TipMana"}})",
                                 name));
    Configure(*icon, json);
    // The hero's list keeps the icon alive after the local pointer is gone, so the returned
    // reference is good for as long as the hero holds it.
    hero.AddIconUI(icon);
    Step();
    return *icon;
  }

  static Vector2 At(std::string_view name) { return ComponentOf<AnchoredRect>(name).screenPosition(); }
  static const std::string& TextOf(std::string_view name) { return ComponentOf<Text>(name).text; }
  /// The name of the picture, "grey" when that is greyed out and "empty" when there is none to see.
  static std::string Shows(std::string_view name) {
    const auto& picture = ComponentOf<RawImage>(name);
    // Alpha is tested first, since a transparent picture is not white either and would otherwise
    // be called "grey".
    if (picture.color.a == 0) return "empty";
    return picture.color == Color::White() ? picture.texture->name() : "grey";
  }

  void MoveTo(Vector2 point) {
    input().MovePointer(point);
    Step();
  }
  void Hold(bool down) {
    input().SetKey(KeyCode::Mouse0, down);
    Step();
  }
  // The half second after the press gives the ability time to activate, which does not happen in
  // the frame of the click.
  void Click(std::string_view name) {
    MoveTo(At(name));
    Press(KeyCode::Mouse0);
    RunFor(0.5);
  }
  void Drag(std::string_view name, Vector2 to) {
    MoveTo(At(name));
    Hold(true);
    // A first short move, still close to the icon, turns the press into a drag before the pointer
    // reaches its target. The extra frame at the end lets the drop be carried out before anything
    // is checked.
    MoveTo(At(name) + Vector2(0, 30));
    MoveTo(to);
    Hold(false);
    Step();
  }

  // Mana does not regenerate, so a test that sets it to 29 can count on it staying there. Heal
  // starts out disabled and serves as the ability that cannot be used.
  Tarq_Controller& hero = AddFighter("Hero", {}, R"({"manaRegenPerSecond": 0, "Abilities": [
    {"name": "Fire", "abilityID": 1, "key": "F", "iconImage": "Pictures/Icons/Fireball", "abilityRecast": 4,
     "manaCost": 30, "abilityActivationRaiseEvent": true},
    {"name": "Frost", "abilityID": 2, "key": "G", "iconImage": "Pictures/Icons/Frost",
     "abilityActivationRaiseEvent": true},
    {"name": "Heal", "abilityID": 3, "abilityEnabled": false}],
    "Weapons": [{"weaponID": 1}, {"weaponID": 2, "weaponName": "Hammer", "weaponIconImage": "Pictures/Icons/Hammer"}]})");
  TextList used;

 private:
  int slots_ = 0;
};

TEST_F(IconTest, ShowsItsTooltipFiresItsAbilityAndCountsDown) {
  AddIcon("A", kFire);
  EXPECT_EQ(Shows("A"), "Fireball");
  EXPECT_EQ(TextOf("AKey"), "F");
  MoveTo(At("A"));
  EXPECT_TRUE(Named("Tip").activeSelf());
  EXPECT_EQ(TextOf("TipName"), "Fire");
  EXPECT_EQ(TextOf("TipMana"), "30");

  Click("A");
  EXPECT_THAT(used, ElementsAre("Fire"));
  MoveTo(kNowhere);
  EXPECT_FALSE(Named("Tip").activeSelf());
  // With just under 2.9 s of the 4 s recast left, the shade covers about 2.9 / 4 = 0.725 of the
  // icon and the count reads 3.
  ASSERT_TRUE(RunUntil([&] { return hero.GetAbilityRemainingCooldown(1, false) < 2.9; }));
  EXPECT_EQ(TextOf("ASeconds"), "3");
  EXPECT_NEAR(ComponentOf<Image>("AShade").fillAmount, 0.72, 0.02);
  RunFor(3);
  EXPECT_EQ(TextOf("ASeconds"), "");
  EXPECT_EQ(ComponentOf<Image>("AShade").fillAmount, 0);
}

TEST_F(IconTest, ACooldownBeyondTheLargestFloatShowsAFullShadeAndTheLongestCount) {
  // The huge recast comes first: the global modifier lengthens every ability.
  struct Row {
    const char* name;
    std::string_view icon;
    std::function<void()> lengthen;
  };
  // The vector is a temporary, but the range-based loop keeps it alive until the last round.
  for (const Row& row : std::vector<Row>{
           {"B", kFrost, [this] { hero.FindAbility(2)->abilityRecast = 1e37F; }},
           {"A", kFire, [this] { hero.AdjustAbilityGlobalCooldown(std::numeric_limits<float>::max()); }},
       }) {
    row.lengthen();
    AddIcon(row.name, row.icon);
    Click(row.name);
    RunFor(0.5);
    const std::string name = row.name;
    // The shade must still be a real fraction, although dividing one infinite time by another
    // gives NaN. The count stops at the largest int, because converting a greater float to int is
    // undefined.
    EXPECT_EQ(ComponentOf<Image>(name + "Shade").fillAmount, 1) << name;
    EXPECT_EQ(TextOf(name + "Seconds"), std::to_string(std::numeric_limits<int>::max())) << name;
  }
  EXPECT_THAT(used, ElementsAre("Frost", "Fire"));
}

TEST_F(IconTest, GreysOutWhatCannotBePaidForAndStandsInASubstituteForWhatIsDisabled) {
  // Heal, ID 3, comes first among the substitutes but is disabled itself, so the choice falls on
  // Frost, ID 2.
  Configure(AddIcon("A", kFire), R"({"substituteAbilityWhenDisabled": true, "iconUISubstituteAbilityIDs": [3, 2]})");
  // One short of Fire's cost of 30: the icon is grey and the click is lost, as the list at the end
  // shows. At exactly 30 the ability can be paid for.
  hero.manaTarq = 29;
  Click("A");
  EXPECT_EQ(Shows("A"), "grey");

  hero.manaTarq = 30;
  hero.DisableAbility(1);
  Click("A");
  EXPECT_EQ(Shows("A"), "Frost");
  EXPECT_EQ(TextOf("AKey"), "G");
  hero.EnableAbility(1);
  Click("A");
  EXPECT_THAT(used, ElementsAre("Frost", "Fire"));
}

TEST_F(IconTest, AStatThatCannotPayGreysItOutUnlessItIsSetToStayWhite) {
  auto& state = ComponentOf<Tarq_StateManager>("Hero");
  Configure(state, R"({"EntityStatList": [{"statName": "Rage", "statValue": 5}]})");
  Tarq_IconUI& icon = AddIcon("A", kFrost);
  auto& frost = *hero.FindAbility(2);
  frost.statCostName = "Rage";
  const struct {
    float cost;
    bool greysOut;
    const char* shown;
  } cases[] = {{6, true, "grey"}, {5, true, "Frost"}, {6, false, "Frost"}};
  for (const auto& [cost, greysOut, shown] : cases) {
    frost.statCost = cost;
    icon.disableWithAbility = greysOut;
    Step();
    EXPECT_EQ(Shows("A"), shown) << "at a cost of " << cost;
  }
}

TEST_F(IconTest, AWeaponIconEquipsItsWeaponWhileThatIsEnabled) {
  AddIcon("A", R"({"iconType": "WeaponEquip", "iconUIWeaponID": 2, "weaponQuickEquip": true})");
  // A disabled weapon still has its tooltip, but the click leaves weapon 1 in hand.
  hero.DisableWeapon(2);
  Click("A");
  EXPECT_EQ(Shows("A"), "grey");
  EXPECT_EQ(TextOf("TipName"), "Hammer");
  EXPECT_EQ(hero.currentEquippedWeaponID, 1);

  hero.EnableWeapon(2, false, false);
  Click("A");
  EXPECT_EQ(Shows("A"), "Hammer");
  EXPECT_EQ(hero.currentEquippedWeaponID, 2);
}

TEST_F(IconTest, ItsOwnKeyWorksItEvenWhenThePointerMayNotButNeverInAPalette) {
  Tarq_IconUI& icon = AddIcon("A", kFrost);
  // Forbidding the pointer does not forbid the trigger key. With a key of its own the icon shows
  // that, "Q", and not the ability's "G".
  Configure(icon, R"({"isClickable": false, "clickFromTrigger": true, "clickTriggerKey": "Q"})");
  Click("A");
  EXPECT_THAT(used, IsEmpty());
  EXPECT_EQ(TextOf("AKey"), "Q");

  input().SetKey(KeyCode::Q, true);
  // Q is held for two seconds yet counts as a single press.
  RunFor(2);
  EXPECT_EQ(used.size(), 1);
  // Q is still down from before. In this mode a held key works the icon again and again, so the
  // count climbs beyond the one use so far.
  Configure(icon, R"({"clickFromTriggerOnKeyPress": false, "clickFromTriggerKeyDown": true})");
  RunFor(2);
  EXPECT_GT(used.size(), 2);

  icon.actionType = ActionType::Source;
  // Lets whatever was already under way finish before the list is cleared, so that a late
  // activation is not blamed on the palette icon. Q stays held meanwhile.
  Settle();
  used.clear();
  RunFor(2);
  EXPECT_THAT(used, IsEmpty());
  EXPECT_FALSE(ComponentOf<Text>("AKey").enabled());
}

// The pointer and the keyboard are the player's: a fighter handed over to computer control is not worked through them.
TEST_F(IconTest, NeitherAClickNorItsOwnKeyWorksItForAFighterUnderComputerControl) {
  Tarq_IconUI& icon = AddIcon("A", kFrost);
  Configure(icon, R"({"clickFromTrigger": true, "clickTriggerKey": "Q"})");
  // The computer's turn comes first and must add nothing, so the list needs no clearing: the
  // player's round then ends with exactly two uses, one by click and one by key.
  for (const bool computer : {true, false}) {
    SCOPED_TRACE(computer ? "by the computer" : "by the player");
    hero.enableAI = computer;
    Click("A");
    RunFor(3);
    Press(KeyCode::Q);
    RunFor(0.5);
    EXPECT_EQ(used.size(), computer ? 0 : 2);
  }
}

TEST_F(IconTest, APaletteIconCountsNothingDownYetAClickStillUsesIt) {
  Tarq_IconUI& icon = AddIcon("A", kFire);
  icon.actionType = ActionType::Source;
  Click("A");
  EXPECT_THAT(used, ElementsAre("Fire"));
  // Shows that the cooldown really is running on the hero; without this, the empty count below
  // could just mean that it had ended.
  ASSERT_GT(hero.GetAbilityRemainingCooldown(1, false), 2);
  EXPECT_EQ(TextOf("ASeconds"), "");
  EXPECT_EQ(ComponentOf<Image>("AShade").fillAmount, 0);
}

TEST_F(IconTest, ItsOwnKeyDoesNothingBehindAMenuNorOnceThatCloses) {
  Tarq_IconUI& icon = AddIcon("A", R"({"iconType": "AbilityActivation", "iconUIAbilityID": 2, "clickFromTrigger": true,
    "clickFromTriggerInputType": "Button", "clickTriggerButton": "Spell1", "clickTriggerKey": "Q"})");
  SceneObject& panel = AddChild("Screen", "Panel");
  panel.AddComponent<Image>();
  panel.AddComponent<engine::Menu>();
  AddChild("Panel", "Resume").AddComponent<AnchoredRect>().size = {200, 60};
  Named("Resume").AddComponent<Image>();
  Named("Resume").AddComponent<engine::Button>();
  panel.SetActive(false);
  struct Case {
    InputType trigger;
    KeyCode key;
    float timeScale;  // while the menu is shown
  };
  // The case at a time scale of 1 shows that the menu itself holds the key back, not merely the
  // stopped clock. GamepadUp works the "Spell1" button, as the press after closing confirms.
  for (const auto [trigger, key, timeScale] :
       {Case{InputType::Button, KeyCode::GamepadUp, 0}, Case{InputType::Key, KeyCode::Q, 0},
        Case{InputType::Key, KeyCode::Q, 1}}) {
    icon.clickFromTriggerInputType = trigger;
    panel.SetActive(true);
    Time::SetTimeScale(timeScale);
    // Waits are counted in frames while the menu is up, since game time stands still at a scale of
    // 0.
    Step(5);
    input().SetKey(key, true);
    Step(3);
    input().SetKey(key, false);
    Step(3);
    panel.SetActive(false);
    Time::SetTimeScale(1);
    // A press remembered from behind the menu would come out during this second.
    RunFor(1);
    EXPECT_THAT(used, IsEmpty()) << "at a time scale of " << timeScale;

    Press(key);
    RunFor(0.5);
    EXPECT_THAT(used, ElementsAre("Frost")) << "at a time scale of " << timeScale;
    used.clear();
  }

  // One on the menu itself is worked there.
  Named("A").SetParent(panel);
  panel.SetActive(true);
  Step(5);
  Press(KeyCode::Q);
  RunFor(0.5);
  EXPECT_THAT(used, ElementsAre("Frost"));
}

TEST_F(IconTest, ATriggerSetNeitherToPressNorToHoldNeverClicksButIsStillShown) {
  Tarq_IconUI& icon = AddIcon("A", kFrost);
  Configure(icon, R"({"clickFromTrigger": true, "clickTriggerKey": "Q", "clickFromTriggerOnKeyPress": false})");
  input().SetKey(KeyCode::Q, true);
  RunFor(1);
  EXPECT_THAT(used, IsEmpty());
  EXPECT_EQ(TextOf("AKey"), "Q");
}

TEST_F(IconTest, AWeaponsTooltipLeavesTheAbilityTextsAndOneNotShownOnHoverIsNeverToggled) {
  ComponentOf<Text>("TipMana").text = "earlier";
  Tarq_IconUI& icon = AddIcon("A", R"({"iconType": "WeaponEquip", "iconUIWeaponID": 2, "toolTipShowOnHover": false})");
  // With no hover to trigger it, the tooltip's text is already filled in when the icon is set up.
  // A weapon writes the name but leaves the mana text alone.
  EXPECT_EQ(TextOf("TipName"), "Hammer");
  EXPECT_EQ(TextOf("TipMana"), "earlier");

  MoveTo(At("A"));
  EXPECT_FALSE(Named("Tip").activeSelf());
  // Shown by hand here, so that an icon which wrongly hid it on the pointer's leaving would be
  // caught.
  Named("Tip").SetActive(true);
  MoveTo(kNowhere);
  EXPECT_TRUE(Named("Tip").activeSelf());

  ComponentOf<Text>("TipName").text = "";
  icon.Initialise(EntityOf("Hero"), -1);
  EXPECT_EQ(TextOf("TipName"), "Hammer");
}

TEST_F(IconTest, WhatADropDoesDependsOnBothRoles) {
  using enum ActionType;
  Tarq_IconUI& from = AddIcon("From", "{}");
  Tarq_IconUI& onto = AddIcon("Onto", "{}");
  // Results give the pictures of From and Onto after the drop. Two Dynamic slots swap, a Source is
  // copied onto a Dynamic one and stays as it was, and the remaining pairs change nothing.
  const struct {
    ActionType dragged;
    ActionType under;
    const char* result;
  } cases[] = {{Dynamic, Dynamic, "Frost Fireball"}, {Source, Dynamic, "Fireball Fireball"},
               {Static, Dynamic, "Fireball Frost"},  {Dynamic, Source, "Fireball Frost"},
               {Source, Source, "Fireball Frost"},   {Dynamic, Static, "Fireball Frost"},
               {Source, Static, "Fireball Frost"}};
  for (const auto& [dragged, under, result] : cases) {
    // Earlier drops have changed the slots, so each round fills both again and has the hero set up
    // its icons with the new roles.
    Configure(from, kFire);
    Configure(onto, kFrost);
    from.actionType = dragged;
    onto.actionType = under;
    hero.SetupUIIcons();
    Drag("From", At("Onto"));
    EXPECT_EQ(Shows("From") + " " + Shows("Onto"), result)
        << engine::EnumName(dragged) << " onto " << engine::EnumName(under);
  }
  EXPECT_THAT(used, IsEmpty()) << "a drag is no click";
}

TEST_F(IconTest, ASwapMovesWhatTheSlotsHoldButEachKeepsItsOwnKey) {
  AddIcon("A", R"({"iconType": "AbilityActivation", "iconUIAbilityID": 1, "clickFromTrigger": true,
    "clickTriggerKey": "Q"})");
  AddIcon("B", kFrost);
  Drag("A", At("B"));
  ASSERT_EQ(Shows("A") + " " + Shows("B"), "Frost Fireball");
  // Q belongs to slot A and stays there, so it now casts Frost. B has no key of its own and shows
  // that of the ability it received, "F".
  EXPECT_EQ(TextOf("AKey"), "Q");
  EXPECT_EQ(TextOf("BKey"), "F");
  Press(KeyCode::Q);
  RunFor(0.5);
  EXPECT_THAT(used, ElementsAre("Frost"));
}

TEST_F(IconTest, AGhostFollowsTheDragAndAMoveToAnEmptySlotLeavesNothingSelected) {
  AddIcon("A", kFire);
  AddIcon("B", "{}");
  AddIcon("C", kFrost);
  MoveTo(At("A"));
  Hold(true);
  MoveTo({600, 400});
  // While a drag lasts, a ghost named "Icon" hangs under the canvas. It must be gone after the
  // drop, which is why later checks look for that name.
  EXPECT_EQ(Shows("Screen/Icon"), "Fireball");
  EXPECT_LT(Distance(At("Screen/Icon"), Vector2(600, 400)), 0.01);
  MoveTo(At("B"));
  Hold(false);
  EXPECT_FALSE(Scene::Find("Icon"));
  EXPECT_EQ(Shows("A") + " " + Shows("B"), "empty Fireball");
  EXPECT_EQ(TextOf("TipName"), "Fire");

  // Dragging the emptied slot onto a full one must not wipe the latter. Clicking A then does
  // nothing, and B uses the Fire it was given.
  Drag("A", At("C"));
  EXPECT_EQ(Shows("A") + " " + Shows("C"), "empty Frost");
  Click("A");
  Click("B");
  EXPECT_THAT(used, ElementsAre("Fire"));
}

TEST_F(IconTest, AGhostIsAsLargeAsTheIconIsSeen) {
  AddIcon("A", kFire);
  ComponentOf<AnchoredRect>("A").size = {100, 80};
  Named("A").SetLocalScale({0.5F, 0.25F, 1});
  MoveTo(At("A"));
  Hold(true);
  MoveTo({600, 400});
  // The lengths of the right and up axes carry the scale, so this is the size on screen: 100 x 80
  // at scales of 0.5 and 0.25 gives 50 x 20.
  const auto seen = [](std::string_view name) {
    const engine::PlacedRect placed = *engine::PlacementOf(Named(name));
    return Vector2(placed.size.x * placed.right.Length(), placed.size.y * placed.up.Length());
  };
  EXPECT_LT(Distance(seen("Screen/Icon"), Vector2(50, 20)), 0.01);
  Hold(false);
}

TEST_F(IconTest, TheGhostFollowsTheFingerThatBeganTheDrag) {
  AddIcon("A", kFire);
  AddIcon("S", R"({"iconType": "AbilityActivation", "iconUIAbilityID": 2, "actionType": "Static"})");
  // The other finger drags nothing, or an icon that cannot be dragged.
  for (const Vector2 otherStart : {Vector2(900, 200), At("S")}) {
    input().SetTouch(1, At("A"));
    input().SetTouch(2, otherStart);
    Step();
    // Both fingers move in the same frame, the second always 300 to the right and 200 lower or
    // higher than the first, so a ghost led by the wrong one would be far off.
    for (const float x : {500.0F, 600.0F}) {
      input().SetTouch(1, {x, 400});
      input().SetTouch(2, {x + 300, 200});
      Step();
      EXPECT_LT(Distance(At("Screen/Icon"), Vector2(x, 400)), 0.01);
    }
    input().EndTouch(1, {600, 400});
    input().EndTouch(2, {900, 200});
    Step();
    EXPECT_FALSE(Scene::Find("Icon"));
  }
}

TEST_F(IconTest, AnotherFingersDropLeavesTheDragUnderWayAlone) {
  AddIcon("A", kFire);
  AddIcon("S", R"({"iconType": "AbilityActivation", "iconUIAbilityID": 2, "actionType": "Static"})");
  AddIcon("C", "{}");
  input().SetTouch(1, At("A"));
  Step();
  input().SetTouch(1, {500, 400});
  Step();
  // The second finger drags an icon that cannot be dragged and lets go over the empty slot.
  for (const Vector2 point : {At("S"), At("S") + Vector2(0, 40), At("C")}) {
    input().SetTouch(2, point);
    Step();
  }
  // The drop over C comes from the finger that carries nothing. Finger 1 still holds Fire, so C
  // stays empty and the ghost stays up.
  input().EndTouch(2, At("C"));
  Step(2);
  EXPECT_EQ(Shows("A") + " " + Shows("C"), "Fireball empty");
  EXPECT_TRUE(Scene::Find("Icon"));

  input().SetTouch(1, At("C"));
  Step();
  input().EndTouch(1, At("C"));
  Step(2);
  EXPECT_EQ(Shows("A") + " " + Shows("C"), "empty Fireball");
  EXPECT_FALSE(Scene::Find("Icon"));
}

TEST_F(IconTest, AGreyedSlotTakesClicksAgainOnceItHoldsSomethingElse) {
  Tarq_IconUI& slot = AddIcon("A", R"({"iconType": "AbilityActivation", "iconUIAbilityID": 3})");
  AddIcon("B", R"({"iconType": "ScrollAbilityActivation", "actionType": "Source"})");
  hero.FindAbility(2)->scrollAbility = true;
  hero.EquipScrollAbility(2);
  RunFor(2);
  // Confirms the starting point: Heal is disabled, so the slot refuses clicks until the scroll's
  // ability is dropped on it.
  ASSERT_FALSE(slot.isEnabled);
  Drag("B", At("A"));
  EXPECT_FALSE(Named("Tip").activeSelf());
  Click("A");
  EXPECT_THAT(used, ElementsAre("Frost"));
}

TEST_F(IconTest, LetGoOverNothingItEmptiesOnlyWhenSoSet) {
  Tarq_IconUI& icon = AddIcon("A", kFire);
  // The keeping round has to come first, because the removing one leaves no picture to drag.
  for (const bool removes : {false, true}) {
    icon.removeOnEmptyDrag = removes;
    Drag("A", kNowhere);
    EXPECT_EQ(Shows("A"), removes ? "empty" : "Fireball");
  }
  // Emptying clears what the slot holds, while the icon itself stays in the hero's list.
  EXPECT_EQ(hero.IconUIs.size(), 1);
}

// On a phone the look area lies under all else, and a finger let go over it is over no interface object.
TEST_F(IconTest, LetGoOverTheTouchControlsItEmptiesAsOverNothing) {
  AddChild("Screen", "Touch").AddComponent<engine::TouchLayer>();
  AddChild("Touch", "Look").AddComponent<engine::TouchLookArea>();
  AddIcon("A", kFire).removeOnEmptyDrag = true;
  // The same steps as Drag, made with a finger: land on the icon, move a little to begin the drag,
  // then leave.
  for (const Vector2 point : {At("A"), At("A") + Vector2(0, 30), kNowhere}) {
    input().SetTouch(1, point);
    Step();
  }
  input().EndTouch(1, kNowhere);
  Step(2);
  EXPECT_EQ(Shows("A"), "empty");
}

// A drag whose finger is lost, as when the window goes, was never let go over nothing.
TEST_F(IconTest, ADragWhoseLiftIsLostLeavesTheIconFull) {
  Tarq_IconUI& icon = AddIcon("A", kFire);
  icon.removeOnEmptyDrag = true;
  const struct {
    const char* how;
    void (*lose)(engine::Input&);
  } cases[] = {{"the window goes", [](engine::Input& input) { input.EndAllTouches(); }},
               {"a finger lands under its number", [](engine::Input& input) {
                  // A new landing under number 1 while that finger is still down means that the
                  // lift of the first is never reported.
                  input.LandTouch(1, {900, 100});
                }}};
  for (const auto& [how, lose] : cases) {
    // Filled anew each round, so that one case that wrongly empties the slot does not also fail
    // the next.
    Configure(icon, kFire);
    hero.SetupUIIcons();
    for (const Vector2 point : {At("A"), At("A") + Vector2(0, 30), kNowhere}) {
      input().SetTouch(1, point);
      Step();
    }
    lose(input());
    Step(2);
    EXPECT_FALSE(Scene::Find("Icon")) << how;
    EXPECT_EQ(Shows("A"), "Fireball") << how;
    input().EndTouch(1, {900, 100});
    Step(2);
  }
}

TEST_F(IconTest, DestroyedDuringADragItTakesItsGhostAlongAndLeavesItsOwner) {
  AddIcon("A", kFire);
  MoveTo(At("A"));
  Hold(true);
  MoveTo({600, 400});
  // The icon goes while the button is still down, so the release that follows finds neither icon
  // nor ghost and has to cope with that.
  Named("A").Destroy();
  Hold(false);
  EXPECT_FALSE(Scene::Find("Icon"));
  EXPECT_THAT(hero.IconUIs, IsEmpty());
}

TEST_F(IconTest, AControllerPlacedByHandIsHarmlessUntilAnIconTakesItOver) {
  SceneObject& slot = AddChild("Screen", "A");
  slot.AddComponent<AnchoredRect>();
  slot.AddComponent<RawImage>();
  // This controller has an icon but no owner, so the first click must have no effect; the single
  // "Frost" at the end proves it.
  Add<Tarq_IconController>(slot, R"({"IconUI": {"iconType": "AbilityActivation", "clickFromTrigger": true}})");
  Click("A");

  const auto icon = std::make_shared<Tarq_IconUI>();
  Configure(*icon, kFrost);
  // Points the new icon at the slot that already has a controller, so adding it to the hero has to
  // take that one over.
  icon->iconObject.SetGameObject(slot);
  hero.AddIconUI(icon);
  Click("A");
  EXPECT_THAT(used, ElementsAre("Frost"));
}

}  // namespace
}  // namespace tarq

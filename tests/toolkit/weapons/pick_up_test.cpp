/*
 * Puts pick-ups in a hero's reach and checks who gets which weapon, with how much ammunition, and
 * what becomes of the pick-up and of dropped weapons. A typical run prepares weapons and
 * templates, spawns the hero, creates a pick-up, then walks or presses Interact and lets the
 * delays run out. Success shows as a weapon in hand and an inactive pick-up, refusal as unchanged
 * hands and a pick-up still active. Other tests interrupt this path by death, a disabled
 * controller, pooling or an import, and follow drop objects through their pools. Loops over
 * several cases call StartOver first when each case needs a fresh world.
 */
#include <cstdint>
#include <limits>

#include "engine/assets/resources.h"
#include "engine/physics/sphere_collider.h"
#include "engine/ui/text.h"
#include "toolkit/animation/animations_runner.h"
#include "toolkit/entity/global_element.h"
#include "toolkit/weapons/weapon_pick_up.h"
#include "weapon_test.h"

namespace tarq {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Extends the weapon fixture with pick-ups, a sword that can be dropped, and elements to import.
// The drop settings are applied before Spawn in the tests that use them.
class PickUpTest : public WeaponTest {
 public:
  // The returned reference belongs to the component on the new scene object, so a test can still
  // change its fields before the next step runs.
  static Tarq_WeaponPickUp& AddPickUp(Vector3 position, std::string_view json) {
    return Add<Tarq_WeaponPickUp>(CreateAt("PickUp", position), json);
  }

  // The template's pick-up links back to weapon 1, the sword, which closes the circle: drop, lie,
  // pick up. The sword writes its ammunition into the dropped pick-up, and the pick-up hands it
  // back.
  void LetSwordBeDropped() const {
    Add<Tarq_WeaponPickUp>(SceneObject::CreateTemplate("DroppedSword"), R"({"weaponLinkID": 1,
      "updateAmmoOnPickup": true, "usePickUpGraphic": true, "pickUpGraphic": "SwordModel"})");
    Configure(*sword, R"({"enableWeaponDrop": true, "useWeaponDropObject": true, "weaponDropObject": "DroppedSword",
      "updateWeaponDropAmmo": true, "UseWeaponAmmo": true, "useWeaponReload": true})");
  }

  // Moves the hero in one jump rather than along a path; the four steps afterwards give the
  // triggers time to notice what it now touches or has left.
  void WalkTo(Vector3 position) {
    hero->object().SetPosition(position);
    Step(4);
  }

  /// A collider of the hero's own, such as a hit box, in front of its chest.
  SceneObject& AddShield() const {
    SceneObject& shield = CreateAt("Shield", {0, 1, 1});
    shield.SetParent(&hero->object());
    Add<engine::SphereCollider>(shield, R"({"radius": 0.3, "isTrigger": true})");
    return shield;
  }

  /// A weapon to be imported at run time.
  Handle<Tarq_GlobalElement> WeaponElement(const std::string& name, int weaponID) {
    // The element merely carries the weapon. The hero does not know it until an import adds it,
    // which is why tests look it up by identifier afterwards.
    auto& made = Resources::Create<Tarq_GlobalElement>(name);
    made.elementType = Tarq_GlobalElement::GlobalElementType::Weapon;
    made.ElementWeapon = MakeWeapon(name, weaponID);
    return Handle<Tarq_GlobalElement>(made);
  }
};

TEST_F(PickUpTest, ADroppedWeaponIsPickedUpAgainWithItsAmmoTimeAfterTime) {
  LetSwordBeDropped();
  Spawn();
  // Each round spends 7 of what the sword holds, clip and reserve together: 100 becomes 93, and 93
  // becomes 86. The second value also shows that the first pick-up did not refill it.
  for (const int left : {93, 86}) {
    me->AdjustEquippedWeaponAmmo(-7, false);
    Press(KeyCode::G);
    RunFor(2);
    EXPECT_THAT(InHand(), ElementsAre("BowModel"));
    const ObjectHandle dropped = Scene::Find("DroppedSword");
    ASSERT_TRUE(dropped);
    EXPECT_THAT(dropped->position() - hero->object().position(), IsNear({0, 0, 5}));
    EXPECT_TRUE(dropped->FindDescendant("SwordModel"));

    // The reserve is emptied while the sword lies on the ground, so what it holds after the
    // pick-up cannot be a leftover of its own.
    sword->weaponAmmoCount = 0;
    // Pressed before the walk, five units away. The press must not be remembered and take effect
    // on arrival; a second one is needed within reach.
    Press("Interact");
    WalkTo(dropped->position());
    Settle();
    EXPECT_FALSE(sword->IsEnabled()) << "the press was out of reach";
    Press("Interact");
    Settle();
    EXPECT_THAT(InHand(), ElementsAre("SwordModel"));
    EXPECT_EQ(sword->currentWeaponAmmoClipCount + sword->weaponAmmoCount, left);
    EXPECT_FALSE(dropped->activeSelf());
  }
}

TEST_F(PickUpTest, AWeaponDroppedWithTheLargestReserveComesBackWithAllItCanHold) {
  LetSwordBeDropped();
  Spawn();
  // Adding the largest int to a reserve that already holds rounds must stop at the limit instead
  // of wrapping to a negative number, and so must the sum of clip and reserve written to the drop.
  me->AdjustWeaponAmmo(1, std::numeric_limits<int>::max());
  Press(KeyCode::G);
  RunFor(2);
  const ObjectHandle dropped = Scene::Find("DroppedSword");
  ASSERT_TRUE(dropped);
  EXPECT_EQ(dropped->GetComponentBelow<Tarq_WeaponPickUp>(engine::Include::Inactive)->ammoAmount,
            std::numeric_limits<int>::max());

  WalkTo(dropped->position());
  Press("Interact");
  Settle();
  // Adds in 64 bits, so that a total above the int range would show up as a wrong number here
  // instead of overflowing in the test itself.
  EXPECT_EQ(std::int64_t{sword->currentWeaponAmmoClipCount} + sword->weaponAmmoCount, std::numeric_limits<int>::max());
}

// The same object is dropped twice, and the timer of the first drop must not end the second. The
// first 5 s would be over less than 3 s after the second drop, yet the object still lies there at
// 4.8 s and goes by 5.1 s.
TEST_F(PickUpTest, AWeaponThatIsDroppedAgainLiesThereForItsWholeTime) {
  LetSwordBeDropped();
  Configure(*sword, R"({"weaponDropObjectDelay": 0, "weaponDropObjectDuration": 5})");
  Spawn();
  Press(KeyCode::G);
  RunFor(2);
  WalkTo({0, 0, 5});
  Press("Interact");
  Settle();
  ASSERT_FALSE(Scene::Find("DroppedSword"));

  Press(KeyCode::G);
  RunFor(4.8);
  EXPECT_TRUE(Scene::Find("DroppedSword"));
  RunFor(0.3);
  EXPECT_FALSE(Scene::Find("DroppedSword"));
}

TEST_F(PickUpTest, AnImportLeavesTheWeaponThatItMadeTheEntityDrop) {
  auto& element = Resources::Create<Tarq_GlobalElement>("Spear");
  element.elementType = Tarq_GlobalElement::GlobalElementType::Weapon;
  element.ElementWeapon = MakeWeapon("Spear", 9);
  LetSwordBeDropped();
  sword->weaponDropObjectDelay = 2;  // it is still on its way during the first import, and lies there in the second
  Spawn();

  // The first import drops the sword, the second does not. Either way one dropped sword must
  // remain: an import must not take it away, nor make another.
  for (const bool drop : {true, false}) {
    auto& pickUp = AddPickUp({}, R"({"triggerRequiredToPickUp": false})");
    pickUp.dropCurrentWeaponOnPickUp = drop;
    pickUp.ImportGlobalWeapon(element);
    RunFor(3);
    EXPECT_THAT(InHand(), ElementsAre("SpearModel"));
    EXPECT_FALSE(pickUp.object().activeSelf());
    EXPECT_EQ(Scene::FindAll("DroppedSword").size(), 1U);
  }
  // Clearing the hero's pools removes the dropped sword too, so the hero has not lost track of it
  // through the imports.
  hero->ClearAllPools();
  EXPECT_FALSE(Scene::Find("DroppedSword"));
}

TEST_F(PickUpTest, AnImportedWeaponThatADropDeletesTakesItsCopiesAlongButLeavesWhatItDropped) {
  auto& element = Resources::Create<Tarq_GlobalElement>("Spear");
  element.elementType = Tarq_GlobalElement::GlobalElementType::Weapon;
  element.ElementWeapon = MakeWeapon("Spear", 9);
  SceneObject::CreateTemplate("DroppedSpear");
  Configure(*element.ElementWeapon, R"({"enableWeaponDrop": true, "weaponDropAction": "DeleteWeapon",
    "useWeaponDropObject": true, "weaponDropObject": "DroppedSpear"})");
  Spawn();
  // AllLoaded counts the template as well, so 1 is the lowest possible result for the spear's
  // model. Any copy left behind by an earlier round would raise it.
  const auto count = [](std::string_view name) { return Scene::FindAll(name, engine::Among::AllLoaded).size(); };

  for (int round = 1; round <= 3; ++round) {
    AddPickUp({}, R"({"triggerRequiredToPickUp": false, "usePickUpGraphic": false})").ImportGlobalWeapon(element);
    RunFor(3);
    ASSERT_THAT(InHand(), ElementsAre("SpearModel"));
    Press(KeyCode::G);
    RunFor(2);
    // The drop action deletes the weapon from the hero, so each round has to import it anew, and
    // models could pile up if deletion left them behind.
    ASSERT_FALSE(me->FindWeapon(9));
    EXPECT_EQ(count("SpearModel"), 1U) << "the template alone";
  }
  hero->ClearAllPools();
  Step();
  // This search leaves the template out: three rounds make three dropped spears, and they outlive
  // both their weapon and the clearing of the pools.
  EXPECT_EQ(Scene::FindAll("DroppedSpear").size(), 3U);
}

// An object that its weapon no longer uses would otherwise wait in the pool, which outlasts every load, with a
// pick-up that every save records.
TEST_F(PickUpTest, ADropObjectThatItsWeaponLetsGoOfGoesAtTheEndOfItsTime) {
  struct Row {
    const char* trace;
    WeaponDropAction action;
    float delay;
    bool leavesBeforeItLands;  // the scene, and its owner with it
  };
  const Row rows[] = {
      {"dropped again after a re-arm", WeaponDropAction::DisableWeapon, 0, false},
      {"dropped again while the first is on its way", WeaponDropAction::DisableWeapon, 1, false},
      {"dropped with DeleteWeapon", WeaponDropAction::DeleteWeapon, 0, false},
      {"dropped with DeleteWeapon, on its way", WeaponDropAction::DeleteWeapon, 0.5F, false},
      {"dropped with DeleteWeapon, the scene left before it lands", WeaponDropAction::DeleteWeapon, 1, true},
  };
  // Among::Scenes also finds inactive objects, so one that waits in a pool still counts, while the
  // template does not.
  const auto lying = [] { return Scene::FindAll("DroppedSword", engine::Among::Scenes).size(); };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.trace);
    StartOver();
    Add<Tarq_WeaponPickUp>(SceneObject::CreateTemplate("DroppedSword"), R"({"weaponLinkID": 1})");
    Configure(*sword, R"({"enableWeaponDrop": true, "useWeaponDropObject": true, "weaponDropObject": "DroppedSword",
      "weaponDropObjectDuration": 1})");
    sword->weaponDropAction = row.action;
    sword->weaponDropObjectDelay = row.delay;
    Spawn();
    const bool again = row.action != WeaponDropAction::DeleteWeapon;

    Press(KeyCode::G);
    RunFor(0.3);
    // The second drop comes 0.8 s after the first. With a delay of 1 s the first object has not
    // landed yet; with no delay it is already lying there.
    if (again) {
      ASSERT_TRUE(me->EnableWeapon(1, true));
      RunFor(0.5);
      Press(KeyCode::G);
      RunFor(0.3);
    }
    if (!row.leavesBeforeItLands) {
      // The longest delay and the duration together make 2 s, so 3 s are enough for whatever was
      // dropped to reach its end.
      RunFor(3);
      EXPECT_EQ(lying(), again ? 1U : 0U) << "the weapon keeps its latest one in its pool, to be used again";
    }
    // Loads an empty list of objects. In the last row this happens 0.3 s after the drop, well
    // before the 1 s delay is over, so the object must not turn up afterwards without an owner.
    LoadObjects("[]");
    RunFor(3);
    EXPECT_EQ(lying(), 0U);
    EXPECT_THAT(Tarq_Utilities::GetAllTarqObjects(false), IsEmpty());
  }
}

TEST_F(PickUpTest, AnImportThatPutsAFreshCopyInTheWeaponsPlaceLeavesItItsDropObject) {
  // The import comes 0.5 s after the drop. Without a delay the spear's object is then in the
  // middle of its 1 s on the ground; with a delay of 1 s it has yet to appear.
  for (const float delay : {0.0F, 1.0F}) {
    SCOPED_TRACE(delay > 0 ? "on its way during the import" : "lying during the import");
    StartOver();
    const Handle<Tarq_GlobalElement> spear = WeaponElement("Spear", 9);
    const Handle<Tarq_GlobalElement> mace = WeaponElement("Mace", 8);
    Add<Tarq_WeaponPickUp>(SceneObject::CreateTemplate("DroppedSpear"), R"({"weaponLinkID": 9})");
    Configure(*spear->ElementWeapon, R"({"enableWeaponDrop": true, "useWeaponDropObject": true,
      "weaponDropObject": "DroppedSpear", "weaponDropObjectDuration": 1})");
    spear->ElementWeapon->weaponDropObjectDelay = delay;
    Spawn();
    Tarq_Utilities::RunOnHost(hero->AddGlobalElementAtRunTime(spear, true, false, GameType::Action));
    RunFor(1);
    ASSERT_THAT(InHand(), ElementsAre("SpearModel"));
    const WeaponPtr dropping = me->FindWeapon(9);

    Press(KeyCode::G);
    RunFor(0.5);
    Tarq_Utilities::RunOnHost(hero->AddGlobalElementAtRunTime(mace, false, false, GameType::Action));
    // Importing the mace also replaces the hero's spear with another instance. This is the
    // precondition of the test: the new instance must inherit the drop object of the old one.
    ASSERT_NE(me->FindWeapon(9), dropping);
    RunFor(2);
    const auto kept = Scene::FindAll("DroppedSpear", engine::Among::Scenes);
    // After 2.5 s its time is over in both cases. The object is kept but inactive, ready for the
    // new spear, instead of being destroyed or left lying.
    ASSERT_EQ(kept.size(), 1U);
    EXPECT_FALSE(kept[0]->activeInHierarchy());

    ASSERT_TRUE(me->EnableWeapon(9, true));
    RunFor(1);
    Press(KeyCode::G);
    // Waits for the delay plus a margin of 0.2 s, which is less than the 1 s it lies there, so the
    // object is caught while visible.
    RunFor(delay + 0.2);
    EXPECT_EQ(Scene::Find("DroppedSpear"), kept[0]) << "it is used again";
  }
}

TEST_F(PickUpTest, AnImportBetweenTwoDropsLeavesTheSecondItsWholeTime) {
  // The run without an import is the control: both must behave alike, so a difference points to
  // the import and not to the timing of the drops.
  for (const bool imports : {false, true}) {
    SCOPED_TRACE(imports ? "with an import while the first lies" : "without an import");
    StartOver();
    const Handle<Tarq_GlobalElement> spear = WeaponElement("Spear", 9);
    const Handle<Tarq_GlobalElement> mace = WeaponElement("Mace", 8);
    Add<Tarq_WeaponPickUp>(SceneObject::CreateTemplate("DroppedSpear"), R"({"weaponLinkID": 9})");
    Configure(*spear->ElementWeapon, R"({"enableWeaponDrop": true, "useWeaponDropObject": true,
      "weaponDropObject": "DroppedSpear", "weaponDropObjectDuration": 5, "weaponDropObjectDelay": 0})");
    Spawn();
    Tarq_Utilities::RunOnHost(hero->AddGlobalElementAtRunTime(spear, true, false, GameType::Action));
    RunFor(1);
    ASSERT_THAT(InHand(), ElementsAre("SpearModel"));

    Press(KeyCode::G);
    RunFor(0.5);
    if (imports) Tarq_Utilities::RunOnHost(hero->AddGlobalElementAtRunTime(mace, false, false, GameType::Action));
    RunFor(0.5);
    const ObjectHandle lying = Scene::Find("DroppedSpear");
    ASSERT_TRUE(lying);
    WalkTo(lying->position());
    Press("Interact");
    Settle();
    ASSERT_FALSE(Scene::Find("DroppedSpear"));
    RunFor(1);

    Press(KeyCode::G);
    // The second drop comes at least 2 s after the first, so at this point more than 6 s have
    // passed since the first one, whose time was 5 s. The second has had 4.3 s and must still lie
    // there.
    RunFor(4.3);  // the first one's time ran out long ago
    EXPECT_TRUE(Scene::Find("DroppedSpear"));
    // Brings the second drop to 5.3 s, past its own 5 s, so it does end and is not merely left
    // behind.
    RunFor(1);
    EXPECT_FALSE(Scene::Find("DroppedSpear"));
  }
}

TEST_F(PickUpTest, AFighterThatDiesWhileReachingOutGetsTheWeaponWhenRevived) {
  for (const bool imports : {false, true}) {
    SCOPED_TRACE(imports ? "import" : "enable");
    StartOver();
    auto& element = Resources::Create<Tarq_GlobalElement>("Spear");
    element.elementType = Tarq_GlobalElement::GlobalElementType::Weapon;
    element.ElementWeapon = MakeWeapon("Spear", 9);
    // The bow starts disabled, so that it can only become enabled through the pick-up in the case
    // without an import.
    bow->weaponEnabled = false;
    Spawn();
    auto& pickUp = AddPickUp({}, R"({"triggerRequiredToPickUp": false, "usePickUpGraphic": false,
      "weaponLinkID": 2, "enableOrImportWeaponDelay": 2.5})");
    if (imports) pickUp.ImportGlobalWeapon(element);
    // The hero has begun to reach out, with most of the 2.5 s still ahead, when it dies. Its
    // object then goes inactive with the pick-up unfinished.
    RunFor(0.3);
    me->AdjustHealth(-10000);
    ASSERT_TRUE(RunUntil([&] { return !hero->object().activeSelf(); }));
    RunFor(1.5);
    // Reviving the hero has to resume or restart the pick-up without a new press or a new arrival;
    // 4 s leave room for the complete delay.
    hero->object().SetActive(true);
    RunFor(4);
    const WeaponPtr given = me->FindWeapon(imports ? 9 : 2);
    ASSERT_TRUE(given);
    EXPECT_TRUE(given->IsEnabled());
    EXPECT_FALSE(pickUp.object().activeSelf());
  }
}

// A stun switches the controller off and leaves the colliders on, so no exit or new enter comes when it ends.
TEST_F(PickUpTest, AFighterWhoseControllerIsOffIsServedOnceItIsBackOnUnlessItLeftMeanwhile) {
  enum class Off { OnArrival, DuringReach };
  const struct {
    const char* name;
    Off off;
    bool button;
    bool drops;
    bool leaves;
  } cases[] = {
      {"arrives stunned", Off::OnArrival, false, false, false},
      {"arrives stunned, button", Off::OnArrival, true, false, false},
      {"stunned while reaching", Off::DuringReach, false, false, false},
      {"stunned while reaching, button", Off::DuringReach, true, false, false},
      {"stunned while reaching, after dropping its weapon", Off::DuringReach, false, true, false},
      {"knocked out of reach while stunned", Off::DuringReach, false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartOver();
    bow->weaponEnabled = false;
    Spawn();
    // Switched off before the pick-up exists, so the hero is already touching it when its
    // controller comes back and no new contact will announce it.
    if (c.off == Off::OnArrival) hero->SetEnabled(false);
    auto& pickUp = AddPickUp({}, R"({"usePickUpGraphic": false, "weaponLinkID": 2, "enableOrImportWeaponDelay": 1})");
    pickUp.triggerRequiredToPickUp = c.button;
    pickUp.dropCurrentWeaponOnPickUp = c.drops;
    Step(4);
    if (c.button) Press("Interact");
    // At 0.3 s of a 1 s delay the reach is under way. The 1.5 s that follow carry the disabled
    // hero past the moment at which it would have received the weapon.
    RunFor(0.3);
    if (c.off == Off::DuringReach) hero->SetEnabled(false);
    RunFor(1.5);
    if (c.leaves) WalkTo({0, 0, 9});
    hero->SetEnabled(true);
    RunFor(1);
    // A press made while the controller was off, or a reach that was cut short, may need to be
    // repeated, so the button cases press again.
    if (c.button) Press("Interact");
    RunFor(3);
    EXPECT_EQ(bow->IsEnabled(), !c.leaves);
    // A hero that has left gets nothing, and the pick-up remains for somebody else; otherwise it
    // is used up.
    EXPECT_EQ(pickUp.object().activeSelf(), c.leaves);
    if (!c.leaves) {
      EXPECT_EQ(hero->CurrentEquippedWeapon(), bow);
    }
  }
}

TEST_F(PickUpTest, TheEntityStowsItsWeaponAndReachesOutAndTheAnimationOutlastsThePickUp) {
  const Handle<AnimationClip> clip = engine::ClipMaker("Stoop", 1).Create();
  Spawn();
  const Animator& animator = GiveHeroAnAnimator();
  // Nothing may overlap at the start: the sword is stowed first, then clip and parameter begin.
  // The parameter lasts 2 s, longer than the clip's 1 s, and so outlives the pick-up object that
  // started it.
  const auto& pickUp = AddPickUp({}, R"({"enableWeaponUsingName": true, "weaponLinkName": "Bow",
    "triggerRequiredToPickUp": false, "unequipCurrentWeaponBeforePickUp": true, "usePickUpAnimations": true,
    "weaponPickUpAnimationRunnerClip": "Stoop", "weaponPickUpAnimatorParameter": "Pose",
    "weaponPickUpAnimatorOnValue": "1", "weaponPickUpAnimatorOffValue": "0", "weaponPickUpAnimatorDuration": 2})");
  RunFor(0.2);
  EXPECT_EQ(animator.GetFloat("Pose"), 0) << "the sword is still being stowed";
  RunFor(0.4);
  EXPECT_TRUE(me->animationRunner()->IsAnimationRunning(clip));
  EXPECT_THAT(InHand(), testing::IsEmpty());

  Settle();
  EXPECT_THAT(InHand(), ElementsAre("BowModel"));
  EXPECT_FALSE(pickUp.object().activeSelf());
  // The pick-up is already inactive here, yet its animation value still holds; the off value must
  // nevertheless arrive later, or the hero would keep the pose.
  EXPECT_EQ(animator.GetFloat("Pose"), 1);
  Settle();
  EXPECT_EQ(animator.GetFloat("Pose"), 0);
}

TEST_F(PickUpTest, ARefusalLeavesTheHandsAlone) {
  Spawn();
  hero->object().SetTag("Player");
  // Each row has one reason to refuse: no such identifier, twice; an unknown name, with identifier
  // 2 not used as a fallback; an import with nothing to import; a missing tag; and a tag both
  // allowed and restricted, where the restriction wins.
  for (const char* json : {
           R"({"weaponLinkID": 0})",
           R"({"weaponLinkID": 7})",
           R"({"enableWeaponUsingName": true, "weaponLinkName": "Club", "weaponLinkID": 2})",
           R"({"pickUpMode": "Import"})",
           R"({"weaponLinkID": 2, "pickUpTagRequired": true, "pickUpTags": ["Enemy"]})",
           R"({"weaponLinkID": 2, "pickUpTagRequired": true, "pickUpTags": ["Player"],
               "pickUpRestrictedTags": ["Player"]})",
       }) {
    SCOPED_TRACE(json);
    auto& pickUp = AddPickUp({}, json);
    // Without the button, contact alone would start the pick-up, so an unchanged hand comes from
    // the refusal and not from a missing press.
    pickUp.triggerRequiredToPickUp = false;
    Settle();
    EXPECT_THAT(InHand(), ElementsAre("SwordModel"));
    EXPECT_TRUE(pickUp.object().activeSelf());
    // Removes the refused pick-up, which is still active at the hero's feet, before the next row
    // puts its own there.
    pickUp.object().Destroy();
  }
}

TEST_F(PickUpTest, ANoughtDelayBecomesATenthOfASecond) {
  Spawn();
  const auto& pickUp = AddPickUp({}, R"({"weaponLinkID": 2, "triggerRequiredToPickUp": false,
    "enableOrImportWeaponDelay": 0})");
  // The sword leaves the hand before the delay is over: the hands are empty shortly after contact,
  // and the bow appears once the tenth of a second has passed.
  Step(2);
  RunFor(0.05);
  EXPECT_THAT(InHand(), IsEmpty()) << "put away at once";
  RunFor(0.15);
  EXPECT_THAT(InHand(), ElementsAre("BowModel"));
  // The correction is written back to the field, so the component itself no longer holds 0.
  EXPECT_FLOAT_EQ(pickUp.enableOrImportWeaponDelay, 0.1F);
}

TEST_F(PickUpTest, AButtonThatIsHeldDoesNotPickUpOnlyOneThatGoesDown) {
  Spawn();
  AddPickUp({0, 0, 5}, R"({"weaponLinkID": 2})");
  // The button goes down out of reach and stays down during the walk, so no press begins while the
  // hero touches the pick-up.
  input().SetButton("Interact", true);
  Step();
  WalkTo({0, 0, 5});
  Settle();
  EXPECT_THAT(InHand(), ElementsAre("SwordModel"));
  // Released for a step, so that the next press counts as a new one.
  input().SetButton("Interact", false);
  Step();
  Press("Interact");
  Settle();
  EXPECT_THAT(InHand(), ElementsAre("BowModel"));
}

TEST_F(PickUpTest, EveryoneInReachGetsTheWeapon) {
  bow->weaponEnabled = false;
  Spawn();
  Tarq_Controller& other = AddFighter("Other", {1, 0, 0}, R"({"Weapons": [{"weaponID": 1},
    {"weaponID": 2, "weaponEnabled": false}]})");
  Settle();
  // Placed where both fighters touch it. It must not vanish after serving the first, or the second
  // would go without.
  const auto& pickUp = AddPickUp({0, 0, 0.5F}, R"({"weaponLinkID": 2, "triggerRequiredToPickUp": false})");
  RunFor(2);
  EXPECT_EQ(hero->CurrentEquippedWeapon(), bow);
  ASSERT_TRUE(other.CurrentEquippedWeapon());
  EXPECT_EQ(other.CurrentEquippedWeapon()->weaponID, 2);
  EXPECT_FALSE(pickUp.object().activeSelf());
}

// The pick-up button is the player's: a computer fighter beside a pick-up that asks for it takes nothing when it goes
// down, unless it may read the player's input.
TEST_F(PickUpTest, AComputerFighterDoesNotPickUpOnThePlayersButton) {
  for (const bool restricted : {true, false}) {
    SCOPED_TRACE(restricted ? "restricted" : "reads input");
    StartOver();
    bow->weaponEnabled = false;
    Spawn(R"({"enableAI": true})");
    hero->aiRestrictSystemTriggers = restricted;
    const auto& pickUp = AddPickUp({}, R"({"weaponLinkID": 2, "usePickUpGraphic": false})");
    Step(4);
    Press("Interact");
    RunFor(2);
    // The two runs differ in the restriction alone and must end in opposite ways: a restricted
    // fighter leaves the pick-up active, an unrestricted one uses it up.
    EXPECT_EQ(bow->IsEnabled(), !restricted);
    EXPECT_EQ(pickUp.object().activeSelf(), restricted);
  }
}

// A fighter with colliders of its own, such as hit boxes, stays in reach until the last of them has left.
TEST_F(PickUpTest, AFighterStaysInReachWhileAnyOfItsCollidersIsInIt) {
  bow->weaponEnabled = false;
  Spawn();
  SceneObject& shield = AddShield();
  const auto& pickUp = AddPickUp({}, R"({"weaponLinkID": 2, "usePickUpGraphic": false})");
  Step(4);
  // Moves the shield six units ahead, which sends an exit for that collider while the hero's own
  // is still inside. Treating the first exit as the fighter's departure would make the press fail.
  shield.SetLocalPosition({0, 1, 6});
  Step(4);
  Press("Interact");
  Settle();
  EXPECT_TRUE(bow->IsEnabled());
  EXPECT_FALSE(pickUp.object().activeSelf());
}

// A collider switched off sends no exit: the fighter whose last collider in reach goes so is out of reach, or its
// press would take the weapon from wherever it stood.
TEST_F(PickUpTest, AFighterWhoseLastColliderInReachIsSwitchedOffIsOutOfReach) {
  // Two ways to lose the collider without an exit: disabling the component, or deactivating the
  // object that carries it.
  const std::pair<const char*, void (*)(SceneObject&)> switchOffs[] = {
      {"collider", [](SceneObject& shield) { shield.GetComponent<engine::SphereCollider>()->SetEnabled(false); }},
      {"object", [](SceneObject& shield) { shield.SetActive(false); }},
  };
  for (const auto& [name, switchOff] : switchOffs) {
    SCOPED_TRACE(name);
    StartOver();
    bow->weaponEnabled = false;
    Spawn();
    SceneObject& shield = AddShield();
    const auto& pickUp = AddPickUp({}, R"({"weaponLinkID": 2, "usePickUpGraphic": false})");
    Step(4);
    // The hero goes to -8 and its shield to 8 in front of it, which puts the shield at 0, on the
    // pick-up. From here on the shield alone keeps the hero in reach.
    hero->object().SetPosition({0, 0, -8});
    shield.SetLocalPosition({0, 1, 8});
    Step(4);
    switchOff(shield);
    // Gives the pick-up time to notice that the shield no longer counts, as no event tells it so.
    Step(4);
    Press("Interact");
    Settle();
    EXPECT_FALSE(bow->IsEnabled()) << "taken from 8 m away";
    EXPECT_TRUE(pickUp.object().activeSelf());
  }
}

TEST_F(PickUpTest, ByNameTheAmmoGoesToTheWeaponWithTheLinkedIdentifier) {
  Spawn();
  // Name and identifier point to different weapons on purpose: the bow is equipped by name, while
  // the 42 rounds go to weapon 3, the axe, and the bow keeps its 100.
  AddPickUp({}, R"({"enableWeaponUsingName": true, "weaponLinkName": "Bow", "weaponLinkID": 3,
    "updateAmmoOnPickup": true, "ammoAmount": 42, "triggerRequiredToPickUp": false})");
  Settle();
  EXPECT_EQ(hero->CurrentEquippedWeapon(), bow);
  EXPECT_EQ(axe->weaponAmmoCount, 42);
  EXPECT_EQ(bow->weaponAmmoCount, 100);
}

TEST_F(PickUpTest, OneThatIsPooledInMidRunStartsAfresh) {
  Spawn();
  const Text& prompt = Add<Text>(CreateAt("Prompt", {}));
  SceneObject& pickUp = AddPickUp({}, R"({"weaponLinkID": 2, "displayPickUpText": true, "displayTextObject": "Prompt",
    "alwaysFaceCamera": true})")
                            .object();
  Step(4);
  EXPECT_EQ(prompt.text, "Press Interact to pick up weapon");
  // Starts the pick-up, which the next line cuts off by deactivating the object, as a pool would.
  // The prompt has to go at once, since nothing would hide it later.
  Press("Interact");
  pickUp.SetActive(false);
  EXPECT_FALSE(prompt.object().activeSelf());

  // Comes back away from the hero. Neither the interrupted run nor the earlier contact may
  // survive, so this press gives nothing until the hero has walked over.
  pickUp.SetPosition({0, 0, 9});
  pickUp.SetActive(true);
  Press("Interact");
  Settle();
  EXPECT_NE(hero->CurrentEquippedWeapon(), bow);
  WalkTo({0, 0, 9});
  Press("Interact");
  Settle();
  EXPECT_EQ(hero->CurrentEquippedWeapon(), bow);
}

// A load sets a pick-up up again, with the graphic that its record names.
TEST_F(PickUpTest, ShowsOneCopyOfItsGraphicHoweverOftenItIsSetUp) {
  Tarq_WeaponPickUp& pickUp = AddPickUp({}, R"({"usePickUpGraphic": true, "pickUpGraphic": "SwordModel"})");
  // Lists everything below the object and marks the inactive parts, so that an old graphic which
  // was merely hidden would also make the comparison fail.
  const auto shownOn = [](const SceneObject& object) {
    std::vector<std::string> names;
    for (const ObjectHandle& part : object.SelfAndDescendants(engine::Include::Inactive)) {
      if (part.Get() != &object) names.push_back(part->name() + (part->activeSelf() ? "" : " (inactive)"));
    }
    return names;
  };
  const auto shown = [&] { return shownOn(pickUp.object()); };
  pickUp.Setup();
  pickUp.Setup();
  EXPECT_THAT(shown(), ElementsAre("SwordModel"));
  // A copy comes with a copy of the graphic shown, which it does not hold.
  SceneObject& copy = pickUp.object().Instantiate({3, 0, 0}, {});
  EXPECT_THAT(shownOn(copy), ElementsAre("SwordModel"));
  copy.Destroy();

  // A different graphic must replace the one shown, not join it.
  pickUp.pickUpGraphic.Set(bow->weaponGraphics[0]->weaponObjMainGraphic.GameObject());
  pickUp.Setup();
  EXPECT_THAT(shown(), ElementsAre("BowModel"));

  // The copy is set up in turn, and would copy itself.
  pickUp.pickUpGraphic.Set(pickUp.object());
  pickUp.Setup();
  EXPECT_THAT(shown(), ElementsAre("PickUp"));
  EXPECT_THAT(
      TakeProblems(),
      ElementsAre("error: \"PickUp\" is not copied while a copy of it is being made: each copy would make another"));
}

// Nor is it shown for one that is in reach with its controller off, which cannot take the weapon yet.
TEST_F(PickUpTest, ThePromptWaitsForAFighterInReachWhoseControllerIsOff) {
  const Text& prompt = Add<Text>(CreateAt("Prompt", {}));
  Spawn();
  hero->SetEnabled(false);
  AddPickUp({}, R"({"weaponLinkID": 2, "displayPickUpText": true, "displayTextObject": "Prompt",
    "onlyDisplayWhenColliding": true})");
  Step(4);
  EXPECT_EQ(prompt.text, "");
  // The hero has not moved, so the prompt appears on account of the controller alone, without a
  // new contact.
  hero->SetEnabled(true);
  Step(2);
  EXPECT_EQ(prompt.text, "Press Interact to pick up weapon");
}

TEST_F(PickUpTest, OnlyTheOwnerOfASharedPromptHidesIt) {
  const Text& prompt = Add<Text>(CreateAt("Prompt", {}));
  constexpr std::string_view kShared = R"({"displayPickUpText": true, "displayTextObject": "Prompt"})";
  auto& first = AddPickUp({0, 0, -9}, kShared);
  Spawn();

  // The second one's identifier begins with the digits of the first one's.
  const std::string digits = std::to_string(first.object().instanceId());
  ObjectHandle second;
  while (!second || !std::to_string(second->instanceId()).starts_with(digits)) second = CreateAt("Second", {0, 0, -11});
  Add<Tarq_WeaponPickUp>(*second, kShared).textToDisplay = "Second";

  // The first stop is one unit from both pick-ups; the second is three units from the first one
  // and one from the second, which then owns the prompt.
  WalkTo({0, 0, -10});
  WalkTo({0, 0, -12});
  // Runs the update of the pick-up that no longer has the hero in reach. It must neither hide nor
  // overwrite a prompt that now belongs to the second.
  first.UIHandler();
  EXPECT_TRUE(prompt.object().activeSelf());
  EXPECT_EQ(prompt.text, "Second");
  WalkTo({});
  EXPECT_FALSE(prompt.object().activeSelf());
  // Once nobody uses the prompt its name is as it was, so a later search for "Prompt" still finds
  // it.
  EXPECT_EQ(prompt.name(), "Prompt");
}

}  // namespace
}  // namespace tarq

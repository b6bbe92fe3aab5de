/*
 * Checks how ammunition is divided between clip and reserve, and how reloads start, run, are cut
 * off and start again. SpawnWith turns the first weapon into a gun with a quick ability on F and
 * then spawns the fighter. Tests spend ammo by firing or by adjusting the count, let time pass,
 * and compare the pair from ammo(), the text on screen or the number of reload graphics. Many
 * numbers rest on the clip of three set in SpawnWith.
 */
#include <functional>

#include "engine/assets/resources.h"
#include "engine/ui/text.h"
#include "toolkit/entity/global_element.h"
#include "weapon_test.h"

namespace tarq {
namespace {

using Ammo = std::pair<int, int>;  // clip and reserve

class AmmoTest : public WeaponTest {
 public:
  /// The first weapon is the gun. F fires it.
  void SpawnWith(std::string_view weaponJson, std::string_view shotJson = "{}") {
    // The object's name must match the weaponAmmoGUIText given to Spawn below, and it is created
    // before the fighter is.
    display = Add<Text>(CreateAt("Ammo", {}));
    // The defaults go in first so that the caller's JSON can override any of them; the shot is
    // treated the same way.
    Configure(*sword, R"({"UseWeaponAmmo": true, "useWeaponReload": true, "weaponClipSize": 3,
      "weaponReloadRestrictAbilityActivationDuration": 0.1})");
    Configure(*sword, weaponJson);
    const AbilityPtr shot = MakeAbility("Shot", 1, 20, R"({"key": "F", "UseAmmo": true, "useEquippedWeaponAmmo": true,
      "abilityRecast": 0.05})");
    Configure(*shot, shotJson);
    Spawn(R"({"weaponAmmoGUIText": "Ammo", "abilityActivationInterval": 0})", {shot});
  }

  Ammo ammo() const { return {sword->currentWeaponAmmoClipCount, sword->weaponAmmoCount}; }

  void Fire() {
    // The wait gives the shot time to spend its ammo before the caller reads the counts.
    Press(KeyCode::F);
    RunFor(0.3);
  }

  Handle<Text> display;
};

TEST_F(AmmoTest, TheFirstClipIsTheRemainderUnlessItLoadsUnitByUnit) {
  const struct {
    int count, clipSize;
    bool unitByUnit;
    // The clip gets the remainder of count by size, or a full clip when nothing remains: 120 by 50
    // gives 20 and 100, while 100 gives 50 and 50. Loading unit by unit fills the clip at once, 50
    // and 70. A clip size of 0 works as 1, so 5 becomes 1 and 4.
    Ammo expected;
  } cases[] = {{100, 50, false, {50, 50}}, {120, 50, false, {20, 100}}, {30, 50, false, {30, 0}},
               {120, 50, true, {50, 70}},  {0, 50, false, {0, 0}},      {5, 0, false, {1, 4}}};
  sword->useWeaponReload = true;
  for (const auto& row : cases) {
    sword->weaponClipSize = row.clipSize;
    sword->weaponReloadFillClip = row.unitByUnit;
    sword->SetWeaponAmmo(row.count, nullptr);
    EXPECT_EQ(ammo(), row.expected) << row.count;
  }
}

TEST_F(AmmoTest, AnAdjustmentBeforeTheFirstSplitLeavesAnEmptyClipAwaitingAReload) {
  sword->UseWeaponAmmo = sword->useWeaponReload = true;
  // The weapon starts with 100 that have not been split yet. The 5 join them in the reserve and
  // the clip counts as worked out at zero, so the later call to split changes nothing.
  sword->AdjustWeaponAmmo(5, nullptr, true);
  EXPECT_EQ(ammo(), Ammo(0, 105));
  EXPECT_TRUE(sword->ReloadRequired());
  sword->SetWeaponAmmoClipCount();
  EXPECT_EQ(ammo(), Ammo(0, 105)) << "the clip has been worked out";
  sword->AdjustWeaponAmmo(-500, nullptr, true);
  EXPECT_EQ(ammo(), Ammo(0, 0));
}

TEST_F(AmmoTest, WithoutReloadingTheTextShowsTheCountAndGoesWhenAmmoIsNotUsed) {
  SpawnWith(R"({"useWeaponReload": false, "weaponAmmoCount": 7})");
  EXPECT_EQ(display->text, "7");
  Fire();
  EXPECT_EQ(display->text, "6");
  sword->UseWeaponAmmo = false;
  // The adjustment is what refreshes the text, which then hides since ammo is no longer used.
  me->AdjustEquippedWeaponAmmo(1, true);
  EXPECT_FALSE(display->enabled());
}

TEST_F(AmmoTest, AReloadEndsTheBlock) {
  SpawnWith(R"({"weaponAmmoCount": 7, "enableWeaponBlock": true})");
  // The key stays down throughout, so it is the reload that ends the block and not a release.
  input().SetKey(KeyCode::B, true);
  Step(2);
  ASSERT_TRUE(sword->IsWeaponBlocking());
  Press(KeyCode::R);
  EXPECT_TRUE(hero->IsReloading());
  EXPECT_FALSE(sword->IsWeaponBlocking());
}

TEST_F(AmmoTest, TheLastShotStartsAWholeClipReloadDuringWhichNothingFires) {
  SceneObject::CreateTemplate("Smoke");
  SpawnWith(R"({"weaponAmmoCount": 7, "useReloadWeaponAesthetics": true, "reloadWeaponGraphic": "Smoke",
    "reloadWeaponAestheticsPositionForwardOffset": 2})");
  // Clip, then reserve: 7 by 3 leaves a remainder of 1 for the first clip.
  EXPECT_EQ(display->text, "1 | 6");
  Fire();
  // The first shot emptied the clip, so this press falls into the reload and spends nothing.
  Fire();
  EXPECT_TRUE(hero->IsReloading());
  EXPECT_EQ(display->text, "0 | 6");
  EXPECT_THAT(Scene::Find("Smoke")->position(), IsNear({0, 0, 2}));
  RunFor(0.8);
  EXPECT_EQ(display->text, "3 | 3");

  // This leaves 2 and 3. The reload by hand then drops the 2 and takes the last 3 from the
  // reserve.
  Fire();
  Press(KeyCode::R);
  RunFor(1.2);
  EXPECT_EQ(ammo(), Ammo(3, 0)) << "the rest of the clip is thrown away";

  me->EquipWeapon(2, true);
  EXPECT_FALSE(display->enabled());
}

TEST_F(AmmoTest, TheLastShotStartsAReloadThatHoldsBackEveryAbilityForItsTime) {
  SpawnWith(R"({"weaponAmmoCount": 7, "weaponReloadRestrictAbilityActivationDuration": 1})");
  Press(KeyCode::F);
  ASSERT_TRUE(RunUntil([&] { return hero->IsReloading(); }, 0.5));
  // The restriction is 1 second, and the checks lie at about 0.9 and 1.15 after the reload began.
  RunFor(0.9);
  EXPECT_FALSE(hero->AbilityActivationPermitted());
  RunFor(0.25);
  EXPECT_TRUE(hero->AbilityActivationPermitted());
  EXPECT_EQ(ammo(), Ammo(3, 3));
  EXPECT_FALSE(hero->IsReloading());
}

TEST_F(AmmoTest, EquippingAWeaponThatAwaitsAReloadStartsOneOnlyWhenReloadsAreAutomatic) {
  SpawnWith(R"({"weaponAmmoCount": 7})");
  for (const bool automatic : {false, true}) {
    SCOPED_TRACE(automatic);
    me->EquipWeapon(2, true);
    // Done while the weapon is put away, so the need for a reload is already there when it is
    // equipped again.
    sword->AdjustWeaponAmmo(-3, me, false);
    ASSERT_TRUE(sword->ReloadRequired());
    sword->autoReloadWeaponWhenRequired = automatic;
    me->EquipWeapon(1, true);
    Step();
    EXPECT_EQ(hero->IsReloading(), automatic);
    RunFor(1.2);
    EXPECT_EQ(sword->currentWeaponAmmoClipCount, automatic ? 3 : 0);
  }
}

TEST_F(AmmoTest, DisablingTheWeaponHidesItsText) {
  SpawnWith(R"({"weaponAmmoCount": 7})");
  ASSERT_TRUE(display->enabled());
  sword->Disable(me, false);
  EXPECT_FALSE(display->enabled());
}

TEST_F(AmmoTest, AComputerControlledEntityIgnoresTheWeaponKeys) {
  Configure(*sword, R"({"enableWeaponDrop": true})");
  // Automatic reloads are off so that a reload in the loop could come from a key alone.
  SpawnWith(R"({"weaponAmmoCount": 7, "autoReloadWeaponWhenRequired": false})");
  hero->enableAI = true;
  for (const KeyCode key : {KeyCode::R, KeyCode::N, KeyCode::P, KeyCode::G}) {
    Press(key);
    RunFor(0.5);
    EXPECT_FALSE(hero->IsReloading());
    EXPECT_EQ(hero->CurrentEquippedWeapon(), sword);
    EXPECT_EQ(hero->CurrentWeapons().size(), 3U);
  }
  hero->enableAI = false;
  // The counter-check: the same key works once the AI is off, so the loop did not pass for lack of
  // anything to reload.
  Press(KeyCode::R);
  EXPECT_TRUE(hero->IsReloading());
}

TEST_F(AmmoTest, AUnitByUnitReloadFillsUpAndAShotCutsItShort) {
  SpawnWith(R"({"weaponAmmoCount": 9, "weaponReloadFillClip": true})");
  // Three of nine are in the clip, and taking them leaves 0 and 6. After 2.4 seconds two units
  // have been moved over, hence 2 and 4.
  me->AdjustEquippedWeaponAmmo(-3, false);
  RunFor(2.4);
  EXPECT_EQ(ammo(), Ammo(2, 4));
  // The shot spends one and ends the reload for good: two seconds later the clip still holds 1.
  Fire();
  RunFor(2);
  EXPECT_EQ(ammo(), Ammo(1, 4));

  // This reload is cut off by the shot that takes the last round. An empty clip starts an
  // automatic one, which moves three of the remaining 4, leaving 3 and 1.
  Press(KeyCode::R);
  RunFor(0.3);
  Fire();
  RunFor(4);
  EXPECT_EQ(ammo(), Ammo(3, 1)) << "the shot that emptied the clip cut the reload off, and another followed";
  EXPECT_FALSE(hero->IsReloading());
}

TEST_F(AmmoTest, AUnitByUnitReloadShowsItsGraphicForEachUnitWhenAskedTo) {
  SceneObject::CreateTemplate("Smoke");
  SpawnWith(R"({"weaponAmmoCount": 9, "weaponReloadFillClip": true, "useReloadWeaponAesthetics": true,
    "reloadWeaponGraphic": "Smoke", "reloadWeaponAestheticDuration": 20, "autoReloadWeaponWhenRequired": false})");
  for (const bool repeat : {true, false}) {
    SCOPED_TRACE(repeat);
    sword->weaponReloadFillClipRepeatGraphic = repeat;
    me->AdjustEquippedWeaponAmmo(-3, false);
    // Graphics last 20 seconds, so those of the first round still stand in the second and have to
    // be subtracted. The ammo suffices for exactly two rounds: the reserve goes from 6 to 3 to 0.
    const std::size_t before = Scene::FindAll("Smoke").size();
    Press(KeyCode::R);
    RunFor(3.5);
    EXPECT_EQ(ammo().first, 3);
    EXPECT_EQ(Scene::FindAll("Smoke").size() - before, repeat ? 3U : 1U);
  }
}

TEST_F(AmmoTest, AReloadGraphicPutAwayEarlyStaysItsWholeTimeWhenTheNextReloadShowsItAgain) {
  SceneObject::CreateTemplate("Smoke");
  SpawnWith(R"({"weaponAmmoCount": 9, "useReloadWeaponAesthetics": true, "reloadWeaponGraphic": "Smoke",
    "reloadWeaponAestheticDuration": 2, "weaponReloadDuration": 5, "autoReloadWeaponWhenRequired": false})");
  sword->weaponReloadPool.resize(1);  // so that the next reload is bound to show the same one
  const ObjectHandle smoke = sword->weaponReloadPool[0];
  me->AdjustEquippedWeaponAmmo(-1, false);
  Press(KeyCode::R);
  RunFor(0.3);
  ASSERT_TRUE(smoke->activeSelf());
  const AbilityPtr shot = hero->FindAbility(1);
  // An ability that is being activated cuts the reload off, and its graphic goes with it.
  hero->AddToActivatingAbilities(shot);
  RunFor(0.2);
  hero->RemoveFromActivatingAbilities(shot);
  RunFor(0.1);
  ASSERT_FALSE(smoke->activeSelf()) << "the ability cut the reload off";

  Press(KeyCode::R);
  RunFor(0.3);
  ASSERT_TRUE(smoke->activeSelf());
  // The first showing began about 2.3 seconds ago and the second about 1.7, with a duration of 2
  // for each. The last check comes when the second is about 2.3 seconds old.
  RunFor(1.4);
  EXPECT_TRUE(smoke->activeSelf()) << "the timer of its first showing is over, but not that of its second";
  RunFor(0.6);
  EXPECT_FALSE(smoke->activeSelf());
}

TEST_F(AmmoTest, AReloadThatIsCutOffPutsItsGraphicAwayHoweverItEnds) {
  // The lambdas reach the fighter through the test object, so after each StartOver they act on the
  // newly spawned one.
  const std::pair<const char*, std::function<void()>> ways[] = {
      {"unequip", [&] { me->EquipWeapon(2, false); }},
      {"death", [&] { me->AdjustHealth(-10000); }},
      {"load",
       [&] {
         hero->RestoreFromJson(engine::ToJson(*hero));
         hero->Reload();
       }},
      {"switch-off", [&] { hero->SetEnabled(false); }},
  };
  for (const auto& [way, cutOff] : ways) {
    SCOPED_TRACE(way);
    StartOver();
    SceneObject::CreateTemplate("Smoke");
    SpawnWith(R"({"weaponAmmoCount": 9, "useReloadWeaponAesthetics": true, "reloadWeaponGraphic": "Smoke",
      "reloadWeaponAestheticDuration": 20, "weaponReloadDuration": 3, "autoReloadWeaponWhenRequired": false})");
    me->AdjustEquippedWeaponAmmo(-1, false);
    Press(KeyCode::R);
    // The reload takes 3 seconds and the graphic would last 20, so if it is gone a second after
    // the cut, the cut has removed it.
    RunFor(1.2);
    ASSERT_EQ(Scene::FindAll("Smoke").size(), 1U);
    cutOff();
    RunFor(1);
    EXPECT_EQ(Scene::FindAll("Smoke").size(), 0U);
  }
}

TEST_F(AmmoTest, AnAutomaticReloadStopsWhileItsFighterIsOutOfPlayAndStartsAgainOnItsReturn) {
  const struct {
    const char* way;
    std::function<void()> takeOut, bringBack;
  } rows[] = {
      {"death",
       [&] {
         me->AdjustHealth(-10000);
         ASSERT_TRUE(RunUntil([&] { return !hero->object().activeSelf(); }));
       },
       [&] { hero->object().SetActive(true); }},
      {"switch-off", [&] { hero->SetEnabled(false); }, [&] { hero->SetEnabled(true); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.way);
    StartOver();
    SceneObject::CreateTemplate("Smoke");
    // The fighter leaves play at 0.2 seconds, before the graphic's delay of 0.5 and the reload's
    // end at 2. The wait of 3 seconds would reveal either one still going on.
    SpawnWith(R"({"weaponAmmoCount": 6, "useReloadWeaponAesthetics": true, "reloadWeaponGraphic": "Smoke",
      "reloadWeaponAestheticDelay": 0.5, "reloadWeaponAestheticDuration": 20, "weaponReloadDuration": 2})");
    me->AdjustEquippedWeaponAmmo(-3, false);
    RunFor(0.2);
    ASSERT_TRUE(hero->IsReloading());
    row.takeOut();
    RunFor(3);
    EXPECT_EQ(ammo(), Ammo(0, 3)) << "it reloaded out of play";
    EXPECT_EQ(Scene::FindAll("Smoke").size(), 0U) << "its graphic was shown out of play";

    row.bringBack();
    Settle();
    RunFor(3);
    EXPECT_EQ(ammo(), Ammo(3, 0)) << "back in play, it reloads";
  }
}

TEST_F(AmmoTest, AReloadThatItsOwnLastShotCutsOffStartsAgain) {
  SpawnWith(R"({"weaponAmmoCount": 4})");
  const AbilityPtr shot = hero->FindAbility(1);
  // The shot counts as still under way while its last round is spent, which holds the reload back
  // until the shot is removed from the list. The reload then turns 0 and 3 into 3 and 0.
  hero->AddToActivatingAbilities(shot);
  me->AdjustEquippedWeaponAmmo(-1, false);
  RunFor(0.4);
  hero->RemoveFromActivatingAbilities(shot);
  RunFor(1.4);
  EXPECT_EQ(ammo(), Ammo(3, 0));
}

TEST_F(AmmoTest, AWeaponThatRanDryFiresAgainWhenItGainsAmmo) {
  SpawnWith(R"({"weaponAmmoCount": 1})");
  Fire();
  EXPECT_FALSE(sword->HasAmmo());
  // The first argument picks the weapon, the second is the amount. The gained unit goes through a
  // reload before it can be fired.
  me->AdjustWeaponAmmo(1, 1);
  RunFor(1.2);
  EXPECT_EQ(ammo(), Ammo(1, 0));

  Fire();
  // Setting the count splits it anew, 6 into 3 and 3, so the next shot needs no reload and leaves
  // 2 and 3.
  me->SetWeaponAmmo(1, 6);
  Fire();
  EXPECT_EQ(ammo(), Ammo(2, 3));
}

TEST_F(AmmoTest, AnAmmoCountSetBelowZeroIsNoneAndEachUnitGainedCounts) {
  SpawnWith(R"({"useWeaponReload": false, "weaponAmmoCount": 7})");
  me->SetWeaponAmmo(1, -5);
  EXPECT_EQ(sword->weaponAmmoCount, 0);
  EXPECT_EQ(display->text, "0");
  // From a count kept at -5 this would give -4; the text must show 1.
  me->AdjustWeaponAmmo(1, 1);
  EXPECT_EQ(display->text, "1");
  Fire();
  EXPECT_EQ(display->text, "0");
}

TEST_F(AmmoTest, UnequippingInterruptsAReloadAndEquippingResumesIt) {
  SpawnWith(R"({"weaponAmmoCount": 4})");
  // Spends the single round of the first clip, leaving 0 and 3 and a reload under way.
  Fire();
  me->EquipWeapon(2, false);
  RunFor(2);
  EXPECT_EQ(ammo(), Ammo(0, 3));
  me->EquipWeapon(1, true);
  RunFor(1.2);
  EXPECT_EQ(ammo(), Ammo(3, 0));
}

TEST_F(AmmoTest, AReloadCutShortByAQuickSwitchAwayAndBackStartsAgainOnTheDraw) {
  SpawnWith(R"({"weaponAmmoCount": 7})");
  ASSERT_EQ(ammo(), Ammo(1, 6));
  Press(KeyCode::R);
  ASSERT_TRUE(sword->IsReloading());
  // Away and back without a step in between. The clip still held a round when the reload began, so
  // 3 and 3 show that a whole reload ran afterwards and that the old round was dropped.
  me->EquipWeapon(2, true);
  me->EquipWeapon(1, true);
  RunFor(1.5);
  EXPECT_EQ(ammo(), Ammo(3, 3));
  EXPECT_FALSE(sword->ReloadRequired()) << "the sword would fire no more";
}

TEST_F(AmmoTest, TheReloadKeyDoesNotReloadAWeaponThatIsBeingPutAway) {
  for (const bool sameFrame : {false, true}) {
    SCOPED_TRACE(sameFrame ? "switch and reload in one frame" : "reload during the switch");
    StartOver();
    // With automatic reloads off, the key is the one thing that could fill the clip.
    SpawnWith(R"({"weaponAmmoCount": 4, "autoReloadWeaponWhenRequired": false})");
    Fire();
    ASSERT_EQ(ammo(), Ammo(0, 3));
    if (sameFrame) {
      PressTogether(KeyCode::N, KeyCode::R);
    } else {
      Press(KeyCode::N);
      Press(KeyCode::R);
    }
    RunFor(2);
    EXPECT_EQ(hero->CurrentEquippedWeapon(), bow);
    EXPECT_FALSE(sword->isDrawn);
    EXPECT_EQ(ammo(), Ammo(0, 3)) << "the sword reloaded in its holster";
  }
}

TEST_F(AmmoTest, AUnitByUnitReloadWithoutAmmoUseIsRefused) {
  SpawnWith(R"({"UseWeaponAmmo": false, "weaponReloadFillClip": true, "weaponAmmoCount": 1})");
  // There is a reserve to load from, so the refusal is due to ammo use being off.
  me->AdjustWeaponAmmo(1, 5);
  Press(KeyCode::R);
  EXPECT_FALSE(hero->IsReloading());
}

TEST_F(AmmoTest, AGlobalWeaponKeepsItsClipWhenItIsCopiedAfresh) {
  auto& element = Resources::Create<Tarq_GlobalElement>("Gun");
  element.ElementWeapon = MakeWeapon("Gun", 1);
  Configure(*element.ElementWeapon, R"({"UseWeaponAmmo": true, "useWeaponReload": true})");
  // The weapon is now copied from the element, and Reload makes a new copy. The lambda below
  // therefore has to fetch the sword again before reading its counts.
  sword->globalWeapon = element;
  Spawn();
  const auto afterSpending = [&](int units) {
    me->AdjustEquippedWeaponAmmo(-units, false);
    hero->Reload();
    sword = hero->CurrentEquippedWeapon();
    RunFor(1.5);
    return ammo();
  };
  // From 50 and 50, spending 10 leaves a clip of 40 that must survive the copying. Spending those
  // 40 as well empties it, and the reload then takes the whole reserve.
  EXPECT_EQ(afterSpending(10), Ammo(40, 50));
  EXPECT_EQ(afterSpending(40), Ammo(50, 0));
}

TEST_F(AmmoTest, AnEntityThatDiesWhileReloadingCanReloadWhenRevived) {
  SpawnWith(R"({"weaponAmmoCount": 4, "autoReloadWeaponWhenRequired": false})");
  Press(KeyCode::R);
  ASSERT_TRUE(hero->IsReloading());
  DieAndRevive();
  EXPECT_FALSE(hero->IsReloading());
  Press(KeyCode::R);
  // The second reload must run to its end and give 3 and 0, and the shot that follows shows that
  // the weapon works again.
  RunFor(1.2);
  Fire();
  EXPECT_EQ(ammo(), Ammo(2, 0));
}

}  // namespace
}  // namespace tarq

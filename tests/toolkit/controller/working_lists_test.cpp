/*
 * Checks how a hero's working lists of abilities and weapons are built from its own entries and
 * from placeholders that name a shared element, and how imports, reloads, loads and respawns then
 * change them. A test adds a hero, alters its state, has fresh copies put in place and looks the
 * records up again through the hero. The shared element is held by reference, so a test can edit
 * it and renew the copies to see the change arrive. Timed tests check at least a quarter of a
 * second before and after the moment at which something should end.
 */
#include "hero_test.h"

namespace tarq {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;

class WorkingLists : public HeroTest {
 public:
  // Made anew for each test, before its body runs. Identifiers 1 and 2 for the abilities and 5 for
  // the weapon matter, since tests give the hero's own entries equal or different ones to provoke
  // or avoid a clash. Automatic reloading is off so that an emptied clip stays empty.
  Tarq_GlobalElement& kit = AddElement("Kit", R"({
      "ElementAbilities": [{"name": "Fire", "abilityID": 1, "key": "F"}, {"name": "Ice", "abilityID": 2}],
      "ElementWeapon": {"weaponID": 5, "UseWeaponAmmo": true, "useWeaponReload": true, "weaponClipSize": 10,
                        "autoReloadWeaponWhenRequired": false, "enableWeaponBlock": true},
      "ElementAIRules": [{"AIAbilityID": 1}]})");

  void AddHeroWithTheKitsFireOnACooldownOf2s() {
    // The element is edited before the hero is added, so the hero's first copy of Fire already has
    // the cooldown.
    kit.ElementAbilities[0]->abilityRecast = 2;
    AddHero(R"({"enableDiagnosticLogging": true, "Abilities": [{"globalAbilities": "Kit"}]})");
  }
  /// The two ways in which fresh copies of the kit take the place of those in use.
  std::vector<std::pair<const char*, std::function<void()>>> ImportOrReload() {
    // The lambdas read kit and hero when they are called, not when the list is made, so the list
    // may be built before or after the hero changes.
    return {{"import", [this] { Import(kit); }}, {"reload", [this] { hero->Reload(); }}};
  }
};

// Ice is missing from the expected names because it shares identifier 2 with the hero's own
// ability, which comes first in the list and keeps it.
TEST_F(WorkingLists, PlaceholdersBecomeCopiesWithTheirOverrides) {
  AddHero(R"({"Abilities": [{"name": "Own", "abilityID": 2},
                            {"globalAbilities": "Kit", "globalAbilityOverrideEnableStatus": true, "abilityEnabled": false,
                             "globalAbilityOverrideKeyTrigger": true, "key": "G"}],
              "Weapons": [{"globalWeapon": "Kit", "globalWeaponOverrideEnableStatus": true, "weaponEnabled": false}]})");
  // The first pass looks at the lists as first built, the second at those that a reload made; the
  // overrides have to be applied again to the new copies.
  for (const bool reloaded : {false, true}) {
    if (reloaded) hero->Reload();
    EXPECT_THAT(hero->GetAllAbilityNames(false), ElementsAre("Own", "Fire"));
    EXPECT_THAT(hero->GetAllAbilityNames(true), ElementsAre("Own"));
    // Compares pointers: an entry of the hero's own is used as it stands, not copied.
    EXPECT_EQ(hero->FindAbility(2), hero->Abilities[0]);
    EXPECT_EQ(hero->GetAbilityKey("Fire"), "G");
    EXPECT_FALSE(hero->FindWeapon(5)->weaponEnabled);
  }
  // The overrides disabled the hero's copies only; the element's record, which other heroes could
  // share, must stay enabled.
  EXPECT_TRUE(kit.ElementAbilities[0]->abilityEnabled);
}

TEST_F(WorkingLists, CopiesAreConvertedToTheirGameTypeAndStaySoThroughLaterImports) {
  kit.ElementAbilities[0]->travelType = TravelType::SelectedTarget;
  AddHero();
  // Giving the game type here makes the copy change SelectedTarget to Crosshair. The plain import
  // further down names no game type, so the conversion has to be remembered from this call.
  Tarq_Utilities::RunOnHost(hero->AddGlobalElementAtRunTime(kit, false, true, GameType::FPS));
  EXPECT_EQ(hero->FindAbility(1)->travelType, TravelType::Crosshair);
  Import(kit);
  EXPECT_EQ(hero->FindAbility(1)->travelType, TravelType::Crosshair);
  // Converting the element's own record instead of the copy would show here.
  EXPECT_EQ(kit.ElementAbilities[0]->travelType, TravelType::SelectedTarget);
}

TEST_F(WorkingLists, AnElementWithNothingToGiveAddsNothing) {
  auto& nothing = AddElement("Nothing", "{}");
  AddHero(R"({"Abilities": [{"globalAbilities": "Nothing"}], "Weapons": [{"globalWeapon": "Nothing"}]})");
  // With true as its second argument an import also equips the weapon it brings, as
  // ImportingTwiceAddsEverythingOnce shows; here there is none to equip.
  Import(nothing, true);
  EXPECT_THAT(hero->CurrentAbilities(), IsEmpty());
  EXPECT_THAT(hero->CurrentWeapons(), IsEmpty());
}

// An entry that names an element destroyed since is still a placeholder, which stands for nothing now; read as an
// entry of the entity's own, it would be a blank ability or weapon, drawn as the hand's.
TEST_F(WorkingLists, AnEntryWhoseElementWasDestroyedAddsNothing) {
  // The element holds an ability of its own and a placeholder for the kit, so the destroyed
  // element is met both directly in the hero's list and one level down.
  AddElement("Spare", R"({"ElementAbilities": [{"name": "Spark", "abilityID": 3}, {"globalAbilities": "Kit"}]})");
  AddHero(R"({"Abilities": [{"name": "Own", "abilityID": 2}, {"globalAbilities": "Kit"}, {"globalAbilities": "Spare"}],
              "Weapons": [{"globalWeapon": "Kit"}, {"weaponID": 1}]})");
  kit.Destroy();
  // The step lets the destruction take effect before the respawn builds the lists again.
  Step();
  Respawn();
  RunFor(1);
  EXPECT_THAT(hero->GetAllAbilityNames(false), ElementsAre("Own", "Spark"));
  EXPECT_EQ(hero->CurrentWeapons().size(), 1U);
  // The placeholder still occupies index 0 of the authored list, so the weapon that can be
  // equipped is at index 1.
  EXPECT_EQ(hero->CurrentEquippedWeapon(), hero->Weapons[1]);
}

TEST_F(WorkingLists, DeletedEntriesStayAwayUntilTheNextEnable) {
  AddHero(R"({"Abilities": [{"name": "Own", "abilityID": 1}], "Weapons": [{"weaponID": 1}]})");
  hero->DeleteAbility("Own");
  hero->DeleteWeapon(1);
  Step();
  // Saves the hero and loads the result straight back: the save has to carry the absence of the
  // deleted entries, or the load would bring them back.
  Load(engine::ToJson(*hero));
  EXPECT_THAT(hero->CurrentAbilities(), IsEmpty());
  EXPECT_THAT(hero->CurrentWeapons(), IsEmpty());
  Respawn();
  // Deleting touched the working lists and not the authored ones, from which a respawn starts
  // again.
  EXPECT_EQ(hero->CurrentAbilities(), hero->Abilities);
  EXPECT_EQ(hero->CurrentWeapons(), hero->Weapons);
}

TEST_F(WorkingLists, AReloadTakesNewSettingsAndKeepsProgress) {
  AddHero(R"({"Abilities": [{"globalAbilities": "Kit"}], "Weapons": [{"globalWeapon": "Kit"}]})");
  // Progress is set on the copies and new settings on the element, so that after the reload each
  // value tells which of the two it came from.
  hero->DisableAbility("Ice");
  hero->FindAbility(1)->ammoCount = 7;
  hero->FindAbility(1)->currentAmmoClipCount = 2;
  hero->AdjustCurrentEquippedWeaponAmmo(-4, false);
  kit.ElementAbilities[0]->manaCost = 30;
  kit.ElementWeapon->weaponName = "Mended";

  hero->Reload();
  // Looked up again after the reload, since a pointer taken earlier would still show the replaced
  // record.
  const AbilityPtr fire = hero->FindAbility(1);
  EXPECT_EQ(std::tuple(fire->manaCost, fire->ammoCount, fire->currentAmmoClipCount), std::tuple(30, 7, 2));
  EXPECT_FALSE(hero->IsAbilityEnabled("Ice"));
  const WeaponPtr weapon = hero->CurrentEquippedWeapon();
  EXPECT_EQ(weapon->weaponName, "Mended");
  // The clip holds 10 and 4 were taken, which leaves 6; a copy taken from the element without its
  // progress would not have that count.
  EXPECT_EQ(std::pair(weapon->currentWeaponAmmoClipCount, weapon->weaponAmmoCount), std::pair(6, 90));

  // Takes the last 6 from the clip. The need to reload must then outlive the renewal of the
  // weapon.
  hero->AdjustCurrentEquippedWeaponAmmo(-6, false);
  hero->Reload();
  EXPECT_TRUE(hero->CurrentEquippedWeaponReloadRequired());
}

// As when the lists are built, the first of two elements to give an identifier keeps it: a reload or a later import
// refreshes each copy from its own element.
TEST_F(WorkingLists, AnImportOrAReloadLeavesTheCopyOfAnotherElementWithTheSameIdentifierInPlace) {
  // Both identifiers clash with the kit's, 1 for the ability and 5 for the weapon, while the names
  // differ, so the names tell whose copy is in the list.
  auto& rival = AddElement("Rival", R"({"ElementAbilities": [{"name": "Frost", "abilityID": 1}],
                                         "ElementWeapon": {"weaponID": 5, "weaponName": "Rival"}})");
  AddHero(R"({"Abilities": [{"globalAbilities": "Kit"}], "Weapons": [{"globalWeapon": "Kit"}]})");
  // Lists the names because a lookup by identifier 5 gives back a single weapon, and two have it
  // here.
  const auto weaponNames = [&] {
    TextList names;
    for (const WeaponPtr& weapon : hero->CurrentWeapons()) names.push_back(weapon->weaponName);
    return names;
  };
  Import(rival);
  hero->Reload();
  for (const bool respawned : {false, true}) {
    SCOPED_TRACE(respawned);
    if (respawned) Respawn();
    EXPECT_THAT(hero->GetAllAbilityNames(false), ElementsAre("Fire", "Ice"));
    // Weapons do not behave as abilities do: the rival's joins the list beside the kit's in spite
    // of the equal identifier. The first entry is the kit's, which sets no name.
    EXPECT_THAT(weaponNames(), ElementsAre("", "Rival"));
  }
}

TEST_F(WorkingLists, ALoadGivesEachRecordItsOwnDataWhateverTheOrderHasBecome) {
  AddHero(R"({"Abilities": [{"name": "A", "abilityID": 8}, {"globalAbilities": "Kit"}, {"name": "B", "abilityID": 9}],
              "Weapons": [{"weaponID": 1}, {"globalWeapon": "Kit"}]})");
  // Three different counts, 3, 4 and 12, so that data given to the wrong record would show.
  hero->FindAbility("B")->ammoCount = 3;
  hero->FindAbility("Ice")->ammoCount = 4;
  hero->FindWeapon(5)->weaponAmmoCount = 12;
  const std::string save = engine::ToJson(*hero);
  // With A gone, B moves from index 3 to index 2 in the working list, and weapon 5 from 1 to 0. A
  // load that matched saved data by position would then mix up the records.
  hero->DeleteAbility("A");
  hero->DeleteWeapon(1);
  hero->FindAbility("B")->ammoCount = 50;
  hero->SetWeaponAmmo(5, 50);

  Load(save);
  EXPECT_THAT(hero->GetAllAbilityNames(false), ElementsAre("A", "Fire", "Ice", "B"));
  // Index 2 is B's place in the authored list, where the kit's placeholder counts as one entry
  // although it gives two abilities.
  EXPECT_EQ(hero->FindAbility("B"), hero->Abilities[2]);
  EXPECT_EQ(hero->FindAbility("B")->ammoCount, 3);
  EXPECT_EQ(hero->FindAbility("Ice")->ammoCount, 4);
  EXPECT_EQ(hero->CurrentEquippedWeapon(), hero->Weapons[0]);
  EXPECT_EQ(hero->FindWeapon(5)->weaponAmmoCount, 12);
}

TEST_F(WorkingLists, ImportingTwiceAddsEverythingOnce) {
  AddHero(R"({"Weapons": [{"weaponID": 1}]})");
  Import(kit);
  // A plain import adds the kit's weapon without taking the hero's own out of hand.
  EXPECT_EQ(hero->currentEquippedWeaponID, 1);
  hero->DisableWeapon(5);
  // Asks for the weapon to be equipped, which has to work although it was disabled just before.
  Import(kit, true);
  EXPECT_EQ(hero->currentEquippedWeaponID, 5);
  // The hero's own weapon and the kit's; a second import that added instead of replacing would
  // make 3.
  EXPECT_EQ(hero->CurrentWeapons().size(), 2U);
  EXPECT_EQ(hero->AIRules.size(), 1U);
  EXPECT_THAT(hero->GetAllAbilityNames(true), ElementsAre("Fire", "Ice"));
}

TEST_F(WorkingLists, AnImportLeavesADroppedWeaponLyingAndALoadRemovesIt) {
  SceneObject::CreateTemplate("Dropped");
  AddHero(R"({"allowWeaponDrop": true, "restrictDropWeaponCount": false, "Weapons": [
      {"weaponID": 1, "enableWeaponDrop": true, "useWeaponDropObject": true, "weaponDropObject": "Dropped"}]})");
  // Saved before the drop, so this state has no weapon lying about, and loading it has to clear
  // the object away.
  const std::string save = engine::ToJson(*hero);
  hero->StartRoutine(hero->DropCurrentWeapon(true));
  // This import arrives right after the drop has been started, the second one a second later, when
  // the object lies there.
  Import(kit);
  RunFor(1);
  Import(kit);
  EXPECT_TRUE(Scene::Find("Dropped"));
  Load(save);
  EXPECT_FALSE(Scene::Find("Dropped"));
}

TEST_F(WorkingLists, ABlockEndsBeforeItsWeaponIsReplacedOrPutAway) {
  AddHero(R"({"Weapons": [{"globalWeapon": "Kit"}]})");
  hero->enableWeaponBlock = true;
  hero->weaponBlockKey = KeyCode::B;
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"respawn", [&] { Respawn(); }},
      {"import", [&] { Import(kit); }},
      {"idle stance", [&] { hero->StartRoutine(hero->SwitchIdleMode(true)); }},
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    input().SetKey(KeyCode::B, true);
    // The block needs some time to set in. Without this check the final 0 would prove nothing, as
    // it is also the value when no block ever began.
    ASSERT_TRUE(RunUntil([&] { return hero->meEntity->meleeDamageMitigationPercentage() == 30; }));
    change();
    // The key is let go after the change, when the weapon that began the block may be gone; the 30
    // must not be left behind for that reason.
    input().SetKey(KeyCode::B, false);
    RunFor(2);
    EXPECT_EQ(hero->meEntity->meleeDamageMitigationPercentage(), 0);
  }
}

// The wait of a timed enable holds the record that it enabled, which an import, a reload or a respawn replaces by a
// fresh copy; at a respawn, the fresh copy of a group's member keeps the enabled state of the one it replaces. An
// import and a respawn leave the enable its time; a reload, as after a load, gives it its whole time anew.
TEST_F(WorkingLists, AnElementsAbilityEnabledForATimeIsDisabledOnTimeThroughAnImportAReloadOrARespawn) {
  // Starts disabled, so that being enabled later can come from the timed enable alone.
  AddElement("Boost", R"({"ElementAbilities": [{"name": "Surge", "abilityID": 3, "abilityEnabled": false,
      "enableDuration": 2, "allowAbilityGroupAssignment": true, "assignedAbilityGroupIDs": [1]}]})");
  AddHero(R"({"AbilityGroups": [{"groupID": 1}], "Abilities": [{"globalAbilities": "Boost"}]})");
  const struct {
    const char* name;
    std::function<void()> replace;
    // Seconds for which the ability should still be enabled after the replacement. The enable
    // lasts 2 and 1 has passed, so 1 is left, or 2 where the time starts anew.
    float enabledFor;
  } replacements[] = {
      {"import", [&] { Import(kit); }, 1},
      {"reload", [&] { hero->Reload(); }, 2},
      {"respawn", [&] { Respawn(); }, 1},
  };
  for (const auto& [name, replace, enabledFor] : replacements) {
    SCOPED_TRACE(name);
    hero->EnableAbility(3);
    RunFor(1);
    replace();
    // Stops 0.25 s before the expected end; the run of 0.5 s below then stops 0.25 s after it.
    RunFor(enabledFor - 0.25F);
    EXPECT_TRUE(hero->IsAbilityEnabled(3));
    RunFor(0.5);
    EXPECT_FALSE(hero->IsAbilityEnabled(3));
  }
}

// A copy put in the place of one in its cooldown goes on with what is left of it, as the entity's own ability would.
TEST_F(WorkingLists, AnElementsAbilityInItsCooldownStaysInItThroughAnImportOrAReload) {
  AddHeroWithTheKitsFireOnACooldownOf2s();
  for (const auto& [name, replace] : ImportOrReload()) {
    SCOPED_TRACE(name);
    // The log is counted below, and lines from the previous pass would spoil the count.
    hero->ClearDiagnosticLog();
    hero->ForceAbilityActivation(1);
    RunFor(1);
    ASSERT_FALSE(hero->IsAbilityPrimed(1));
    replace();
    RunFor(0.5);
    EXPECT_FALSE(hero->IsAbilityPrimed(1)) << "ready at once";
    // Of the 2 s of cooldown 1 passed before the replacement and 0.5 after it, so 0.5 is left.
    EXPECT_NEAR(hero->GetAbilityRemainingCooldown(1, false), 0.5, 0.05);
    RunFor(0.75);
    EXPECT_TRUE(hero->IsAbilityPrimed(1)) << "never ready again";
    // Exactly one line: if the old and the new copy both finished the cooldown, the hero would be
    // told twice.
    EXPECT_EQ(
        std::ranges::count_if(hero->diagnosticLog,
                              [](const std::string& line) { return line.ends_with("Fire is ready to cast again"); }),
        1);
  }
}

// So does one put in its place while an activation of it is under way, once that activation fires.
TEST_F(WorkingLists, AnElementsAbilityReplacedBeforeItFiresCoolsDownWhenItFires) {
  // Leaves 1 s between the start of the activation and its firing, so that a replacement at 0.5 s
  // falls in between.
  kit.ElementAbilities[0]->delayBetweenInitiatingAndProjectile = 1;
  AddHeroWithTheKitsFireOnACooldownOf2s();
  for (const auto& [name, replace] : ImportOrReload()) {
    SCOPED_TRACE(name);
    hero->ForceAbilityActivation(1);
    RunFor(0.5);
    replace();
    hero->ClearDiagnosticLog();
    RunFor(1);
    ASSERT_THAT(hero->diagnosticLog, Contains(EndsWith("Activating Ability Fire")));
    EXPECT_FALSE(hero->IsAbilityPrimed(1)) << "ready as soon as it fired";
    // It fired at 1 s and now it is 1.5 s, so 0.5 of the 2 s of cooldown has passed.
    EXPECT_NEAR(hero->GetAbilityRemainingCooldown(1, false), 1.5, 0.05);
    RunFor(1.75);
    EXPECT_TRUE(hero->IsAbilityPrimed(1)) << "never ready again";
  }
}

// A counter lent twice, as by two blocks in a row, holds for the later lend's time though an import, a reload or a
// respawn of a group's member puts a fresh copy in the lent one's place in between.
TEST_F(WorkingLists, AnElementsAbilityLentTwiceLastsTheLaterLendThroughAnImportAReloadOrARespawn) {
  AddElement("Counter", R"({"ElementAbilities": [{"name": "Riposte", "abilityID": 3, "abilityEnabled": false,
      "allowAbilityGroupAssignment": true, "assignedAbilityGroupIDs": [1]}]})");
  AddHero(R"({"AbilityGroups": [{"groupID": 1}], "Abilities": [{"globalAbilities": "Counter"}]})");
  const std::pair<const char*, std::function<void()>> replacements[] = {
      {"import", [&] { Import(kit); }},
      {"reload", [&] { hero->Reload(); }},
      {"respawn", [&] { Respawn(); }},
  };
  for (const auto& [name, replace] : replacements) {
    SCOPED_TRACE(name);
    // Lent at 0 s until 1 s and again at 0.5 s until 1.5 s, with the replacement at 0.75 s. The
    // checks fall at 1.25 s, when the first lend is over, and at 1.75 s, when both are.
    Tarq_Utilities::RunOnHost(hero->EnableAbilityForDuration(3, 1));
    RunFor(0.5);
    Tarq_Utilities::RunOnHost(hero->EnableAbilityForDuration(3, 1));
    RunFor(0.25);
    replace();
    RunFor(0.5);
    EXPECT_TRUE(hero->IsAbilityEnabled(3)) << "taken away at the end of the earlier lend";
    RunFor(0.5);
    EXPECT_FALSE(hero->IsAbilityEnabled(3));
  }
}

TEST_F(WorkingLists, ACopyThatTakesThePlaceholdersTriggerAnswersToItsButtonOrItsKey) {
  // The two placeholders override in opposite directions, from key to button and from button to
  // key, so the input type has to be taken over along with the trigger itself.
  AddElement("Swing", R"({"ElementAbilities": [{"name": "Swing", "abilityID": 3, "key": "F",
                                                "abilityActivationRaiseEvent": true}]})");
  AddElement("Jab", R"({"ElementAbilities": [{"name": "Jab", "abilityID": 4, "keyInputType": "Button",
                                              "keyButton": "Punch", "abilityActivationRaiseEvent": true}]})");
  AddHero(R"({"Abilities": [
      {"globalAbilities": "Swing", "globalAbilityOverrideKeyTrigger": true, "keyInputType": "Button",
       "keyButton": "Attack"},
      {"globalAbilities": "Jab", "globalAbilityOverrideKeyTrigger": true, "key": "G"}]})");
  Press("Attack");
  RunFor(2);
  Press(KeyCode::G);
  RunFor(2);
  // The elements' own triggers, which the overrides replaced: neither may add to the list of
  // activations.
  Press(KeyCode::F);
  Press("Punch");
  RunFor(2);
  EXPECT_THAT(activated, ElementsAre("Swing", "Jab"));
}

}  // namespace
}  // namespace tarq

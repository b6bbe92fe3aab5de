/*
 * Drives an archer's aim with the right mouse button and checks what follows from it: the picture
 * drawn on the screen, the graphic placed in the scene and the animator parameter. Tests build the
 * archer with AddArcher, change the key through Aim, and then read the drawn pictures, the
 * animator or the controller's own answer. The key stays as Aim last set it, so later steps run
 * with the aim still held until a test lets it go.
 */
#include "aiming_test.h"
#include "engine/assets/texture.h"
#include "engine/core/time.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/rendering.h"
#include "support/animation_fixture.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/weapons/weapon.h"

namespace tarq {
namespace {

class CrosshairTest : public AimingTest {
 public:
  // The given settings go on top of the common ones, so a test can override them, as with
  // showCrossHairOnKey. The Glint template is made first because those settings name it.
  Tarq_Controller& AddArcher(std::string_view json) {
    SceneObject::CreateTemplate("Glint");
    auto& archer = AddFighter("Archer", {}, R"({"crosshairEnabled": true, "showCrossHairOnKey": true,
      "crossHairOverrideParticle": "Glint", "crossHairOverrideAestheticsPositionForwardOffset": 2,
      "crossHairOverrideAnimatorParameter": "Aim", "crossHairOverrideAnimatorParameterType": "Bool",
      "crossHairOverrideAnimatorOnValue": "True", "crossHairOverrideAnimatorOffValue": "False",
      "Abilities": [{"name": "Bolt", "abilityID": 1, "key": "F"}]})");
    Configure(archer, json);
    // Aim is the controller's own parameter. Draw, a float, is there for the weapons that bring
    // their own animation.
    engine::MakeHumanoid(archer.object(), engine::MakeStateMachine(R"({
      "parameters": [{"name": "Aim", "kind": "Bool"}, {"name": "Draw"}], "states": [{"name": "Idle"}]})"));
    // The animator came after the fighter was made, so the entity is set up again to take it in,
    // and then the controller is reloaded.
    archer.meEntity->ReSetupEntity();
    archer.Reload();
    Settle();
    return archer;
  }

  // Steps one frame, so the change of key has been taken up when this returns.
  void Aim(bool held) {
    input().SetKey(KeyCode::Mouse1, held);
    Step();
  }
  static bool IsAnimated() { return ComponentOf<Animator>("Archer").GetBool("Aim"); }
  static const std::vector<engine::GuiPass::Picture>& Drawn() {
    return World::Service<engine::Rendering>().gui().pictures();
  }
};

TEST_F(CrosshairTest, IsDrawnOnItsPointAndGivesWayToTheOverride) {
  auto& archer = AddArcher(R"({"crosshairPositionY": 0.75})");
  archer.crosshair.SetTexture(Resources::Create<Texture>("Wide", engine::Bitmap(64, 32)));
  Step();
  ASSERT_EQ(Drawn().size(), 1);
  // The picture is half the texture each way, 32 by 16, and its centre lies at 624 + 16 = 640 and
  // 172 + 8 = 180. On a 1280 by 720 screen that is the middle across and a quarter of the way
  // down, so 0.75 counts from the bottom.
  EXPECT_EQ(Drawn()[0].rect, (engine::Rect{624, 172, 32, 16}));

  Aim(true);
  // The override has no texture yet, and still the ordinary crosshair makes way for it.
  EXPECT_TRUE(Drawn().empty());
  archer.crossHairOverride.SetTexture(Resources::Create<Texture>("Scope", engine::Bitmap(8, 8)));
  Step();
  ASSERT_EQ(Drawn().size(), 1);
  EXPECT_EQ(Drawn()[0].texture->name(), "Scope");

  Time::SetTimeScale(0);
  Step();
  // With time stopped nothing is drawn, though the key is still held.
  EXPECT_TRUE(Drawn().empty());
}

TEST_F(CrosshairTest, AimingShowsTheGraphicAtOnceAndAnimatesWhenTheLastAbilityIsOver) {
  auto& archer = AddArcher(R"({"useCrossHairOverrideAesthetics": true})");
  // The override is set up but not aimed, so even the lenient question gets no for an answer.
  EXPECT_FALSE(archer.IsCrossHairOverrideActive(true));
  Press(KeyCode::F);
  Aim(true);
  EXPECT_TRUE(archer.IsCrossHairOverrideActive(false));
  EXPECT_TRUE(Named("Archer/Glint").activeInHierarchy());
  // The archer stands at the origin, so this is the forward offset of 2 alone.
  EXPECT_THAT(Named("Archer/Glint").position(), IsNear({0, 0, 2}));
  RunFor(0.4);
  // The flag and the graphic came within one frame, but the animation waits for the bolt fired
  // just before: it is still off after 0.4 s and on once a full second has passed.
  EXPECT_FALSE(IsAnimated());
  RunFor(0.6);
  EXPECT_TRUE(IsAnimated());

  // The block comes in the middle of an aim. The release must still clear the animation and the
  // graphic, and only then is a new aim refused.
  archer.ToggleCrossHairOverrideBlock(true);
  Aim(false);
  EXPECT_FALSE(IsAnimated());
  EXPECT_FALSE(archer.CrossHairOverrideGraphic->activeSelf());
  Aim(true);
  EXPECT_FALSE(archer.IsCrossHairOverrideActive(false));
}

TEST_F(CrosshairTest, AControllerSwitchedOffWhileAimingLetsGoOfTheAim) {
  auto& archer = AddArcher(R"({"useCrossHairOverrideAesthetics": true})");
  Aim(true);
  RunFor(1);
  ASSERT_TRUE(IsAnimated());
  archer.SetEnabled(false);
  // The controller is already off when the key goes up, so the aim cannot be ended by its reading
  // the key.
  Aim(false);
  RunFor(0.5);
  EXPECT_FALSE(archer.IsCrossHairOverrideActive(false));
  EXPECT_FALSE(archer.CrossHairOverrideGraphic->activeInHierarchy());
  EXPECT_FALSE(IsAnimated());
}

// The stance stops the key handling, so nothing there would hear the key let go.
TEST_F(CrosshairTest, TheIdleStanceLetsGoOfTheAim) {
  auto& archer = AddArcher(R"({"useCrossHairOverrideAesthetics": true})");
  Aim(true);
  RunFor(1);
  ASSERT_TRUE(IsAnimated());
  archer.StartRoutine(archer.ToggleIdleMode(true, true));
  Aim(false);
  RunFor(0.5);
  // Without the stance the release alone would explain the checks below.
  ASSERT_TRUE(archer.inIdleMode);
  EXPECT_FALSE(archer.IsCrossHairOverrideActive(false));
  EXPECT_FALSE(archer.CrossHairOverrideGraphic->activeInHierarchy());
  EXPECT_FALSE(IsAnimated());
}

TEST_F(CrosshairTest, InPersistentModeTheOverrideFollowsTheKeyAndTheAestheticsStay) {
  auto& archer = AddArcher(R"({"persistentCrosshairAestheticMode": true})");
  // The persistent animation stays on after the release, so the round without aesthetics comes
  // first; the other way round it could see what the earlier one left on.
  for (const bool aesthetics : {false, true}) {
    archer.useCrossHairOverrideAesthetics = aesthetics;
    Aim(true);
    EXPECT_TRUE(archer.IsCrossHairOverrideActive(false));
    Aim(false);
    EXPECT_FALSE(archer.IsCrossHairOverrideActive(false));
    EXPECT_EQ(IsAnimated(), aesthetics);
  }
}

TEST_F(CrosshairTest, AWeaponsOwnAnimationReplacesTheControllersWhenItHasPriority) {
  auto& archer = AddArcher(R"({"useCrossHairOverrideAesthetics": true, "Weapons": [{
    "useWeaponCrosshairOverrideAnimations": true, "weaponCrosshairOverrideAnimatorParameter": "Draw",
    "weaponCrosshairOverrideAnimatorOnValue": "1", "weaponCrosshairOverrideAnimatorOffValue": "0"}]})");
  archer.SetCurrentWeapons(archer.Weapons);
  archer.SetCurrentEquippedWeapon(archer.Weapons[0]);
  // Exactly one parameter answers a held aim: Draw when the weapon has priority, Aim when it has
  // not. Each inner loop ends with the key up, so the priority never changes during an aim.
  for (const bool priority : {true, false}) {
    archer.prioritiseCurrentWeaponCrosshairAnimation = priority;
    for (const bool held : {true, false}) {
      Aim(held);
      EXPECT_EQ(ComponentOf<Animator>("Archer").GetFloat("Draw") == 1, held && priority);
      EXPECT_EQ(IsAnimated(), held && !priority);
    }
  }
}

TEST_F(CrosshairTest, AWeaponWithoutAnimationsOfItsOwnLeavesThemToTheController) {
  auto& archer = AddArcher(R"({"useCrossHairOverrideAesthetics": true, "Weapons": [{"weaponName": "Plain"}]})");
  archer.SetCurrentWeapons(archer.Weapons);
  archer.SetCurrentEquippedWeapon(archer.Weapons[0]);
  // Priority is on by default here, so it is the weapon's lack of animations that hands the aim
  // back to the controller.
  ASSERT_TRUE(archer.prioritiseCurrentWeaponCrosshairAnimation);
  for (const bool held : {true, false, true}) {
    Aim(held);
    EXPECT_EQ(IsAnimated(), held);
  }
}

// What the aim started is what the release ends, though another weapon came to hand between.
TEST_F(CrosshairTest, ASwitchOfWeaponsWhileAimingLeavesNoAimAnimationOnAfterTheRelease) {
  auto& archer = AddArcher(R"({"useCrossHairOverrideAesthetics": true, "Weapons": [
    {"weaponName": "Plain", "weaponID": 1}, {"weaponName": "Bow", "weaponID": 2,
    "useWeaponCrosshairOverrideAnimations": true, "weaponCrosshairOverrideAnimatorParameter": "Draw",
    "weaponCrosshairOverrideAnimatorOnValue": "1", "weaponCrosshairOverrideAnimatorOffValue": "0"}]})");
  archer.SetCurrentWeapons(archer.Weapons);
  const auto drawn = [] { return ComponentOf<Animator>("Archer").GetFloat("Draw") == 1; };
  // The identifiers are 1 and 2, so 3 - first is the other weapon: 2 after 1, and 1 after 2. The
  // first round ends with the bow in hand, which is what the second starts with.
  for (const int first : {1, 2}) {
    SCOPED_TRACE(first == 1 ? "plain first" : "bow first");
    archer.meEntity->EquipWeapon(first, true);
    RunFor(1);
    Aim(true);
    RunFor(1);
    // Which parameter is on depends on the weapon: Aim for the plain one, Draw for the bow.
    ASSERT_TRUE(IsAnimated() || drawn());
    archer.meEntity->EquipWeapon(3 - first, true);
    RunFor(1);
    ASSERT_EQ(archer.CurrentEquippedWeapon()->weaponID, 3 - first);
    Aim(false);
    RunFor(0.5);
    // Both are checked, since a release that looked only at the weapon now in hand would leave the
    // first one's parameter on.
    EXPECT_FALSE(IsAnimated());
    EXPECT_FALSE(drawn());
  }
}

TEST_F(CrosshairTest, AnOverrideThatIsNotSetUpCountsAsActiveOnlyWhenAskedSo) {
  auto& archer = AddArcher(R"({"showCrossHairOnKey": false})");
  Aim(true);
  // The argument is the answer for an override that is not set up, here because showCrossHairOnKey
  // is off. Holding the key makes no difference.
  EXPECT_TRUE(archer.IsCrossHairOverrideActive(true));
  EXPECT_FALSE(archer.IsCrossHairOverrideActive(false));
}

TEST_F(CrosshairTest, TheGraphicSitsOnItsAnchorOrElseOnTheEntityWithoutOffsets) {
  auto& archer = AddArcher(R"({"useCrossHairOverrideAesthetics": true, "crossHairOverrideStartPosition": "Target",
    "enableDiagnosticLogging": true})");
  // Places the graphic directly, without the aim key, so each change of settings shows at the next
  // call.
  const auto place = [&] { return archer.ActivateGraphic(ControllerGraphicType::CrossHairOverride)->position(); };
  archer.SetTarget(AddTarget("Prey", {5, 0, 5}).object(), true, false, false);
  // The soft target does not count as an anchor yet, so the graphic falls back to the archer at
  // the origin, and without the forward offset: at 0 and not at 2.
  EXPECT_THAT(place(), IsNear({}));
  archer.crossHairOverridePositionAuxiliarySoftTarget = true;
  // Now the soft target is the anchor and the offset applies: 5 + 2 = 7 along z.
  EXPECT_THAT(place(), IsNear({5, 0, 7}));

  // A value outside the known positions also falls back to the entity, and leaves an error in the
  // log. The two spaces in the expected message belong to it.
  archer.crossHairOverrideStartPosition = static_cast<StartingPosition>(99);
  EXPECT_THAT(place(), IsNear({}));
  EXPECT_THAT(
      archer.diagnosticLog.back(),
      testing::EndsWith("Error: starting position for CrossHairOverride  graphic was not correctly determined."));
}

// Like a weapon drawn during a stealth, the graphic would give the hidden archer away.
TEST_F(CrosshairTest, TheGraphicOfAHiddenArchersAimStaysHiddenUntilTheArcherShows) {
  auto& archer = AddArcher(R"({"useCrossHairOverrideAesthetics": true})");
  // Glint is an empty template, so it needs a renderer for the visibility to act on.
  archer.CrossHairOverrideGraphic->AddComponent<engine::MeshRenderer>();
  const auto shows = [&] { return archer.CrossHairOverrideGraphic->GetComponent<Renderer>()->enabled(); };
  archer.meEntity->ToggleVisibility(false);
  Aim(true);
  // The graphic is active and only its renderer is off, which is why showing the archer again
  // brings it out without a new aim.
  ASSERT_TRUE(archer.CrossHairOverrideGraphic->activeInHierarchy());
  EXPECT_FALSE(shows());
  archer.meEntity->ToggleVisibility(true);
  EXPECT_TRUE(shows());
}

// The graphic hangs on its anchor while it shows, and an anchor that is destroyed takes it along.
TEST_F(CrosshairTest, TheGraphicComesBackAfterItsAnchorWasDestroyedUnderIt) {
  auto& archer = AddArcher(R"({"useCrossHairOverrideAesthetics": true, "crossHairOverrideStartPosition": "Target"})");
  archer.SetTarget(AddTarget("Prey", {5, 0, 5}).object(), false, false, false);
  Aim(true);
  ASSERT_EQ(archer.CrossHairOverrideGraphic->parent(), &Named("Prey"));
  // The graphic is a child of the prey and is destroyed with it, so the controller has to have
  // another one by the next frame.
  Named("Prey").Destroy();
  Step();
  ASSERT_TRUE(archer.CrossHairOverrideGraphic);
  EXPECT_TRUE(archer.CrossHairOverrideGraphic->activeInHierarchy()) << "still aiming";
  // With the target gone this is the fallback place, the archer's own, without the offset.
  EXPECT_THAT(archer.CrossHairOverrideGraphic->position(), IsNear({}));
  Aim(false);
  Aim(true);
  EXPECT_TRUE(archer.CrossHairOverrideGraphic->activeInHierarchy());
}

// Persistent, it stays out between aims, and nothing else would take it off the object it hangs on.
TEST_F(CrosshairTest, APersistentGraphicOnAnotherObjectGoesWhileItsArcherIsOutOfPlayAndComesBackWithIt) {
  // The post is made first because the archer's settings name it.
  CreateAt("Post", {5, 0, 5});
  auto& archer = AddArcher(R"({"useCrossHairOverrideAesthetics": true, "persistentCrosshairAestheticMode": true,
    "crossHairOverrideStartPosition": "OnObject", "crossHairOverridePositionOnObject": "Post"})");
  Step();
  // This handle keeps hold of the graphic seen on the post. After the archer's return the
  // controller's member is read afresh, as it may hold a different object by then.
  const ObjectHandle graphic = archer.CrossHairOverrideGraphic;
  ASSERT_TRUE(graphic);
  ASSERT_EQ(graphic->parent(), &Named("Post"));
  ASSERT_TRUE(graphic->activeInHierarchy());

  archer.object().SetActive(false);
  Step();
  EXPECT_FALSE(graphic->activeInHierarchy()) << "left on the post while its archer is gone";

  archer.object().SetActive(true);
  Settle();
  ASSERT_TRUE(archer.CrossHairOverrideGraphic);
  EXPECT_EQ(archer.CrossHairOverrideGraphic->parent(), &Named("Post"));
  EXPECT_TRUE(archer.CrossHairOverrideGraphic->activeInHierarchy());
}

// The screen is the player's: a computer fighter made from the player's character draws no second crosshair on it.
TEST_F(CrosshairTest, OnlyAFighterThatReadsThePlayersInputDrawsItsCrosshair) {
  auto& archer = AddArcher("{}");
  archer.crosshair.SetTexture(Resources::Create<Texture>("Dot", engine::Bitmap(8, 8)));
  // Only the two flags together silence the crosshair: a restriction without computer control
  // changes nothing, nor does computer control without the restriction.
  for (const auto& [ai, restricted, drawn] : {std::tuple(false, true, 1U), {true, false, 1U}, {true, true, 0U}}) {
    SCOPED_TRACE(testing::Message() << "enableAI " << ai << ", aiRestrictSystemTriggers " << restricted);
    archer.enableAI = ai;
    archer.aiRestrictSystemTriggers = restricted;
    Step();
    EXPECT_EQ(Drawn().size(), drawn);
  }
}

TEST_F(CrosshairTest, UnderComputerControlTheAimKeyIsReadOnlyInPersistentMode) {
  auto& archer = AddArcher(R"({"useCrossHairOverrideAesthetics": true})");
  for (const bool persistent : {false, true}) {
    SCOPED_TRACE(persistent ? "persistent" : "on the key");
    archer.persistentCrosshairAestheticMode = persistent;
    // Each round starts under the player's control, so that the key can begin the aim. The
    // persistent round is last because its animation outlasts the release.
    archer.enableAI = false;
    Aim(true);
    RunFor(1);
    ASSERT_TRUE(archer.IsCrossHairOverrideActive(false));
    archer.enableAI = true;  // handed over with the key still held
    Step();
    EXPECT_EQ(archer.IsCrossHairOverrideActive(false), persistent) << "the flag follows the key only when persistent";
    EXPECT_EQ(IsAnimated(), persistent) << "persistent aesthetics stay";
    Aim(false);
    Step();
    // In the persistent round the flag was still up after the handover, so this shows that the
    // release is heard even under computer control.
    EXPECT_FALSE(archer.IsCrossHairOverrideActive(false));
  }
}

// A copy made while its original aims comes with a copy of the graphic hanging on it, which the copy does not hold.
TEST_F(CrosshairTest, ACopyOfAnAimingArcherShowsOnlyTheAimGraphicOfItsOwn) {
  auto& archer = AddArcher(R"({"useCrossHairOverrideAesthetics": true})");
  Aim(true);
  ASSERT_TRUE(archer.CrossHairOverrideGraphic->activeInHierarchy());
  SceneObject& copy = archer.object().Instantiate({10, 0, 0}, {});
  Settle();
  Aim(false);
  Settle();
  // Searches the whole tree by name and does not ask the controller, because the graphic copied
  // along is one that the copy's controller does not hold.
  const auto shownGlints = [](const SceneObject& fighter) {
    return std::ranges::count_if(fighter.SelfAndDescendants(engine::Include::Inactive), [](const ObjectHandle& part) {
      return part->name() == "Glint" && part->activeInHierarchy();
    });
  };
  EXPECT_EQ(shownGlints(archer.object()), 0);
  EXPECT_EQ(shownGlints(copy), 0);
  Aim(true);
  // Both archers read the same key, so the copy aims too. A count of 2 would mean that the graphic
  // copied along had come back as well.
  EXPECT_EQ(shownGlints(copy), 1) << "its own";
}

TEST_F(CrosshairTest, ACopyOfTheTargetThatTheAimHangsOnWearsNoneOfIt) {
  auto& archer = AddArcher(R"({"useCrossHairOverrideAesthetics": true, "crossHairOverrideStartPosition": "Target"})");
  archer.SetTarget(AddTarget("Prey", {5, 0, 5}).object(), false, false, false);
  Aim(true);
  ASSERT_EQ(archer.CrossHairOverrideGraphic->parent(), &Named("Prey"));
  // The prey is copied while the archer's graphic hangs on it, so the copy is made with a Glint of
  // its own.
  SceneObject& copy = Named("Prey").Instantiate({-5, 0, 5}, {});
  Settle();
  const auto glints = [](const SceneObject& entity) {
    return std::ranges::count_if(entity.SelfAndDescendants(engine::Include::Inactive), [](const ObjectHandle& part) {
      return part->name() == "Glint" && part->activeInHierarchy();
    });
  };
  // Checked while the aim is still held and again after the release, so neither the running aim
  // nor its end may show a graphic on the copy.
  EXPECT_EQ(glints(copy), 0);
  Aim(false);
  Settle();
  EXPECT_EQ(glints(copy), 0);
}

}  // namespace
}  // namespace tarq

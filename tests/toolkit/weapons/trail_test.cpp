/*
 * Checks the ribbon mesh that a swung blade leaves behind. The fixture spawns a hero whose sword
 * has a three-colour trail, the tests start it with ActivateEquippedWeaponTrail and move the hero
 * frame by frame, then they read the ribbon's vertices. A moving blade adds one sample of two
 * vertices per frame, so vertex counts stand for samples. Frames last 1/60 s, which turns frame
 * counts into ages and trail times.
 */
#include "engine/assets/mesh.h"
#include "engine/core/time.h"
#include "engine/physics/physics_body.h"
#include "engine/render/mesh_renderer.h"
#include "toolkit/weapons/weapon_trail.h"
#include "weapon_test.h"

namespace tarq {
namespace {

using testing::ElementsAre;

class TrailTest : public WeaponTest {
 public:
  TrailTest() {
    Configure(*sword->weaponGraphics[0], R"({"weaponObjMainGraphic": "Models/Sword", "useWeaponTrail": true,
      "weaponTrailMaterial": "Materials/WeaponTrail", "weaponTrailColors": ["#ff0000", "#00ff00", "#0000ff"]})");
    Spawn();
    // Fetched after Spawn, and again by the tests that spawn or re-enable the hero anew.
    trail = sword->weaponGraphics[0]->GetWeaponTrail();
  }

  // Moves the whole hero, and the blade with it, by 0.1 m before each frame, so that every frame
  // finds the blade in a new place.
  void Swing(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
      hero->object().MoveBy({0.1F, 0, 0});
      Step();
    }
  }

  // Needs a ribbon to exist, since nothing here tests for null.
  const engine::Mesh& mesh() const { return *trail->ribbon()->GetComponent<engine::MeshHolder>()->mesh; }

  Handle<Tarq_WeaponTrail> trail;
};

TEST_F(TrailTest, TheRibbonFollowsTheBladeAndTakesItsColoursByAge) {
  me->ActivateEquippedWeaponTrail(5, 0, 1, nullptr);
  Swing(3);
  Step(43);  // the first sample is now half its life old
  ASSERT_EQ(mesh().vertices().size(), 6U);
  const Vector3 base = trail->weaponBase->position();
  const Vector3 tip = trail->weaponTip->position();
  // The newest sample comes last. The ribbon overshoots the blade by a fifth of its length at both
  // ends, and the blade has stood still since that sample, so its present position can be
  // compared.
  EXPECT_THAT(mesh().vertices()[4], IsNear(base - (tip - base) * 0.2F));
  EXPECT_THAT(mesh().vertices()[5], IsNear(tip + (tip - base) * 0.2F));
  // Three samples make two quads of two triangles each, and neighbouring quads share the vertices
  // of the sample between them.
  EXPECT_THAT(mesh().indices(), ElementsAre(0, 1, 2, 3, 2, 1, 2, 3, 4, 5, 4, 3));
  // Vertex 0 belongs to the oldest sample: 45 frames are 0.75 s of a 1.5 s life, which falls on
  // green, the middle colour.
  EXPECT_NEAR(mesh().colors()[0].g, 1, 0.01);

  Settle();
  Swing(2);
  EXPECT_EQ(mesh().vertices().size(), 4U);
  EXPECT_EQ(mesh().colors().back(), Color::Red());
}

// The first request would have ended the trail after 0.2 s. Thirty frames take 0.5 s, too short
// for a sample to expire, hence 60 vertices.
TEST_F(TrailTest, TheLatestRequestWins) {
  me->ActivateEquippedWeaponTrail(0.1F, 0.1F, 0, nullptr);
  me->ActivateEquippedWeaponTrail(1, 0, 0, nullptr);
  Swing(30);
  EXPECT_TRUE(trail->ribbon()->activeInHierarchy());
  EXPECT_EQ(mesh().vertices().size(), 60U);
  // 1.2 s have now passed since the one-second request. The ribbon goes with the trail, although
  // its youngest samples are only 0.7 s old.
  RunFor(0.7);
  EXPECT_FALSE(trail->ribbon()->activeInHierarchy());

  me->ActivateEquippedWeaponTrail(1, 0.1F, 0, nullptr);
  me->InterruptEquippedWeaponTrails();
  // Twelve frames are 0.2 s, past the 0.1 s delay, so a request that survived the interruption
  // would show.
  Swing(12);
  EXPECT_FALSE(trail->IsDrawing());
}

// Samples come from movement, not from time: standing still adds none, and two are needed for the
// first quad.
TEST_F(TrailTest, ABladeHeldStillKeepsOneSampleInPlace) {
  me->ActivateEquippedWeaponTrail(5, 0, 0, nullptr);
  Step(10);
  EXPECT_TRUE(trail->IsDrawing());
  EXPECT_TRUE(mesh().vertices().empty());
  Swing(1);
  Step(10);
  EXPECT_TRUE(mesh().vertices().empty()) << "one sample draws nothing";
  Swing(1);
  Step(10);
  EXPECT_EQ(mesh().vertices().size(), 4U);
}

TEST_F(TrailTest, ATeleportStartsANewRibbon) {
  me->ActivateEquippedWeaponTrail(5, 0, 0, nullptr);
  Swing(3);
  me->TeleportForward(40);
  Swing(2);
  // Shorter than a sample's life, so both samples from after the jump are still there to be
  // measured.
  RunFor(1);
  ASSERT_TRUE(trail->IsDrawing());
  ASSERT_EQ(mesh().vertices().size(), 4U) << "a sample from each frame after the jump";
  // Starts as a point on the first corner, as a box begun at the origin would count the distance
  // to it as well.
  engine::Bounds drawn{mesh().vertices().at(0), {}};
  for (const Vector3& corner : mesh().vertices()) drawn.Include(corner);
  EXPECT_LT(drawn.size().Length(), 5) << "the ribbon spans the jump";
}

TEST_F(TrailTest, ABladeCarriedByABodyDrawsAnUnbrokenRibbonInSlowMotionAndAtAHighGameSpeed) {
  // At a tenth of the speed a body moves only in every twelfth frame, each time by a whole physics step's way; at
  // twenty times it moves 16 m in each frame, farther than a hitch of a frame lets it go at the normal speed.
  auto& body = hero->object().AddComponent<engine::PhysicsBody>([](engine::PhysicsBody& b) { b.useGravity = false; });
  // The seconds are unscaled. Five of them are 300 frames, so about 25 physics steps at a tenth of
  // the speed, and 41 vertices ask for at least 21 samples. A tenth of a second is six frames, of
  // which three must have left a sample.
  const struct {
    float gameSpeed;
    float metresASecond;
    double seconds;
    std::size_t fewestVertices;
  } rows[] = {{0.1F, 30, 5, 41}, {20, 48, 0.1, 6}};
  for (const auto& row : rows) {
    body.SetVelocity({row.metresASecond, 0, 0});
    Time::SetTimeScale(row.gameSpeed);
    me->ActivateEquippedWeaponTrail(50, 0, 0, nullptr);
    RunFor(row.seconds);
    EXPECT_GE(mesh().vertices().size(), row.fewestVertices)
        << "a sample from each physics step at " << row.gameSpeed << " times the speed";
  }
}

TEST_F(TrailTest, TheOldRibbonGoesOnceTooFewSamplesAreLeftToDrawOne) {
  me->ActivateEquippedWeaponTrail(5, 0, 0, nullptr);
  Swing(3);
  me->TeleportForward(40);
  Step(10);
  const Vector3 blade = trail->weaponBase->position();
  // An empty mesh passes too: what matters is that no corner stays 40 m behind.
  for (const Vector3& corner : mesh().vertices()) EXPECT_LT(Distance(corner, blade), 5) << "left behind the jump";

  Swing(3);
  RunFor(2.5);  // longer than the samples live
  ASSERT_TRUE(trail->IsDrawing());
  EXPECT_TRUE(mesh().vertices().empty()) << "frozen after the blade came to rest";
}

// Hiding the wielder switches off the model's renderers but does not reach the ribbon, which hangs at the scene's root.
TEST_F(TrailTest, AHiddenWieldersSwingsLeaveNoRibbonUntilItIsShownAgain) {
  me->ActivateEquippedWeaponTrail(5, 0, 0, nullptr);
  Swing(3);
  ASSERT_EQ(mesh().vertices().size(), 6U);
  // The trail is not ended by this, so showing the wielder again resumes it without a new request.
  me->ToggleVisibility(false);
  Swing(3);
  EXPECT_TRUE(mesh().vertices().empty()) << "a ribbon in mid-air beside an invisible wielder";
  me->ToggleVisibility(true);
  Swing(2);
  EXPECT_EQ(mesh().vertices().size(), 4U) << "only the swing since the showing";

  me->ToggleVisibility(false);
  me->ActivateEquippedWeaponTrail(5, 0, 0, nullptr);
  Swing(3);
  EXPECT_TRUE(mesh().vertices().empty()) << "a swing begun while hidden";
}

// The checks fall at 1.05 s, after the first request's end, and at 1.15 s, after the second's at
// 1.1 s.
TEST_F(TrailTest, ALaterActivationDecidesWhenItEnds) {
  me->ActivateEquippedWeaponTrail(1, 0, 0, nullptr);
  RunFor(0.1);
  me->ActivateEquippedWeaponTrail(1, 0, 0, nullptr);
  RunFor(0.95);
  EXPECT_TRUE(trail->IsDrawing());
  RunFor(0.1);
  EXPECT_FALSE(trail->IsDrawing());
}

// Uninterrupted, the trail would end at 0.4 s. It still draws at 0.7 s because the half second of
// hit stop does not count, and by 0.9 s its own time is used up.
TEST_F(TrailTest, AHitStopLengthensIt) {
  const AbilityPtr strike = MakeAbility("Strike", 1);
  me->ActivateEquippedWeaponTrail(0.4F, 0, 0, strike);
  strike->hitStopCurrentlyActive = true;
  RunFor(0.5);
  strike->hitStopCurrentlyActive = false;
  RunFor(0.2);
  EXPECT_TRUE(trail->IsDrawing());
  RunFor(0.2);
  EXPECT_FALSE(trail->IsDrawing());
}

// In the second row the trail comes from a separate request, which the interrupted strike must
// leave alone.
TEST_F(TrailTest, AnInterruptedStrikeEndsTheTrailOnlyIfItDrawsOne) {
  for (const bool drawsTrail : {true, false}) {
    SCOPED_TRACE(drawsTrail);
    const AbilityPtr strike =
        MakeAbility("Strike", 1, 20, R"({"abilityType": "Melee", "travelType": "NoTravel", "duration": 2})");
    strike->initiatingUseWeaponTrail = drawsTrail;
    hero->Abilities = {strike};
    // The ability list was replaced on a running hero, so the controller is restarted to take it
    // up.
    hero->SetEnabled(false);
    hero->SetEnabled(true);
    Settle();
    trail = hero->CurrentEquippedWeapon()->weaponGraphics[0]->GetWeaponTrail();
    if (!drawsTrail) me->ActivateEquippedWeaponTrail(2, 0, 0, nullptr);
    const AbilityPtr current = me->FindAbility(1);
    ASSERT_TRUE(current->Activate(me, true, false, false, false));
    Swing(12);
    ASSERT_TRUE(trail->IsDrawing());
    current->InterruptAbilityActivation(me, false);
    Swing(12);
    EXPECT_EQ(trail->IsDrawing(), !drawsTrail);
    // Outlasts the two-second trail and strike, so that nothing from this row reaches the next.
    RunFor(3);
  }
}

// A sword put away on the back stays in sight, and so would a ribbon drawn by it there.
TEST_F(TrailTest, AWeaponPutAwayWhereItStaysInSightDrawsNoMoreRibbon) {
  // With no delay the trail is already drawing when the weapons change. With 0.5 s it is still
  // waiting, as three frames take 0.05 s, and must not start later on the stowed sword.
  for (const float delay : {0.0F, 0.5F}) {
    SCOPED_TRACE(delay);
    StartOver();
    Configure(*sword->weaponGraphics[0], R"({"weaponObjMainGraphic": "Models/Sword", "useWeaponTrail": true,
      "showWeaponWhenDisabled": true, "weaponObjDisabledPositionType": "OnObject",
      "weaponDisabledPositionOnObject": "Holster"})");
    Spawn();
    CreateAt("Holster", {0, 1.5F, -0.3F}).SetParent(hero->object());
    trail = sword->weaponGraphics[0]->GetWeaponTrail();
    me->ActivateEquippedWeaponTrail(5, delay, 0, nullptr);
    Swing(3);
    me->EquipWeapon(2, true);
    Swing(3);
    RunFor(1);
    Swing(3);
    // Without this the checks below could pass merely because the sword was not on the back.
    ASSERT_EQ(sword->GetWeaponGraphics()[0]->parent(), &Named("Holster"));
    EXPECT_FALSE(trail->IsDrawing());
    // A request dropped during its delay may never have made a ribbon, so the handle is tested
    // first.
    EXPECT_FALSE(trail->ribbon() && trail->ribbon()->activeInHierarchy());
  }
}

TEST_F(TrailTest, TheRibbonGoesWithItsWeaponAndABladeWithoutATipIsReported) {
  me->ActivateEquippedWeaponTrail(5, 0, 0, nullptr);
  trail->weaponTip = nullptr;
  Swing(1);
  EXPECT_THAT(TakeProblems(), ElementsAre("warning: Weapon Base or Tip not configured for weapon's trail"));

  // Held by handle, because it is looked at again once the object is destroyed: changing weapons
  // only hides the ribbon, while clearing the pools removes it.
  const ObjectHandle ribbon = Named("Sword_Tarq_WeaponTrail");
  me->EquipWeapon(2, true);
  EXPECT_FALSE(ribbon->activeInHierarchy());
  sword->ClearObjectPools();
  EXPECT_FALSE(ribbon);
  // Runs past the five seconds requested, with the sword's pooled objects already gone.
  RunFor(6);
}

}  // namespace
}  // namespace tarq

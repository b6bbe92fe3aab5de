/*
 * Tests the pools from which abilities take their shots and graphics: how many members the
 * settings ask for, what a fetch does when none is free, and how members are handed back.
 * CreateObjectPools fills the lists of an ability, a fetch takes a member that is switched off or
 * makes more, and DestroyObject switches a member off and puts it under the shared pool object.
 * Tests of sizes and ranges work on an ability alone, while the others fire from a hero set up
 * through Begin. The rest covers ownership: what happens to pooled objects when their caster is
 * rebuilt, destroyed or copied, and what a member must not carry over into its next use.
 */
#include "engine/physics/physics_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_renderer.h"
#include "shot_test.h"
#include "toolkit/abilities/object_queries.h"
#include "toolkit/entity/graphic_pool.h"

namespace tarq {
namespace {

using PoolsTest = ShotTest;

std::size_t ObjectCount() { return Scene::AllObjects(engine::Among::Scenes).size(); }

TEST_F(PoolsTest, EachPoolIsFilledAsItsSettingsSay) {
  // Each row picks the list to measure through a pointer to member. A duration of -5 fills nothing
  // ahead of time, a limit of 2 at once gives 2 + 1 = 3 members, and a ray or a disabled ability
  // needs no objects at all. The end graphic row stays empty because it asks for an effect's
  // graphic and the effect has none.
  const struct {
    const char* settings;
    ObjectList AbilityState::*pool;
    std::size_t size;
  } rows[] = {
      {"{}", &AbilityState::abilityPool, 14},
      {R"({"duration": 2.5})", &AbilityState::abilityPool, 7},
      {R"({"duration": -5})", &AbilityState::abilityPool, 0},
      {R"({"limitActiveAtOnce": true, "maxActiveAtOnce": 2})", &AbilityState::abilityPool, 3},
      {R"({"abilityType": "RayCast"})", &AbilityState::abilityPool, 0},
      {R"({"abilityEnabled": false})", &AbilityState::abilityPool, 0},
      {R"({"usePreparingAesthetics": true, "preparingGraphic": "Graphic", "preparingAestheticDuration": 0.5})",
       &AbilityState::preparingPool, 4},
      {R"({"usePreparingAesthetics": true, "preparingGraphic": "Graphic", "preparingAestheticDuration": 0})",
       &AbilityState::preparingPool, 3},
      {R"({"useInitiatingAesthetics": true, "initiatingGraphic": "Graphic", "additionalStartingPositions": [{}, {}]})",
       &AbilityState::initiatingAdditionalPool, 5},
      {R"({"scrollAbility": true, "useReloadAbilityAesthetics": true, "reloadAbilityGraphic": "Graphic"})",
       &AbilityState::reloadAbilityPool, 3},
      {R"({"spawnObject": true, "spawningObject": "Graphic"})", &AbilityState::spawnPool, 7},
      {R"({"useAbilityEndAesthetics": true, "abilityEndUseEffectGraphic": true, "abilityEndGraphic": "Graphic"})",
       &AbilityState::abEndPool, 0},
  };
  // The settings name the graphic only by its name, so the template has to exist before the pools
  // are filled.
  SceneObject::CreateTemplate("Graphic");
  for (const auto& row : rows) {
    const AbilityPtr made = MakeAbility("Bolt", 1, kDamage, row.settings);
    made->CreateObjectPools();
    // The unary star binds tighter than the member pointer operator, so the ability is
    // dereferenced first and the row's list is then picked from it.
    EXPECT_EQ((*made.*row.pool).size(), row.size) << row.settings;
  }
}

TEST_F(PoolsTest, EachGraphicCarriesItsOwnSubGraphic) {
  const struct {
    const char* settings;
    ObjectList AbilityState::*pool;
  } rows[] = {
      {R"({"subGraphic": "Sub"})", &AbilityState::abilityPool},
      {R"({"usePreparingAesthetics": true, "preparingGraphic": "Graphic", "preparingSubGraphic": "Sub"})",
       &AbilityState::preparingPool},
      {R"({"useInitiatingAesthetics": true, "initiatingGraphic": "Graphic", "initiatingSubGraphic": "Sub"})",
       &AbilityState::initiatingPool},
      {R"({"scrollAbility": true, "useReloadAbilityAesthetics": true, "reloadAbilityGraphic": "Graphic",
           "reloadAbilitySubGraphic": "Sub"})",
       &AbilityState::reloadAbilityPool},
      {R"({"scrollAbility": true, "useScrollAbilityAesthetics": true, "scrollAbilityGraphic": "Graphic",
           "scrollAbilitySubGraphic": "Sub"})",
       &AbilityState::scrollActivatePool},
      {R"({"useProjectileToStartPosition": true, "projToStartPosGraphic": "Graphic", "projToStartPosSubGraphic": "Sub"})",
       &AbilityState::projectileToStartPool},
      {R"({"useAbilityEndAesthetics": true, "abilityEndGraphic": "Graphic", "abilityEndSubGraphic": "Sub"})",
       &AbilityState::abEndPool},
  };
  SceneObject::CreateTemplate("Graphic");
  SceneObject::CreateTemplate("Sub");
  for (const auto& row : rows) {
    SCOPED_TRACE(row.settings);
    const AbilityPtr made = MakeAbility("Bolt", 1, kDamage, row.settings);
    made->CreateObjectPools();
    const ObjectList& pool = *made.*row.pool;
    // An empty pool would let the loop below pass without checking a single member.
    ASSERT_FALSE(pool.empty());
    for (const ObjectHandle& member : pool) {
      const auto children = member->children();
      // Exactly one is wanted: none would mean that the sub-graphic is missing, two that it was
      // added twice. Only the start of the name is compared, so that a copy's name may have more
      // after it.
      EXPECT_EQ(std::count_if(children.begin(), children.end(),
                              [](const SceneObject* child) { return child->name().starts_with("Sub"); }),
                1);
    }
  }
}

TEST_F(PoolsTest, AFetchThatFindsNoFreeMemberMakesWhatOneFetchNeeds) {
  const struct {
    const char* settings;
    std::size_t filled;
    // An empty pool grows by 1 and one of 5 by 1, but with a limit of 2 at once the growth is
    // again 3 members, from 3 to 6.
    std::size_t grown;
  } rows[] = {
      {R"({"duration": -5})", 0, 1},
      {R"({"duration": 0.2})", 5, 6},
      {R"({"limitActiveAtOnce": true, "maxActiveAtOnce": 2})", 3, 6},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.settings);
    Begin(row.settings);
    ASSERT_EQ(ability->abilityPool.size(), row.filled);
    for (std::size_t taken = 0; taken < row.filled; ++taken) {
      // The fetch is asked for every member in turn, and each is switched on so that the next
      // fetch does not find it free. Afterwards the pool has nothing left to give.
      ability->GetAbilityObject(EntityOf(hero()), {}, false)->SetActive(true);
    }
    const ObjectHandle fetched = ability->GetAbilityObject(EntityOf(hero()), {0, 1, 2}, false);
    ASSERT_EQ(ability->abilityPool.size(), row.grown);
    // The fetch must hand out a member that it has just made, and the newest one stands at the end
    // of the list.
    EXPECT_EQ(fetched, ability->abilityPool.back());
    EXPECT_THAT(fetched->position(), IsNear({0, 1, 2}));
  }
}

TEST_F(PoolsTest, APoolThatMayHoldNothingStaysEmptyWhenAFetchAsksForOne) {
  SceneObject::CreateTemplate("Graphic");
  const AbilityPtr ray = MakeAbility("Ray", 1, kDamage, R"({"abilityType": "RayCast"})");
  // Asking for one object does not override the settings: a ray has no object to fire, so the call
  // returns an empty handle and adds nothing to the pool.
  EXPECT_FALSE(ray->CreateAbilityObjects(true));
  EXPECT_TRUE(ray->abilityPool.empty());

  const AbilityPtr flash =
      MakeAbility("Flash", 1, kDamage, R"({"useInitiatingAesthetics": true, "initiatingGraphic": "Graphic"})");
  flash->CreateObjectPools();
  // The ability has no additional starting positions, so this pool has no use, although the main
  // initiating pool does fill from the same graphic.
  EXPECT_FALSE(flash->CreateInitiatingAdditionalObjects(true));
  EXPECT_TRUE(flash->initiatingAdditionalPool.empty());
  EXPECT_FALSE(flash->initiatingPool.empty());
}

TEST_F(PoolsTest, TheEffectRangeIsTheWidestOfTheColliderOrItsGraphicAndTheSplashes) {
  SceneObject& cube = SceneObject::CreateTemplate("Cube");
  Add<engine::MeshHolder>(cube, R"({"mesh": "Primitives/Cube"})");
  cube.AddComponent<engine::MeshRenderer>();
  // The same cube drawn mirrored through its centre, at its own size.
  SceneObject& mirrored = SceneObject::CreateTemplate("MirroredCube");
  Add<engine::MeshHolder>(mirrored, R"({"mesh": "Primitives/Cube"})");
  mirrored.AddComponent<engine::MeshRenderer>();
  // The negative scale turns the cube inside out without changing its size. The measured radius
  // must stay positive, or the mirrored cube would count as smaller than the plain one.
  mirrored.SetLocalScale(-Vector3::One());
  // Half the diagonal of a cube with sides of 1: the square root of 3, divided by 2.
  constexpr float kCubesHalfDiagonal = 0.866F;
  const std::pair<const char*, float> rows[] = {
      {"{}", 0.5F},
      {R"({"scaleAbilityGraphic": true, "abilityGraphicScale": 2})", 1},
      {R"({"mainGraphic": "Cube"})", 0.5F},
      {R"({"mainGraphic": "Cube", "useGraphicRadius": true})", kCubesHalfDiagonal},
      // As large as the graphic is drawn once it is out, before it has ever been out.
      {R"({"mainGraphic": "Cube", "useGraphicRadius": true, "scaleAbilityGraphic": true, "abilityGraphicScale": 2})",
       2 * kCubesHalfDiagonal},
      {R"({"mainGraphic": "MirroredCube", "useGraphicRadius": true, "scaleAbilityGraphic": true,
           "abilityGraphicScale": 2})",
       2 * kCubesHalfDiagonal},
      {R"({"mainGraphic": "Cube", "useGraphicRadius": true, "destroySplashExplosion": true,
           "destroySplashExplosionRadius": 0.6})",
       kCubesHalfDiagonal},
      {R"({"destroySplashExplosion": true})", 5},
      {R"({"destroySplashExplosion": true, "useDestroySplashEffect": true, "destroySplashRadius": 6})", 6},
  };
  for (const auto& [settings, radius] : rows) {
    const AbilityPtr made = MakeAbility("Bolt", 1, kDamage, settings);
    made->CreateObjectPools();
    // The scale is a diameter, hence twice the radius: the plain ability with 0.5 gets a scale of
    // 1 on each axis.
    EXPECT_THAT(made->effectRangeLocalScale(), IsNear(Vector3::One() * (2 * radius), 0.01F)) << settings;
  }
}

TEST_F(PoolsTest, TheEndGraphicIsForPreferenceThatOfTheHealthEffect) {
  SceneObject::CreateTemplate("Gust");
  SceneObject::CreateTemplate("Blood");
  ability = MakeAbility("Bolt", 1, kDamage, R"({"useAbilityEndAesthetics": true, "abilityEndUseEffectGraphic": true})");
  // The push stands first, so simply taking the first effect that has a graphic would give Gust.
  ability->effects = {MakeEffect("Push", 1, R"({"effectGraphic": "Gust"})"),
                      MakeEffect("AdjustHealth", -1, R"({"effectGraphic": "Blood"})")};
  EXPECT_EQ(ability->CreateAbilityEndObjects(true)->name(), "Blood");
}

TEST_F(PoolsTest, AnAbilityWithNothingToFireSaysSo) {
  // With no assets to make a shot from, filling the pools throws, and the message has to name the
  // ability so that its settings can be found.
  UseAssets({});
  EXPECT_THAT([] { MakeAbility("Bolt", 1)->CreateObjectPools(); },
              testing::ThrowsMessage<std::logic_error>(testing::HasSubstr("for the Tarq ability: Bolt")));
}

TEST_F(PoolsTest, FiringFromAWarmPoolCreatesNoObject) {
  Begin(R"({"useAbilityEndAesthetics": true, "abilityEndGraphic": "Graphic"})");
  AddTarget("Target", {0, 0, 5});
  // Objects are compared by the last one in the list. If a shot or an end graphic were created
  // instead of reused, a newer object would stand there afterwards.
  const engine::InstanceId newestBefore = Scene::AllObjects(engine::Among::Scenes).back()->instanceId();
  for (int i = 0; i < 20; ++i) {
    Fire();
    RunFor(0.6);
  }
  // Counting all 20 hits makes sure that each shot really flew, since an ability that did not fire
  // would create no objects either.
  EXPECT_EQ(HitsOn("Target"), 20);
  EXPECT_EQ(Scene::AllObjects(engine::Among::Scenes).back()->instanceId(), newestBefore);
}

// Each copy of the hero builds its own pools, whose sub-graphic names that copy.
TEST_F(PoolsTest, ASubGraphicThatNamesTheCasterMakesOneCopyOfIt) {
  Begin();
  Configure(*ability, R"({"subGraphic": "Hero"})");
  hero().Reload();
  Step(2);
  // One hero stands in the scene and each pooled shot carries one copy of it. Each copy is a
  // caster too and would fill pools with further heroes, without end, if copying the hero were not
  // refused while a copy of it is being made. That refusal is the problem reported below.
  EXPECT_EQ(Scene::FindAll("Hero", engine::Among::Scenes).size(), 1 + ability->abilityPool.size());
  EXPECT_THAT(TakeProblems(), testing::Contains(testing::HasSubstr("is not copied while a copy of it is being made")));
}

// A pool that is a setting may list a prop of the scene, which is not the ability's to put away or destroy.
TEST_F(PoolsTest, AnEffectPoolThatNamesAPropLeavesItWhereItIs) {
  Begin();
  const ObjectHandle crate = CreateAt("Crate", {4, 0, 0});
  Configure(*ability->effects.front(), R"({"effectPool": ["Crate"]})");
  ASSERT_EQ(ability->effects.front()->effectPool.size(), 1U);
  // Switching the hero off and on rebuilds its pools, which is when a listed object could be
  // destroyed or moved under the pool by mistake.
  hero().SetEnabled(false);
  hero().SetEnabled(true);
  RunFor(1);
  ASSERT_TRUE(crate);
  EXPECT_TRUE(crate->activeSelf());
  EXPECT_FALSE(crate->parent());
}

TEST_F(PoolsTest, RebuildingThePoolsEndsWhatIsOutAndLeavesNothingBehind) {
  Begin(R"({"useAbilityEndAesthetics": true, "abilityEndGraphic": "Graphic"})");
  // Counted once the first pools are filled, so after three rebuilds the number is the same only
  // if each old pool was removed when the new one was made.
  const std::size_t before = ObjectCount();
  const ObjectHandle shot = Fire();
  for (int i = 0; i < 3; ++i) {
    hero().SetEnabled(false);
    hero().SetEnabled(true);
    RunFor(0.5);
  }
  // The handle has become empty: the shot in flight was destroyed with its pool and not merely
  // switched off.
  EXPECT_FALSE(shot);
  EXPECT_EQ(ObjectCount(), before);
}

TEST_F(PoolsTest, AShotOutlivesItsCasterAndThenTakesThePoolWithIt) {
  // These settings all bring work at or after the hit that concerns the caster, which by then no
  // longer exists.
  Begin(R"({"shakeCameraOnImpact": true, "enableHitStopOnImpact": true, "startRecastAfterAbilityEnd": true})");
  AddTarget("Target", {0, 0, 10});
  Fire();
  Step(2);
  hero().object().Destroy();
  // The test lets go of its own pointer too, so that it does not keep the ability alive while the
  // shot is still flying.
  ability = nullptr;
  RunFor(4);
  EXPECT_EQ(HitsOn("Target"), 1);
  EXPECT_TRUE(Scene::FindAll("Tarq*_Bolt", engine::Among::Scenes).empty());
}

// An object that nothing ends would fly on, or ride on the copy, for good.
TEST_F(PoolsTest, ACopyOfWhatAShotHangsOnComesWithoutTheShot) {
  const struct {
    const char* how;
    const char* settings;
    const char* copied;
  } rows[] = {
      {"stuck in its target", R"({"attachToObjectOnImpact": true, "attachToObjectProbabilityMaxValue": 100})",
       "Target"},
      {"riding on the target it sought", R"({"travelType": "SelectedTarget", "impactDestroy": "DontDestroy"})",
       "Target"},
      {"striking from its attacker", R"({"abilityType": "Melee", "travelType": "NoTravel"})", "Hero"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.how);
    Begin(row.settings);
    Configure(*ability, R"({"duration": 2})");
    hero().SetNewTarget(AddTarget("Target", {0, 0, 6}).object());
    const ObjectHandle shot = Fire();
    // The copy is made only once the shot sits somewhere below the object to be copied, as
    // otherwise there would be nothing to bring along.
    ASSERT_TRUE(RunUntil([&] { return IsActive(shot) && shot->IsWithin(Named(row.copied)); }, 1));

    const ObjectHandle copy = Named(row.copied).Instantiate(Vector3{10, 0, 0}, Quaternion());
    RunFor(0.5);
    ASSERT_TRUE(copy);
    ObjectList out = Scene::FindAll("Tarq*_Bolt", engine::Among::Scenes);
    // Unused pool members carry the same name, so only the active ones count as out. The original
    // shot has to be the only one left, and it must still end normally afterwards.
    std::erase_if(out, [](const ObjectHandle& obj) { return !IsActive(obj); });
    EXPECT_THAT(out, testing::ElementsAre(shot));
    EXPECT_TRUE(RunUntilNoneIsOut(2));
  }
}

// The copy casts nothing, and nothing of it would ever put them away.
TEST_F(PoolsTest, ACopyOfACasterShowsNoneOfTheGraphicsOfItsOriginalsCast) {
  const struct {
    const char* graphic;
    const char* settings;
    const char* name;
  } rows[] = {
      {"preparing", R"({"usePreparingAesthetics": true, "preparingGraphic": "Graphic", "prepareTime": 1})", "Graphic"},
      {"initiating", R"({"useInitiatingAesthetics": true, "initiatingGraphic": "Graphic",
                         "delayBetweenInitiatingAndProjectile": 1})",
       "Graphic"},
      {"sent ahead", R"({"useProjectileToStartPosition": true, "projToStartPosGraphic": "Graphic",
                         "projToStartMoveWithTarget": true, "projToStartPosDuration": 2, "prepareTime": 1})",
       "Tarq*_PTS_Bolt"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.graphic);
    Begin(row.settings);
    // Inactive parts are walked as well, but only those active all the way up the hierarchy count
    // as shown. Names are compared for equality, so the asterisk in Tarq*_PTS_Bolt is part of the
    // object's name.
    const auto shown = [&row](const SceneObject& fighter) {
      return std::ranges::count_if(
          fighter.SelfAndDescendants(engine::Include::Inactive),
          [&row](const ObjectHandle& part) { return part->name() == row.name && part->activeInHierarchy(); });
    };
    ability->Activate(EntityOf(hero()), true, true, true, true);
    RunFor(0.5);
    // The original must show its graphic at this moment, or a copy without one would prove
    // nothing.
    ASSERT_EQ(shown(hero().object()), 1);

    const ObjectHandle copy = hero().object().Instantiate(Vector3{10, 0, 0}, Quaternion());
    RunFor(0.1);
    EXPECT_EQ(shown(*copy), 0);
    RunFor(3);
    EXPECT_EQ(shown(hero().object()), 0);
  }
}

// What pushed it during its last use would set it drifting at every later one.
TEST_F(PoolsTest, AGraphicTakenAgainStandsStillHoweverItWasPushedInItsLastUse) {
  // Each row says how its graphic is taken and how it becomes free again. The one sent ahead lasts
  // 1 s and is waited out for 1.5 s, while the spawned one is switched off by hand.
  const struct {
    const char* graphic;
    const char* settings;
    ObjectHandle (*take)(Tarq_Ability&, const EntityPtr&, Vector3);
    void (*free)(PoolsTest&, SceneObject&);
  } rows[] = {
      {"sent ahead",
       R"({"prepareTime": 0.2, "useProjectileToStartPosition": true, "projToStartPosGraphic": "Orb",
           "projToStartStartingPosition": "OnWorld", "projToStartTravelToAbilityStartPosition": false,
           "projToStartPosDuration": 1})",
       [](Tarq_Ability& ability, const EntityPtr& hero, Vector3) {
         ability.Activate(hero, true, true, true, true);
         return GraphicPool(ability.projectileToStartPool).Members().front();
       },
       [](PoolsTest& test, SceneObject&) { test.RunFor(1.5); }},
      {"spawned", R"({"spawnObject": true, "spawningObject": "Orb"})",
       [](Tarq_Ability& ability, const EntityPtr&, Vector3 at) {
         return ability.ActivateGraphicAtPosition(AbilityPositionGraphicType::SpawnObject, at, {});
       },
       [](PoolsTest&, SceneObject& graphic) { graphic.SetActive(false); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.graphic);
    Begin(row.settings, R"([{"name": "Marker"}, {"name": "Orb", "active": false, "components": [
        {"type": "SphereCollider", "radius": 0.3}, {"type": "PhysicsBody", "useGravity": false}]}])");
    hero().SetWorldTarget(Named("Marker"), {0, 1, 5});
    const ObjectHandle graphic = row.take(*ability, EntityOf(hero()), {0, 1, 5});
    Step();
    ASSERT_TRUE(IsActive(graphic));
    // The ball starts 2 behind the graphic and closes in at 6 a second. With two radii of 0.3 it
    // has 1.4 to go, so it strikes after about 0.23 s, well within the 0.6 s that follow.
    SceneObject& ball = CreateAt("Ball", graphic->position() - Vector3(0, 0, 2));
    Add<engine::SphereCollider>(ball, R"({"radius": 0.3})");
    Add<PhysicsBody>(ball, R"({"useGravity": false, "mass": 5})").SetVelocity({0, 0, 6});
    RunFor(0.6);
    ball.Destroy();
    // Without a real push the check at the end would pass for the wrong reason.
    ASSERT_GT(graphic->GetComponent<PhysicsBody>()->velocity().Length(), 1);
    row.free(*this, *graphic);

    // A spawned object is drawn at random among the free members, each put down apart from the others.
    ObjectHandle again;
    for (int draw = 0; draw < 16 && again != graphic; ++draw) {
      again = row.take(*ability, EntityOf(hero()), {3.0F * static_cast<float>(draw), 1, 20});
    }
    ASSERT_EQ(again, graphic);
    Step();
    const Vector3 placed = graphic->position();
    RunFor(0.5);
    // At the speed of more than 1 that it had before, the graphic would drift by over 0.5 in this
    // half second, ten times what is allowed.
    EXPECT_THAT(graphic->position(), IsNear(placed, 0.05F));
  }
}

TEST_F(PoolsTest, AHandBackWithoutDelayIsDoneAtOnceAndAShortOneTakesNoWholeStepTooMany) {
  Begin();
  SceneObject& graphic = CreateAt("Flash", {});
  ability->activeGraphics.push_back(graphic);
  // With no delay the whole hand-back is finished inside this call: no frame is run before the
  // checks that the graphic is off, under the pool and out of activeGraphics.
  Tarq_Utilities::RunOnHost(ability->DestroyObject(graphic, 0, true, true, 0));
  EXPECT_FALSE(graphic.activeSelf());
  EXPECT_EQ(graphic.parent(), Tarq_Utilities::tarqPool());
  EXPECT_TRUE(ability->activeGraphics.empty());

  graphic.SetActive(true);
  const double start = Time::now();
  Tarq_Utilities::RunOnHost(ability->DestroyObject(graphic, 0.5F, true, false, 0));
  ASSERT_TRUE(RunUntil([&] { return !graphic.activeSelf(); }, 2));
  EXPECT_NEAR(Time::now() - start, 0.5, 0.05);
}

TEST_F(PoolsTest, ATimedHandBackDetachesAndHoldsDuringAHitStop) {
  Begin();
  SceneObject& graphic = CreateAt("Flash", {});
  graphic.SetParent(hero().object());
  Tarq_Utilities::RunOnHost(ability->DestroyObject(graphic, 1, true, true, 0.5F));
  RunFor(0.7);
  // The graphic still hangs on the hero at 0.7 s and has come loose by 0.9 s, while it is not yet
  // handed back.
  EXPECT_TRUE(graphic.parent());
  RunFor(0.2);
  EXPECT_FALSE(graphic.parent());

  // The hit stop lasts 2 s here, longer than the whole wait of 1 s. A timer that went on counting
  // would have put the graphic away, so it must pause and use up the rest only after the flag is
  // cleared.
  ability->hitStopCurrentlyActive = true;
  RunFor(2);
  EXPECT_TRUE(graphic.activeSelf());
  ability->hitStopCurrentlyActive = false;
  RunFor(0.9);
  EXPECT_FALSE(graphic.activeSelf());
  EXPECT_EQ(graphic.parent(), Tarq_Utilities::tarqPool());
}

}  // namespace
}  // namespace tarq

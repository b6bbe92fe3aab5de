/*
 * Checks how an ability's object picks up entities near its caster, carries them and puts them
 * down. A test sets the ability up with Begin or a helper built on it, adds what is to be carried,
 * fires, and lets time pass until the rider is a child of the carrier; RunUntilNoneIsOut then
 * waits for the put-down. While it rides, an entity has another name and parent, and its body and
 * colliders may be changed, and all of this has to come back afterwards. Many tests first assert
 * that the ride has begun, since the later checks would mean nothing without it.
 */
#include <fmt/core.h>

#include <cfloat>
#include <functional>

#include "engine/assets/resources.h"
#include "engine/navigation/navigation_agent.h"
#include "engine/navigation/navigation_surface.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_body.h"
#include "shot_test.h"
#include "support/animation_fixture.h"
#include "toolkit/abilities/object_queries.h"
#include "toolkit/entity/global_element.h"
#include "toolkit/movement/movement_controller.h"
#include "toolkit/movement/parkour_obstacle.h"
#include "toolkit/weapons/weapon.h"
#include "toolkit/weapons/weapon_pick_up.h"

namespace tarq {
namespace {

class CarryingTest : public ShotTest {
 public:
  /// A slow shot 2 m up that lasts long enough to carry a fighter off the ground.
  static constexpr std::string_view kHighRide =
      R"({"includeSurroundingObject": true, "surroundingObjectTags": true, "surroundingObjectTagAffectTag": ["Rock"],
          "objectToProjectileDuration": 0.2, "travelSpeed": 4, "duration": 3, "startingPositionOffset": [0, 2, 0]})";

  /// The hero's ability picks up the rock that lies beside the hero.
  void BeginWithRock(std::string_view abilityJson = "{}") {
    Begin(
        R"({"includeSurroundingObject": true, "surroundingObjectTags": true, "surroundingObjectTagAffectTag": ["Rock"],
              "objectToProjectileDuration": 0.2, "travelSpeed": 10})");
    // Applied after the settings above, so a test can override any of them, such as the tags or
    // the duration, as well as add new ones.
    Configure(*ability, abilityJson);
    rock = AddTarget("Rock", {5, 0, 0}, R"({"TarqTag": ["Rock"]})").object();
    // Without gravity the rock stays where it is put down, so a test can compare its position long
    // after the ride.
    body = Add<PhysicsBody>(*rock, R"({"useGravity": false})");
    // The body came after the fighter had been made, so the entity is set up again to take it into
    // account.
    EntityOf("Rock")->ReSetupEntity();
  }

  void ExpectRockIsFreeAgain() const {
    // While carried, the rock is named "Rock*_TarqSurroundingObject", so the plain name shows that
    // the ride left no mark. The other checks cover the parent, the body, the status and the first
    // collider found on the rock or below it.
    EXPECT_EQ(rock->name(), "Rock");
    EXPECT_FALSE(rock->parent());
    EXPECT_TRUE(rock->activeInHierarchy());
    EXPECT_FALSE(body->isKinematic);
    EXPECT_FALSE(EntityOf("Rock")->blockSurroundingObjectStatus());
    EXPECT_TRUE(rock->GetComponentBelow<Collider>()->enabled());
    EXPECT_FALSE(rock->GetComponentBelow<Collider>()->isTrigger);
  }

  /// The hero's ability carries off a fighter that stands beside the hero.
  Tarq_Controller& BeginWithRider() {
    Begin(
        R"({"includeSurroundingObject": true, "surroundingObjectTags": true, "surroundingObjectTagAffectTag": ["Rock"],
              "objectToProjectileDuration": 0.2, "travelSpeed": 10, "duration": 2})");
    Tarq_Controller& rider = AddArmedFighter("Rider", {-3, 0, 0}, ability);
    // The rider starts without the tag that the ability looks for. It is given here, and the
    // entity is set up again before anything is fired.
    Configure(ComponentOf<Tarq_StateManager>("Rider"), R"({"TarqTag": ["Rock"]})");
    EntityOf("Rider")->ReSetupEntity();
    return rider;
  }

  /// A fighter without a body beside the hero, on a floor with a navigation mesh: one led by a navigation agent, or
  /// one that walks with a character controller.
  static SceneObject& AddFighterToCarry(bool walks) {
    AddGround().AddComponent<engine::NavigationSurface>();
    if (!walks) {
      SceneObject& led = AddTarget("Fighter", {2, 0, 0}, R"({"TarqTag": ["Rock"]})").object();
      // The agent is added to a finished fighter, which is why the entity has to be set up again.
      // The walker below is built switched off instead and wakes with all its parts.
      led.AddComponent<NavigationAgent>();
      EntityOf("Fighter")->ReSetupEntity();
      return led;
    }
    SceneObject& walker = CreateAt("Fighter", {2, 0, 0});
    // Switched off while it is put together, so that the state manager and the movement wake with
    // the character controller already there.
    walker.SetActive(false);
    Add<engine::CharacterController>(walker, R"({"radius": 0.4, "height": 1.8})");
    Add<Tarq_StateManager>(walker, R"({"TarqTag": ["Rock"], "fullHealthOnEnable": false})");
    Add<Tarq_MovementController>(walker);
    walker.SetActive(true);
    return walker;
  }

  /// Once no carrier is out, the fighter comes down to the floor and walks again, by the stick or by its agent.
  void ExpectItLandsAndWalks(SceneObject& fighter, bool walks) {
    // An assertion that fails here leaves only this helper; the test that called it goes on with
    // its next line.
    ASSERT_TRUE(RunUntilNoneIsOut());
    RunFor(3);
    EXPECT_NEAR(fighter.position().y, 0, 0.15F) << "it falls once it is free";
    // The walk is measured from where the fighter landed, since the ride may have set it down
    // anywhere along the carrier's path.
    const Vector3 landed = fighter.position();
    if (walks) {
      input().SetAxis("Vertical", 1);
    } else {
      fighter.GetComponent<NavigationAgent>()->SetDestination(landed + Vector3(0, 0, 3));
    }
    RunFor(1);
    EXPECT_GT(fighter.position().z - landed.z, 1) << "it walks again";
    // The stick is shared by every pass of a loop, so it is let go before the next fighter is
    // made.
    input().SetAxis("Vertical", 0);
  }

  /// The hero's ability, with more settings, picks up a rock that has a body of its own or none.
  Tarq_StateManager& CarryRock(bool withBody, std::string_view moreSettings) {
    // The extra settings are the inside of a JSON object, without braces, and are joined on after
    // a comma. They must therefore hold at least one setting: "travelSpeed": 4 works, an empty
    // text would leave a comma before the closing brace.
    Begin(std::string(R"({"includeSurroundingObject": true, "surroundingObjectTags": true,
                          "surroundingObjectTagAffectTag": ["Rock"], "objectToProjectileDuration": 0.2,
                          "duration": 5, "impactDestroy": "DontDestroy", )") +
          std::string(moreSettings) + "}");
    Tarq_StateManager& rider = AddTarget("Rock", {5, 0, 0}, R"({"TarqTag": ["Rock"]})");
    if (withBody) Add<PhysicsBody>(rider.object(), R"({"useGravity": false})");
    EntityOf("Rock")->ReSetupEntity();
    return rider;
  }

  ObjectHandle rock;
  Handle<PhysicsBody> body;
};

TEST_F(CarryingTest, AnEntityIsThrownAtATargetAndPutDownThere) {
  for (const bool fliesToCarrier : {false, true}) {
    BeginWithRock(R"({"projectileAffectSurroundingObject": true})");
    ability->sendObjectToProjectile = fliesToCarrier;
    AddTarget("Target", {0, 0, 10});
    // At 10 m/s, 0.6 s takes the shot about 6 m of the way to the target at z 10. The pick-up
    // takes 0.2 s, so the rock is checked well aboard and before the impact.
    const ObjectHandle shot = Fire();
    RunFor(0.6);
    EXPECT_EQ(rock->name(), "Rock*_TarqSurroundingObject");
    EXPECT_EQ(rock->parent(), shot);
    EXPECT_THAT(rock->position(), IsNear(shot->position(), 0.1F));
    // Asking for the carrier's entity must not make one, although it has a whole fighter among its
    // children.
    Tarq_Utilities::GetStaticTarqEntity(shot);
    EXPECT_FALSE(Tarq_Utilities::IsStaticTarqEntity(shot)) << "a carrier does not become an entity";

    ASSERT_TRUE(RunUntilNoneIsOut());
    ExpectRockIsFreeAgain();
    RunFor(0.1);
    EXPECT_NEAR(rock->position().z, 9, 0.5F);
    EXPECT_EQ(HitsOn("Target"), 1);
    // The carrier hands its hit on to what it carries, so the rock takes one hit as well, from the
    // same impact as the target.
    EXPECT_EQ(HitsOn("Rock"), 1);
  }
}

// A copy made during the ride is not carried: it is free, as its original was before its pick-up, from the start.
TEST_F(CarryingTest, ACopyOfACarriedEntityIsFree) {
  BeginWithRock(R"({"duration": 1})");
  const ObjectHandle shot = Fire();
  RunFor(0.6);
  ASSERT_EQ(rock->parent(), shot);
  // Copied while the rock has its carried name, its carrier as parent and its body and colliders
  // as the ride needs them. None of that may show in the copy, even before a frame has passed.
  SceneObject& copy = rock->Instantiate();
  EXPECT_EQ(copy.name(), "Rock");
  EXPECT_FALSE(copy.parent());
  EXPECT_FALSE(copy.GetComponent<PhysicsBody>()->isKinematic);
  EXPECT_TRUE(copy.GetComponentBelow<Collider>()->enabled());
  EXPECT_FALSE(copy.GetComponentBelow<Collider>()->isTrigger);
  const EntityPtr entity = Tarq_Utilities::GetStaticTarqEntity(copy);
  EXPECT_FALSE(entity->blockSurroundingObjectStatus());
  EXPECT_FALSE(entity->surroundingObjectLinkedProjectile());
  EXPECT_EQ(rock->parent(), shot) << "its original rides on";
  ASSERT_TRUE(RunUntilNoneIsOut());
  ExpectRockIsFreeAgain();

  // A walker's copy walks at once.
  Begin(kHighRide);
  SceneObject& fighter = AddFighterToCarry(true);
  RunFor(2.1);
  Fire();
  RunFor(0.8);
  ASSERT_TRUE(fighter.parent());
  SceneObject& walker = fighter.Instantiate();
  // Moved away from the original, so that the floor check and the walk below concern the copy
  // alone. The stick speaks to both walkers, yet the one on the carrier must not answer to it.
  walker.SetPosition({-5, 0, 0});
  RunFor(0.5);
  EXPECT_EQ(walker.name(), "Fighter");
  EXPECT_NEAR(walker.position().y, 0, 0.15F);
  const Vector3 start = walker.position();
  input().SetAxis("Vertical", 1);
  RunFor(1);
  input().SetAxis("Vertical", 0);
  EXPECT_GT(walker.position().z - start.z, 1);
  EXPECT_TRUE(fighter.parent()) << "its original rides on";

  // One copied on its flight aboard stays where it was made, and its original's carrier takes nothing of it along.
  BeginWithRock(
      R"({"sendObjectToProjectile": true, "objectToProjectileDuration": 1, "duration": 2, "onEnter": false})");
  Fire();
  // The flight aboard lasts 1 s, so the copy is made about a third of the way in. The next 1.2 s
  // go past the end of the original's flight, when a copy still tied to it would have been taken
  // aboard too.
  RunFor(0.3);
  const ObjectHandle flown = rock->Instantiate();
  const Vector3 madeAt = flown->position();
  RunFor(1.2);
  EXPECT_FALSE(flown->parent());
  EXPECT_THAT(flown->position(), IsNear(madeAt, 0.05F));
  ASSERT_TRUE(RunUntilNoneIsOut());
  // The end of the carrier must not switch the copy off either.
  EXPECT_TRUE(flown->activeInHierarchy());
}

TEST_F(CarryingTest, AnEntitySentToItsCarrierInNoTimeIsAboardAtOnce) {
  // A negative time counts as no time: both rows put the rock aboard without a flight.
  for (const float seconds : {0.0F, -1.0F}) {
    SCOPED_TRACE(seconds);
    BeginWithRock(R"({"sendObjectToProjectile": true})");
    ability->objectToProjectileDuration = seconds;
    const ObjectHandle shot = Fire();
    RunFor(0.3);
    EXPECT_EQ(rock->parent(), shot);
    EXPECT_THAT(rock->position(), IsNear(shot->position(), 0.1F));
  }
}

TEST_F(CarryingTest, AFighterRidesAtItsCarriersHeightAndFallsAndWalksOnceItIsPutDown) {
  for (const bool walks : {false, true}) {
    // A defiance that ends during the ride asks for gravity again while the fighter rides.
    for (const bool defies : {false, true}) {
      SCOPED_TRACE(std::string(walks ? "a walker" : "led by an agent") + (defies ? ", defying gravity" : ""));
      Begin(kHighRide);
      SceneObject& fighter = AddFighterToCarry(walks);
      RunFor(0.5);
      // The defiance lasts 0.8 s and starts just before the shot, so it ends during the first 2 s
      // of a 3 s ride. The gravity it then asks for must not pull the fighter off its carrier.
      if (defies) Tarq_Utilities::RunOnHost(EntityOf("Fighter")->DefyOriginatorGravity(0.8F, 0, true));
      const ObjectHandle shot = Fire();
      RunFor(2);
      ASSERT_EQ(fighter.parent(), shot);
      EXPECT_THAT(fighter.position(), IsNear(shot->position(), 0.2F));
      ExpectItLandsAndWalks(fighter, walks);
    }
  }
}

// A fighter switched off during its ride is put down at once, in the air; back in play, before or after its carrier
// ends, it falls and walks.
TEST_F(CarryingTest, AFighterSwitchedOffDuringTheRideComesBackFreeAndWalks) {
  for (const bool walks : {false, true}) {
    for (const bool carrierStillOut : {false, true}) {
      SCOPED_TRACE(std::string(walks ? "a walker" : "led by an agent") +
                   (carrierStillOut ? " back during the ride" : ""));
      Begin(kHighRide);
      SceneObject& fighter = AddFighterToCarry(walks);
      RunFor(0.5);
      const ObjectHandle shot = Fire();
      RunFor(0.8);
      ASSERT_EQ(fighter.parent(), shot);
      // Switching the fighter off ends its ride while the carrier flies on. In the second case it
      // is back 0.3 s later, with about 2 s of the ride still to go, and must not be taken up
      // again.
      fighter.SetActive(false);
      RunFor(0.3);
      if (!carrierStillOut) {
        ASSERT_TRUE(RunUntilNoneIsOut());
      }
      fighter.SetActive(true);
      RunFor(0.2);
      EXPECT_FALSE(fighter.parent());
      ExpectItLandsAndWalks(fighter, walks);
    }
  }
}

TEST_F(CarryingTest, AFighterIsPutDownStandingAsItStoodHoweverItsCarrierClimbed) {
  for (const bool fliesToCarrier : {false, true}) {
    SCOPED_TRACE(fliesToCarrier ? "flown to its carrier" : "placed on its carrier");
    Begin(kHighRide);
    // From 2 m up, the way to the peak rises 6 m over 6 m, so the carrier climbs at about 45
    // degrees. It covers 6 m in 1.5 s at 4 m/s, short of the 8.5 m to the peak, so it ends in the
    // air while still tilted.
    Configure(*ability, R"({"travelType": "ToWorld", "duration": 1.5})");
    ability->sendObjectToProjectile = fliesToCarrier;
    const SceneObject& fighter = AddTarget("Fighter", {2, 0, 0}, R"({"TarqTag": ["Rock"]})").object();
    hero().SetWorldTarget(CreateAt("Peak", {0, 8, 6}), {0, 8, 6});
    Fire();
    ASSERT_TRUE(RunUntilNoneIsOut());
    // The fighter's own up direction is compared with the world's, so a tilt left over from the
    // carrier would show whichever way it leans.
    EXPECT_THAT(fighter.up(), IsNear(Vector3::Up(), 0.01F));
  }
}

TEST_F(CarryingTest, AnEntityThatHeldItsOwnPlaceRidesWithItsCarrier) {
  const struct {
    const char* what;
    std::function<void(Tarq_IEntity&)> hold;
  } rows[] = {
      {"hovering", [](Tarq_IEntity& entity) { entity.ToggleHover(true, 0.3F); }},
      {"hovering twice",
       [](Tarq_IEntity& entity) {
         entity.ToggleHover(true, 0.3F);
         entity.ToggleHover(true, 0.3F);
       }},
      {"frozen in place", [](Tarq_IEntity& entity) { entity.RestrictMovement(); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    Begin(kHighRide);
    const SceneObject& rock = AddTarget("Rock", {2, 0, 0}, R"({"TarqTag": ["Rock"]})").object();
    // The hold comes before the shot, so it is the pick-up itself that has to let go of the
    // entity.
    row.hold(*EntityOf("Rock"));
    RunFor(0.2);
    const ObjectHandle shot = Fire();
    RunFor(0.6);
    ASSERT_EQ(rock.parent(), shot);
    EXPECT_THAT(rock.position(), IsNear(shot->position(), 0.05F));
  }
}

TEST_F(CarryingTest, AHoldGivenToARiderDuringTheRideHoldsItNowhere) {
  const struct {
    const char* what;
    std::function<void(Tarq_IEntity&)> hold;
  } rows[] = {
      {"hover", [](Tarq_IEntity& entity) { entity.ToggleHover(true, 0.3F); }},
      {"freeze", [](Tarq_IEntity& entity) { entity.RestrictMovement(); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    Begin(kHighRide);
    const SceneObject& rock = AddTarget("Rock", {2, 0, 0}, R"({"TarqTag": ["Rock"]})").object();
    // Fetched before the shot, because the rock has another name while it rides and could not be
    // found by this one.
    const EntityPtr rider = EntityOf("Rock");
    const ObjectHandle shot = Fire();
    RunFor(0.4);
    row.hold(*rider);
    // In 0.3 s the carrier moves about 1.2 m at 4 m/s. A rock held in its place would be that far
    // behind, against an allowed 0.05 m.
    RunFor(0.3);
    ASSERT_EQ(rock.parent(), shot);
    EXPECT_THAT(rock.position(), IsNear(shot->position(), 0.05F));
  }
}

TEST_F(CarryingTest, AWalkerWhoseGravityIsOffStaysWhereItIsPutDown) {
  for (const bool offBeforeTheRide : {true, false}) {
    SCOPED_TRACE(offBeforeTheRide ? "switched off before the ride" : "switched off during the ride");
    Begin(kHighRide);
    SceneObject& fighter = AddFighterToCarry(true);
    const EntityPtr entity = EntityOf("Fighter");
    RunFor(0.5);
    if (offBeforeTheRide) {
      // Raised to 1 m first: on the floor, a fighter without gravity could not be told from one
      // that is simply standing there.
      fighter.SetPosition({2, 1, 0});
      entity->RaiseDisableGravityEvent();
      RunFor(0.5);
      ASSERT_NEAR(fighter.position().y, 1, 0.05F);
    }
    Fire();
    RunFor(1);
    if (!offBeforeTheRide) entity->RaiseDisableGravityEvent();

    ASSERT_TRUE(RunUntilNoneIsOut());
    const float putDownAt = fighter.position().y;
    // Makes sure that there is height left to fall from, or staying in place would prove nothing.
    ASSERT_GT(putDownAt, 1.5F);
    RunFor(2);
    EXPECT_NEAR(fighter.position().y, putDownAt, 0.05F);
  }
}

TEST_F(CarryingTest, NeitherTheCarrierNorWhatItRestsOnTakesTheCarriedEntityForItsOwn) {
  BeginWithRock(R"({"duration": 5})");
  const ObjectHandle shot = Fire();
  RunFor(0.6);
  ASSERT_EQ(rock->parent(), shot);
  SceneObject& floor = CreateAt("Floor", {0, -1, 0});
  // This makes a chain of floor, shot and rock. A search for components that went down through the
  // children would find the rock's state manager from either holder.
  shot->SetParent(floor);
  for (const ObjectHandle& holder : {shot, ObjectHandle(floor)}) {
    const EntityPtr entity = Tarq_Utilities::GetStaticTarqEntity(holder);
    EXPECT_FALSE(entity->HasTarqStateManager()) << holder->name();
    EXPECT_FALSE(entity->HasTarqController()) << holder->name();
  }
  // The rock itself still finds its own state manager while it hangs below the other two.
  EXPECT_TRUE(Tarq_Utilities::GetStaticTarqEntity(rock)->HasTarqStateManager());
}

TEST_F(CarryingTest, NoMoreTaggedEntitiesArePickedUpThanTheLimitAndNoneOutOfRange) {
  // Three tagged entities are in range: the rock, the pebble and the boulder, each 5 m away. The
  // distant one is too far and the log has no tag. A limit of 9 therefore gives 3, and a limit of
  // 0 gives none rather than lifting the limit.
  for (const auto& [limit, taken] : {std::pair(2, 2U), std::pair(1, 1U), std::pair(9, 3U), std::pair(0, 0U)}) {
    BeginWithRock();
    ability->surroundingObjectTagLimit = limit;
    AddTarget("Pebble", {-5, 0, 0}, R"({"TarqTag": ["Rock"]})");
    AddTarget("Boulder", {0, 0, 5}, R"({"TarqTag": ["Rock"]})");
    AddTarget("Distant", {0, 0, 20}, R"({"TarqTag": ["Rock"]})");
    AddTarget("Log", {0, 0, -5});
    EXPECT_THAT(ability->GetSurroundingTags(EntityOf(hero())), testing::SizeIs(taken)) << limit;
  }
}

TEST_F(CarryingTest, ASecondObjectTakesAnEntityOnlyWhenItIsNotLocked) {
  for (const bool locked : {true, false}) {
    // The second object starts 0.05 s after the first, while the rock is still on its 0.2 s flight
    // to that one. Locked, the rock stays with the first object in the list; unlocked, it goes
    // over to the last.
    BeginWithRock(R"({"duration": 1, "sendObjectToProjectile": true,
                      "additionalStartingPositions": [{"startingDelay": 0.05, "startingPositionRightOffset": -4}]})");
    ability->lockSurroundingObject = locked;
    Fire();
    RunFor(0.6);
    EXPECT_EQ(rock->name(), "Rock*_TarqSurroundingObject");
    EXPECT_EQ(rock->parent(), locked ? Out().front() : Out().back());
    ASSERT_TRUE(RunUntilNoneIsOut());
    ExpectRockIsFreeAgain();
  }
}

TEST_F(CarryingTest, AnEntityIsPutDownAsItWasHoweverEarlyItsCarrierEnds) {
  // The three times end the carrier at once, during the 0.2 s flight aboard, and after the rock
  // has arrived.
  for (const double seconds : {0.0, 0.05, 0.5}) {
    BeginWithRock(R"({"sendObjectToProjectile": true})");
    // The rock's colliders now sit on a child, in three kinds: a solid one, a trigger and one that
    // is switched off. The put-down has to give each back its own state; switching all of them on
    // and making them solid would fail for the last two.
    rock->GetComponent<Collider>()->Destroy();
    SceneObject& shell = CreateAt("Shell", rock->position());
    shell.SetParent(rock);
    shell.AddComponent<engine::BoxCollider>();
    const auto& sensor = Add<engine::BoxCollider>(shell, R"({"isTrigger": true})");
    auto& spare = shell.AddComponent<engine::BoxCollider>();
    spare.SetEnabled(false);

    const ObjectHandle shot = Fire();
    RunFor(seconds);
    ability->DestroyAbility(shot);
    RunFor(1.5);
    ExpectRockIsFreeAgain();
    EXPECT_TRUE(sensor.enabled() && sensor.isTrigger);
    EXPECT_FALSE(spare.enabled());
  }
}

TEST_F(CarryingTest, AnEntityOutlivesWhatItsCarrierRidesOn) {
  const std::pair<const char*, const char*> rows[] = {
      {"Target", R"({"attachToObjectOnImpact": true, "applyColliderToSurroundingObjects": false})"},
      {"Hero", R"({"prepareTime": 2, "useProjectileToStartPosition": true, "useOriginalProjectilePTS": true})"},
  };
  for (const auto& [hostName, settings] : rows) {
    for (const bool destroyed : {false, true}) {
      SCOPED_TRACE(testing::Message() << hostName << (destroyed ? " destroyed" : " deactivated"));
      BeginWithRock(settings);
      AddTarget("Target", {0, 0, 5});
      // Fetched before the host goes, since the interruption below still needs the caster's entity
      // after the hero may have been destroyed.
      const EntityPtr caster = EntityOf(hero());
      ability->Activate(caster, true, true, true, true);
      RunFor(1);
      SceneObject& host = Named(hostName);
      ASSERT_TRUE(rock->IsWithin(host));

      // The rock is still below the host here, so it would go down with it unless it is put down
      // in time. Its handle turns false if it is destroyed.
      destroyed ? host.Destroy() : host.SetActive(false);
      ability->InterruptAbilityActivation(caster, false);
      RunFor(0.5);
      ASSERT_TRUE(rock);
      ExpectRockIsFreeAgain();
    }
  }
}

// An object sent ahead waits to be fired, switched off, and would not hear its own end.
TEST_F(CarryingTest, AnEntityIsPutDownWhenItsCarrierIsSwitchedOffBeforeItIsFired) {
  for (const bool abilityGoes : {false, true}) {
    SCOPED_TRACE(abilityGoes ? "and the ability goes" : "");
    BeginWithRock(R"({"prepareTime": 2, "useProjectileToStartPosition": true, "useOriginalProjectilePTS": true})");
    ability->Activate(EntityOf(hero()), true, true, true, true);
    // Halfway through the 2 s of preparation, when the object is out with the rock on it but has
    // not been fired.
    RunFor(1);
    ASSERT_EQ(Out().size(), 1U);
    const ObjectHandle sent = Out().front();
    ASSERT_TRUE(rock->IsWithin(*sent));

    sent->SetActive(false);
    if (abilityGoes) {
      hero().object().Destroy();
      // The test lets go of its own hold on the ability too, so that the put-down cannot count on
      // this reference.
      ability = nullptr;
    }
    RunFor(0.5);
    ASSERT_TRUE(rock);
    ExpectRockIsFreeAgain();
  }
}

TEST_F(CarryingTest, NothingIsFiredWhenTheObjectSentAheadEndsAsItIsTaken) {
  BeginWithRock(R"({"prepareTime": 2, "useProjectileToStartPosition": true, "useOriginalProjectilePTS": true})");
  // A rider with the same ability: waking up, it empties that ability's pools.
  SceneObject& rider = AddArmedFighter("Rider", {-5, 0, 0}, ability).object();
  Configure(ComponentOf<Tarq_StateManager>("Rider"), R"({"TarqTag": ["Rock"]})");
  EntityOf("Rider")->ReSetupEntity();
  ability->Activate(EntityOf(hero()), true, true, true, true);
  RunFor(1);
  ASSERT_EQ(Out().size(), 1U);
  const ObjectHandle sent = Out().front();
  ASSERT_EQ(rider.parent(), sent);
  SceneObject& shelf = CreateAt("Shelf", {});
  shelf.SetActive(false);
  // Under a switched-off parent, the object and its rider are inactive. Taking the object at the
  // end of the preparation puts the rider down and wakes it, and that empties the pool which the
  // object belongs to, so there is nothing left to fire.
  sent->SetParent(shelf);

  // Together with the 1 s above this passes the end of the 2 s preparation, when the object would
  // have been fired.
  RunFor(1.5);
  EXPECT_FALSE(sent);
  EXPECT_TRUE(Out().empty());
  EXPECT_FALSE(rider.parent());
  EXPECT_TRUE(rider.activeInHierarchy());
}

TEST_F(CarryingTest, AReloadThatEndsTheCarrierStandingInForTheRootFindsTheRootAgain) {
  BeginWithRock(R"({"prepareTime": 2, "useProjectileToStartPosition": true, "useOriginalProjectilePTS": true})");
  // With the same ability, the rider's reload empties the pool that its carrier belongs to.
  Tarq_Controller& rider = AddArmedFighter("Rider", {-5, 0, 0}, ability);
  // Set before the entity is set up again, so that the fighter's root is looked for above it.
  // During the ride the carrier is the topmost parent and stands in for that root.
  rider.isChildInHierarchy = true;
  Configure(ComponentOf<Tarq_StateManager>("Rider"), R"({"TarqTag": ["Rock"]})");
  EntityOf("Rider")->ReSetupEntity();
  ability->Activate(EntityOf(hero()), true, true, true, true);
  RunFor(1);
  ASSERT_EQ(Out().size(), 1U);
  ASSERT_EQ(rider.object().parent(), Out().front());

  rider.Reload();
  EXPECT_FALSE(rider.object().parent());
  // With its carrier gone, the rider is its own root again; keeping the former one would leave it
  // pointing at an object that has ended.
  EXPECT_EQ(rider.meTransform.Get(), &rider.object());
  RunFor(0.5);
  EXPECT_TRUE(rider.object().activeInHierarchy());
}

TEST_F(CarryingTest, AnEntityComesBackAtItsOwnSizeFromACarrierOfAnySize) {
  struct Row {
    float carrierScale;
    float resizedTo;  // 0: the carrier keeps its size; else it takes this one during the ride, as a pool's may
  };
  // The last row shows why the size has to be remembered. On a carrier of size 2 the rock's local
  // scale is half its own, 0.5, 0.75 and 0.5. When the carrier shrinks to 0.3, its size in the
  // world drops to 0.15, 0.225 and 0.15, so neither of them could simply be kept at the put-down.
  for (const Row row : {Row{0, 0}, Row{2, 0}, Row{2, 0.3F}}) {
    SCOPED_TRACE(testing::Message() << row.carrierScale << " resized to " << row.resizedTo);
    BeginWithRock(R"({"scaleAbilityGraphic": true, "duration": 1})");
    ability->abilityGraphicScale = row.carrierScale;
    // Uneven on purpose to the check: mixed-up axes would show, as would a scale reset to one.
    rock->SetLocalScale({1, 1.5F, 1});
    Fire();
    RunFor(0.6);
    ASSERT_EQ(rock->name(), "Rock*_TarqSurroundingObject");
    // A carrier of another size leaves the rock's size in the world as it was; one of no size shrinks it to nothing.
    const float sizeWhileCarried = row.carrierScale == 0 ? 0.0F : 1.0F;
    EXPECT_THAT(rock->worldTransform().scale, IsNear(Vector3{1, 1.5F, 1} * sizeWhileCarried));
    if (row.resizedTo > 0) Out().front()->SetLocalScale(Vector3::One() * row.resizedTo);
    ASSERT_TRUE(RunUntilNoneIsOut());
    ExpectRockIsFreeAgain();
    EXPECT_THAT(rock->localScale(), IsNear({1, 1.5F, 1}));
  }
}

TEST_F(CarryingTest, AnObjectNeverRidesOnWhatItCarries) {
  // The tag setting is overridden, so this ability gathers the hero, its own caster, instead of
  // the rock.
  BeginWithRock(R"({"abilityType": "Melee", "travelType": "NoTravel", "surroundingObjectTagAffectTag": ["Player"]})");
  hero().object().SetTag("Player");
  Fire();
  Step(2);
  EXPECT_EQ(hero().name(), "Hero");
  EXPECT_THAT(hero().object().position(), IsNear({}));

  // Here the rock is both the target of the shot and what it gathers by tag. It has to end up
  // below the shot, and not the shot below the rock.
  BeginWithRock(R"({"travelType": "SelectedTarget", "targetTravel": false, "sendObjectToProjectile": true})");
  hero().SetNewTarget(rock);
  const ObjectHandle shot = Fire();
  RunFor(0.5);
  EXPECT_EQ(rock->parent(), shot);
}

TEST_F(CarryingTest, AnEntityRidesScatteredAndMayVanishWithItsCarrier) {
  // Least and most are equal, so nothing is left to chance: the rock rides 2 m off its carrier on
  // each axis.
  BeginWithRock(R"({"minimumScatterRange": 2, "maximumScatterRange": 2, "destroySurroundingObject": true,
                    "applyColliderWhenProjectileReached": false, "duration": 1.5})");
  const ObjectHandle shot = Fire();
  RunFor(0.8);
  EXPECT_THAT(rock->position() - shot->position(), IsNear({2, 2, 2}, 0.25F));
  EXPECT_FALSE(rock->GetComponent<Collider>()->enabled());
  // The collider is still off 0.8 s after the shot and on again at 1.2 s, which is before the
  // carrier ends at 1.5 s.
  RunFor(0.4);
  EXPECT_TRUE(rock->GetComponent<Collider>()->enabled());
  ASSERT_TRUE(RunUntilNoneIsOut());
  // The rock is switched off with its carrier rather than destroyed, so its handle can still be
  // asked.
  EXPECT_FALSE(rock->activeSelf());
}

// However wide the range, the scatter keeps the entity within the world, where the physics still takes its colliders.
TEST_F(CarryingTest, AHugeScatterCarriesTheEntityNoFartherThanAPush) {
  // The first row asks for 3e9 on every axis. In the second, the width of the range, most minus
  // least, is itself too large for a float and would become infinite.
  for (const auto& [least, most] : {std::pair{3e9F, 3e9F}, {-FLT_MAX, FLT_MAX}}) {
    SCOPED_TRACE(most);
    BeginWithRock(
        fmt::format(R"({{"minimumScatterRange": {}, "maximumScatterRange": {}, "duration": 1}})", least, most));
    const ObjectHandle shot = Fire();
    RunFor(0.8);
    ASSERT_EQ(rock->parent(), shot);
    // An offset of the longest move on all three axes would be about 1.73 times as long, still
    // within the factor of 2.
    EXPECT_LE(Distance(rock->position(), shot->position()), 2 * Tarq_Utilities::kLongestMove);
    ASSERT_TRUE(RunUntilNoneIsOut());
    EXPECT_TRUE(IsFinite(rock->position()));
    EXPECT_THAT(TakeProblems(), testing::IsEmpty());
    Restart();
  }
}

TEST_F(CarryingTest, AnEntityFlownToItsCarrierRidesAtItsScatteredPlaceOnceItIsThere) {
  // The flight takes 0.3 s and the check comes after 1.5 s, so the rock has long arrived. The
  // place it keeps is the scattered one and not the carrier's centre, hence the narrow tolerance.
  BeginWithRock(R"({"minimumScatterRange": 2, "maximumScatterRange": 2, "sendObjectToProjectile": true,
                    "objectToProjectileDuration": 0.3, "travelSpeed": 2, "duration": 3})");
  const ObjectHandle shot = Fire();
  RunFor(1.5);
  ASSERT_EQ(rock->parent(), shot);
  EXPECT_THAT(rock->position() - shot->position(), IsNear({2, 2, 2}, 0.05F));
}

TEST_F(CarryingTest, AChangeOfSceneEndsTheFlightOfALastingHerosObject) {
  BeginWithRock(
      R"({"startRecastAfterAbilityEnd": true, "useAbilityEndAesthetics": true, "abilityEndGraphic": "Graphic"})");
  // The hero lives through the load while the objects of the scene go, so its ability has to cope
  // with losing an object in flight.
  hero().object().KeepAcrossLoads();
  Fire();
  RunFor(0.5);
  LoadObjects("[]");
  EXPECT_FALSE(Scene::Find("Graphic"));
  Step(3);
  // The recast waits for the end of the ability. If the load did not count as that end, the
  // ability would never be ready again.
  EXPECT_TRUE(ability->isPrimed());
  EXPECT_TRUE(Fire());
}

TEST_F(CarryingTest, AFighterCarriedAwayFromAWeaponCannotTakeItFromAfar) {
  Tarq_Controller& rider = BeginWithRider();
  auto& element = Resources::Create<Tarq_GlobalElement>("Spear");
  element.elementType = Tarq_GlobalElement::GlobalElementType::Weapon;
  element.ElementWeapon = std::make_shared<Weapon>();
  element.ElementWeapon->weaponID = 9;
  auto& pickUp = Add<Tarq_WeaponPickUp>(CreateAt("PickUp", {-3, 0, 0}), R"({"usePickUpGraphic": false})");
  pickUp.ImportGlobalWeapon(element);
  // Gives the rider time to touch the pick-up, which lies where the rider stands, so that there is
  // a touch to be forgotten.
  RunFor(0.5);

  Fire();
  RunFor(0.5);
  ASSERT_TRUE(rider.object().parent());
  ASSERT_TRUE(RunUntilNoneIsOut());
  RunFor(0.5);
  // At 10 m/s for 2 s the rider is carried up to 20 m, far out of the pick-up's reach.
  ASSERT_GT(Distance(rider.object().position(), pickUp.object().position()), 8);
  Press("Interact");
  RunFor(2);
  EXPECT_FALSE(EntityOf("Rider")->FindWeapon(9));

  // The same press works from close by, which shows that the refusal above came from the distance
  // and not from the setup.
  rider.object().SetPosition(pickUp.object().position());
  RunFor(0.5);
  Press("Interact");
  RunFor(2);
  EXPECT_TRUE(EntityOf("Rider")->FindWeapon(9)) << "back in reach";
}

// A carried fighter cannot be selected, so a foe's rule that lists it first goes on to the next in its list.
TEST_F(CarryingTest, ARuleTurnsFromAFighterCarriedOffToTheNextItNames) {
  Tarq_Controller& rider = BeginWithRider();
  // At 0.5 m/s for 6 s the rider stays near and aboard for the whole check, so the foe does not
  // lose it by distance or by an early put-down.
  Configure(*ability, R"({"travelSpeed": 0.5, "duration": 6})");
  AddTarget("Dummy", {0, 0, -12});
  auto& raider = AddFighter("Raider", {0, 0, -6}, R"({"enableAI": true, "randomizeAIRules": false,
    "minimumAICheckIntermission": 1, "maximumAICheckIntermission": 1,
    "Abilities": [{"name": "Jab", "abilityID": 1, "abilityActivationRaiseEvent": true}],
    "AIRules": [{"AIAbilityID": 1, "AITargets": ["Rider", "Dummy"]}]})");
  int jabs = 0;
  // Counts the raider's activations, so the test knows that a rule has run and chosen a target
  // before it looks at that target.
  raider.onAbilityActivation.Subscribe(raider, [&](const std::string&, int) { ++jabs; });
  ASSERT_TRUE(RunUntil([&] { return jabs > 0; }, 2.5));
  ASSERT_EQ(raider.GetCurrentTarget(), &rider.object());

  Fire();
  RunFor(0.5);
  ASSERT_TRUE(rider.object().parent());
  // Counted afresh: the foe checks about once a second, so 3 s leave room for at least two more
  // activations, both after the pick-up.
  jabs = 0;
  RunFor(3);
  ASSERT_TRUE(rider.object().parent()) << "still carried";
  EXPECT_GE(jabs, 2);
  EXPECT_EQ(raider.GetCurrentTarget(), &Named("Dummy"));
}

TEST_F(CarryingTest, AnEntityKeptAcrossLoadsIsKeptSoOnceItIsPutDown) {
  for (const bool loadWhileCarried : {false, true}) {
    SCOPED_TRACE(loadWhileCarried ? "load while carried" : "load after the put-down");
    Tarq_Controller& rider = BeginWithRider();
    rider.object().KeepAcrossLoads();
    const ObjectHandle riderObj = rider.object();
    Fire();
    RunFor(0.5);
    ASSERT_TRUE(riderObj->parent());
    if (loadWhileCarried) {
      // Loads an empty scene while the rider is a child of the carrier. It has to survive although
      // it is not at the top level just now.
      LoadObjects("[]");
      Step(3);
      ASSERT_TRUE(riderObj);
    }
    ASSERT_TRUE(RunUntilNoneIsOut(5));
    RunFor(0.5);
    ASSERT_FALSE(riderObj->parent());
    // The way it is kept is checked directly here, and then by a second load, which a rider that
    // had become part of the scene would not survive.
    EXPECT_EQ(riderObj->residence(), engine::Residence::AcrossLoads);
    LoadObjects("[]");
    Step(3);
    EXPECT_TRUE(riderObj);
  }
}

TEST_F(CarryingTest, AnEntityTakenOnItsWayToAnotherCarrierStaysWithTheOneThatTookIt) {
  Begin(R"({"includeSurroundingObject": true, "surroundingObjectTags": true, "surroundingObjectTagAffectTag": ["Rock"],
            "objectToProjectileDuration": 1, "sendObjectToProjectile": true, "travelSpeed": 10, "duration": 2,
            "lockSurroundingObject": false})");
  rock = AddTarget("Rock", {5, 0, 0}, R"({"TarqTag": ["Rock"]})").object();
  Add<PhysicsBody>(*rock, R"({"useGravity": false})");
  EntityOf("Rock")->ReSetupEntity();
  const AbilityPtr grab = MakeAbility("Grab", 2, kDamage, R"({"key": "G", "affectLayer": -1})");
  Configure(*grab, R"({"includeSurroundingObject": true, "surroundingObjectTags": true,
                       "surroundingObjectTagAffectTag": ["Rock"], "travelSpeed": 1, "duration": 6})");
  AddArmedFighter("Rider", {5, 0, -3}, grab);

  // The rock is still on its way to the hero's object when the rider's object takes it.
  Fire();
  RunFor(0.3);
  ASSERT_TRUE(grab->Activate(EntityOf("Rider"), true, true, true, true));
  // Goes past the end of the first flight, which would have been at 1 s. Had that flight not been
  // ended, it would now have put the rock on the hero's object.
  RunFor(1.5);
  const auto second = std::ranges::find_if(grab->abilityPool, IsActive);
  ASSERT_NE(second, grab->abilityPool.end());
  EXPECT_EQ(rock->parent(), *second);
  ASSERT_TRUE(RunUntilNoneIsOut());
  RunFor(0.5);
  // The end of the first carrier does not switch off the rock that another one took from it.
  EXPECT_TRUE(rock->activeInHierarchy());
}

TEST_F(CarryingTest, ACarriedSpawnThatDiesIsPutDownBeforeItIsSpawnedAgain) {
  Begin(R"({"includeSurroundingObject": true, "surroundingObjectTags": true, "surroundingObjectTagAffectTag": ["Rock"],
            "objectToProjectileDuration": 0.2, "travelSpeed": 10, "duration": 8, "destroySurroundingObject": true})");
  SceneObject& minionTemplate = SceneObject::CreateTemplate("Minion");
  Add<Tarq_StateManager>(minionTemplate, R"({"TarqTag": ["Rock"], "fullHealthOnEnable": true})");
  Add<PhysicsBody>(minionTemplate, R"({"useGravity": false})");
  // The same ability both spawns the minion and carries it, and destroySurroundingObject switches
  // off what it still carries when it ends. That is what makes a forgotten rider show later in the
  // test.
  Configure(*ability, R"({"spawnObject": true, "spawningObject": "Minion"})");
  const ObjectHandle minion =
      ability->ActivateGraphicAtPosition(AbilityPositionGraphicType::SpawnObject, {3, 0, 0}, {});
  RunFor(0.5);
  const ObjectHandle shot = Fire();
  RunFor(0.5);
  ASSERT_EQ(minion->parent(), shot);

  Tarq_Utilities::GetStaticTarqEntity(minion)->AdjustHealth(-100000);
  // Waits for the dead minion to be switched off, since only then is it free to be drawn again.
  ASSERT_TRUE(RunUntil([&] { return !minion->activeSelf(); }, 6));
  // Which free member comes out is drawn at random.
  ObjectHandle again;
  // The loop stops as soon as the same minion comes out. Eight draws are the upper limit, and the
  // assertion below reports a minion that never did.
  for (int draw = 0; draw < 8 && again != minion; ++draw) {
    again = ability->ActivateGraphicAtPosition(AbilityPositionGraphicType::SpawnObject, {-10, 0, 0}, {});
  }
  ASSERT_EQ(again, minion) << "dead, it is free in its pool";
  EXPECT_FALSE(again->parent());
  EXPECT_EQ(again->name(), "Minion");
  // The carrier that the minion died on ends only now. If it still counted the minion as its own,
  // it would switch it off or move it from its new place.
  ASSERT_TRUE(RunUntilNoneIsOut(10));
  RunFor(0.2);
  EXPECT_TRUE(again->activeSelf());
  EXPECT_THAT(again->position(), IsNear({-10, 0, 0}, 0.5F));
}

TEST_F(CarryingTest, WhatIsGathered) {
  BeginWithRock(R"({"surroundingObjectTarget": true, "surroundingObjectTargetRange": 10})");
  AddTarget("Fixed", {4, 0, 0}, R"({"TarqTag": ["Rock"], "blockSurroundingObjectStatus": true})");
  AddTarget("Distant", {40, 0, 0}, R"({"TarqTag": ["Rock"]})");
  const ObjectHandle second = AddTarget("Second", {6, 0, 0}, R"({"TarqTag": ["Rock"]})").object();
  AddTarget("OneTooMany", {7, 0, 0}, R"({"TarqTag": ["Rock"]})");
  const ObjectHandle selected = AddTarget("Selected", {0, 0, 9}).object();
  hero().SetNewTarget(selected);
  // The two tagged entities come first and the selected target last, as an extra one. The fixed
  // one refuses to be carried, the distant one is too far at 40 m, and the one at 7 m is over the
  // tag limit.
  EXPECT_THAT(ability->GetSurroundingObjects(EntityOf(hero())), testing::ElementsAre(rock, second, selected));

  // One metre beyond the target range of 10. The target drops out of the list, and as it is
  // required, the activation is interrupted.
  selected->SetPosition({0, 0, 11});
  ability->surroundingObjectTargetRequired = true;
  EXPECT_THAT(ability->GetSurroundingObjects(EntityOf(hero())), testing::ElementsAre(rock, second));
  EXPECT_TRUE(ability->AbilityActivationInterrupted());

  // The rock is now found in both ways and is listed twice, so whoever goes through this list has
  // to expect duplicates.
  hero().SetNewTarget(rock);
  EXPECT_THAT(ability->GetSurroundingObjects(EntityOf(hero())), testing::ElementsAre(rock, second, rock))
      << "a target is listed even when the tag search took it";
}

TEST_F(CarryingTest, AReleaseLeavesAloneWhatIsNotCarried) {
  BeginWithRock();
  const ObjectHandle shot = Fire();
  SceneObject& loose = AddTarget("Loose", {0, 0, 3}).object();
  auto& looseBody = Add<PhysicsBody>(loose, R"({"isKinematic": true})");
  // Attached by hand, so it is a child of the shot like a rider but was never picked up. Its
  // parent and its kinematic body were its own before, and a release must not touch them.
  loose.SetParent(shot);
  ability->RevertFromSurroundingObject(&loose, shot, EntityOf(hero()));
  EXPECT_EQ(loose.parent(), shot);
  EXPECT_TRUE(looseBody.isKinematic);
}

// A target may be one of a fighter's hit boxes, as a pick of a fighter without a body of its own gives.
TEST_F(CarryingTest, AFighterTargetedByOneOfItsHitBoxesIsCarriedWhole) {
  const auto begin = [this](std::string_view travel) -> SceneObject& {
    Begin(R"({"includeSurroundingObject": true, "surroundingObjectTarget": true, "objectToProjectileDuration": 0.2,
              "travelSpeed": 4, "duration": 3})");
    Configure(*ability, travel);
    SceneObject& fighter = AddTarget("Fighter", {2, 0, 0}).object();
    // The target is the head, a child of the fighter, and not the fighter itself.
    hero().SetNewTarget(AddHead(fighter));
    return fighter;
  };
  SceneObject& fighter = begin(R"({"travelType": "Forward"})");
  const SceneObject& head = *fighter.FindChild("Head");
  const ObjectHandle shot = Fire();
  RunFor(1);
  EXPECT_EQ(fighter.parent(), shot);
  // The head goes along only as part of the fighter: it keeps its parent and name, and the
  // renaming falls on the fighter.
  EXPECT_EQ(head.parent(), &fighter);
  EXPECT_EQ(head.name(), "Head");
  EXPECT_FALSE(EntityOf(hero())->target()) << "what the shot carries is no longer a target";
  ASSERT_TRUE(RunUntilNoneIsOut(5));
  EXPECT_EQ(fighter.name(), "Fighter");
  EXPECT_FALSE(fighter.parent());
  EXPECT_EQ(head.parent(), &fighter);

  // Aimed at what it would carry, it has no target left, as when the fighter itself is the target.
  const SceneObject& aimedAt = begin(R"({"travelType": "SelectedTarget"})");
  ability->Activate(EntityOf(hero()), true, true, true, true);
  RunFor(1);
  // Gathering the fighter takes away the only target that the shot could fly to, so no object
  // comes out and the fighter stays where it is.
  EXPECT_TRUE(Out().empty());
  EXPECT_FALSE(aimedAt.parent());
}

// A target that the shot carries moves with it, and can never be reached: the shot flies on, as it does for a lost one.
TEST_F(CarryingTest, AShotThatCarriesItsOwnTargetFliesOnAndEnds) {
  const struct {
    const char* name;
    const char* settings;
    bool carriesTheHero;
  } cases[] = {
      {"the nearest rock", R"({"travelType": "NearestTag", "travelNearestTagList": ["Rock"], "duration": 3})", false},
      {"the caster itself", R"({"travelType": "Self", "surroundingObjectTagAffectTag": ["Player"], "duration": 3})",
       true},
  };
  for (const auto& [name, settings, carriesTheHero] : cases) {
    // The offset puts the aim 1 m above the target. If the shot chased a target that rides on it,
    // the aim would rise along with it and the shot would climb for as long as it lasts.
    BeginWithRock(R"({"selectedTargetOffset": [0, 1, 0]})");
    Configure(*ability, settings);
    if (carriesTheHero) hero().object().SetTag("Player");
    const ObjectHandle carried = carriesTheHero ? ObjectHandle(hero().object()) : rock;
    const ObjectHandle shot = Fire();
    RunFor(1);
    ASSERT_EQ(carried->parent(), shot) << name;
    ASSERT_TRUE(RunUntilNoneIsOut(5)) << name;
    // Shows that the shot flew on level instead of climbing after its own rider.
    EXPECT_LT(carried->position().y, 2) << name;
  }
}

// An entity sent to the shot is carried from the start, though it is not aboard until it arrives: the shot does not
// turn to meet it on the way.
TEST_F(CarryingTest, AShotDoesNotSeekTheTargetItIsBringingAboard) {
  BeginWithRock(R"({"selectedTargetOffset": [0, 1, 0]})");
  // With constant turning on, even the 0.2 s in which the rock is on its way would be enough to
  // bend the path towards it.
  Configure(*ability, R"({"travelType": "NearestTag", "travelNearestTagList": ["Rock"], "duration": 3,
      "continuouslyTurnToDestination": true})");
  ability->sendObjectToProjectile = true;
  const ObjectHandle shot = Fire();
  RunFor(1.2);
  EXPECT_EQ(rock->parent(), shot);
  // The rock comes from x 5. A shot that turned to meet it would have left the line at x 0.
  EXPECT_NEAR(shot->position().x, 0, 0.5);
}

// A rider keeps its place on its carrier, whatever would push it; once it is put down, the same push moves it again.
TEST_F(CarryingTest, ARiderIsNeitherPushedNorLiftedNorPulled) {
  const struct {
    const char* name;
    void (*move)(Tarq_IEntityBase& entity, Vector3 hitPoint);
  } moves[] = {
      {"push", [](Tarq_IEntityBase& e, Vector3 hitPoint) { e.Push(4, hitPoint, 0.3F, 1, 0); }},
      {"push aside", [](Tarq_IEntityBase& e, Vector3) { e.PushSide(3, 0.3F, 1); }},
      {"push on an axis", [](Tarq_IEntityBase& e, Vector3) { e.PushOnAxis(3, 0.3F, "X"); }},
      {"lift", [](Tarq_IEntityBase& e, Vector3) { e.Lift(3, 0.3F); }},
      {"pull", [](Tarq_IEntityBase& e, Vector3 hitPoint) { e.Pull(3, hitPoint, 0.3F, 0); }},
  };
  for (const auto& [name, move] : moves) {
    SCOPED_TRACE(name);
    BeginWithRock(R"({"duration": 3, "travelSpeed": 2})");
    const EntityPtr rider = EntityOf("Rock");
    const ObjectHandle shot = Fire();
    RunFor(0.6);
    ASSERT_EQ(rock->parent(), shot);
    // Measured against the carrier: in the world the rider moves on all the time, but its place
    // aboard must not change.
    const Vector3 aboard = rock->localPosition();
    move(*rider, rock->position() + Vector3{0, 0, 3});
    RunFor(0.5);
    EXPECT_EQ(rock->parent(), shot);
    EXPECT_THAT(rock->localPosition(), IsNear(aboard, 0.05F));

    ASSERT_TRUE(RunUntilNoneIsOut(5));
    const Vector3 putDown = rock->position();
    // The same call on the free entity has to move it, or the first half would also pass for a
    // push that does nothing at all.
    move(*rider, putDown + Vector3{0, 0, 3});
    RunFor(0.5);
    EXPECT_GT(Distance(rock->position(), putDown), 1) << "a free entity is moved";
  }
}

// The carrier's own pushing hit, handed on to what it carries, still hurts the rider but leaves it in its place.
TEST_F(CarryingTest, ACarriersPushingHitHurtsItsRiderWithoutShovingIt) {
  BeginWithRock(R"({"projectileAffectSurroundingObject": true, "duration": 3, "impactDestroy": "DontDestroy",
      "pushEntityOnImpact": true, "pushEntityOnImpactAmount": 3, "pushEntityOnImpactLiftForce": 1})");
  const EntityPtr rider = EntityOf("Rock");
  const ObjectHandle target = AddTarget("Target", {0, 0, 10}).object();
  const ObjectHandle shot = Fire();
  RunFor(0.4);
  ASSERT_EQ(rock->parent(), shot);
  const Vector3 aboard = rock->localPosition();
  const Vector3 targetBefore = target->position();
  ASSERT_TRUE(RunUntil([] { return HitsOn("Target") > 0; }));
  RunFor(0.5);
  // Compares the damage the rider took with the number of hits on the target, so it holds for one
  // hit as well as for several from a shot that is not destroyed by its impact.
  EXPECT_EQ(kFullHealth - rider->healthValue(), HitsOn("Target") * kDamage) << "the rider takes each of its hits";
  EXPECT_GT(Distance(target->position(), targetBefore), 1) << "the target is pushed";
  EXPECT_EQ(rock->parent(), shot);
  EXPECT_THAT(rock->localPosition(), IsNear(aboard, 0.05F));
}

// A push asked for before the pick-up, still waiting out its delay or still under way, ends there: it would shift the
// rider's place on its carrier for the rest of the ride.
TEST_F(CarryingTest, APushAskedForBeforeThePickUpDoesNotShoveTheRider) {
  const struct {
    const char* name;
    float duration, delay;
  } pushes[] = {{"waiting", 1, 0.8F}, {"under way", 2, 0}};
  for (const auto& [name, duration, delay] : pushes) {
    SCOPED_TRACE(name);
    BeginWithRock(R"({"duration": 3, "travelSpeed": 2})");
    const EntityPtr rider = EntityOf("Rock");
    rider->Push(4, rock->position() + Vector3{0, 0, 3}, 0.3F, duration, delay);
    const ObjectHandle shot = Fire();
    RunFor(0.6);
    ASSERT_EQ(rock->parent(), shot);
    const Vector3 aboard = rock->localPosition();
    RunFor(0.8);
    EXPECT_EQ(rock->parent(), shot);
    EXPECT_THAT(rock->localPosition(), IsNear(aboard, 0.05F));
    ASSERT_TRUE(RunUntilNoneIsOut(5));
  }
}

// A walker's own input moves it neither along its carrier nor up from it, also after a hit stop that ends during the
// ride; put down, it goes on at once with the input still held.
TEST_F(CarryingTest, ACarriedWalkerTakesNoInputUntilItIsPutDown) {
  const struct {
    const char* name;
    bool hitStop;
    const char* button;  // held from boarding, beside the stick
  } rides[] = {
      {"the stick", false, nullptr}, {"the stick through a hit stop", true, nullptr}, {"a jump", false, "Jump"}};
  for (const auto& [name, hitStop, button] : rides) {
    SCOPED_TRACE(name);
    Begin(kHighRide);
    SceneObject& fighter = AddFighterToCarry(true);
    Configure(*fighter.GetComponent<Tarq_MovementController>(), R"({"allowJumping": true, "jumpForce": 5})");
    const EntityPtr entity = EntityOf("Fighter");
    RunFor(2.1);  // the start of the game counts as an ability's activation
    // Taken up in a jump, it could still jump again in the air.
    Press("Jump");
    const ObjectHandle shot = Fire();
    RunFor(0.8);
    ASSERT_EQ(fighter.parent(), shot);
    const Vector3 aboard = fighter.localPosition();
    // The stop lasts 0.3 s and the watch 0.6 s, so movement is handed back in the middle of the
    // ride, with the stick already held.
    if (hitStop) Tarq_Utilities::RunOnHost(entity->StopMovementForDuration(0.3F, true, false, true));
    input().SetAxis("Vertical", 1);
    if (button) input().SetButton(button, true);
    RunFor(0.6);
    EXPECT_EQ(fighter.parent(), shot);
    EXPECT_THAT(fighter.localPosition(), IsNear(aboard, 0.05F));

    ASSERT_TRUE(RunUntilNoneIsOut());
    // The jump is let go but the stick stays held, so the walk measured below needs no new input.
    if (button) input().SetButton(button, false);
    const Vector3 putDown = fighter.position();
    RunFor(0.5);
    EXPECT_GT(fighter.position().z - putDown.z, 1) << "it walks on at once";
    input().SetAxis("Vertical", 0);
  }
}

// Nor does it climb, vault or slide off its carrier, over an obstacle that it touched before the ride and that the ride
// takes it past; and one under way as it is taken up ends there.
TEST_F(CarryingTest, ACarriedWalkerTakesNoParkour) {
  const struct {
    const char* name;
    bool withoutInput;  // starts as soon as the walker touches the obstacle
  } climbs[] = {{"one offered during the ride", false}, {"one under way as it is taken up", true}};
  for (const auto& [name, withoutInput] : climbs) {
    SCOPED_TRACE(name);
    Begin(kHighRide);
    SceneObject& fighter = AddFighterToCarry(true);
    engine::ClipMaker("Climb", 1).Create();
    // At a quarter of its speed the 1 s clip takes 4 s, longer than the whole 3 s ride. A climb
    // that the pick-up failed to end would still be pulling at the walker during the checks.
    Configure(*fighter.GetComponent<Tarq_MovementController>(), R"({"parkourLiftUpAnimations": [{"parkourType":
      "LiftUp", "parkourAnimation": "Climb", "parkourAnimationSpeed": 0.25, "parkourAnimationVitalPercentagePoint": 50}]})");
    // The wall's near face is at x 1.2 and it runs from z -5 to z 15, so the carrier moves
    // alongside it for all of its roughly 12 m.
    SceneObject& wall = CreateAt("Wall", {1.7F, 2, 5});
    wall.AddComponent<engine::BoxCollider>([](engine::BoxCollider& box) { box.size = {1, 4, 20}; });
    Configure(wall.AddComponent<Tarq_ParkourObstacle>(), R"({"parkourType": "LiftUp"})");
    wall.GetComponent<Tarq_ParkourObstacle>()->activateWithoutInput = withoutInput;
    // Turned to face the wall, with its front at x 1.1, a tenth of a metre away. A short push of
    // the stick is enough to touch it.
    fighter.SetPositionAndRotation({0.7F, 0, 1.5F}, Quaternion::FromEuler({0, 90, 0}));
    RunFor(2.1);  // the start of the game counts as an ability's activation
    input().SetAxis("Horizontal", 1);
    RunFor(0.3);
    input().SetAxis("Horizontal", 0);
    Step();

    const ObjectHandle shot = Fire();
    RunFor(0.8);
    ASSERT_EQ(fighter.parent(), shot);
    const Vector3 aboard = fighter.localPosition();
    // Held down during the ride, so that an obstacle still remembered from before the pick-up
    // would get the key it waits for.
    input().SetKey(KeyCode::LeftShift, true);
    RunFor(0.6);
    EXPECT_EQ(fighter.parent(), shot);
    EXPECT_THAT(fighter.localPosition(), IsNear(aboard, 0.05F));
    input().SetKey(KeyCode::LeftShift, false);
    ASSERT_TRUE(RunUntilNoneIsOut());
    RunFor(1);
    const Vector3 putDown = fighter.position();
    // Away from the wall, where nothing stands in the way of the walk.
    input().SetAxis("Horizontal", -1);
    RunFor(0.5);
    input().SetAxis("Horizontal", 0);
    EXPECT_LT(fighter.position().x, putDown.x - 0.5F) << "put down, it walks";
  }
}

// Nor is it shoved back off the head of a fighter that its carrier takes it over, as one standing there would be.
TEST_F(CarryingTest, ACarriedWalkerIsNotShovedOffAHeadBelowIt) {
  Begin(kHighRide);
  // Raised a little above the usual 2 m, so that the walker passes over the guard's head instead
  // of running into the guard.
  Configure(*ability, R"({"startingPositionOffset": [0, 2.4, 0]})");
  SceneObject& fighter = AddFighterToCarry(true);
  engine::MakeHumanoid(AddTarget("Guard", {0, 0, 5}).object());
  EntityOf("Guard")->ReSetupEntity();
  RunFor(2.1);  // the start of the game counts as an ability's activation
  const ObjectHandle shot = Fire();
  RunFor(0.4);
  ASSERT_EQ(fighter.parent(), shot);
  const Vector3 aboard = fighter.localPosition();
  float furthest = 0;  // from its place aboard
  float nearest = 10;  // to the guard, sideways
  EXPECT_TRUE(RunUntil([&] {
    // Stops watching once the walker has been put down, since its place relative to the carrier
    // means nothing after that.
    if (fighter.parent() != shot) return true;
    furthest = std::max(furthest, Distance(fighter.localPosition(), aboard));
    nearest = std::min(nearest, Distance(fighter.position().WithY(0), {0, 0, 5}));
    return false;
  }));
  // Guards the test itself: if the path had missed the guard, the steady place aboard would say
  // nothing about heads.
  EXPECT_LT(nearest, 0.9F) << "it came over the guard's head";
  EXPECT_LT(furthest, 0.05F);
}

// A rider touches and is touched as itself, whether or not it has a body of its own: it hits a fighter once for each
// touch, however many hit boxes the fighter has, and apart from its carrier's own touch; and a ray meets it.
TEST_F(CarryingTest, ARiderHitsOnceForEachTouch) {
  const struct {
    const char* name;
    float x;  // of the target, whose feet are on the carrier's path at 0
    bool hitBoxes;
    int hits;
  } targets[] = {
      {"beside the carrier", -1.6F, false, 1},
      {"with hit boxes", -1.6F, true, 1},
      {"in the way of both", -0.8F, true, 2},
  };
  for (const auto& [name, x, hitBoxes, hits] : targets) {
    for (const bool withBody : {true, false}) {
      SCOPED_TRACE(testing::Message() << name << (withBody ? ", a rider with a body" : ", a rider without one"));
      Tarq_StateManager& rider =
          CarryRock(withBody, R"("travelSpeed": 4, "minimumScatterRange": -1, "maximumScatterRange": -1)");
      SceneObject& target = AddTarget("Target", {x, 0, 12}).object();
      if (hitBoxes) {
        AddHead(target);
        AddChest(target);
      }
      const ObjectHandle shot = Fire();
      RunFor(0.5);
      ASSERT_EQ(rider.object().parent(), shot);
      // At 4 m/s the carrier has covered about 18 m by then, well past the target at z 12, and it
      // still has a little of its 5 s left.
      RunFor(4);
      EXPECT_EQ(HitsOn("Target"), hits);
    }
  }
}

// A rider in a lasting field keeps touching a fighter while one of the fighter's colliders touches it, and lets go
// of it once: when the fighter leaves, and when its colliders are switched off, which sends no exit.
TEST_F(CarryingTest, ARiderTouchesAFighterWithHitBoxesAsOne) {
  for (const bool switchedOff : {false, true}) {
    for (const bool withBody : {true, false}) {
      SCOPED_TRACE(testing::Message() << (switchedOff ? "switched off" : "gone away")
                                      << (withBody ? ", a rider with a body" : ", a rider without one"));
      Tarq_StateManager& rider = CarryRock(withBody, R"("travelType": "NoTravel", "startingPositionForwardOffset": 5,
          "minimumScatterRange": -1, "maximumScatterRange": -1, "onEnter": false, "onStay": true, "onExit": true,
          "onStayInterval": 0)");
      const ObjectHandle field = Fire();
      RunFor(1.5);
      ASSERT_EQ(rider.object().parent(), field);
      // Put beside the rider on the side away from the field's centre, so that it is the rider
      // that touches it.
      SceneObject& target = AddTarget("Target", rider.object().position() + Vector3{-0.8F, 0, 0}).object();
      AddHead(target);
      Step(4);
      ASSERT_GT(HitsOn("Target"), 0);
      // Taken once the stays have begun. With an interval of 0 each frame adds one hit, so 8
      // frames add 8, where counting the body and the head apart would add more.
      int hits = HitsOn("Target");
      Step(8);
      EXPECT_EQ(HitsOn("Target"), hits + 8) << "a stay in every frame";

      // With stays off the count stands still, and the next hit can only be the exit. Two frames
      // pass first, so that no late stay is taken for it.
      ability->onStay = false;
      Step(2);
      hits = HitsOn("Target");
      if (switchedOff) {
        // Both colliders go in the same frame and send no exit, so the rider has to notice by
        // itself that nothing touches it any more, and then report one exit and not two.
        for (const Handle<Collider>& collider : target.GetComponentsBelow<Collider>()) collider->SetEnabled(false);
      } else {
        target.MoveBy({0, 0, 50});
      }
      Step(8);
      EXPECT_EQ(HitsOn("Target"), hits + 1) << "one exit";
    }
  }
}

TEST_F(CarryingTest, ARayMeetsARider) {
  for (const bool withBody : {true, false}) {
    SCOPED_TRACE(withBody ? "a rider with a body" : "a rider without one");
    Tarq_StateManager& rider = CarryRock(withBody, R"("travelType": "NoTravel", "startingPositionForwardOffset": 5)");
    const AbilityPtr ray = MakeAbility("Ray", 3, kDamage, R"({"abilityType": "RayCast", "rayCastSingleHit": false,
        "raycastHitAmount": 0, "affectLayer": -1, "rayCastRadius": 0.2})");
    // Lets the effect work again on an entity that already has it, so a ray that counted the rider
    // twice would show as double damage.
    ray->effects.front()->allowDuplicateEffectActivation = true;
    Tarq_Controller& gunner = AddArmedFighter("Gunner", {0, 0, 10}, ray);
    // Turned round to look back along -z, which puts the rider, held about 5 m in front of the
    // hero, in the line of the ray.
    gunner.object().SetRotation(Quaternion::FromEuler({0, 180, 0}));
    const ObjectHandle field = Fire();
    RunFor(1.5);
    ASSERT_EQ(rider.object().parent(), field);
    EXPECT_TRUE(ray->Activate(EntityOf(gunner), true, true, true, true));
    RunFor(1);
    // One hit's damage exactly: the ray neither passes through the rider nor counts it again by
    // way of its carrier.
    EXPECT_EQ(rider.healthTarq, kFullHealth - kDamage);
  }
}

}  // namespace
}  // namespace tarq

#include "engine/physics/box_collider.h"
#include "engine/physics/physics_body.h"
#include "shot_test.h"

namespace tarq {
namespace {

class CarryingTest : public ShotTest {
 public:
  /// The hero's ability picks up the rock that lies beside the hero.
  void BeginWithRock(std::string_view abilityJson = "{}") {
    Begin(
        R"({"includeSurroundingObject": true, "surroundingObjectTags": true, "surroundingObjectTagAffectTag": ["Rock"],
              "objectToProjectileDuration": 0.2, "travelSpeed": 10})");
    Configure(*ability, abilityJson);
    rock = AddTarget("Rock", {5, 0, 0}, R"({"TarqTag": ["Rock"]})").object();
    body = Add<PhysicsBody>(*rock, R"({"useGravity": false})");
    EntityOf("Rock")->ReSetupEntity();
  }

  void ExpectRockIsFreeAgain() const {
    EXPECT_EQ(rock->name(), "Rock");
    EXPECT_FALSE(rock->parent());
    EXPECT_TRUE(rock->activeInHierarchy());
    EXPECT_FALSE(body->isKinematic);
    EXPECT_FALSE(EntityOf("Rock")->blockSurroundingObjectStatus());
    EXPECT_TRUE(rock->GetComponentBelow<Collider>()->enabled());
    EXPECT_FALSE(rock->GetComponentBelow<Collider>()->isTrigger);
  }

  ObjectHandle rock;
  Handle<PhysicsBody> body;
};

TEST_F(CarryingTest, AnEntityIsThrownAtATargetAndPutDownThere) {
  for (const bool fliesToCarrier : {false, true}) {
    BeginWithRock(R"({"projectileAffectSurroundingObject": true})");
    ability->sendObjectToProjectile = fliesToCarrier;
    AddTarget("Target", {0, 0, 10});
    const ObjectHandle shot = Fire();
    RunFor(0.6);
    EXPECT_EQ(rock->name(), "Rock*_TarqSurroundingObject");
    EXPECT_EQ(rock->parent(), shot);
    EXPECT_THAT(rock->position(), IsNear(shot->position(), 0.1F));
    Tarq_Utilities::GetStaticTarqEntity(shot);
    EXPECT_FALSE(Tarq_Utilities::IsStaticTarqEntity(shot)) << "a carrier does not become an entity";

    ASSERT_TRUE(RunUntilNoneIsOut());
    ExpectRockIsFreeAgain();
    RunFor(0.1);
    EXPECT_NEAR(rock->position().z, 9, 0.5F);
    EXPECT_EQ(HitsOn("Target"), 1);
    EXPECT_EQ(HitsOn("Rock"), 1);
  }
}

TEST_F(CarryingTest, ASecondObjectTakesAnEntityOnlyWhenItIsNotLocked) {
  for (const bool locked : {true, false}) {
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
  for (const double seconds : {0.0, 0.05, 0.5}) {
    BeginWithRock(R"({"sendObjectToProjectile": true})");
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

TEST_F(CarryingTest, AnEntityIsPutDownWhenWhatItsCarrierSticksInIsDeactivated) {
  BeginWithRock(R"({"attachToObjectOnImpact": true, "applyColliderToSurroundingObjects": false})");
  SceneObject& host = AddTarget("Target", {0, 0, 5}).object();
  Fire();
  RunFor(1);
  ASSERT_TRUE(rock->IsWithin(host));
  host.SetActive(false);
  Step(2);
  ExpectRockIsFreeAgain();
}

TEST_F(CarryingTest, AChangeOfSceneEndsTheFlightOfALastingHerosObject) {
  BeginWithRock(
      R"({"startRecastAfterAbilityEnd": true, "useAbilityEndAesthetics": true, "abilityEndGraphic": "Graphic"})");
  hero().object().KeepAcrossLoads();
  Fire();
  RunFor(0.5);
  LoadObjects("[]");
  EXPECT_FALSE(Scene::Find("Graphic"));
  Step(3);
  EXPECT_TRUE(ability->isPrimed());
  EXPECT_TRUE(Fire());
}

TEST_F(CarryingTest, WhatIsGathered) {
  BeginWithRock(R"({"surroundingObjectTarget": true, "surroundingObjectTargetRange": 10})");
  AddTarget("Fixed", {4, 0, 0}, R"({"TarqTag": ["Rock"], "blockSurroundingObjectStatus": true})");
  AddTarget("Distant", {40, 0, 0}, R"({"TarqTag": ["Rock"]})");
  const ObjectHandle second = AddTarget("Second", {6, 0, 0}, R"({"TarqTag": ["Rock"]})").object();
  AddTarget("OneTooMany", {7, 0, 0}, R"({"TarqTag": ["Rock"]})");
  const ObjectHandle selected = AddTarget("Selected", {0, 0, 9}).object();
  hero().SetNewTarget(selected);
  EXPECT_THAT(ability->GetSurroundingObjects(EntityOf(hero())), testing::ElementsAre(rock, second, selected));

  selected->SetPosition({0, 0, 11});
  ability->surroundingObjectTargetRequired = true;
  EXPECT_THAT(ability->GetSurroundingObjects(EntityOf(hero())), testing::ElementsAre(rock, second));
  EXPECT_TRUE(ability->AbilityActivationInterrupted());
}

}  // namespace
}  // namespace tarq

/*
 * Checks the static helpers of Tarq_Utilities and, along with them, how entities answer questions
 * about tags and ground. The tests build small scenes of fighters, targets, colliders or objects
 * described in JSON, call a helper and compare its answer with positions or names chosen in that
 * scene. Helpers that are routines are started on a host and watched while the world runs on. A
 * test that builds objects in a loop restarts the world or destroys them between rounds, so that
 * no earlier object can answer for a later one.
 */
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "support/animation_fixture.h"
#include "support/toolkit/toolkit_test.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/animation/animations_runner.h"
#include "toolkit/controller/controller.h"
#include "toolkit/entity/global_element.h"
#include "toolkit/hud/outline_glow.h"
#include "toolkit/state/state_manager.h"

namespace tarq {
namespace {

using testing::ElementsAre;
using Utilities = ToolkitTest;

TEST_F(Utilities, TagsAreConvertedByTheControllerFirstAndMatchedExactly) {
  auto& turncoat = AddFighter(
      "Turncoat", {},
      R"({"enableTagConversions": true, "tagConversions": [{"tagBefore": " Enemy ", "tagAfter": "Friend"}]})",
      R"({"enableTagConversions": true, "TarqTag": ["Enemy"], "tagConversions": [
                                  {"tagBefore": "Enemy", "tagAfter": "Late"}, {"tagBefore": "Beast", "tagAfter": "Pet "}]})");
  // "Enemy " meets the controller's " Enemy ", so blanks around a tag do not count when its rule
  // is sought, and the controller's "Friend" wins over the state manager's "Late". The result
  // keeps its blanks ("Pet "), and a tag without a rule, " Other", comes back untouched.
  EXPECT_THAT(Tarq_Utilities::ConvertTags(EntityOf(turncoat), {"Enemy ", "Beast", " Other"}),
              ElementsAre("Friend", "Pet ", " Other"));

  SceneObject& object = turncoat.object();
  // The entity's own "Enemy" went through the same conversions, so it answers to "Friend" and no
  // longer to "Enemy". Letter case counts, which is why "friend" fails.
  EXPECT_TRUE(Tarq_Utilities::ObjectHasTag(object, TextList{"Nobody", "Friend"}));
  EXPECT_FALSE(Tarq_Utilities::ObjectHasTag(object, TextList{"Enemy", "friend", ""}));
  // The tag of the scene object itself counts beside those of the entity. A null object simply has
  // no tag.
  object.SetTag("Boss");
  EXPECT_TRUE(Tarq_Utilities::ObjectHasTag(object, "Boss"));
  EXPECT_FALSE(Tarq_Utilities::ObjectHasTag(nullptr, "Boss"));
}

// A blank tag, however it got onto the entity, is no tag at all: an empty entry of a designer's list never matches it.
TEST_F(Utilities, ABlankTagMatchesNoEmptyEntry) {
  const struct {
    const char* source;
    const char* stateJson;
    const char* added;
  } cases[] = {
      {"a blank row", R"({"TarqTag": ["Mage", ""]})", nullptr},
      {"an added blank", R"({"TarqTag": ["Mage"]})", ""},
      {"a conversion to a blank", R"({"enableTagConversions": true, "TarqTag": ["Mage", "Enemy"],
                                      "tagConversions": [{"tagBefore": "Enemy", "tagAfter": ""}]})",
       nullptr},
  };
  for (const auto& [source, stateJson, added] : cases) {
    SCOPED_TRACE(source);
    Restart();
    auto& fighter = AddFighter("Blank", {}, R"({})", stateJson);
    const EntityPtr entity = EntityOf(fighter);
    // Added only once the entity exists, so this blank does not come through the configured list
    // as in the other cases.
    if (added != nullptr) entity->AddTarqTag(added);
    SceneObject& object = fighter.object();
    EXPECT_FALSE(Tarq_Utilities::ObjectHasTag(object, TextList{"Enemy", ""}));
    EXPECT_FALSE(Tarq_Utilities::ObjectHasTag(object, ""));
    EXPECT_FALSE(entity->HasTarqTag(""));
    // An empty entry does not spoil the rest of the list: "Mage" is still matched.
    EXPECT_TRUE(Tarq_Utilities::ObjectHasTag(object, TextList{"", "Mage"}));
  }
}

TEST_F(Utilities, ATagIsSoughtAmongActiveDescendantsAndThenOnTheParent) {
  LoadObjects(R"([{"name": "Mount", "tag": "Seat", "children": [{"name": "Rider", "children": [
      {"name": "Stowed", "tag": "Seat", "active": false},
      {"name": "Arm", "children": [{"name": "Hand", "tag": "Grip"}]}, {"name": "Belt", "tag": "Grip"}]}]}])");
  const EntityPtr rider = EntityOf("Rider");
  // Hand lies deeper than Belt but is found first: the search follows one branch to its end before
  // it turns to the next sibling.
  EXPECT_EQ(Tarq_Utilities::TraverseObjectForTag(rider, "Grip", true, true), &Named("Hand"));
  // Stowed has the tag too but is inactive, so it is passed over and the parent answers. The third
  // argument allows that last step; with false, the next call finds nothing.
  EXPECT_EQ(Tarq_Utilities::TraverseObjectForTag(rider, "Seat", true, false), &Named("Mount"));
  EXPECT_FALSE(Tarq_Utilities::TraverseObjectForTag(rider, "Seat", false, false));
  EXPECT_FALSE(Tarq_Utilities::TraverseObjectForTag(rider, "", true, false));
}

TEST_F(Utilities, OnlySolidSceneryIsGround) {
  AddGround();
  SceneObject& jumper = AddTarget("Jumper", {0, 2, 0}).object();
  const auto& below = AddTarget("Below");
  // As a trigger, Zone is neither ground nor an object below, although it lies closer to the
  // jumper than either answer. Below is found as an object, yet the distance is measured past it,
  // because an entity is not ground.
  Add<engine::BoxCollider>(CreateAt("Zone", {0, 1.5F, 0}), R"({"isTrigger": true})");
  EXPECT_NEAR(Tarq_Utilities::EntityDistanceFromGround(jumper), 2.2F, 1e-3);
  EXPECT_EQ(Tarq_Utilities::GetObjectBelowEntity(EntityOf("Jumper")), &below.object());
  EXPECT_FALSE(Tarq_Utilities::GetObjectBelowEntity(EntityOf(below)));

  // Both boxes sit right at the jumper's position and would pass for ground if they were not left
  // out. The fireball differs from plain scenery only in its name, the shield in being the
  // jumper's child.
  Add<engine::BoxCollider>(CreateAt("Tarq*_Fireball", {0, 2, 0}));
  Add<engine::BoxCollider>(CreateAt("Shield", {0, 2, 0})).object().SetParent(jumper);
  EXPECT_TRUE(EntityOf("Jumper")->isInTheAir());
  EXPECT_FALSE(EntityOf(below)->isInTheAir());
  Add<engine::BoxCollider>(CreateAt("Boot", {0, 1.9F, 0}), R"({"size": [0.2, 0.2, 0.2]})").object().SetParent(jumper);
  EXPECT_NEAR(Tarq_Utilities::EntityDistanceFromGround(jumper), 2.2F, 1e-3) << "nor is its own boot";

  // An object without a capsule is still standing at a height of 0.09 and in the air at 0.11, so
  // the limit lies between the two. At 11 no ground is within reach, and the distance is given as
  // a flat 100.
  SceneObject& withoutCapsule = CreateAt("Wisp", {5, 0.09F, 0});
  EXPECT_FALSE(EntityOf("Wisp")->isInTheAir());
  withoutCapsule.SetPosition({5, 0.11F, 0});
  EXPECT_TRUE(EntityOf("Wisp")->isInTheAir());
  withoutCapsule.SetPosition({5, 11, 0});
  EXPECT_EQ(Tarq_Utilities::EntityDistanceFromGround(withoutCapsule), 100);
}

TEST_F(Utilities, TheClosestBoneMayBeAtTheVeryPointButIsNeverAHand) {
  SceneObject& body = SceneObject::Create("Body");
  engine::MakeHumanoid(body);
  const EntityPtr entity = EntityOf(Add<Tarq_StateManager>(body));
  // A distance of zero is a valid minimum and must not be taken for "nothing found yet".
  EXPECT_EQ(Tarq_Utilities::GetClosestBoneFromPosition(entity, Named("Hips").position()), &Named("Hips"));
  EXPECT_EQ(Tarq_Utilities::GetClosestBoneFromPosition(entity, Named("LeftHand").position() + Vector3(-1, 0.4F, 0)),
            &Named("LeftLowerArm"));
  EXPECT_NE(Tarq_Utilities::GetClosestBoneFromPosition(entity, Named("LeftHand").position()), &Named("LeftHand"));
}

TEST_F(Utilities, TheClosestSurfaceIsAVertexWithinReach) {
  Add<engine::MeshHolder>(CreateAt("Crate", {10, 0, 0}), R"({"mesh": "Primitives/Cube"})");
  // The cube's corners are half a unit from its centre, so the one nearest to (11, 1, 1) is (10.5,
  // 0.5, 0.5). From (20, 1, 1) that corner is more than 9 units off, and the point asked about is
  // handed back unchanged.
  EXPECT_THAT(Tarq_Utilities::GetClosestSurfaceFromPosition(EntityOf("Crate"), {11, 1, 1}),
              IsNear({10.5F, 0.5F, 0.5F}));
  EXPECT_THAT(Tarq_Utilities::GetClosestSurfaceFromPosition(EntityOf("Crate"), {20, 1, 1}), IsNear({20, 1, 1}));
}

TEST_F(Utilities, AClipRunsForItsLengthNotCountingAHitStop) {
  Animator& animator = engine::MakeHumanoid(SceneObject::Create("Body"));
  AnimationClip& flinch = engine::ClipMaker("Flinch", 0.5F).Hold("Head", 40).Create();
  const RoutineHandle run = Tarq_Utilities::RunOnHost(Tarq_Utilities::RunAnimationClip(EntityOf("Body"), flinch, true));
  // A whole second at a tenth of the speed must not use up the clip's 0.5 s. After another 0.3 s
  // at full speed it still runs; 0.4 s more takes it past its end.
  animator.speed = 0.1F;
  RunFor(1);
  animator.speed = 1;
  RunFor(0.3);
  EXPECT_TRUE(run.running());
  RunFor(0.4);
  EXPECT_FALSE(run.running());
}

// Its wait is cut into steps of 0.2 s; rounding leaves no extra step after the last, whatever the length.
TEST_F(Utilities, AClipRunsForJustItsLengthInFrames) {
  constexpr double kFrame = 1.0 / 60;
  // 0.6, 1.0, 1.4 and 2.2 are whole multiples of a step, where a rounding remainder could add one
  // more wait. 0.5 ends in a part of a step, and 0.05 is shorter than a single one.
  for (const float length : {0.5F, 0.6F, 1.0F, 1.4F, 2.2F, 0.05F}) {
    SCOPED_TRACE(length);
    Restart();
    engine::MakeHumanoid(SceneObject::Create("Body"));
    AnimationClip& flinch = engine::ClipMaker("Flinch", length).Hold("Head", 40).Create();
    const RoutineHandle run =
        Tarq_Utilities::RunOnHost(Tarq_Utilities::RunAnimationClip(EntityOf("Body"), flinch, true));
    int frames = 0;
    // The bound keeps a routine that never ends from hanging the test; the longest clip needs only
    // 132 frames.
    for (; run.running() && frames < 1000; ++frames) world().RunFrame(kFrame);
    // A float length divided by the frame time is not quite whole, so it is rounded: 0.5 s gives
    // 30 frames, 0.05 s gives 3.
    EXPECT_EQ(frames, std::lround(length / kFrame));
  }
}

TEST_F(Utilities, AGlowIsAddedOnlyToBeSwitchedOn) {
  SceneObject& object = Add<engine::MeshHolder>(SceneObject::Create("Idol"), R"({"mesh": "Primitives/Cube"})").object();
  object.AddComponent<engine::MeshRenderer>();
  Tarq_Utilities::ToggleOutlineGlow(object, false, Color::Black());
  EXPECT_FALSE(object.GetComponent<Tarq_OutlineGlowRenderer>());
  Tarq_Utilities::ToggleOutlineGlow(object, true, Color::Black());
  EXPECT_TRUE(object.GetComponent<Tarq_OutlineGlowRenderer>()->enabled());
  // Switching off keeps the component and only disables it, but the colour passed along is still
  // taken over.
  Tarq_Utilities::ToggleOutlineGlow(object, false, Color(1, 0, 0));
  EXPECT_FALSE(object.GetComponent<Tarq_OutlineGlowRenderer>()->enabled());
  EXPECT_EQ(object.GetComponent<Tarq_OutlineGlowRenderer>()->outlineColor, Color(1, 0, 0));
}

TEST_F(Utilities, AShaderGoesToTheFirstRendererEvenAnInactiveOne) {
  LoadObjects(R"([{"name": "Bare"}, {"name": "Idol", "children": [
      {"name": "Hidden", "active": false, "components": [{"type": "MeshRenderer"}]}]}])");
  const Handle<Shader> glow = Shader::Find("Tarq/Tarq_OutlineGlow");
  EXPECT_FALSE(Tarq_Utilities::ApplyShader(Named("Bare"), glow));
  // The return value is the shader that was replaced, or null where there is no renderer. The
  // second call therefore also proves that the first one took effect.
  EXPECT_EQ(Tarq_Utilities::ApplyShader(Named("Idol"), glow), &Shader::Standard());
  EXPECT_EQ(Tarq_Utilities::ApplyShader(Named("Idol"), Shader::Standard()), glow);
}

TEST_F(Utilities, PercentagesScaleTimesAndBoundDice) {
  struct Case {
    float percentage, time, scaled;
  };
  // The time is divided by the percentage: 4 s at 50 % become 8 s, at 400 % 1 s. A percentage of 0
  // leaves the time as it is instead of dividing by zero.
  for (const auto [percentage, time, scaled] : {Case{0, 4, 4}, {100, 4, 4}, {50, 0, 0}, {50, 4, 8}, {400, 4, 1}}) {
    EXPECT_EQ(Tarq_Utilities::ModifyTimeByPercentage(percentage, time), scaled) << percentage;
  }
  // The two arguments are bounds, so about 50 - 20 = 30 % of the rolls pass. The spread of 1000
  // such rolls is about 14.5, so a tolerance of 50 rarely fails by chance.
  int passed = 0;
  for (int i = 0; i < 1000; ++i) passed += Tarq_Utilities::DiceRoll(20, 50) ? 1 : 0;
  EXPECT_NEAR(passed, 300, 50);
}

TEST_F(Utilities, ElementsAreFoundByTypeAndFlattenedEvenWhenTheyNameEachOther) {
  UseAssets(
      {{"A.json", R"({"type": "Tarq_GlobalElement", "ElementAbilities": [
                  {"name": "a1"}, {"globalAbilities": "B"}, {"name": "a2"}, {"globalAbilities": "B"}]})"},
       {"B.json", R"({"type": "Tarq_GlobalElement", "ElementAbilities": [{"globalAbilities": "A"}, {"name": "b"}]})"},
       {"Rules.json", R"({"type": "Tarq_GlobalElement", "elementType": "AIRules"})"}});
  // A states no elementType and is found only with the second flag set, as below; the first and
  // third do not cover it. Rules is found with all three off.
  EXPECT_FALSE(Tarq_Utilities::GetGlobalElement("A", true, false, true));
  EXPECT_TRUE(Tarq_Utilities::GetGlobalElement("Rules", false, false, false));

  TextList names;
  const auto element = Tarq_Utilities::GetGlobalElement("A", false, true, false);
  for (const AbilityPtr& ability : Tarq_Utilities::GetAbilitiesFromGlobalElement(element))
    names.push_back(ability->name);
  // B names A again while A is being flattened, and that inner mention adds nothing, which ends
  // the cycle. Only the cycle is cut, not repetition: B is listed twice in A, so "b" appears
  // twice.
  EXPECT_THAT(names, ElementsAre("a1", "b", "a2", "b"));
}

TEST_F(Utilities, StandingOnAnotherEntityIsNotStandingOnGround) {
  AddGround();
  AddTarget("Giant");
  Add<engine::BoxCollider>(CreateAt("Crate", {5, 1.5F, 0}));
  // At x = 0 the climber is above the Giant, which is an entity; at x = 5 it is above the crate,
  // which is plain scenery.
  for (const auto& [x, grounded] : {std::pair{0.0F, false}, {5.0F, true}}) {
    SCOPED_TRACE(x);
    const EntityPtr climber = EntityOf(AddTarget("Climber", {x, 1.9F, 0}));
    EXPECT_EQ(climber->isInTheAir(), !grounded);
    climber->gameObject()->Destroy();
  }
}

}  // namespace
}  // namespace tarq

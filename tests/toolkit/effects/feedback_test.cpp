/*
 * Checks what an effect shows and sounds like when it lands: graphics drawn from the effect's own
 * pool, the sound and colour of a critical hit, and floating texts. A typical test builds an
 * effect from JSON, starts its activation as a routine on the target, lets simulated frames pass
 * and then looks at the pool, the scene or the audio voices. The graphics are reused between hits,
 * so many tests land one effect twice and ask what the first use left behind in parent, scale or
 * remaining time.
 */
#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/core/time.h"
#include "engine/physics/terrain_collider.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "support/animation_fixture.h"
#include "support/toolkit/toolkit_test.h"
#include "toolkit/controller/controller.h"
#include "toolkit/effects/effect.h"
#include "toolkit/state/state_manager.h"

namespace tarq {
namespace {

class EffectFeedbackTest : public ToolkitTest {
 protected:
  // The effects below name "Sparks" in their settings, so the template has to exist before one of
  // them lands.
  EffectFeedbackTest() { SceneObject::CreateTemplate("Sparks"); }

  /// Without an ability, whose end would take the effect's pool with it.
  void Land(const EffectPtr& effect, Vector3 hitPoint = {}) {
    // The activation is a routine and does nothing visible until frames pass. Tests that need
    // another entity, or want to watch the frames themselves, start it by hand instead.
    target.StartRoutine(target.ActivateEffects("Test", {effect}, EntityOf(target), AbilityType::Melee, false, nullptr,
                                               nullptr, hitPoint));
    Step(2);
  }

  // Stands at x = 1 rather than at the origin, so that a graphic placed at the target can be told
  // from one left at the zero position.
  Tarq_StateManager& target = AddTarget("Target", {1, 0, 0});
};

// The half second counts as a whole one: 3 + 1 = 4 graphics. They are made switched off, and the
// child graphic hangs under each one's parent as an ordinary child.
TEST_F(EffectFeedbackTest, ThePoolHoldsThreeMoreGraphicsThanTheDurationHasSeconds) {
  SceneObject::CreateTemplate("Smoke");
  const EffectPtr effect = MakeEffect(
      "New", 0, R"({"effectGraphic": "Sparks", "effectChildGraphic": "Smoke", "effectGraphicDuration": 0.5})");
  const ObjectHandle last = effect->CreateEffectObjects(false);
  EXPECT_EQ(effect->effectPool.size(), 4U);
  EXPECT_FALSE(last->activeSelf());
  EXPECT_TRUE(last->FindChild("Smoke"));

  // With the effect's playing switched off the call gives back no graphic, whichever way its
  // argument is set.
  effect->playEffect = false;
  EXPECT_FALSE(effect->CreateEffectObjects(true));
}

TEST_F(EffectFeedbackTest, AGraphicShowsForItsGameTimeHoweverLongTheFramesAre) {
  // At seven times the speed a frame covers 7/60 s, of which the second between two looks for a dispel is no whole
  // number.
  for (const float speed : {1.0F, 7.0F}) {
    SCOPED_TRACE(speed);
    // A new effect for each speed starts with an empty pool, so the graphic watched below belongs
    // to this pass.
    const EffectPtr effect = MakeEffect("New", 0, R"({"effectGraphic": "Sparks", "effectGraphicDuration": 4})");
    Time::SetTimeScale(speed);
    target.StartRoutine(
        target.ActivateEffects("Test", {effect}, EntityOf(target), AbilityType::Melee, false, nullptr, nullptr, {}));
    // The pool is empty until the activation has run, hence the test for emptiness before front()
    // is read.
    ASSERT_TRUE(RunUntil([&] { return !effect->effectPool.empty() && effect->effectPool.front()->activeSelf(); }, 1));
    const float shown = Time::now();
    const ObjectHandle graphic = effect->effectPool.front();
    ASSERT_TRUE(RunUntil([&] { return !graphic->activeSelf(); }, 5));
    // The graphic can only change on a frame, so the allowance is one frame of game time: 1/60 s
    // at normal speed, but 7/60 s, about 0.117 s, at seven times.
    EXPECT_NEAR(Time::now() - shown, 4, (speed * kFrame) + 1e-3);
    Time::SetTimeScale(1);
  }
}

// The offsets are read along the target's axes. From (1, 0, 0) facing +z, 1 up and 2 forward give
// (1, 1, 2); after a turn of 90 degrees forward is +x, and the same offsets give (3, 1, 0).
TEST_F(EffectFeedbackTest, AGraphicMadeForOneHitServesTheNextAlongTheTargetsNewAxes) {
  const EffectPtr effect = MakeEffect("New", 0, R"({"effectGraphic": "Sparks", "effectGraphicOffset": [0, 1, 0],
    "effectGraphicForwardOffset": 2, "scaleEffectGraphic": true, "effectGraphicScale": 3})");
  Land(effect);
  ASSERT_EQ(effect->effectPool.size(), 1U);
  const ObjectHandle graphic = effect->effectPool.front();
  EXPECT_THAT(graphic->position(), IsNear({1, 1, 2}));
  EXPECT_THAT(graphic->localScale(), IsNear({3, 3, 3}));
  EXPECT_FALSE(graphic->parent());
  RunFor(2.2);
  EXPECT_FALSE(graphic->activeSelf());

  target.object().SetEulerAngles({0, 90, 0});
  // Following is switched on only for the second hit: the first leaves the graphic without a
  // parent, the second must hang the same object on the target.
  effect->effectFollowTarget = true;
  Land(effect);
  EXPECT_EQ(effect->effectPool.size(), 1U);
  EXPECT_THAT(graphic->position(), IsNear({3, 1, 0}));
  EXPECT_EQ(graphic->parent(), &target.object());

  // The graphic is a child of the target now and goes with it. The time run afterwards lets
  // whatever still waits on that graphic meet the loss.
  target.object().Destroy();
  RunFor(2.2);
}

TEST_F(EffectFeedbackTest, AGraphicLeftOnAnEntityThatWasSwitchedOffServesAnotherToItsEnd) {
  Tarq_StateManager& other = AddTarget("Other", {5, 0, 0});
  const EffectPtr effect =
      MakeEffect("New", 0, R"({"effectGraphic": "Sparks", "effectGraphicDuration": 3, "effectFollowTarget": true})");
  Land(effect);
  ASSERT_EQ(effect->effectPool.size(), 1U);
  const ObjectHandle graphic = effect->effectPool.front();
  // The graphic keeps its own active flag but no longer shows, because its parent is off. The pool
  // has to count it as free all the same, or the next hit would make a second one.
  target.object().SetActive(false);

  other.StartRoutine(
      other.ActivateEffects("Test", {effect}, EntityOf(other), AbilityType::Melee, false, nullptr, nullptr, {}));
  Step(2);
  ASSERT_EQ(effect->effectPool.size(), 1U);
  // The graphic was asked to show for 3 s. It must still be on at about 2.5 s of its second use
  // and off at about 3.1 s.
  RunFor(2.5);
  EXPECT_TRUE(graphic->activeInHierarchy());
  EXPECT_EQ(graphic->parent(), &other.object());
  RunFor(0.6);
  EXPECT_FALSE(graphic->activeSelf());
}

TEST_F(EffectFeedbackTest, AGraphicTakenFromUnderAnEntityThatWasSwitchedOffShowsAtItsOwnScale) {
  Tarq_StateManager& other = AddTarget("Other", {5, 0, 0});
  // A holder of scale 0 cannot be divided out of the graphic's scale, and one of 2 would leave it
  // at double or half size. Both must end at the 3 that the effect asks for.
  for (const float holderScale : {0.0F, 2.0F}) {
    const EffectPtr effect = MakeEffect("New", 0, R"({"effectGraphic": "Sparks", "effectGraphicDuration": 3,
      "effectFollowTarget": true, "scaleEffectGraphic": true, "effectGraphicScale": 3})");
    Land(effect);
    ASSERT_EQ(effect->effectPool.size(), 1U);
    const ObjectHandle graphic = effect->effectPool.front();
    target.object().SetLocalScale(Vector3::One() * holderScale);
    target.object().SetActive(false);

    other.StartRoutine(
        other.ActivateEffects("Test", {effect}, EntityOf(other), AbilityType::Melee, false, nullptr, nullptr, {}));
    Step(2);
    ASSERT_EQ(effect->effectPool.size(), 1U);
    ASSERT_EQ(graphic->parent(), &other.object());
    EXPECT_THAT(graphic->worldTransform().scale, IsNear({3, 3, 3})) << "taken from a holder of scale " << holderScale;

    // Puts the target back as it was for the next pass; 3.5 s outlast the graphic's 3 s, so
    // nothing of this pass is still showing then.
    target.object().SetLocalScale(Vector3::One());
    target.object().SetActive(true);
    RunFor(3.5);
  }
}

// A copy of the entity comes with a copy of each graphic that shows on it, which belongs to no pool and which nothing
// would put away; a part of its own stays, also one that serves as a graphic elsewhere.
TEST_F(EffectFeedbackTest, ACopyOfAnEntityShowingAnEffectsGraphicComesWithoutIt) {
  // The badge is a child of the target and is also named as the graphic of another effect. Being
  // used as a graphic must not make it count as one that was hung on the target.
  SceneObject::Create("Badge").SetParent(target.object());
  MakeEffect("New", 0, R"({"effectGraphic": "Badge"})")->CreateEffectObjects(false);
  const EffectPtr effect =
      MakeEffect("New", 0, R"({"effectGraphic": "Sparks", "effectGraphicDuration": 1, "effectFollowTarget": true})");
  Land(effect);
  ASSERT_EQ(effect->effectPool.size(), 1U);
  ASSERT_EQ(effect->effectPool.front()->parent(), &target.object());

  SceneObject& copy = target.object().Instantiate({-3, 0, 0}, {});
  Step();
  EXPECT_FALSE(copy.FindChild("Sparks"));
  EXPECT_TRUE(copy.FindChild("Badge"));
  EXPECT_EQ(effect->effectPool.front()->parent(), &target.object()) << "the original's stays";
  // Longer than the graphic's 1 s: making the copy must not have cut the original's graphic off
  // from being put away.
  RunFor(1.5);
  EXPECT_FALSE(effect->effectPool.front()->activeSelf());
}

TEST_F(EffectFeedbackTest, AGraphicComesBackAtItsOwnSizeWhateverTheSizeOfItsLastHolder) {
  for (const float holderScale : {0.0F, 2.0F}) {
    const EffectPtr effect = MakeEffect("New", 0, R"({"effectGraphic": "Sparks", "effectGraphicDuration": 1,
      "effectFollowTarget": true, "allowDuplicateEffectActivation": true})");
    Land(effect);
    ASSERT_EQ(effect->effectPool.size(), 1U);
    const ObjectHandle graphic = effect->effectPool.front();
    ASSERT_EQ(graphic->parent(), &target.object());
    // The holder changes size while the graphic hangs on it, so the graphic leaves at a distorted
    // world scale, or at none at all for 0.
    target.object().SetLocalScale(Vector3::One() * holderScale);
    RunFor(1.5);
    ASSERT_FALSE(graphic->activeSelf());

    // The target is back at scale 1 before the second hit, so a graphic of another size can only
    // have brought it from its last use.
    target.object().SetLocalScale(Vector3::One());
    Land(effect);
    ASSERT_EQ(effect->effectPool.size(), 1U);
    EXPECT_TRUE(graphic->activeInHierarchy());
    EXPECT_THAT(graphic->worldTransform().scale, IsNear({1, 1, 1})) << "after a holder of scale " << holderScale;
    RunFor(1.5);
  }
}

TEST_F(EffectFeedbackTest, AGraphicGoesToTheBoneNearestTheHitAndNeverOnTheTerrain) {
  engine::MakeHumanoid(target.object());
  // The animator came after the entity was set up, and the entity has to look again to find its
  // bones.
  EntityOf(target)->ReSetupEntity();
  const Vector3 head = EntityOf(target)->animator()->Bone(engine::HumanoidBone::Head)->position();
  // Lands a fresh effect 5 cm above the head and tells where its graphic went, or nothing when
  // none was made. The head is then the nearest bone; with the hit position ignored the graphic
  // goes to the target's own place, (1, 0, 0).
  const auto shownAt = [&](std::string_view settings) {
    const EffectPtr effect =
        MakeEffect("New", 0, R"({"effectGraphic": "Sparks", "allowDuplicateEffectActivation": true})");
    Configure(*effect, settings);
    Land(effect, head + Vector3(0, 0.05F, 0));
    return effect->effectPool.empty() ? std::nullopt : std::optional(effect->effectPool.front()->position());
  };
  EXPECT_THAT(shownAt("{}"), testing::Optional(IsNear(head)));
  EXPECT_THAT(shownAt(R"({"effectOnHitPosition": false})"), testing::Optional(IsNear({1, 0, 0})));
  Add<engine::TerrainCollider>(target.object());
  EXPECT_FALSE(shownAt("{}"));
}

TEST_F(EffectFeedbackTest, ACopyThatOutlivesItsDefinitionLeavesNoGraphicBehind) {
  // The test keeps no pointer to this effect. At 1.2 s the first graphic's 0.5 s are over, so the
  // one found there comes from the repeat at 1 s.
  Land(MakeEffect("New", 0, R"({"effectGraphic": "Sparks", "effectGraphicDuration": 0.5, "repeatEffect": true,
    "repeatDuration": 2, "repeatInterval": 1, "effectDuration": 3})"));
  RunFor(1.2);
  EXPECT_TRUE(Scene::Find("Sparks"));
  RunFor(2);
  EXPECT_THAT(Scene::FindAll("Sparks", engine::Among::Scenes), testing::IsEmpty());
}

TEST_F(EffectFeedbackTest, ADispelHidesTheGraphicWithinASecondButExpiryDoesNot) {
  // The effect lasts 0.5 s and its graphic 5 s, so at 4.8 s the effect is long over while the
  // graphic still shows.
  const std::string_view shown = R"({"effectGraphic": "Sparks", "effectGraphicDuration": 5, "effectDuration": 0.5})";
  Land(MakeEffect("New", 0, shown));
  RunFor(4.8);
  EXPECT_TRUE(Scene::Find("Sparks"));
  RunFor(0.4);
  EXPECT_FALSE(Scene::Find("Sparks"));

  Land(MakeEffect("New", 0, shown));
  // Comes two frames after the landing, well within the effect's 0.5 s, so it is a dispel and not
  // an expiry that is tested.
  target.RemoveAllActiveEffects();
  RunFor(1.1);
  EXPECT_FALSE(Scene::Find("Sparks"));
}

TEST_F(EffectFeedbackTest, ACriticalHitHasItsOwnColourAndASoundAtTheCameraIfThereIsOne) {
  SceneObject::CreateTemplate("Label").AddComponent<Text>();
  // The setting has to be in place before the pools are made, as the label's pool is made from it.
  Configure(target, R"({"effectGraphicTextGUI": "Label"})");
  target.CreatePools();
  const EffectPtr effect = MakeEffect("AdjustHealth", -15, R"({"effectText": "#Potency#!",
    "potencyCriticalHitAudio": "Sounds/HitBlade", "potencyCriticalHitColor": "#ff0000"})");
  const auto strike = [&] {
    target.StartRoutine(effect->Activate("Test", EntityOf(target), EntityOf(target), AbilityType::Melee, true, {}, {}));
  };
  const std::vector<engine::Voice>& voices = World::Service<engine::Audio>().voices();

  // Without a camera the blow makes no sound, yet its text still appears, with the potency of -15
  // written without its sign.
  strike();
  EXPECT_TRUE(voices.empty());
  const Handle<Text> label = Scene::Find("Label")->GetComponent<Text>();
  EXPECT_EQ(label->text, "15!");
  EXPECT_EQ(label->color, Color::Red());

  CreateAt("Camera", {0, 5, -9}).AddComponent<Camera>().object().SetTag("MainCamera");
  strike();
  ASSERT_EQ(voices.size(), 1U);
  EXPECT_THAT(voices.front().position, IsNear({0, 5, -9}));
}

// The camera is the player's ear: a computer fighter's critical hit far off is not heard there at full volume.
TEST_F(EffectFeedbackTest, AComputerFightersCriticalHitIsHeardWhereItStandsRatherThanAtThePlayersCamera) {
  CreateAt("Camera", {0, 5, -9}).AddComponent<Camera>().object().SetTag("MainCamera");
  Tarq_Controller& striker = AddFighter("Striker", {40, 0, 0});
  Settle();
  const EffectPtr effect = MakeEffect("AdjustHealth", -15, R"({"potencyCriticalHitAudio": "Sounds/HitBlade"})");
  const std::vector<engine::Voice>& voices = World::Service<engine::Audio>().voices();
  // A fighter is the player or a computer fighter still while its controller is off, under a stun say.
  for (const auto& [computer, stunned] : {std::pair(false, false), {true, false}, {true, true}, {false, true}}) {
    SCOPED_TRACE(testing::Message() << (computer ? "by the computer" : "by the player")
                                    << (stunned ? ", stunned" : ""));
    striker.enableAI = computer;
    striker.SetEnabled(!stunned);
    target.StartRoutine(
        effect->Activate("Test", EntityOf(target), EntityOf(striker), AbilityType::Melee, true, {}, {}));
    ASSERT_FALSE(voices.empty());
    // The voice added last belongs to this strike. The place depends on who controls the striker
    // alone: (40, 0, 0) for the computer, the camera for the player, stunned or not.
    EXPECT_THAT(voices.back().position, IsNear(computer ? Vector3(40, 0, 0) : Vector3(0, 5, -9)));
    striker.SetEnabled(true);
    Step();
  }
}

// A text is turned to the camera that shows it: once the player's view has passed to another camera, as the training
// ground's switch between its two sides does, a striker that cached the first one must not turn texts to it.
TEST_F(EffectFeedbackTest, AFloatingTextFacesTheCameraThatIsOnAfterTheViewPassesToAnother) {
  SceneObject::CreateTemplate("Label").AddComponent<Text>();
  Configure(target, R"({"effectGraphicTextGUI": "Label"})");
  target.CreatePools();
  // Both cameras carry the same tag, and only the active one may be picked. Seen from the target
  // at (1, 0, 0), the first lies along -z and the second along +x, the two directions expected
  // below.
  SceneObject& first = CreateAt("First", {1, 0, -9});
  first.AddComponent<Camera>();
  first.SetTag("MainCamera");
  SceneObject& second = CreateAt("Second", {10, 0, 0});
  second.AddComponent<Camera>();
  second.SetTag("MainCamera");
  second.SetActive(false);
  Tarq_Controller& striker = AddFighter("Striker", {1, 0, 3}, R"({"enableAI": true})");
  Settle();
  const EffectPtr effect = MakeEffect("AdjustHealth", -15, R"({"effectText": "#Potency#"})");
  const auto strike = [&] {
    target.StartRoutine(
        effect->Activate("Test", EntityOf(target), EntityOf(striker), AbilityType::Melee, false, {}, {}));
    Step();
    const ObjectList shown = Scene::FindAll("Label");
    // The pool may hold several labels of this name, so the active one is looked for. If there is
    // none, the zero vector returned matches neither expected direction.
    const auto label = std::ranges::find_if(shown, [](const ObjectHandle& each) { return each->activeSelf(); });
    EXPECT_NE(label, shown.end());
    return label == shown.end() ? Vector3() : (*label)->forward();
  };
  EXPECT_THAT(strike(), IsNear(-Vector3::Forward()));
  // Gives the first text time to go, so that the next look finds the text of the second strike.
  RunFor(5);
  first.SetActive(false);
  second.SetActive(true);
  EXPECT_THAT(strike(), IsNear(Vector3::Right()));
}

}  // namespace
}  // namespace tarq

/*
 * Builds objects and assets from small JSON texts and checks what comes out, or which error is
 * reported. UseAssets supplies the files that templates, links and scene names are looked up in,
 * so it comes before the load that needs them. LoadObjects then replaces the running scene at once
 * with the given list, while Scene::Load only files a request that later frames carry out.
 * Failures are checked on two sides: the message must name the place and the problem, and the
 * census or the list of objects must show that nothing half-built remains.
 */
#include "engine/assets/asset_loader.h"
#include "engine/core/json.h"
#include "engine/navigation/navigation.h"
#include "engine/navigation/navigation_agent.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "engine/scene/component_type.h"
#include "engine/scene/probe.h"

namespace engine {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::ThrowsMessage;
using Loading = WorldTest;

// A data asset that can refer to its own kind, so that two files can name each other.
struct Recipe : Asset {
  SETTINGS_OF(Recipe);
  SETTING(int, cost);
  SETTING(int, weight);
  SETTING(Handle<Recipe>, next);
};
REGISTER_DATA_ASSET(Recipe);

TEST_F(Loading, TemplatesBuildOnOneAnotherAndAreOverriddenSettingBySetting) {
  // Guard builds on Raider, which builds on Base. Components of the same type are merged, so Guard
  // ends with one Sample: speed 2 from Raider, its own title, and the target from Base.
  UseAssets({{"Base.json", R"({"tag": "Enemy", "children": [{"name": "Arm", "children": [{"name": "Hand"}]}],
                               "components": [{"type": "Sample", "speed": 1, "title": "base", "target": "Hand"}]})"},
             {"Folk/Raider.json", R"({"template": "Base", "components": [{"type": "Sample", "speed": 2}],
                                      "overrides": {"Hand": {"children": [{"name": "Axe"}]}}})"}});
  LoadObjects(R"([{"template": "Folk/Raider"},
      {"name": "Guard", "template": "Folk/Raider", "position": [1, 2, 3], "layer": "Characters",
       "components": [{"type": "Sample", "enabled": false, "title": "guard"}]}])");

  const Sample& guard = ComponentOf<Sample>("Guard");
  EXPECT_EQ(guard.object().components().size(), 1);
  EXPECT_EQ(guard.speed, 2);
  EXPECT_EQ(guard.title, "guard");
  EXPECT_FALSE(guard.enabled());
  EXPECT_EQ(guard.object().tag(), "Enemy");
  // The link written in Base leads to the Hand of this copy, not to the one in the stored template
  // or in the other Raider.
  EXPECT_EQ(guard.target, &Named("Guard/Arm/Hand"));
  // Axe comes from Raider's override of a descendant that only Base defines. Neither it nor the
  // objects above it up to Guard have a position of their own, so it sits where Guard does.
  EXPECT_EQ(Named("Guard/Arm/Hand/Axe").position(), Vector3(1, 2, 3));
  // The first object gives no name and takes that of its template's file, without the folder.
  EXPECT_EQ(ComponentOf<Sample>("Raider").title, "base");

  // The template itself belongs to no scene and its components stay uncreated. Only an instance of
  // it comes to life.
  const Handle<SceneObject> stored = Resources::Load<SceneObject>("Folk/Raider");
  EXPECT_EQ(stored->sceneName(), "");
  EXPECT_FALSE(stored->GetComponent<Sample>()->created());
  EXPECT_TRUE(stored->Instantiate().GetComponent<Sample>()->live());
}

TEST_F(Loading, ANameIsSoughtBelowTheHolderThenOutwardsThenAmongAssets) {
  UseAssets({{"Things/Far.json", "{}"}, {"Things/Flag.json", "{}"}});
  // Several objects share a name on purpose, so that each link shows which place is searched
  // first. Post is found below Tent although the scene has another at its root, and Flag is found
  // in Camp before the root and the assets are tried.
  LoadObjects(R"([{"name": "Flag"}, {"name": "Post"},
      {"name": "Camp", "children": [{"name": "Flag"}, {"name": "Tent", "children": [{"name": "Post"}], "components": [
        {"type": "Sample", "anything": "Probe", "items": [{"owner": "Post"}, {"owner": "Flag"}, {"owner": "Hill/Top"},
                                                         {"owner": "Things/Flag"}, {"owner": "Far"}]}]}]},
      {"name": "Hill", "children": [{"name": "Top", "active": false}]}])");
  const Sample& sample = ComponentOf<Sample>("Tent");
  std::vector<std::string> found;
  // An object from an asset has an empty scene name, so its entry begins with the colon.
  for (const auto& item : sample.items) found.push_back(item->owner->sceneName() + ':' + item->owner->path());
  // Hill/Top is found by its path although it is inactive. Things/Flag reaches the asset that the
  // plain name Flag would not, and Far shows that an asset's file name is enough when no object
  // bears it.
  EXPECT_THAT(found, ElementsAre("Test:Camp/Tent/Post", "Test:Camp/Flag", "Test:Hill/Top", ":Flag", ":Far"));
  // The name of a component type is a valid link too, and the asset behind it can be used to add
  // such a component at run time.
  EXPECT_TRUE(Named("Hill").AddComponent(sample.anything.As<ComponentTypeAsset>()->type()).As<Probe>());
}

TEST_F(Loading, DataAssetsInheritAndMayNameEachOther) {
  // Bread and Toast form a ring, and Toast inherits from Bread as well. Toast keeps the weight of
  // 5 but replaces the cost and the link.
  UseAssets({{"Food/Bread.json", R"({"type": "Recipe", "cost": 1, "weight": 5, "next": "Food/Toast"})"},
             {"Food/Toast.json", R"({"type": "Recipe", "template": "Food/Bread", "cost": 2, "next": "Bread"})"},
             {"Food/Burnt.json", R"({"type": "Recipe", "cots": 2})"}});
  const Handle<Recipe> toast = Resources::FindByName<Recipe>("Toast");
  EXPECT_EQ(toast->cost, 2);
  EXPECT_EQ(toast->weight, 5);
  EXPECT_EQ(toast->next->next, toast);
  // A file of another kind than the one asked for gives an empty handle, not an error, and so does
  // a path that leaves the asset folder and comes back into it.
  EXPECT_FALSE(Resources::Load<SceneObject>("Food/Toast"));
  EXPECT_FALSE(Resources::Load<Recipe>("../assets/Food/Toast"));
  // The second attempt must fail like the first: a load that failed may not leave behind an asset
  // that later looks finished.
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_THAT([] { Resources::Load<Recipe>("Food/Burnt"); }, ThrowsMessage<DataError>(HasSubstr("Burnt.json: cots")));
  }
}

TEST_F(Loading, ARequestedSceneReplacesAllButWhatIsKeptEvenWhilePaused) {
  UseAssets({{"Scenes/Next.json", R"({"objects": [{"name": "New", "components": [{"type": "Probe"}]}]})"}});
  SceneObject::Create("Old").AddComponent<Probe>();
  SceneObject::Create("Kept").KeepAcrossLoads();
  SceneObject::Create("Rider").SetParent(Named("Kept"));
  // Put under the kept object and taken out again, so being kept must end with the parent and
  // Detached goes with the old scene.
  SceneObject::Create("Detached").SetParent(Named("Kept"));
  Named("Detached").SetParent(nullptr);
  Step();
  Journal::Take();
  Time::SetTimeScale(0);

  // Only requests the load. Nothing is destroyed before the next frame, so the caller may go on
  // using its objects.
  const auto load = Scene::Load("Next");
  EXPECT_THAT(Journal::Take(), IsEmpty());
  ASSERT_TRUE(RunUntil([&] { return load->done; }));
  EXPECT_EQ(load->progress, 1);
  // The old scene is taken down completely before the first object of the new one is created.
  EXPECT_THAT(Journal::Take(), ElementsAre("Old.disable", "Old.destroy", "New.create", "New.enable", "New.start"));
  EXPECT_EQ(Scene::name(), "Next");
  EXPECT_THAT(Scene::AllObjects(Among::Scenes), ElementsAre(&Named("Kept"), &Named("Rider"), &Named("New")));
  // Rider was never marked itself. It is kept, and takes its scene name, through its parent.
  EXPECT_EQ(Named("Rider").sceneName(), "AcrossLoads");
  EXPECT_EQ(Named("New").sceneName(), "Next");
  // The clock is not set back by a load: this is the time that passed before the pause.
  EXPECT_GT(Time::now(), 0);
}

// Built at once, it would be destroyed with the old scene, in place of the one that asked.
TEST_F(Loading, ASceneLoadedAtOnceFromTheHooksOfALoadFollowsItInTheNextFrame) {
  LoadObjects(R"([{"name": "A", "components": [{"type": "Probe"}]}])");
  // The hook runs while the next scene is replacing this one, so its own load has to wait until
  // that is finished.
  ComponentOf<Probe>("A").on["destroy"] = [] {
    // This string is gone when the hook returns, a whole frame before the scene it names is built.
    const std::string file = "second file";
    Scene::LoadNow(Json::Parse(R"({"objects": [{"name": "Two", "components": [{"type": "Probe"}]}]})", file), "Second",
                   file);
  };
  Journal::Take();
  const std::uint64_t replacements = Scene::replacements();
  LoadObjects(R"([{"name": "One", "components": [{"type": "Probe"}]}])");
  EXPECT_THAT(Journal::Take(), ElementsAre("A.disable", "A.destroy", "One.create", "One.enable"));
  // The load asked for by the hook is not counted before it is carried out.
  EXPECT_EQ(Scene::replacements(), replacements + 1);
  Step();
  // One is replaced at the start of the frame, before its turn to start, so it has no start entry.
  EXPECT_THAT(Journal::Take(), ElementsAre("One.disable", "One.destroy", "Two.create", "Two.enable", "Two.start"));
  EXPECT_THAT(Scene::AllObjects(Among::AllLoaded), ElementsAre(&Named("Two")));
  EXPECT_EQ(Scene::name(), "Second");
  EXPECT_EQ(Scene::replacements(), replacements + 2);
}

TEST_F(Loading, EngineComponentsTakeTheirSettingsFromHandWrittenData) {
  LoadObjects(R"([{"name": "Parts", "position": [0, 5, 0], "components": [
        {"type": "SphereCollider", "radius": 2, "offset": [1, 0, 0], "isTrigger": true},
        {"type": "CapsuleCollider", "radius": 0.25, "height": 3, "offset": [0, 1, 0]},
        {"type": "BoxCollider", "size": [1, 2, 3], "offset": [0, 0, 1]},
        {"type": "PhysicsBody", "mass": 4, "useGravity": false, "isKinematic": true}]},
      {"name": "Hero", "position": [5, 0, 5], "components": [{"type": "CharacterController", "radius": 0.4,
                                                              "height": 1.5}, {"type": "NavigationAgent"}]},
      {"name": "Eye", "tag": "MainCamera", "components": [{"type": "Camera"}]},
      {"name": "Ground", "components": [{"type": "NavigationSurface"},
                                        {"type": "BoxCollider", "size": [20, 1, 20], "offset": [0, -0.5, 0]}]}])");
  const SceneObject& parts = Named("Parts");
  // The last parameter widens the tolerance for the center, not the expected position. The type
  // name tells which of the four calls failed.
  const auto isAt = [](const Collider& collider, Vector3 center, Vector3 extents, float lift = 0) {
    EXPECT_THAT(collider.bounds().center, IsNear(center, lift + 1e-3F)) << collider.type().name();
    EXPECT_THAT(collider.bounds().extents, IsNear(extents)) << collider.type().name();
  };
  isAt(*parts.GetComponent<SphereCollider>(), {1, 5, 0}, {2, 2, 2});
  // The object's height of 5 plus the offset of 1 gives 6. The capsule's height of 3 includes its
  // caps, so it reaches 1.5 up and down.
  isAt(*parts.GetComponent<CapsuleCollider>(), {0, 6, 0}, {0.25F, 1.5F, 0.25F});
  isAt(*parts.GetComponent<BoxCollider>(), {0, 5, 1}, {0.5F, 1, 1.5F});
  // The controller's position is at its feet, so the center lies half its height of 1.5 above it.
  isAt(ComponentOf<CharacterController>("Hero"), {5, 0.75F, 5}, {0.4F, 0.75F, 0.4F}, 0.05F);
  EXPECT_TRUE(parts.GetComponent<SphereCollider>()->isTrigger);
  EXPECT_FALSE(parts.GetComponent<BoxCollider>()->isTrigger);

  const PhysicsBody& body = *parts.GetComponent<PhysicsBody>();
  EXPECT_EQ(body.mass, 4);
  EXPECT_FALSE(body.useGravity);
  EXPECT_TRUE(body.isKinematic);
  EXPECT_EQ(Camera::Main(), Named("Eye").GetComponent<Camera>());
  // The ground box is 20 wide and reaches 10 to each side, so this point lies near a corner, 1
  // inside both edges. Its top is at height 0: the offset of -0.5 plus half its thickness of 1.
  EXPECT_TRUE(Navigation::NearestPoint({9, 0, -9}, 0.5F)) << "the surface baked at load";
  // Hero stands before Ground in the list, so the agent must find its mesh even though the surface
  // comes later.
  EXPECT_TRUE(ComponentOf<NavigationAgent>("Hero").onMesh());
}

TEST_F(Loading, ASceneThatFailsLeavesTheRunningOne) {
  // In Bad the first object is valid and the second is not, so Half must be discarded along with
  // it. Outside exists, but not among the scenes.
  UseAssets({{"Scenes/Bad.json", R"({"objects": [{"name": "Half"}, {"components": [{"type": "Nope"}]}]})"},
             {"Outside.json", R"({"objects": []})"}});
  LoadObjects(R"([{"name": "Running"}])");
  const std::uint64_t replacements = Scene::replacements();
  for (const char* name : {"Bad", "Missing", "../Outside"}) {
    const auto load = Scene::Load(name);
    Step(3);
    EXPECT_TRUE(load->failed);
    // Taking the problems in every round also empties them, so each scene answers for exactly one.
    EXPECT_THAT(TakeProblems(), ElementsAre(HasSubstr(name)));
    EXPECT_THAT(Scene::AllObjects(Among::AllLoaded), ElementsAre(&Named("Running")));
    EXPECT_EQ(Scene::replacements(), replacements) << name;
  }
}

TEST_F(Loading, BadDataIsRefusedWithFilePlaceAndProblem) {
  std::vector<std::pair<std::string, std::string>> files = {{"Loop.json", R"({"children": [{"template": "Loop"}]})"},
                                                            {"Broken.json", "{\n\"name\" 3}"},
                                                            {"Deep0.json", "{}"}};
  // A chain of 151 files, each building on the one before. Loading Deep150 fails at Deep51, the
  // hundredth file of the nest, since 150 - 51 + 1 = 100.
  for (int i = 1; i <= 150; ++i) {
    files.emplace_back(fmt::format("Deep{}.json", i), fmt::format(R"({{"template": "Deep{}"}})", i - 1));
  }
  UseAssets(files);
  // The object is called A so that a case can link to the object itself. In the probe case the
  // name is found, but A has no Probe.
  const auto sample = [](std::string_view members) {
    return fmt::format(R"({{"name": "A", "components": [{{"type": "Sample", {}}}]}})", members);
  };
  // Each case holds the text of one object, a part of the place and a part of the problem. 1e99
  // can be parsed but does not fit a float, so it is refused at its setting, while 1e400 overflows
  // in the parser and is reported by line and column. The closing case nests 100,000 deep and must
  // be refused by a limit before the recursion exhausts the stack.
  const std::array<std::string, 3> cases[] = {
      {R"({"nmae": "A"})", "test scene: objects[0].nmae", "unknown member"},
      {"7", "objects[0]", "expected an object"},
      {R"({"position": [1, 2]})", "objects[0].position", "expected 3 numbers"},
      {R"({"scale": [1, 1e99, 1]})", "scale[1]", "out of range"},
      {R"({"layer": 32})", "objects[0].layer", "no layer"},
      {R"({"components": [{"type": "Sampel"}]})", "components[0].type", "no component \"Sampel\""},
      {sample(R"("sped": 1)"), "components[0].sped", "Sample has no setting"},
      {sample(R"("speed": "fast")"), "components[0].speed", "expected a number, found a text"},
      {sample(R"("mood": 1)"), "mood", "none of Calm, Angry"},
      {sample(R"("items": [{"count": 1.5}])"), "items[0].count", "whole number"},
      {sample(R"("items": [null])"), "items[0]", "cannot be null"},
      {sample(R"("target": "Nobody")"), "target", "\"Nobody\""},
      {sample(R"("probe": "A")"), "probe", "of the right kind"},
      {sample(R"("onUse": [{"object": "A", "component": "Sample", "call": "Fly"}])"), "onUse[0]", "no operation"},
      {sample(R"("onUse": [{"object": "A", "component": "Sample", "call": "Retitle", "args": [1, 2]}])"),
       "onUse[0].args[0]", "expected a text"},
      {sample(R"("onUse": [{"object": "A", "call": "SetActive"}])"), "onUse[0].args",
       "SetActive takes 1 argument, not 0"},
      {R"({"template": "Nothing"})", "objects[0].template", "no template"},
      {R"({"template": "Loop"})", "Loop.json: children[0].template", "part of itself"},
      {R"({"template": "Broken"})", "Broken.json: line 2", "syntax error"},
      {"{\"position\":\n [1e400, 0, 0]}", "test scene: line 2, column 7", "number overflow"},
      {R"({"template": "Deep150"})", "Deep51.json", "nest more than"},
      {R"({"overrides": {"Hand": {}}})", "overrides.Hand", "no descendant"},
      {std::string(100'000, '['), "test scene", "nested more than"}};
  for (const auto& entry : cases) {
    EXPECT_THAT([&] { LoadObjects('[' + entry[0] + ']'); },
                ThrowsMessage<DataError>(AllOf(HasSubstr(entry[1]), HasSubstr(entry[2]))));
    // Templates loaded on the way count as well, so these must be gone too.
    EXPECT_EQ(World::TakeCensus().objects, 0) << entry[1];
  }
}

TEST_F(Loading, TemplatesLoadedForOneThatFailsAreLoadedAfreshOnTheirNextUse) {
  // A and B link to each other, and only A is faulty. B is loaded for A's sake and is fine by
  // itself, but if it were kept, its link would lead to a template that has been dropped.
  UseAssets({{"A.json", R"({"components": [{"type": "Sample", "target": "B"}, {"type": "Sample", "speed": "fast"}]})"},
             {"B.json", R"({"components": [{"type": "Sample", "target": "A"}]})"}});
  EXPECT_THROW(LoadObjects(R"([{"components": [{"type": "Sample", "target": "A"}]}])"), DataError);
  EXPECT_EQ(World::TakeCensus().objects, 0);
  // B links to A, which fails again.
  EXPECT_THAT([] { LoadObjects(R"([{"name": "User", "components": [{"type": "Sample", "target": "B"}]}])"); },
              ThrowsMessage<DataError>(HasSubstr("A.json: components[1].speed")));
  EXPECT_EQ(World::TakeCensus().objects, 0);
}

TEST_F(Loading, AModelCountsAsAllItsObjectsTowardsTheLimit) {
  // The first item is placed before the loop, so that separators stand only between items. A count
  // below 1 would still give one item.
  const auto repeated = [](std::string_view item, int count) {
    std::string list(item);
    for (int i = 1; i < count; ++i) list.append(", ").append(item);
    return list;
  };
  // 40 crowds of 40 models with 320 nodes each make 512,000 objects, just above the limit. Counted
  // as one object each, the models would add only 1,600. The inserted text is not parsed as a
  // format, so its braces are not doubled.
  UseAssets({{"Many.gltf", fmt::format(R"({{"asset": {{"version": "2.0"}}, "nodes": [{}]}})", repeated("{}", 320))},
             {"Crowd.json", fmt::format(R"({{"children": [{}]}})", repeated(R"({"template": "Many"})", 40))}});
  EXPECT_THAT(
      [&] { LoadObjects('[' + repeated(R"({"template": "Crowd"})", 40) + ']'); },
      ThrowsMessage<DataError>(AllOf(HasSubstr("Crowd.json: children["), HasSubstr("more than 500000 objects"))));
  // What remains is the stored model, once, and nothing of the crowds that were being built.
  EXPECT_EQ(World::TakeCensus().objects, Resources::Load<SceneObject>("Many")->SelfAndDescendants().size());
}

}  // namespace
}  // namespace engine

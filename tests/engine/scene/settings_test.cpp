/*
 * Checks how a component's settings become JSON and come back, how they are copied, and how links
 * and bound events in them find their targets. Tests build objects in code or load them from JSON,
 * write a Sample to text with ToJson and read it back with OverwriteFromJson, into the same
 * component or another one. The link tests also carry that text across Restart(), which stands for
 * the next run of the program, so the text has to identify its targets without pointers from the
 * earlier run.
 */
#include "engine/assets/resources.h"
#include "engine/scene/probe.h"

namespace engine {
namespace {

using Settings = WorldTest;

TEST_F(Settings, AreWrittenUnderTheirNamesInDeclarationOrder) {
  Sample& sample = SceneObject::Create("A").AddComponent<Sample>();
  sample.title = "é \"quoted\"";
  sample.items.push_back(std::make_shared<Item>());
  // Enumerations are written as numbers, although a later test loads them by name. Item's uses
  // field does not appear, as it is state and not a setting.
  EXPECT_EQ(ToJson(sample),
            R"({"speed":0.1,"mood":4,"title":"é \"quoted\"","key":102,"offset":{"x":0,"y":1.5,"z":0},)"
            R"("tint":{"r":1,"g":0,"b":0,"a":1},"mask":-1,"curve":[],"items":[{"count":1,"owner":null}],)"
            R"("target":null,"probe":null,"anything":null,"onUse":[]})");
}

TEST_F(Settings, FloatsAreWrittenInTheShortestFormThatReadsBackExactly) {
  Sample& from = SceneObject::Create("A").AddComponent<Sample>();
  // Covers a value that needs eight digits, the smallest and the largest positive float, and 2^24
  // with a minus sign, which is written without an exponent.
  Sample& to = SceneObject::Create("B").AddComponent<Sample>();
  // The second one's own shortest digits, read as a double, round to its neighbour.
  const std::pair<float, const char*> cases[] = {{1.0F / 3, "0.33333334"},    {7.038531e-26F, "7.0385307e-26"},
                                                 {1e-45F, "1e-45"},           {3.4028235e38F, "3.4028235e+38"},
                                                 {-16777216.0F, "-16777216"}, {0.3F, "0.3"}};
  for (const auto& [value, text] : cases) {
    from.speed = value;
    const std::string json = ToJson(from);
    // The speed is the first member declared, so its text can be checked at the start of the
    // whole. The doubled braces are fmt's escape for one.
    EXPECT_THAT(json, testing::StartsWith(fmt::format(R"({{"speed":{},)", text)));
    OverwriteFromJson(to, json);
    EXPECT_EQ(to.speed, value) << text;
  }
}

TEST_F(Settings, OverwritingKeepsAbsentMembersStateAndTheIdentityOfElements) {
  Sample& sample = SceneObject::Create("A").AddComponent<Sample>();
  const auto first = sample.items.emplace_back(std::make_shared<Item>());
  first->uses = 3;
  // Names x alone, so y keeps its 1.5. The list grows from one item to two: the first is
  // overwritten in place, which keeps its pointer and its uses, and the second is added.
  OverwriteFromJson(sample, R"({"offset": {"x": 2}, "items": [{"count": 5}, {}], "ofALaterVersion": 1})");
  EXPECT_EQ(sample.offset, Vector3(2, 1.5F, 0));
  ASSERT_EQ(sample.items.size(), 2);
  EXPECT_EQ(sample.items[0], first);
  EXPECT_EQ(first->count, 5);
  EXPECT_EQ(first->uses, 3);
}

TEST_F(Settings, ADeepCopyEqualsARoundTripAndSharesNoRecords) {
  LoadObjects(R"([{"name": "A", "components": [{"type": "Probe"}, {"type": "Sample", "mood": "Calm", "key": "Escape",
      "tint": "#00ff00", "curve": [[0, 0], [2, 1]], "probe": "A", "items": [{"count": 7, "owner": "A"}]}]}])");
  Sample& original = ComponentOf<Sample>("A");
  original.items[0]->uses = 9;
  EXPECT_EQ(original.key, KeyCode::Escape);
  // The curve runs straight from (0, 0) to (2, 1), so at 0.5 it has covered a quarter of the way.
  EXPECT_FLOAT_EQ(original.curve.Evaluate(0.5F), 0.25F);

  Sample& copy = SceneObject::Create("B").AddComponent<Sample>();
  Sample& roundTrip = SceneObject::Create("C").AddComponent<Sample>();
  CopySettings(copy, original);
  OverwriteFromJson(roundTrip, ToJson(original));
  EXPECT_EQ(ToJson(copy), ToJson(original));
  EXPECT_EQ(ToJson(roundTrip), ToJson(original));
  // The copied list has an Item of its own with the same settings; the 9 in uses stays behind
  // because uses is not a setting.
  EXPECT_NE(copy.items[0], original.items[0]);
  EXPECT_EQ(copy.items[0]->uses, 0);
}

TEST_F(Settings, ALinkComesBackAsTheSameObjectOrByItsOriginButNeverAsAnother) {
  constexpr const char* kScene = R"([{"name": "Holder", "components": [{"type": "Sample"}]},
      {"name": "Camp", "children": [{"name": "Guard"}, {"name": "Guard", "components": [{"type": "Probe"}]}]}])";
  // Both children are called Guard and just the second has a Probe, so a link that went by name
  // alone could end at the wrong one.
  const auto secondGuard = [] { return Named("Camp").children()[1]; };
  UseAssets({{"Things/Arrow.json", R"({"children": [{"name": "Tip"}]})"}});
  LoadObjects(kScene);
  Sample& saved = ComponentOf<Sample>("Holder");
  // Three kinds of target: a component from the loaded scene, a child inside an asset, and an
  // object created while running, which has no file to be found by again.
  saved.probe = secondGuard()->GetComponent<Probe>();
  saved.anything = Resources::Load<SceneObject>("Things/Arrow")->FindChild("Tip");
  saved.target = SceneObject::Create("Pooled");
  const std::string text = ToJson(saved);

  saved.target = nullptr;
  // In the same run the created object still exists, so the link leads back to it.
  OverwriteFromJson(saved, text);
  EXPECT_EQ(saved.target, &Named("Pooled"));

  // In the next run the same identifier and the same name belong to a stranger.
  Restart();
  LoadObjects(kScene);
  Resources::Load<SceneObject>("Things/Arrow");
  SceneObject::Create("Pooled");
  Sample& loaded = ComponentOf<Sample>("Holder");
  OverwriteFromJson(loaded, text);
  EXPECT_FALSE(loaded.target);
  EXPECT_EQ(loaded.probe, secondGuard()->GetComponent<Probe>());
  EXPECT_EQ(loaded.anything, Resources::Load<SceneObject>("Things/Arrow")->FindChild("Tip"));
}

// Places among namesakes are kept for those that have gone, so a saved link never finds a sibling instead, in this run
// or the next; one added while running keeps its place after those of the file.
TEST_F(Settings, ALinkToOneOfNamesakeComponentsNeverFindsASibling) {
  constexpr const char* kScene = R"([{"name": "Holder", "components": [{"type": "Sample"}]},
      {"name": "Guard", "components": [{"type": "Probe"}, {"type": "Probe"}]}])";
  const auto probes = [] { return Named("Guard").GetComponents<Probe>(); };
  LoadObjects(kScene);
  Sample& saved = ComponentOf<Sample>("Holder");
  // The Guard's probes have places 0 and 1 from the file, and the added one takes place 2. Once
  // the first is destroyed, the second is at index 0 of those that remain, but its saved link must
  // still mean place 1.
  const Handle<Probe> second = probes()[1];
  const Handle<Probe> added = &Named("Guard").AddComponent<Probe>();
  probes()[0]->Destroy();
  Step();
  saved.probe = second;
  const std::string toSecond = ToJson(saved);
  saved.probe = added;
  const std::string toAdded = ToJson(saved);

  second->Destroy();
  Step();
  OverwriteFromJson(saved, toSecond);
  EXPECT_FALSE(saved.probe) << "the link outlived its target, and must not find the one added";

  Restart();
  LoadObjects(kScene);
  // Adds a third probe, as in the first run, so that place 2 exists again. No probe has been
  // destroyed this time, so indices and places agree.
  Named("Guard").AddComponent<Probe>();
  Sample& loaded = ComponentOf<Sample>("Holder");
  OverwriteFromJson(loaded, toSecond);
  EXPECT_EQ(loaded.probe, probes()[1]);
  OverwriteFromJson(loaded, toAdded);
  EXPECT_EQ(loaded.probe, probes()[2]);
}

TEST_F(Settings, BoundEventsCallOperationsByName) {
  // The first entry's target is destroyed before the event is invoked and is passed over; the
  // entries after it still run. The last one disables the component that owns the list, so it
  // comes at the end.
  LoadObjects(R"([{"name": "Door", "active": false}, {"name": "Gone"},
      {"name": "A", "components": [{"type": "Sample", "onUse": [
        {"object": "Gone", "call": "SetActive", "args": [false]},
        {"object": "Door", "call": "SetActive", "args": [true]},
        {"object": "A", "component": "Sample", "call": "Retitle", "args": ["Used", 2]},
        {"object": "A", "component": "Sample", "call": "SetEnabled", "args": [false]}]}]}])");
  Named("Gone").Destroy();
  const Sample& sample = ComponentOf<Sample>("A");
  Invoke(sample.onUse);
  EXPECT_TRUE(Named("Door").activeSelf());
  // Retitle received both arguments in their order, the text and the number.
  EXPECT_EQ(sample.title, "Used x2");
  EXPECT_FALSE(sample.enabled());
}

}  // namespace
}  // namespace engine

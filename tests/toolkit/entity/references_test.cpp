/*
 * Checks references that find an object by name and look again once the one they hold no longer
 * fits. Objects in the scene come before templates, and a failed search is not final. Reads settle
 * what a reference holds even when it is const, so the order of reads, renames and destructions
 * matters throughout.
 */
#include "toolkit/entity/references.h"

#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "support/world_test.h"
#include "toolkit/abilities/ability.h"

namespace tarq {
namespace {

using References = engine::WorldTest;

// Sets the name alone, so the first read has to search for it.
template <class Reference>
Reference ToName(std::string name) {
  Reference reference;
  reference.refName = std::move(name);
  return reference;
}

TEST_F(References, FindTheObjectThatReplacedADestroyedOne) {
  Tarq_GameObjectReference reference;
  reference.SetGameObject(SceneObject::Create("Torch"));
  reference.GameObject()->Destroy();
  EXPECT_FALSE(reference.GameObject());

  SceneObject& replacement = SceneObject::Create("Torch");
  // Inactive on purpose: the search must reach inactive objects too.
  replacement.SetActive(false);
  EXPECT_EQ(reference.GameObject(), &replacement);
}

TEST_F(References, LetGoOfARenamedObjectUnlessTheToolkitRenamedIt) {
  SceneObject& crate = SceneObject::Create("Crate");
  SceneObject& namesake = SceneObject::Create("Crate");
  const auto reference = ToName<Tarq_GameObjectReference>("Crate");
  EXPECT_EQ(reference.GameObject(), &crate);

  // This suffix counts as the toolkit's own renaming, so the reference keeps the crate. The plain
  // rename below makes it search for "Crate" again, which leads to the namesake.
  crate.SetName("Crate*_TarqSurroundingObject");
  EXPECT_EQ(reference.GameObject(), &crate);
  crate.SetName("Splinters");
  EXPECT_EQ(reference.GameObject(), &namesake);
}

TEST_F(References, PreferTheSceneToATemplateAndNeverTakeATemplatesCamera) {
  UseAssets({{"Props/Tower.json", R"({"components": [{"type": "Camera"}]})"}});
  const ObjectHandle stored = ToName<Tarq_GameObjectReference>("Tower").GameObject();
  ASSERT_TRUE(stored);
  EXPECT_FALSE(stored->inScene());
  EXPECT_FALSE(ToName<Tarq_CameraReference>("Tower").Camera());

  SceneObject& placed = stored->Instantiate();
  // Fresh references search anew, and the placed copy now wins over the template of the same name.
  EXPECT_EQ(ToName<Tarq_GameObjectReference>("Tower").GameObject(), &placed);
  EXPECT_EQ(ToName<Tarq_CameraReference>("Tower").Camera(), placed.GetComponent<Camera>());
}

TEST_F(References, AreWrittenByHandAsAPathOrAName) {
  UseAssets({{"Graphics/Spark.json", "{}"}});
  Tarq_Ability ability;
  engine::OverwriteFromJson(ability, R"({"mainGraphic": "Graphics/Spark", "subGraphic": "Latecomer"})");

  // A path is cut to its last part: "Graphics/Spark" is kept as "Spark".
  EXPECT_EQ(ability.mainGraphic.refName, "Spark");
  EXPECT_TRUE(ability.mainGraphic.GameObject());
  EXPECT_FALSE(ability.subGraphic.GameObject());
  SceneObject& latecomer = SceneObject::Create("Latecomer");
  EXPECT_EQ(ability.subGraphic.GameObject(), &latecomer);
}

TEST_F(References, RefreshingMakesTheNameFollowTheObject) {
  SceneObject& object = SceneObject::Create("Old");
  Tarq_GameObjectReference reference;
  reference.SetGameObject(object);
  reference.RefreshCustomReference();
  // The name already matched, so the refresh left the time unset; after the rename below it is
  // filled in.
  EXPECT_EQ(reference.refUpdateDateTime, "");

  object.SetName("New");
  reference.RefreshCustomReference();
  EXPECT_EQ(reference.GameObject(), &object);
  EXPECT_NE(reference.refUpdateDateTime, "");

  object.Destroy();
  reference.RefreshCustomReference();
  EXPECT_EQ(reference.refName, "");
}

TEST_F(References, ATextIsWrittenWhereTheLastReadLed) {
  Text& first = SceneObject::Create("Score").AddComponent<Text>();
  const auto reference = ToName<Tarq_TextReference>("Score");
  // Nothing has been read yet, so this write has no target and is dropped. The read on the next
  // line finds the text that "1" then goes to.
  reference.SetText("unread");
  EXPECT_EQ(reference.text(), "");
  reference.SetText("1");

  first.object().SetName("Retired");
  Text& second = SceneObject::Create("Score").AddComponent<Text>();
  // This read moves the reference from the renamed text to the new one; `SetText` follows the last
  // read.
  ASSERT_TRUE(reference.HasText());
  reference.SetText("2");
  EXPECT_EQ(first.text, "1");
  EXPECT_EQ(second.text, "2");
}

TEST_F(References, AGraphicWithoutATextHasNone) {
  SceneObject::Create("Badge").AddComponent<Image>();
  const auto reference = ToName<Tarq_TextReference>("Badge");
  EXPECT_TRUE(reference.Graphic());
  // No text at all gives `nullopt`, where an empty text gives "".
  EXPECT_EQ(reference.text(), std::nullopt);
  EXPECT_EQ(reference.color(), Color::Black());
}

}  // namespace
}  // namespace tarq

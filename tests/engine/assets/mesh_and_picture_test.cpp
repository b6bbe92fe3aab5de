#include "engine/assets/mesh.h"
#include "engine/assets/resources.h"
#include "engine/assets/texture.h"
#include "engine/core/json.h"
#include "support/world_test.h"

namespace engine {
namespace {

using MeshTest = WorldTest;
using PictureTest = WorldTest;

TEST_F(MeshTest, PrimitivesHaveTheirSizesAndFaceOutwards) {
  const std::pair<std::string, Vector3> primitives[] = {{"Cube", {1, 1, 1}},    {"Sphere", {1, 1, 1}},
                                                        {"Capsule", {1, 2, 1}}, {"Cylinder", {1, 2, 1}},
                                                        {"Quad", {1, 1, 0}},    {"Plane", {10, 0, 10}}};
  for (const auto& [name, size] : primitives) {
    const Mesh& mesh = *Resources::Load<Mesh>("Primitives/" + name);
    EXPECT_THAT(mesh.bounds().max(), IsNear(size / 2)) << name;
    EXPECT_THAT(mesh.bounds().min(), IsNear(-size / 2)) << name;
    ASSERT_FALSE(mesh.indices().empty()) << name;
    for (std::size_t i = 0; i < mesh.indices().size(); i += 3) {
      const auto corner = [&](std::size_t n) { return mesh.vertices()[mesh.indices()[i + n]]; };
      const Vector3 front = Cross(corner(1) - corner(0), corner(2) - corner(0)).Normalized();
      ASSERT_GT(Dot(front, mesh.normals()[mesh.indices()[i]]), 0.9F) << name;
      ASSERT_GE(Dot(front, corner(0)), 0) << name;
    }
  }
}

TEST_F(MeshTest, NothingCanPointPastItsVerticesOrBones) {
  Mesh& mesh = Resources::Create<Mesh>("Triangle");
  mesh.SetVertices({{0, 0, 0}, {0, 0.001F, 0}, {0.001F, 0, 0}});
  mesh.AddSubMesh(std::array{2U, 1U, 0U});
  mesh.SetTriangles(std::array{0U, 1U, 2U});
  EXPECT_THROW(mesh.SetTriangles(std::array{0U, 1U, 3U}), std::invalid_argument);
  EXPECT_THROW(mesh.AddSubMesh(std::array{0U, 1U}), std::invalid_argument);
  EXPECT_THROW(mesh.SetSkin(std::vector<SkinWeights>(3, {{1}, {1}}), {Matrix4{}}), std::invalid_argument);
  EXPECT_THROW(mesh.SetSkin({}, std::vector<Matrix4>(Mesh::kMaxBones + 1)), std::invalid_argument);
  EXPECT_THAT(mesh.indices(), testing::ElementsAre(0, 1, 2));
  mesh.ComputeNormals();
  EXPECT_THAT(mesh.normals(), testing::Each(IsNear({0, 0, -1})));

  mesh.SetVertices({{}, {}});
  EXPECT_TRUE(mesh.indices().empty());
}

TEST_F(PictureTest, APngLoadsAsItWasSavedAndADamagedOneIsRefusedByName) {
  Bitmap bitmap(3, 2, {9, 8, 7, 255});
  bitmap.at(2, 0) = {200, 100, 50, 25};
  const std::string png = EncodePng(bitmap);
  std::string flipped = png;
  flipped[flipped.find("IDAT") + 10] ^= 4;
  UseAssets({{"Sound.png", png}, {"Cut.png", png.substr(0, 50)}, {"Flipped.png", flipped}, {"Text.png", "hello"}});

  const Texture& texture = *Resources::Load<Texture>("Sound");
  EXPECT_EQ(texture.width(), 3);
  EXPECT_TRUE(std::ranges::equal(texture.bitmap().pixels(), bitmap.pixels()));
  for (const std::string name : {"Cut", "Flipped", "Text"}) {
    EXPECT_THAT([&] { Resources::Load<Texture>(name); },
                testing::ThrowsMessage<DataError>(testing::HasSubstr(name + ".png")));
  }
}

}  // namespace
}  // namespace engine

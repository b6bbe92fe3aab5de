#include <sys/resource.h>

#include "engine/assets/mesh.h"
#include "engine/assets/resources.h"
#include "engine/assets/texture.h"
#include "engine/core/json.h"
#include "support/world_test.h"

namespace engine {
namespace {

using MeshTest = WorldTest;
using PictureTest = WorldTest;

std::uint32_t Crc(std::string_view bytes) {
  std::uint32_t sum = ~0U;
  for (const char byte : bytes) {
    sum ^= static_cast<std::uint8_t>(byte);
    for (int bit = 0; bit < 8; ++bit) sum = (sum >> 1U) ^ ((sum & 1U) * 0xEDB88320U);
  }
  return ~sum;
}

// 5 by 3 pixels, stored in seven interlaced passes.
constexpr std::string_view kInterlaced{
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x05\x00\x00\x00\x03\x08\x06\x00\x00"
    "\x01\x2c\x31\xf5\x6e\x00\x00\x00\x31\x49\x44\x41\x54\x78\xda\x15\xc8\x41\x11\x00\x00\x08\x02\x41\xe2\x18\xc7\x38"
    "\xc6\x21\x8e\xad\xf4\x78\x2c\x33\x9c\xa4\x3d\x39\xd3\x19\x79\xaf\x61\xa8\x28\x93\x5a\xbc\x49\x51\xef\x15\x1a\x03"
    "\xe3\x01\x62\x6e\x24\x0a\x92\x69\x0b\x91\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
    106};

/// The picture with another size in its header, and the checksum to match.
std::string Resized(std::string png, std::uint32_t width, std::uint32_t height) {
  const auto write = [&png](std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) png[at + i] = static_cast<char>(value >> (24 - 8 * i));
  };
  const std::size_t header = png.find("IHDR");
  write(header + 4, width);
  write(header + 8, height);
  write(header + 17, Crc(std::string_view(png).substr(header, 17)));
  return png;
}

/// The most memory that the process has held, in kB.
long PeakMemory() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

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
  // A small file whose data inflates to far more than its size says, as the decoder would take on.
  const std::string swollen = Resized(EncodePng(Bitmap(512, 512)), 1, 1);
  UseAssets({{"Sound.png", png},
             {"Cut.png", png.substr(0, 50)},
             {"Flipped.png", flipped},
             {"Text.png", "hello"},
             {"Swollen.png", swollen},
             {"Small.png", Resized(png, 3, 1)},
             {"Interlaced.png", std::string(kInterlaced)}});

  const Texture& texture = *Resources::Load<Texture>("Sound");
  EXPECT_EQ(texture.width(), 3);
  EXPECT_TRUE(std::ranges::equal(texture.bitmap().pixels(), bitmap.pixels()));
  EXPECT_EQ(Resources::Load<Texture>("Small")->height(), 1);
  EXPECT_EQ(Resources::Load<Texture>("Interlaced")->width(), 5);
  for (const std::string name : {"Cut", "Flipped", "Text", "Swollen"}) {
    EXPECT_THAT([&] { Resources::Load<Texture>(name); },
                testing::ThrowsMessage<DataError>(testing::HasSubstr(name + ".png")));
  }
}

// A tiny file whose header says it is as large and as deep as a picture may be, while its data holds one pixel.
TEST_F(PictureTest, APictureThatHoldsFarLessThanItsSizeSaysIsRefusedWithoutTakingThatSizeInMemory) {
  std::string deep = EncodePng(Bitmap(1, 1));
  deep[deep.find("IHDR") + 12] = 16;  // bits a channel
  UseAssets({{"Hollow.png", Resized(deep, kLongestPngSide, kLongestPngSide)}});
  const long before = PeakMemory();
  EXPECT_THROW(Resources::Load<Texture>("Hollow"), DataError);
  // The rows it claims would take more than 500 MB; a checker of memory may keep a few bytes for each of them.
  EXPECT_LT(PeakMemory() - before, 200 * 1024);
}

}  // namespace
}  // namespace engine

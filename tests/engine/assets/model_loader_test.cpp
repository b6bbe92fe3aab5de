/*
 * Builds small glTF and GLB models as text and raw bytes, loads them through Resources and checks
 * either the converted objects or the error that refuses them. The tests supply a set of asset
 * files under the name Models/Flag, then load that path, or one part of it written after a # sign.
 * The valid model is a template that single text or byte changes turn into bad ones, so a refusal
 * can be pinned on the one thing that changed. Other tests generate files that stay small yet ask
 * for a great deal of memory, with sizes chosen just past the loader's limits where the limit is
 * summed.
 */
#include <fmt/ranges.h>

#include <numeric>

#include "engine/assets/mesh.h"
#include "engine/assets/resources.h"
#include "engine/assets/texture.h"
#include "engine/core/files.h"
#include "engine/core/json.h"
#include "engine/render/material.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "support/animation_fixture.h"
#include "support/world_test.h"

namespace engine {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// One triangle that faces +z, skinned to a node on the model's left, and a clip that turns that node to the left.
constexpr std::string_view kModel = R"({
  "asset": {"version": "2.0"},
  "scenes": [{"nodes": [0]}],
  "nodes": [{"name": "Base", "children": [1, 2], "matrix": [0,0,-2,0, 0,2,0,0, 2,0,0,0, 0,3,0,1]},
            {"name": "Arm", "translation": [1, 0, 0], "extras": {"tag": "Grip"}},
            {"mesh": 0, "skin": 0}],
  "skins": [{"joints": [1], "inverseBindMatrices": 6}],
  "meshes": [{"name": "Flag", "primitives": [
    {"attributes": {"POSITION": 0, "JOINTS_0": 4, "WEIGHTS_0": 5}, "indices": 1, "material": 0}]}],
  "materials": [{"name": "Flag", "doubleSided": true, "extensions": {"KHR_materials_unlit": {}},
                 "pbrMetallicRoughness": {"baseColorFactor": [0.214, 0, 1, 1], "baseColorTexture": {"index": 0}}}],
  "textures": [{"source": 0}],
  "images": [{"uri": "Cloth.png"}],
  "animations": [{"name": "Wave", "channels": [{"sampler": 0, "target": {"node": 1, "path": "rotation"}}],
                  "samplers": [{"input": 2, "output": 3, "interpolation": "LINEAR"}],
                  "extras": {"loop": true, "events": [{"time": 0.5, "name": "Flap"}]}}],
  "accessors": [{"bufferView": 0, "componentType": 5126, "type": "VEC3", "count": 3},
                {"bufferView": 0, "byteOffset": 36, "componentType": 5125, "type": "SCALAR", "count": 3},
                {"bufferView": 0, "byteOffset": 48, "componentType": 5126, "type": "SCALAR", "count": 2},
                {"bufferView": 0, "byteOffset": 56, "componentType": 5126, "type": "VEC4", "count": 2},
                {"bufferView": 0, "byteOffset": 88, "componentType": 5121, "type": "VEC4", "count": 3},
                {"bufferView": 0, "byteOffset": 100, "componentType": 5121, "type": "VEC4", "count": 3, "normalized": true},
                {"bufferView": 0, "byteOffset": 112, "componentType": 5126, "type": "MAT4", "count": 1}],
  "bufferViews": [{"buffer": 0, "byteLength": 176}],
  "buffers": [{"uri": "Flag.bin", "byteLength": 176}]})";

// The byte image of Flag.bin, copied as it lies in memory. The accessors of kModel point into it
// by fixed offsets: positions at 0, indices at 36, times at 48, rotations at 56, joints at 88,
// weights at 100 and the matrix at 112, 176 bytes in all. A field that is moved, resized or added
// must be matched by new offsets and byte lengths in the JSON.
struct Buffer {
  float positions[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  std::uint32_t indices[3] = {0, 1, 2};
  // The last key time is also the length the clip is expected to have, so an event at 0.5 lies
  // inside it and one at 7 does not.
  float times[2] = {0, 2};
  // Two quaternions in x, y, z, w order: no turn at time 0, then a quarter turn about y at time 2.
  float rotations[8] = {0, 0, 0, 1, 0, 0.70710678F, 0, 0.70710678F};
  std::uint8_t joints[12] = {};
  // Accessor 5 is marked normalized, so 255 reads as 1: each vertex hangs wholly on its first
  // joint, which is joint 0.
  std::uint8_t weights[12] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0};
  // Stored column by column, which puts the translation in elements 12 to 14. Here it is -1 along
  // x and undoes the Arm's own offset of 1.
  Matrix4 inverseBind = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -1, 0, 0, 1};
};

// Keeps no state of its own. A test first supplies files with UseModel or UseAssets, and the
// static helpers then load the fixed path Models/Flag, which names no extension and so serves for
// both the .gltf and the .glb tests.
class ModelLoaderTest : public WorldTest {
 public:
  // Swaps the first occurrence of one piece of the JSON for another and supplies the result with
  // its binary and picture. The defaults replace the opening brace by itself, which leaves the
  // model as it is. A piece that does not occur makes replace throw std::out_of_range, so a case
  // that no longer matches kModel cannot pass unnoticed.
  void UseModel(std::string_view from = "{", std::string_view to = "{", const Buffer& buffer = {}) {
    std::string text(kModel);
    text.replace(text.find(from), from.size(), to);
    const std::string bytes(reinterpret_cast<const char*>(&buffer), sizeof buffer);
    // Outside.bin holds the same good bytes but lies above the Models folder. A model that names
    // ../Outside.bin is therefore refused for where the file lies, not because it is absent or
    // malformed.
    UseAssets({{"Models/Flag.gltf", text},
               {"Models/Flag.bin", bytes},
               {"Outside.bin", bytes},
               {"Models/Cloth.png", EncodePng(Bitmap(4, 2))}});
  }

  // The message must hold both the file's name and the problem; an empty problem matches any
  // message, for cases where only the name matters. The census then shows that no object of a
  // half-built model survived. It must find zero objects, so a test that creates some of its own
  // cannot use this helper while they live.
  static void ExpectRefusal(const std::string& file, const std::string& problem) {
    EXPECT_THAT([] { Resources::Load<SceneObject>("Models/Flag"); },
                ThrowsMessage<DataError>(AllOf(HasSubstr(file), HasSubstr(problem))));
    EXPECT_EQ(World::TakeCensus().objects, 0U) << problem;
  }

  // Samples the clip without a scene: the model has a single channel, so track 0 is the Arm's
  // rotation, and it is written into a fresh Transform.
  static Quaternion ArmAt(float time) {
    Transform arm;
    Resources::Load<AnimationClip>("Models/Flag#Wave")->tracks().at(0).Sample(time, arm);
    return arm.rotation;
  }
};

TEST_F(ModelLoaderTest, ConvertsNodesMeshesSkinsAndClipsWithoutMirroring) {
  UseModel();
  const SceneObject& flag = Resources::Load<SceneObject>("Models/Flag")->Instantiate();
  // The loader turns glTF's axes into the engine's by negating x. Base's matrix sends +z to (2, 0,
  // 0), which becomes -x once its scale of 2 is taken out and x is negated.
  EXPECT_THAT(Named("Base").forward(), IsNear({-1, 0, 0}));
  EXPECT_THAT(Named("Arm").localPosition(), IsNear({-1, 0, 0}));
  // Base's matrix sends the Arm's offset (1, 0, 0) to (0, 0, -2), and its own translation adds (0,
  // 3, 0). The sum has x = 0, so it reads the same before and after the change of axes.
  EXPECT_THAT(Named("Arm").position(), IsNear({0, 3, -2}));
  EXPECT_EQ(Named("Arm").tag(), "Grip");

  const auto renderer = flag.GetComponentBelow<SkinnedMeshRenderer>();
  const Mesh& mesh = *Resources::Load<Mesh>("Models/Flag#Flag");
  // Compared by address: the mesh reached through its name and the one the renderer draws must be
  // one object, not two equal copies.
  EXPECT_EQ(renderer->mesh, &mesh);
  // The skin lists node 1 as its only joint, so bone 0 must be the instantiated Arm itself.
  EXPECT_EQ(renderer->bones.at(0), &Named("Arm"));
  EXPECT_THAT(mesh.vertices().at(1), IsNear({-1, 0, 0}));
  // The model gives no normals, so this one has to be worked out from the triangle. Negating x
  // alone would reverse the order of the corners and turn the normal to -z, so the expected +z
  // also guards the winding.
  EXPECT_THAT(mesh.normals().at(0), IsNear({0, 0, 1}));
  // The translation of -1 in the file has its x negated like the positions; otherwise the skin
  // would be pulled away from its bone.
  EXPECT_EQ(mesh.inverseBindMatrices().at(0)[12], 1);

  const Material& material = *renderer->materials.at(0);
  // The file gives colours in linear light, the material holds them in sRGB: 1.055 * 0.214^(1/2.4)
  // - 0.055 is about 0.5.
  EXPECT_NEAR(material.color.r, 0.5, 1e-3);
  EXPECT_TRUE(material.twoSided && !material.lit);
  EXPECT_EQ(material.texture->width(), 4);

  const AnimationClip& clip = *Resources::Load<AnimationClip>("Models/Flag#Wave");
  EXPECT_EQ(clip.length(), 2);
  EXPECT_TRUE(clip.loops());
  EXPECT_EQ(clip.events().at(0).name, "Flap");
  // The second key turns +z to +x in the file's axes, which is -x here. Converting positions but
  // not rotations would swing the arm to the wrong side.
  EXPECT_THAT(ArmAt(2) * Vector3::Forward(), IsNear({-1, 0, 0}));
}

TEST_F(ModelLoaderTest, SteppedAndSplineKeys) {
  UseModel("LINEAR", "STEP");
  // A stepped track holds the key at 0 until time 2 is reached. Blending would already have turned
  // the arm by about 85 degrees at 1.9.
  EXPECT_EQ(ArmAt(1.9F), Quaternion());

  // In, value and out for the times 0 and 2: from 0 to 1 along y, leaving with a slope of 1.
  const float spline[] = {0, 2, /**/ 0, 0, 0, 0, 0, 0, 0, 1, 0, /**/ 0, 0, 0, 0, 1, 0, 0, 0, 0};
  // The 20 floats fill 80 bytes: two times, then from byte 8 six vectors, three for each key. The
  // clip has no name, which is why it is loaded below as Flag#Clip.
  UseAssets({{"Models/Flag.bin", std::string(reinterpret_cast<const char*>(spline), sizeof spline)},
             {"Models/Flag.gltf", R"({"asset": {"version": "2.0"}, "nodes": [{}],
    "animations": [{"channels": [{"sampler": 0, "target": {"node": 0, "path": "translation"}}],
                    "samplers": [{"input": 0, "output": 1, "interpolation": "CUBICSPLINE"}]}],
    "accessors": [{"bufferView": 0, "componentType": 5126, "type": "SCALAR", "count": 2},
                  {"bufferView": 0, "byteOffset": 8, "componentType": 5126, "type": "VEC3", "count": 6}],
    "bufferViews": [{"buffer": 0, "byteLength": 80}], "buffers": [{"uri": "Flag.bin", "byteLength": 80}]})"}});
  Transform node;
  // Halfway through the span the Hermite weights are 0.5 for the end value and 0.125 for the
  // leaving slope, which is scaled by the span of 2 seconds: 0.5 * 1 + 0.125 * 2 * 1 = 0.75.
  // Without that scaling the result would be 0.625.
  Resources::Load<AnimationClip>("Models/Flag#Clip")->tracks().at(0).Sample(1, node);
  EXPECT_THAT(node.position, IsNear({0, 0.75F, 0}));
}

TEST_F(ModelLoaderTest, RefusesAnInconsistentFileByNameAndLeavesNothingBehind) {
  // Each row breaks one thing in the valid model. The less obvious ones: the MAT4 count is 2^58 +
  // 1, so times 64 bytes it wraps to 64 in 64-bit arithmetic and would seem to fit; 1e99 is valid
  // JSON but too large for a float; the byteOffset of 8 pushes a view of 176 bytes to 184;
  // CUBICSPLINE needs three values for each key, six where the accessor has two.
  const struct {
    const char* from;
    const char* to;
    const char* problem;
  } cases[] = {
      {"176}]}", "176}", ""},
      {"2.0", "1.0", "version 1.0"},
      {R"("scenes")", R"("extensionsRequired": ["X_packed"], "scenes")", "X_packed"},
      {"Flag.bin", "Gone.bin", "Gone.bin"},
      {"Flag.bin", "../Outside.bin", "Outside.bin"},
      {"Cloth.png", "Gone.png", "image 0 is missing"},
      {R"("buffer": 0)", R"("buffer": 1)", "no buffer 1"},
      {R"("buffer": 0,)", R"("buffer": 0, "byteOffset": 8,)", "beyond its buffer"},
      {R"("MAT4", "count": 1)", R"("MAT4", "count": 288230376151711745)", "accessor 6"},
      {R"("VEC3")", R"("VEC2")", "accessor 0 is of the wrong type"},
      {R"("POSITION": 0)", R"("POSITION": 70)", "no accessor 70"},
      {R"("material": 0)", R"("material": 1)", "no material 1"},
      {R"("mesh": 0)", R"("mesh": 1)", "no mesh 1"},
      {R"("joints": [1])", R"("joints": [9])", "no node 9"},
      {R"("joints": [1])", R"("joints": [1, 0])", "fewer matrices"},
      {"[1, 2]", "[1, 2, 3]", "no node 3"},
      {"[1, 2]", "[1, 2, 1]", "two parents"},
      {R"("name": "Arm")", R"("children": [0])", "cycle"},
      {"[1, 0, 0]", "[1e99, 0, 0]", "not finite"},
      {R"("node": 1)", R"("node": 5)", "no node 5"},
      {R"("sampler": 0)", R"("sampler": 2)", "no animation sampler 2"},
      {"LINEAR", "CUBICSPLINE", "a value for each time"},
      {R"("time": 0.5)", R"("time": 7)", "outside the clip"},
  };
  for (const auto& each : cases) {
    // Supplies the files afresh for each row, so the changes never pile up and every row starts
    // from the valid model.
    UseModel(each.from, each.to);
    ExpectRefusal("Flag.gltf", each.problem);
  }

  // The JSON stays valid here and only the bytes are wrong. Fields not named in a row keep their
  // defaults. Index 3 is one past the three vertices, and joint 1 is one past the single joint of
  // the skin.
  const std::pair<Buffer, const char*> buffers[] = {{{.positions = {NAN}}, "not finite"},
                                                    {{.indices = {0, 1, 3}}, "vertex 3"},
                                                    {{.times = {2, 1}}, "do not ascend"},
                                                    {{.joints = {1}}, "joint 1"}};
  for (const auto& [buffer, problem] : buffers) {
    UseModel("{", "{", buffer);
    ExpectRefusal("Flag.gltf", problem);
  }
}

// The parser keeps the last of two members of one name, while the extras are read by their entry's place in the
// first: a node or clip would take the extras of another.
TEST_F(ModelLoaderTest, RefusesAnObjectThatGivesAMemberTwice) {
  // The problem also tells where the repeated member stands, from the top level down to
  // nodes[0].extras. The last row has two nodes with a name each, which is fine; only the second
  // name inside one node is refused.
  const std::pair<const char*, const char*> cases[] = {
      {R"("nodes": [{"name": "Old", "extras": {"tag": "Stale"}}], "nodes": [{"name": "New"}])",
       R"(top level: "nodes" is given twice)"},
      {R"("nodes": [{"name": "Arm", "extras": {"tag": "Grip", "tag": "Hand"}}])",
       R"(nodes[0].extras: "tag" is given twice)"},
      {R"("nodes": [{"name": "Arm"}, {"name": "Hand", "name": "Arm"}])", R"(nodes[1]: "name" is given twice)"},
  };
  for (const auto& [members, problem] : cases) {
    UseAssets({{"Models/Flag.gltf", std::string(R"({"asset": {"version": "2.0"}, )") + members + "}"}});
    ExpectRefusal("Flag.gltf", problem);
  }
}

TEST_F(ModelLoaderTest, RefusesATruncatedBinaryFile) {
  const std::string whole = ReadFile(ProjectPath("assets/Models/Sword.glb"));
  // The cuts fall at different depths: nothing at all, inside the 12-byte header, past that header
  // and the 8 bytes that open the first chunk, and just 4 bytes short of the end, where nearly
  // everything is still there to read.
  for (const std::size_t size : {std::size_t{0}, std::size_t{10}, std::size_t{200}, whole.size() - 4}) {
    UseAssets({{"Models/Flag.glb", whole.substr(0, size)}});
    ExpectRefusal("Flag.glb", "");
  }
}

TEST_F(ModelLoaderTest, RefusesABinaryFileWhoseBufferIsShorterThanItsViewsInPlainWords) {
  std::string bytes = ReadFile(ProjectPath("assets/Models/Sword.glb"));
  const std::string declared = R"("buffers":[{"byteLength":6124}])";
  // The replacement depends on this exact text in the Sword asset. If the asset is exported again
  // with another buffer size, the test stops here with a plain failure.
  ASSERT_NE(bytes.find(declared), std::string::npos);
  // The zero is padded with three spaces to the width of 6124. The JSON chunk keeps its length, so
  // the lengths stored in the binary headers still hold and only the buffer's size is wrong.
  bytes.replace(bytes.find(declared), declared.size(), R"("buffers":[{"byteLength":0   }])");
  UseAssets({{"Models/Flag.glb", bytes}});
  ExpectRefusal("Flag.glb", "it points past the end of its own data");
}

// Each primitive copies the accessors it names, so a small file whose primitives share one could build more than
// memory holds.
TEST_F(ModelLoaderTest, RefusesMeshesThatBuildTooManyVerticesFromSharedAccessors) {
  constexpr int kVertices = 3000;
  const std::vector<float> positions(3 * kVertices);
  // All the indices are 0, so they are valid even for the accessor of three vertices and only
  // their number can be refused.
  const std::vector<std::uint16_t> corners(kVertices);
  std::string bytes(reinterpret_cast<const char*>(positions.data()), positions.size() * sizeof(float));
  bytes.append(reinterpret_cast<const char*>(corners.data()), corners.size() * sizeof(std::uint16_t));
  // The doubled braces are fmt's way of writing one brace. Accessors 0 and 1 read the same
  // positions, 3000 of them or only 3; accessor 2 reads the indices, which start after the 36000
  // bytes of positions.
  const std::string accessors = fmt::format(
      R"([{{"bufferView": 0, "componentType": 5126, "type": "VEC3", "count": {0}}},
          {{"bufferView": 0, "componentType": 5126, "type": "VEC3", "count": 3}},
          {{"bufferView": 0, "byteOffset": {1}, "componentType": 5123, "type": "SCALAR", "count": {0}}}])",
      kVertices, positions.size() * sizeof(float));
  // The first two rows ask for 3000 * 3000 = 9,000,000 vertices, once within one mesh and once
  // spread over 3000, so the limit has to count across both. The last has only 9000 vertices but
  // 9,000,000 indices, which needs a limit of its own.
  const struct {
    int meshes;
    int primitives;  // of each mesh
    const char* primitive;
    const char* problem;
  } cases[] = {
      {1, 3000, R"({"attributes": {"POSITION": 0}})", "the meshes of the file have more than 2000000 vertices"},
      {3000, 1, R"({"attributes": {"POSITION": 0}})", "the meshes of the file have more than 2000000 vertices"},
      {1, 3000, R"({"attributes": {"POSITION": 1}, "indices": 2})",
       "the meshes of the file have more than 6000000 indices"},
  };
  for (const auto& each : cases) {
    std::vector<std::string> primitives(each.primitives, each.primitive);
    const std::string mesh = fmt::format(R"({{"primitives": [{}]}})", fmt::join(primitives, ","));
    std::vector<std::string> meshes(each.meshes, mesh);
    // The single node uses mesh 0 alone, so the row with 3000 meshes is refused only if meshes
    // that no node names are counted too.
    UseAssets(
        {{"Models/Flag.gltf", fmt::format(R"({{"asset": {{"version": "2.0"}}, "nodes": [{{"mesh": 0}}], "meshes": [{}],
                               "accessors": {}, "bufferViews": [{{"buffer": 0, "byteLength": {}}}],
                               "buffers": [{{"uri": "Flag.bin", "byteLength": {}}}]}})",
                                          fmt::join(meshes, ","), accessors, bytes.size(), bytes.size())},
         {"Models/Flag.bin", bytes}});
    ExpectRefusal("Flag.gltf", each.problem);
  }
}

// Each channel copies the keys of the sampler it names, and a spline is cut into eight keys a span, so a small file
// whose channels share one sampler could build more than memory holds.
TEST_F(ModelLoaderTest, RefusesClipsThatBuildTooManyKeysFromSharedSamplers) {
  constexpr int kKeys = 1000;
  std::vector<float> times(kKeys);
  // The times run 0, 1, 2 and so on, because keys that do not ascend would be refused for that
  // reason first.
  std::iota(times.begin(), times.end(), 0.0F);
  // Three floats for each vector and three vectors for each key, enough for the spline; the LINEAR
  // row reads only the first third.
  const std::vector<float> values(3 * 3 * kKeys);
  std::string bytes(reinterpret_cast<const char*>(times.data()), times.size() * sizeof(float));
  bytes.append(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(float));
  // LINEAR gives 2001 * 1000 = 2,001,000 keys. A spline of 1000 keys has 999 spans of eight, so
  // 251 channels give at least 2,005,992, while 250 would stay under the limit.
  const struct {
    const char* interpolation;
    int valuesPerKey;
    int channels;  // each just over 2,000,000 keys in all
  } cases[] = {{"LINEAR", 1, 2001}, {"CUBICSPLINE", 3, 251}};
  for (const auto& each : cases) {
    const std::vector<std::string> channels(each.channels,
                                            R"({"sampler": 0, "target": {"node": 0, "path": "translation"}})");
    UseAssets(
        {{"Models/Flag.gltf", fmt::format(R"({{"asset": {{"version": "2.0"}}, "nodes": [{{}}],
      "animations": [{{"channels": [{}], "samplers": [{{"input": 0, "output": 1, "interpolation": "{}"}}]}}],
      "accessors": [{{"bufferView": 0, "componentType": 5126, "type": "SCALAR", "count": {}}},
                    {{"bufferView": 0, "byteOffset": {}, "componentType": 5126, "type": "VEC3", "count": {}}}],
      "bufferViews": [{{"buffer": 0, "byteLength": {}}}], "buffers": [{{"uri": "Flag.bin", "byteLength": {}}}]}})",
                                          fmt::join(channels, ","), each.interpolation, kKeys, kKeys * sizeof(float),
                                          kKeys * each.valuesPerKey, bytes.size(), bytes.size())},
         {"Models/Flag.bin", bytes}});
    ExpectRefusal("Flag.gltf", "the clips of the file have more than 2000000 keys");
  }
}

// Each image is decoded on its own, so a small file whose images share one buffer view, each named by a material of
// its own, could decode more than memory holds.
TEST_F(ModelLoaderTest, RefusesTexturesThatHoldTooManyPixelsFromOneSharedPicture) {
  // One picture has 1024 * 1024 = 1,048,576 pixels, and 128 of them make exactly the limit of
  // 134217728, so the 129th is the one that goes over.
  const std::string picture = EncodePng(Bitmap(1024, 1024));
  constexpr int kImages = 129;  // just over twice as many pixels as a picture of 8192 by 8192
  std::vector<std::string> materials;
  std::vector<std::string> textures;
  // Material i names texture i, which names image i, so no two materials share an image and
  // sharing by image cannot bring the count down.
  for (int i = 0; i < kImages; ++i) {
    materials.push_back(fmt::format(R"({{"pbrMetallicRoughness": {{"baseColorTexture": {{"index": {}}}}}}})", i));
    textures.push_back(fmt::format(R"({{"source": {}}})", i));
  }
  const std::vector<std::string> images(kImages, R"({"bufferView": 0, "mimeType": "image/png"})");
  UseAssets({{"Models/Flag.gltf",
              fmt::format(R"({{"asset": {{"version": "2.0"}}, "nodes": [{{}}], "materials": [{}], "textures": [{}],
                             "images": [{}], "bufferViews": [{{"buffer": 0, "byteLength": {}}}],
                             "buffers": [{{"uri": "Flag.bin", "byteLength": {}}}]}})",
                          fmt::join(materials, ","), fmt::join(textures, ","), fmt::join(images, ","), picture.size(),
                          picture.size())},
             {"Models/Flag.bin", picture}});
  ExpectRefusal("Flag.gltf", "the pictures of the file have more than 134217728 pixels");
}

// A file is read whole for each buffer or image that names it, so a small model that names one file many times could
// fill memory before a single mesh is made. A name is read with its escapes undone, as "Fl%61g.bin" is "Flag.bin".
TEST_F(ModelLoaderTest, RefusesAModelWhoseBuffersAndImagesNameMoreBytesThanItMayRead) {
  const std::pair<const char*, const char*> cases[] = {{"buffers", R"({"uri": "Flag.bin", "byteLength": 1048576})"},
                                                       {"images", R"({"uri": "Flag.bin"})"},
                                                       {"buffers", R"({"uri": "Fl%61g.bin", "byteLength": 1048576})"},
                                                       {"images", R"({"uri": "Fl%61g.bin"})"}};
  for (const auto& [list, entry] : cases) {
    const std::vector<std::string> entries(513, entry);  // of 1 MiB each, just over 512 MiB in all
    // 512 entries would come to exactly 536870912 bytes, so the last one tips it over. The file is
    // all zeros and no picture, yet the images are expected to fail on the amount to read, so that
    // check has to come before any decoding.
    UseAssets({{"Models/Flag.gltf", fmt::format(R"({{"asset": {{"version": "2.0"}}, "nodes": [{{}}], "{}": [{}]}})",
                                                list, fmt::join(entries, ","))},
               {"Models/Flag.bin", std::string(1024 * 1024, '\0')}});
    ExpectRefusal("Flag.gltf", "its buffers and images would read more than 536870912 bytes");
  }
}

// Each buffer of a binary file that names no file is a copy of the file's own data, so a small file with many such
// buffers could fill memory as well.
TEST_F(ModelLoaderTest, RefusesABinaryModelWhoseBuffersCopyItsDataMoreThanItMayRead) {
  const std::vector<std::string> buffers(513, R"({"byteLength": 1048576})");  // just over 512 MiB in all
  std::string json =
      fmt::format(R"({{"asset": {{"version": "2.0"}}, "nodes": [{{}}], "buffers": [{}]}})", fmt::join(buffers, ","));
  // Chunks of a GLB file are padded to a multiple of 4 bytes, JSON with spaces: a size of 10
  // becomes 13 / 4 * 4 = 12. The data needs no padding, as 1 MiB is such a multiple already.
  json.resize((json.size() + 3) / 4 * 4, ' ');
  const std::string data(1024 * 1024, '\0');
  // Copies the four bytes as they lie in memory, which on a little-endian machine is the order GLB
  // uses.
  const auto word = [](std::uint32_t value) { return std::string(reinterpret_cast<const char*>(&value), 4); };
  // The total length counts the 12 bytes of the file header and 8 for the length and type of each
  // chunk. The type of the second chunk ends in a zero byte, so its string is built with an
  // explicit length; from the literal alone it would lose that byte.
  const std::string glb = "glTF" + word(2) + word(12 + 8 + json.size() + 8 + data.size()) + word(json.size()) + "JSON" +
                          json + word(data.size()) + std::string("BIN\0", 4) + data;
  UseAssets({{"Models/Flag.glb", glb}});
  ExpectRefusal("Flag.glb", "its buffers and images would read more than 536870912 bytes");
}

// Textures that name one picture share it: one texture for each way of sampling it.
TEST_F(ModelLoaderTest, TexturesOfOnePictureAreSharedBySampling) {
  // The first, third and fourth sample alike, the second and fifth otherwise.
  const char* const textures[] = {R"({"source": 0})", R"({"source": 0, "sampler": 0})",
                                  R"({"source": 0, "sampler": 1})", R"({"source": 0})",
                                  R"({"source": 0, "sampler": 0})"};
  std::vector<std::string> materials;
  for (std::size_t i = 0; i < std::size(textures); ++i) {
    materials.push_back(fmt::format(R"({{"pbrMetallicRoughness": {{"baseColorTexture": {{"index": {}}}}}}})", i));
  }
  UseAssets({{"Models/Flag.gltf",
              fmt::format(R"({{"asset": {{"version": "2.0"}}, "nodes": [{{}}], "materials": [{}], "textures": [{}],
                             "samplers": [{{"magFilter": 9728, "wrapS": 33071}}, {{"magFilter": 9729, "wrapS": 10497}}],
                             "images": [{{"uri": "Cloth.png"}}]}})",
                          fmt::join(materials, ","), fmt::join(textures, ","))},
             {"Models/Cloth.png", EncodePng(Bitmap(4, 2))}});
  ASSERT_TRUE(Resources::Load<SceneObject>("Models/Flag"));
  std::vector<Texture*> used;
  // Materials without a name are numbered from the second one on: Material, Material2, Material3
  // and so on.
  for (std::size_t i = 0; i < std::size(textures); ++i) {
    used.push_back(
        Resources::Load<Material>(i == 0 ? "Models/Flag#Material" : fmt::format("Models/Flag#Material{}", i + 1))
            ->texture.Get());
  }
  EXPECT_THAT(used, ElementsAre(used[0], used[1], used[0], used[0], used[1]));
  // The match above compares with used[0] and used[1] only, so it would also hold if all five
  // textures were one. This line rules that out.
  ASSERT_NE(used[0], used[1]);
  // A texture that names no sampler is smooth and repeats, just like one with sampler 1; sampler 0
  // turns both off.
  EXPECT_TRUE(used[0]->sampling().smooth && used[0]->sampling().repeat);
  EXPECT_FALSE(used[1]->sampling().smooth || used[1]->sampling().repeat);
  EXPECT_EQ(used[1]->width(), 4);
}

TEST_F(ModelLoaderTest, TheHeroPlaysTheSharedClips) {
  MakeStateMachine(R"({"states": [{"name": "Run", "clip": "Models/Clips#Run"}]})");
  LoadObjects(R"([{"template": "Models/Hero", "name": "Hero",
                   "components": [{"type": "Animator", "stateMachine": "StateMachine"}]}])");
  const Animator& animator = ComponentOf<Animator>("Hero");
  // Left is -x and forward is +z. A hero who was mirrored or faced backwards would fail one of
  // these two checks.
  EXPECT_LT(animator.Bone(HumanoidBone::LeftHand)->position().x, 0);
  EXPECT_GT(animator.Bone(HumanoidBone::LeftToes)->position().z, 0);

  const Handle<SceneObject> foot = animator.Bone(HumanoidBone::LeftFoot);
  // The clips come from another file than the hero. The foot must swing to the front and then to
  // the back, so a clip that loads but moves no bone fails here.
  EXPECT_TRUE(RunUntil([&] { return foot->position().z > 0.2F; }, 2));
  EXPECT_TRUE(RunUntil([&] { return foot->position().z < -0.2F; }, 2));
}

}  // namespace
}  // namespace engine

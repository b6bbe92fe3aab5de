/*
 * Checks shaders from their file text to the pixels, then command lists that a camera runs with
 * such shaders. The first tests look up, swap, parse and compile shaders; faults must name the
 * file and line. The CommandListTest cases record commands into a list attached to the camera, and
 * the commands take effect when Draw() renders it.
 */
#include "engine/render/shader.h"

#include "engine/core/json.h"
#include "engine/render/command_list.h"
#include "shapes.h"

namespace engine {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

using ShaderTest = RenderTest;

TEST_F(ShaderTest, AShaderFoundByNameReplacesOneRenderersAndCanBeTakenBack) {
  // The name given to Find is the path below Shaders without its extension. Both passes must run:
  // Base writes red from _Amount, and Glow adds green, which together make the yellow (1, 1, 0)
  // expected below.
  UseAssets({{"Shaders/Marks/Twice.shader", R"(
    uniform float _Amount;
    #pass Base
    #fragment
    void main() { result = vec4(_Amount, 0.0, 0.0, 1.0); }
    #pass Glow
    #state blend=additive
    #fragment
    void main() { result = vec4(0.0, 1.0, 0.0, 1.0); })"}});
  SetScreenSize(160, 120);
  AddCamera({0, 0, -5});
  Material& shared = UnlitMaterial(Color::Blue());
  MeshRenderer& marked = AddShape("Cube", {-1, 0, 0}, shared);
  AddShape("Cube", {1, 0, 0}, shared);
  EXPECT_FALSE(Shader::Find("Marks/Missing"));

  const Handle<Shader> previous = marked.shader();
  marked.SetShader(Shader::Find("Marks/Twice"));
  marked.overrides().Set("_Amount", 1.0F);
  Draw();
  EXPECT_THAT(PixelOver({-1, 0, 0}), IsColor({1, 1, 0}));
  EXPECT_THAT(PixelOver({1, 0, 0}), IsColor(Color::Blue()));
  marked.SetShader(previous);
  Draw();
  EXPECT_THAT(PixelOver({-1, 0, 0}), IsColor(Color::Blue()));
}

TEST_F(ShaderTest, AMalformedFileIsRefusedWithItsNameAndLine) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "at least one #pass"},
      {"#fragment\n", "line 1: #fragment comes before"},
      {"#pass A\n#pass B\n#fragment\n", "line 2: pass \"A\" has no #fragment"},
      {"#pass A\nvoid main() {}\n", "line 2: the code"},
      {"#pass A\n#state blend=soft\n", "line 2: \"soft\" is no value of blend"},
      {"#pass A\n#state cull=none depth=on\n", "line 2: unknown state \"depth\""}};
  for (const auto& [text, complaint] : cases) {
    UseAssets({{"Shaders/Bad.shader", text}});
    EXPECT_THAT([] { Shader::Find("Bad"); },
                testing::ThrowsMessage<DataError>(AllOf(HasSubstr("Bad.shader"), HasSubstr(complaint))));
  }
}

TEST_F(ShaderTest, CodeThatDoesNotCompileIsReportedOnceAndTheStandardShaderStandsIn) {
  AddCamera({0, 0, -5});
  Material& material = UnlitMaterial(Color::Blue());
  material.shader = Resources::Create<Shader>("Bad", "#pass Only\n#fragment\n\nvoid main() { oops; }", "Bad.shader");
  AddShape("Cube", {}, material);
  Draw();
  Draw();
  EXPECT_THAT(TakeProblems(), ElementsAre(AllOf(HasSubstr("error: Bad.shader"), HasSubstr("0:4"), HasSubstr("oops"))));
  EXPECT_THAT(PixelOver({}), IsColor(Color::Blue()));
}

// The members are initialised in the order they are declared, after RenderTest and before the
// constructor's body, so the body can already use the material, list and camera.
class CommandListTest : public RenderTest {
 protected:
  CommandListTest() {
    outline_.shader = Shader::Find("Tarq/Tarq_OutlineGlow");
    camera_.AttachCommandList(list_);
  }

  Camera& camera_ = AddCamera({0, 0, -3});
  MeshRenderer& quad_ = AddShape("Quad", {0.5F, 0.5F, 0}, UnlitMaterial(Color::Blue()));
  Material& outline_ = Resources::Create<Material>("Outline");
  std::shared_ptr<CommandList> list_ = std::make_shared<CommandList>("Test list");
};

TEST_F(CommandListTest, StencilTemporaryTargetsAndGlobalsMakeAnOutline) {
  list_->DrawRenderer(quad_, outline_, 0, 0);
  list_->RequestTarget("Silhouette", {160, 120, TargetFormat::R8, 4});
  list_->SetTarget("Silhouette");
  list_->ClearColor({});
  list_->DrawRenderer(quad_, outline_, 0, 1);
  // The shader gets the colour in linear light; the pixels below are compared with its encoded
  // form.
  list_->SetGlobalColor("_OutlineColor", Color(1, 0.5F, 0).Linear());
  list_->SetGlobalFloat("_OutlineWidth", 7);
  for (const char* name : {"Ping", "Pong"}) list_->RequestTarget(name, {160, 120, TargetFormat::Rg16Signed});
  list_->Copy("Silhouette", "Ping", outline_, 2);
  // Each round goes from Ping to Pong along x and back along y, because a copy cannot read the
  // target it writes. The result is therefore in Ping again for the last copy. _AxisWidth changes
  // between copies, so globals must take effect at their place in the list.
  for (const float step : {4.5F, 2.5F, 1.5F}) {
    list_->SetGlobalVector("_AxisWidth", {step, 0, 0, 0});
    list_->Copy("Ping", "Pong", outline_, 4);
    list_->SetGlobalVector("_AxisWidth", {0, step, 0, 0});
    list_->Copy("Pong", "Ping", outline_, 4);
  }
  list_->Copy("Ping", kCameraImage, outline_, 5);
  Draw();
  // The second drawing replays the same list, so requesting the same target names again must work.
  Draw();

  // The unit quad centred on (0.5, 0.5) has its corner at (1, 1). With a width of 7 pixels, an
  // offset of 6 to the side is inside the outline and 9 is outside. The diagonal offset (6, 6) is
  // about 8.5 away, hence black.
  const Vector3 corner = camera_.ToScreenPoint({1, 1, 0});
  const auto nearCorner = [&](float x, float y) { return PixelAt({corner.x + x, corner.y + y}); };
  EXPECT_THAT(nearCorner(-2, -2), IsColor(Color::Blue()));
  EXPECT_THAT(nearCorner(6, -5), IsColor({1, 0.5F, 0}));
  EXPECT_THAT(nearCorner(-5, 6), IsColor({1, 0.5F, 0}));
  EXPECT_THAT(PixelOver({-0.1F, -0.05F, 0}), IsColor({1, 0.5F, 0}));
  EXPECT_THAT(nearCorner(9, -5), IsColor(Color::Black()));
  EXPECT_THAT(nearCorner(6, 6), IsColor(Color::Black())) << "corners are round";

  camera_.DetachCommandList(*list_);
  EXPECT_EQ(CountPixels(Draw(), IsColor({1, 0.5F, 0})), 0);
}

TEST_F(CommandListTest, AFaultyCommandEndsItsListAndLeavesThePictureWhole) {
  // Passes count from 0 and the outline above uses pass 5, so 6 is the first that does not exist.
  // The copy fails because its source is also its destination.
  const std::pair<std::function<void()>, std::string> faults[] = {
      {[&] { list_->SetTarget("Unknown"); }, "\"Unknown\" was not requested"},
      {[&] { list_->DrawRenderer(quad_, outline_, 0, 6); }, "no pass 6"},
      {[&] { list_->Copy("Own", "Own", outline_, 2); }, "another temporary target"},
      {[&] {
         list_->RequestTarget("Empty", {0, 0});
       },
       "0 by 0 pixels"}};
  for (const auto& [addFault, complaint] : faults) {
    list_->Clear();
    list_->RequestTarget("Own", {8, 8});
    list_->SetTarget("Own");
    // The fault strikes while "Own" is the target. The red clear after it must not run, and the
    // scene must still reach the camera's image, so the quad stays blue.
    addFault();
    list_->SetTarget(kCameraImage);
    list_->ClearColor(Color::Red());
    Draw();
    EXPECT_THAT(TakeProblems(), ElementsAre(AllOf(HasSubstr("Test list"), HasSubstr(complaint))));
    EXPECT_THAT(PixelOver({0.5F, 0.5F, 0}), IsColor(Color::Blue()));
  }
}

}  // namespace
}  // namespace engine

// 50,000 shadowed triangles in 200 objects on a ground, at 1280x720 with four samples a pixel: the engine's whole frame
// beside the least that OpenGL needs for the same picture.

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <map>

#include "engine/assets/mesh.h"
#include "engine/assets/resources.h"
#include "engine/core/glm_bridge.h"
#include "engine/platform/graphics_context.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/rendering.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kShadowMapSize = 2048;
constexpr Vector3 kEye = {0, 14, -22};

// Does not own its mesh, which must outlive it.
struct Thing {
  const Mesh* mesh;
  Transform transform;
};

/// 250 triangles, flat-shaded as the game's models are, so that no vertex is shared.
const Mesh& Ball() {
  constexpr int kSectors = 25;
  constexpr int kRings = 5;
  const auto point = [](int sector, int ring) {
    // Rings run from -85 to 85 degrees in steps of 34, short of the poles, where triangles would
    // shrink to nothing. Sector 25 is a full turn and meets sector 0. The float comes first in
    // each product, so no division is between integers.
    return Quaternion::FromEuler(-85 + 170.0F * ring / kRings, 360.0F * sector / kSectors, 0) * Vector3(0, 0, 0.7F);
  };
  std::vector<Vector3> vertices;
  for (int s = 0; s < kSectors; ++s) {
    for (int r = 0; r < kRings; ++r) {
      // The two triangles of one patch share a diagonal and go round in the same direction;
      // otherwise culling would drop one of them.
      vertices.insert(vertices.end(), {point(s, r), point(s, r + 1), point(s + 1, r)});
      vertices.insert(vertices.end(), {point(s + 1, r), point(s, r + 1), point(s + 1, r + 1)});
    }
  }
  std::vector<std::uint32_t> indices(vertices.size());
  for (std::uint32_t i = 0; i < indices.size(); ++i) indices[i] = i;
  Mesh& mesh = Resources::Create<Mesh>("Ball");
  mesh.SetVertices(vertices);
  mesh.SetTriangles(indices);
  mesh.ComputeNormals();
  return mesh;
}

// The 200 balls come first and the ground last. BareRenderer counts on that order when it uploads
// only the first and the last mesh.
std::vector<Thing> Things() {
  const Mesh& ball = Ball();
  std::vector<Thing> things;
  for (int row = 0; row < 10; ++row) {
    for (int column = 0; column < 20; ++column)
      things.push_back({&ball, {{(column - 9.5F) * 1.6F, 0.8F, (row - 4) * 2.0F}}});
  }
  things.push_back({Resources::Load<Mesh>("Primitives/Plane").Get(), {.scale = {12, 1, 12}}});
  return things;
}

void EngineFrame(benchmark::State& state) {
  // Comes before the world and so outlives it: OpenGL is still there when the world is torn down.
  const OffscreenContext context(kWidth, kHeight);
  World world;
  for (const Thing& thing : Things()) {
    SceneObject& object = SceneObject::Create("Thing");
    object.SetLocalTransform(thing.transform);
    object.AddComponent<MeshHolder>().mesh = const_cast<Mesh*>(thing.mesh);
    object.AddComponent<MeshRenderer>();
  }
  SceneObject& eye = SceneObject::Create("Camera").AddComponent<Camera>().object();
  eye.SetPosition(kEye);
  eye.LookAt({});
  Rendering& rendering = World::Service<Rendering>();
  rendering.OpenDevice();
  const auto frame = [&] {
    world.RunFrame(1.0 / 60);
    rendering.Present();
    // Waits until the drawing is done. Without it the loop would time little more than the queuing
    // of commands.
    glFinish();
  };
  // One frame ahead of the loop keeps work that is done only once out of the figure.
  frame();
  for (auto _ : state) frame();
}

// Serves both programs. The shadow lookup is shifted 0.05 along the normal so that a surface does
// not shade itself, then mapped from -1..1 to 0..1. The constant vector points towards the sun and
// must stay the opposite of the direction in DrawFrame. Normals are used as the mesh has them,
// which holds while no Thing is rotated.
constexpr const char* kBareVertex = R"(#version 300 es
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
uniform mat4 toClip, toShadow;
out vec3 spot;
out float facing;
void main() {
  spot = (toShadow * vec4(position + normal * 0.05, 1)).xyz * 0.5 + 0.5;
  facing = max(dot(normal, vec3(-0.38, 0.74, -0.55)), 0.0);
  gl_Position = toClip * vec4(position, 1);
})";
// The shadow pass needs depth alone, which is written without any code here.
constexpr const char* kBareDepth = "#version 300 es\nvoid main() {}";
// The lookup returns the lit share, 0 to 1. In full shadow 0.3 remains; a lit spot with `facing`
// 0.5 gets 0.65.
constexpr const char* kBareColor = R"(#version 300 es
precision highp float;
uniform highp sampler2DShadow shadows;
in vec3 spot;
in float facing;
out vec4 result;
void main() { result = vec4(vec3(0.3 + 0.7 * facing * texture(shadows, spot)), 1); })";

/// What it makes in OpenGL ends with the context.
class BareRenderer {
 public:
  explicit BareRenderer(std::vector<Thing> things) : things_(std::move(things)) {
    // Two uploads serve all 201 things, because the balls share one mesh.
    for (const Mesh* mesh : {things_.front().mesh, things_.back().mesh}) layouts_[mesh] = Upload(*mesh);
    glGenFramebuffers(1, &shadowFrame_);
    glGenFramebuffers(1, &sceneFrame_);
    glGenFramebuffers(1, &pictureFrame_);
    AttachShadowMap();
    AttachStorage(sceneFrame_, GL_COLOR_ATTACHMENT0, GL_RGBA8, 4);
    AttachStorage(sceneFrame_, GL_DEPTH_STENCIL_ATTACHMENT, GL_DEPTH24_STENCIL8, 4);
    // No multisampling here: this frame receives the resolved picture.
    AttachStorage(pictureFrame_, GL_COLOR_ATTACHMENT0, GL_RGBA8, 0);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    // The faces that go round clockwise on the screen are the front ones; the others are culled in
    // both passes.
    glFrontFace(GL_CW);
  }

  void DrawFrame() const {
    const glm::vec3 up(0, 1, 0);
    // An orthographic view has no eye point that matters, so the sun looks from the origin along
    // its direction, and the depth range of -100 to 100 takes in what lies on either side.
    const glm::mat4 sun = glm::orthoLH_NO(-34.0F, 34.0F, -34.0F, 34.0F, -100.0F, 100.0F) *
                          glm::lookAtLH({}, glm::vec3(0.38F, -0.74F, 0.55F), up);
    const glm::mat4 eye =
        glm::perspectiveLH_NO(Radians(60), 1.0F * kWidth / kHeight, 0.1F, 600.0F) * glm::lookAtLH(ToGlm(kEye), {}, up);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    // The shadow map has to be complete before the second pass reads it. Here the sun's matrix is
    // also the view.
    DrawThings(shadowFrame_, depthProgram_, sun, sun);
    glViewport(0, 0, kWidth, kHeight);
    DrawThings(sceneFrame_, colorProgram_, eye, sun);
    // Changes the target of drawing only. DrawThings left `sceneFrame_` bound for reading as well,
    // so the blit reads from it and merges its four samples into one. OpenGL ES demands equal
    // rectangles and formats for that.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, pictureFrame_);
    glBlitFramebuffer(0, 0, kWidth, kHeight, 0, 0, kWidth, kHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glFinish();
  }

 private:
  // Does not query whether the shaders compiled. Using a program that failed to link raises an
  // OpenGL error, which BareOpenGlFrame looks for after its first frame.
  static GLuint Link(const char* fragmentCode) {
    const GLuint program = glCreateProgram();
    for (const auto& [kind, code] : {std::pair(GL_VERTEX_SHADER, kBareVertex), {GL_FRAGMENT_SHADER, fragmentCode}}) {
      const GLuint stage = glCreateShader(kind);
      glShaderSource(stage, 1, &code, nullptr);
      glCompileShader(stage);
      glAttachShader(program, stage);
    }
    glLinkProgram(program);
    return program;
  }

  static GLuint Upload(const Mesh& mesh) {
    GLuint layout = 0;
    glGenVertexArrays(1, &layout);
    // Has to come before the buffers: the layout records the index buffer and the attributes set
    // while it is bound, so DrawThings need bind nothing else.
    glBindVertexArray(layout);
    const auto fill = [](GLenum kind, const auto& data) {
      GLuint buffer = 0;
      glGenBuffers(1, &buffer);
      glBindBuffer(kind, buffer);
      glBufferData(kind, std::span(data).size_bytes(), data.data(), GL_STATIC_DRAW);
    };
    fill(GL_ELEMENT_ARRAY_BUFFER, mesh.indices());
    for (const GLuint location : {0, 1}) {
      // glVertexAttribPointer takes the buffer bound at that moment, so each fill comes just
      // before it. Stride 0 means tightly packed floats, three to a vertex.
      fill(GL_ARRAY_BUFFER, location == 0 ? mesh.vertices() : mesh.normals());
      glEnableVertexAttribArray(location);
      glVertexAttribPointer(location, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    }
    return layout;
  }

  void AttachShadowMap() const {
    GLuint map = 0;
    glGenTextures(1, &map);
    // Stays bound to texture unit 0, which is where the `shadows` sampler reads, as its uniform is
    // never set and starts at 0.
    glBindTexture(GL_TEXTURE_2D, map);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT16, kShadowMapSize, kShadowMapSize);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    // A sampler2DShadow needs this mode: a lookup then compares depths rather than returning one,
    // and the linear filter can blend neighbouring results.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFrame_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, map, 0);
  }

  static void AttachStorage(GLuint frame, GLenum attachment, GLenum format, int samples) {
    GLuint storage = 0;
    glGenRenderbuffers(1, &storage);
    glBindRenderbuffer(GL_RENDERBUFFER, storage);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, kWidth, kHeight);
    glBindFramebuffer(GL_FRAMEBUFFER, frame);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, storage);
  }

  void DrawThings(GLuint frame, GLuint program, const glm::mat4& view, const glm::mat4& sun) const {
    glBindFramebuffer(GL_FRAMEBUFFER, frame);
    // The shadow frame has only depth; clearing buffers that a frame lacks has no effect.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glUseProgram(program);
    const GLint toClip = glGetUniformLocation(program, "toClip");
    // The depth program has no use for this one, so the linker may drop it. The location is then
    // -1, which glUniformMatrix4fv ignores.
    const GLint toShadow = glGetUniformLocation(program, "toShadow");
    for (const Thing& thing : things_) {
      const glm::mat4 toWorld = ToMatrix(thing.transform);
      // The product is a temporary that lives until the call returns. GLM stores columns first, as
      // OpenGL expects, so nothing is transposed.
      glUniformMatrix4fv(toClip, 1, GL_FALSE, &(view * toWorld)[0].x);
      glUniformMatrix4fv(toShadow, 1, GL_FALSE, &(sun * toWorld)[0].x);
      glBindVertexArray(layouts_.at(thing.mesh));
      glDrawElements(GL_TRIANGLES, std::ssize(thing.mesh->indices()), GL_UNSIGNED_INT, nullptr);
    }
  }

  std::vector<Thing> things_;
  std::map<const Mesh*, GLuint> layouts_;
  // Linked before the constructor's body runs, so a context must already be current when a
  // BareRenderer is made.
  GLuint depthProgram_ = Link(kBareDepth);
  GLuint colorProgram_ = Link(kBareColor);
  GLuint shadowFrame_ = 0;
  GLuint sceneFrame_ = 0;
  GLuint pictureFrame_ = 0;
};

void BareOpenGlFrame(benchmark::State& state) {
  const OffscreenContext context(kWidth, kHeight);
  const World world;
  const BareRenderer renderer(Things());
  renderer.DrawFrame();
  // Catches errors from the setup as well as from the first frame, since OpenGL keeps the flag
  // until it is read. After a skip the loop below does not run.
  if (glGetError() != GL_NO_ERROR) state.SkipWithError("OpenGL refused a call");
  for (auto _ : state) renderer.DrawFrame();
}

// Wall time, because waiting for the drawing in glFinish costs this thread little processor time.
BENCHMARK(EngineFrame)->Name("Render/Engine")->UseRealTime();
BENCHMARK(BareOpenGlFrame)
    ->Name("Render/BareOpenGl")

    ->UseRealTime();

}  // namespace
}  // namespace engine

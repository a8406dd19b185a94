// The renderer on Mesa's software rasteriser at 1280 x 720: a city of 3,000 boxes with a
// sun, fog, the sky and 200 interface quads, against a bare loop in the same run that draws
// the same boxes instanced with one shader and nothing else. Frames alternate between the
// two, so that both see the same machine load.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/GlApi.h"
#include "engine/render/GpuMeshes.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelMaterials.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderView.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Window.h"
#include "engine/ui/UiDrawList.h"

namespace {

// 60 columns by 50 rows give the 3,000 boxes.
constexpr int kColumns = 60;
constexpr int kRows = 50;
constexpr int kQuads = 200;

// The locations must match what BindMeshAttributes and BindInstanceAttributes set up. Locations 3
// to 6 carry the four columns of the model matrix. Transforming normals by the model matrix itself
// works here because the boxes are scaled along their own axes, and normalize restores the length.
// A face turned away from the light keeps 0.4 of its colour, and a top face gets 0.4 + 0.6 * 0.8 =
// 0.88.
const char* const kBareVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aInstanceColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec3 normal = normalize(mat3(model) * aNormal);
  vColor = vec4(aInstanceColor.rgb * (0.4 + 0.6 * max(dot(normal, vec3(0.3, 0.8, -0.5)), 0.0)), 1.0);
  gl_Position = uViewProjection * model * vec4(aPosition, 1.0);
}
)";
const char* const kBareFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// The city: boxes of building sizes on a grid, in a few colours, all in view.
void BuildCity(engine::Scene& scene, std::vector<engine::InstanceData>& bare) {
  const engine::Vec4 colors[] = {{0.8f, 0.75f, 0.7f, 1.0f},
                                 {0.6f, 0.62f, 0.66f, 1.0f},
                                 {0.75f, 0.55f, 0.45f, 1.0f},
                                 {0.5f, 0.6f, 0.55f, 1.0f}};
  // A fixed seed gives the same building heights on each run, so results can be compared.
  std::minstd_rand random(7);
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      // Heights are whole numbers from 4 to 43.
      const float height = 4.0f + static_cast<float>(random() % 40u);
      // Whole cells from the grid's middle one.
      const int across = column - kColumns / 2;
      const int along = row - kRows / 2;
      // For a box centred on its origin, half the height as y puts the base at ground level. The
      // grid spans x from -270 to 261 and z from -225 to 216.
      const engine::Vec3 position{static_cast<float>(across) * 9.0f, height * 0.5f,
                                  static_cast<float>(along) * 9.0f};
      const engine::Vec3 size{6.0f, height, 6.0f};
      // Each row shifts the colours by 7 % 4 = 3 places, so neighbours differ along rows and
      // columns alike.
      const engine::Vec4 color = colors[(row * 7 + column) % 4];
      engine::SceneObject& box = scene.CreateObject("Building");
      box.GetTransform().Position(position);
      box.GetTransform().LocalScale(size);
      box.AddComponent<engine::MeshRenderer>(engine::MeshFactory::UnitBox(),
                                             engine::ModelMaterials::Get(color));
      // Read only after position and scale are set, so the bare loop draws with the same matrix
      // and colour as the scene object.
      bare.push_back({box.GetTransform().LocalToWorld(), color});
    }
  }
}

void AddQuad(engine::UiDrawList& list, const engine::UiTexture* texture, glm::vec2 min,
             glm::vec2 max, bool sameCommand) {
  // Both offsets must be taken before anything is appended. For the fourth quad they are 12 and
  // 18, and its indices become 12, 13, 14, 12, 14, 15.
  const auto base = static_cast<std::uint32_t>(list.vertices.size());
  const auto first = static_cast<std::uint32_t>(list.indices.size());
  const glm::u8vec4 color(255, 255, 255, 200);
  list.vertices.push_back({{min.x, min.y}, {0.0f, 0.0f}, color});
  list.vertices.push_back({{max.x, min.y}, {1.0f, 0.0f}, color});
  list.vertices.push_back({{max.x, max.y}, {1.0f, 1.0f}, color});
  list.vertices.push_back({{min.x, max.y}, {0.0f, 1.0f}, color});
  for (const std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) list.indices.push_back(base + i);
  // Growing the last command works because its indices are contiguous with the new ones. The
  // texture argument is then ignored, so the caller must pass true only for a quad that shares the
  // previous texture. An empty list starts a command either way.
  if (sameCommand && !list.commands.empty()) {
    list.commands.back().indexCount += 6u;
  } else {
    list.commands.push_back({texture, first, 6u, glm::ivec4(0)});
  }
}

// Buttons and panels of a HUD: 200 small quads along the screen's edges.
void BuildHud(engine::UiDrawList& list, const engine::UiTexture& texture) {
  for (int i = 0; i < kQuads; ++i) {
    // Rows of 20: the first 100 quads along the top edge, the rest along the bottom.
    const int column = i % 20;
    // Quad 99 lands in row 4 at y = 106, quad 100 in row 0 at y = 600. The last quad ends at x =
    // 1254 and y = 706, inside the 1280 x 720 window.
    const int row = i < 100 ? i / 20 : (i - 100) / 20;
    const float x = static_cast<float>(column * 62 + 20);
    const float y = static_cast<float>(i < 100 ? row * 24 + 10 : 600 + row * 22);
    // The toolkit groups quads by texture and clip: ten quads a command here.
    const bool textured = (i / 10) % 2 == 0;
    // Every tenth quad opens a command, so 200 quads make 20 commands, alternately textured and
    // untextured.
    AddQuad(list, textured ? &texture : nullptr, {x, y}, {x + 56.0f, y + 18.0f}, i % 10 != 0);
  }
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void RendererAgainstBareInstancedLoop(benchmark::State& state) {
  // The final 0 keeps a driver already set in the environment. This has to come before the window
  // is opened, since SDL reads the variable when its video starts.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  engine::WindowOptions options;
  options.width = 1280;
  options.height = 720;
  options.vsync = false;
  options.hidden = true;
  std::unique_ptr<engine::Window> window = engine::Window::Open(options);
  if (!window) {
    state.SkipWithError("no OpenGL context");
    return;
  }
  {
    // The inner block makes the renderer, the shader program and the scene go out of scope while
    // the window still exists. Only then is the window reset.
    engine::Engine engine;
    engine::Renderer renderer(window.get());
    engine::Scene& scene = engine.ActiveScene();
    std::vector<engine::InstanceData> bare;
    BuildCity(scene, bare);
    engine::SceneObject& cameraObject = scene.CreateObject("Camera");
    cameraObject.GetTransform().Position({0.0f, 230.0f, -330.0f});
    cameraObject.GetTransform().LookAt({0.0f, 0.0f, 10.0f});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.FarClipPlane(1500.0f);
    engine::SceneObject& sunObject = scene.CreateObject("Sun");
    sunObject.GetTransform().EulerAngles({50.0f, -30.0f, 0.0f});
    auto& sun = sunObject.AddComponent<engine::Light>();
    sun.Fog(true);
    engine::UiTexture texture;
    texture.width = texture.height = 16;
    texture.rgba.assign(std::size_t{16} * 16 * 4, 180);
    engine::UiDrawList hud;
    BuildHud(hud, texture);
    // The source returns a pointer to hud itself, so hud must stay alive for as long as frames are
    // drawn.
    renderer.UiSource([&hud] { return &hud; });

    engine::ShaderProgram bareProgram;
    bareProgram.Build("bare", kBareVertex, kBareFragment, false);
    const int bareViewProjection = bareProgram.Uniform("uViewProjection");
    const engine::Mesh& box = *engine::MeshFactory::UnitBox();
    engine::gpu::EnsureUploaded(box);
    GLuint bareArray = 0, bareInstances = 0;
    engine::gl::GenVertexArrays(1, &bareArray);
    engine::gl::GenBuffers(1, &bareInstances);
    // The order matters: the vertex array records the attribute set-up made while it is bound, and
    // BufferData fills whatever buffer is bound to GL_ARRAY_BUFFER, so it relies on
    // BindInstanceAttributes leaving bareInstances there.
    engine::gl::BindVertexArray(bareArray);
    engine::gpu::BindMeshAttributes(box);
    engine::gpu::BindInstanceAttributes(bareInstances);
    engine::gl::BufferData(GL_ARRAY_BUFFER,
                           static_cast<GLsizeiptr>(bare.size() * sizeof(engine::InstanceData)),
                           bare.data(), GL_STATIC_DRAW);
    engine::gl::BindVertexArray(0);

    // Warm up both paths (shader variants, first uploads).
    engine.RunFrame(1.0f / 60.0f);
    renderer.DrawFrame();
    // Waits for the warm-up work to complete, so that it is not charged to the first timed frame.
    engine::gl::Finish();
    // Computed once, because neither the camera nor the scene is changed inside the loop.
    const engine::Mat4 viewProjection = engine::RenderView::For(camera).viewProjection;

    double oursSeconds = 0.0, bareSeconds = 0.0, frameMicros = 0.0, prepareMicros = 0.0;
    std::int64_t frames = 0;
    for (auto _ : state) {
      auto start = std::chrono::steady_clock::now();
      renderer.DrawFrame();
      window->SwapBuffers();
      // Finish blocks until the queued GL work is done. Without it the clock could stop while
      // drawing was still pending, and that cost would fall on the other path's time.
      engine::gl::Finish();
      oursSeconds += Seconds(start);
      frameMicros += renderer.Stats().frameMicroseconds;
      prepareMicros += renderer.Stats().prepareMicroseconds;

      start = std::chrono::steady_clock::now();
      // The renderer has just used the same context, so the bare path sets the framebuffer,
      // viewport, clear colour, depth test and culling it needs on every frame.
      engine::gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
      engine::gl::Viewport(0, 0, 1280, 720);
      engine::gl::ClearColor(0.7f, 0.8f, 0.9f, 1.0f);
      engine::gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      engine::gl::Enable(GL_DEPTH_TEST);
      engine::gl::Enable(GL_CULL_FACE);
      bareProgram.Use();
      engine::gl::UniformMatrix4fv(bareViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
      engine::gl::BindVertexArray(bareArray);
      // One call draws all the boxes. The null pointer means offset 0 in the index buffer attached
      // to the vertex array.
      engine::gl::DrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(box.Indices().size()),
                                        GL_UNSIGNED_INT, nullptr,
                                        static_cast<GLsizei>(bare.size()));
      engine::gl::BindVertexArray(0);
      window->SwapBuffers();
      engine::gl::Finish();
      bareSeconds += Seconds(start);
      ++frames;
    }
    // QUARROWEN_BENCH_SHOT=path.png keeps a picture of the last frame, to look at.
    if (const char* shot = std::getenv("QUARROWEN_BENCH_SHOT")) {
      renderer.CaptureScreenshot(shot);
      renderer.Render();
    }
    const double n = static_cast<double>(std::max<std::int64_t>(frames, 1));
    state.counters["renderer_fps"] = n / oursSeconds;
    state.counters["bare_fps"] = n / bareSeconds;
    // Equals renderer_fps divided by bare_fps. If the renderer takes 10 ms and the bare loop 5 ms,
    // the ratio is 0.5; 1 means equal speed.
    state.counters["ratio"] = bareSeconds / oursSeconds;
    state.counters["renderer_frame_us"] = frameMicros / n;
    state.counters["renderer_prepare_us"] = prepareMicros / n;
    state.counters["instances"] = static_cast<double>(renderer.Stats().instances);
    state.counters["draw_calls"] = static_cast<double>(renderer.Stats().drawCalls);
    engine::gl::DeleteVertexArrays(1, &bareArray);
    engine::gl::DeleteBuffers(1, &bareInstances);
  }
  window.reset();
}
// The time the library reports per iteration covers both frames together, so the counters are what
// tells the two paths apart.
BENCHMARK(RendererAgainstBareInstancedLoop)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

// Rendering 2,000 lit cubes off-screen: draw calls, CPU time to submit a frame, and frame time
// against a minimal instanced GL loop drawing the same cubes in the same context. Both sides
// draw at the same size, single-sampled, without shadows, with a clear and a glFinish; frames
// are interleaved so both see the same machine load, and each figure is the median frame.
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/InterleavedRatio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

const int kW = 1280, kH = 720, kCubes = 2000, kFrames = 150;
// The ratio's repetitions, and the frames of each (one ours, one raw, in turn).
const int kRepetitions = 5, kFramesPerRepetition = 60;

double Median(const std::vector<double>& v) { return MedianOf(v); }

void BuildScene(eng::Scene& s) {
  s.System<eng::RenderSettings>().fog = false;
  auto* cam = s.CreateGameObject("Cam");
  cam->transform().SetPosition({0, 25, -45});
  cam->transform().LookAt({0, 0, 0});
  cam->AddComponent<eng::Camera>()->clearFlags = eng::CameraClear::SolidColor;
  auto* sun = s.CreateGameObject("Sun");
  sun->transform().SetEulerAngles({50, -30, 0});
  sun->AddComponent<eng::Light>()->shadows = false;  // the raw loop has no shadow pass either
  auto mesh = eng::Mesh::Box();
  auto mat = std::make_shared<eng::Material>(eng::Color(0.8f, 0.5f, 0.3f));
  for (int i = 0; i < kCubes; ++i) {
    auto* go = s.CreateGameObject("Cube");
    go->transform().SetPosition({float(i % 50) - 25, 0.5f * float((i / 50) % 3), float(i / 50) - 20});
    go->AddComponent<eng::MeshRenderer>(mesh, mat);
  }
}

GLuint Compile(GLenum type, const char* src) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  return s;
}

// The same cubes with the least GL: one VBO of flat-shaded cube vertices, one buffer of
// instance matrices (uploaded every frame, as a renderer must), one instanced draw.
struct RawLoop {
  GLuint fbo = 0, color = 0, depth = 0, prog = 0, vao = 0, vbo = 0, ibo = 0;
  std::vector<glm::mat4> models;
  glm::mat4 viewProj;

  void Init(const eng::Mesh& mesh, eng::Camera& cam, eng::Scene& s) {
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kW, kH);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kW, kH);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    const char* vs = "#version 330 core\nlayout(location=0) in vec3 p; layout(location=1) in vec3 n;"
                     "layout(location=4) in mat4 m; uniform mat4 vp; out vec3 vn;"
                     "void main(){ vn = mat3(m)*n; gl_Position = vp*m*vec4(p,1.0);}";
    const char* fs = "#version 330 core\nin vec3 vn; out vec4 o; uniform vec3 L;"
                     "void main(){ o = vec4(vec3(0.8,0.5,0.3)*(0.4+max(dot(normalize(vn),-L),0.0)),1.0);}";
    prog = glCreateProgram();
    glAttachShader(prog, Compile(GL_VERTEX_SHADER, vs));
    glAttachShader(prog, Compile(GL_FRAGMENT_SHADER, fs));
    glLinkProgram(prog);
    std::vector<float> v;
    for (const auto& mv : mesh.Vertices())
      v.insert(v.end(), {mv.position.x, mv.position.y, mv.position.z, mv.normal.x, mv.normal.y, mv.normal.z});
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * 4), v.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 24, (void*)0);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 24, (void*)12);
    glGenBuffers(1, &ibo);
    glBindBuffer(GL_ARRAY_BUFFER, ibo);
    for (int c = 0; c < 4; ++c) {
      glEnableVertexAttribArray(4 + c);
      glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, 64, (void*)(size_t(16 * c)));
      glVertexAttribDivisor(4 + c, 1);
    }
    for (auto* mr : s.FindObjectsOfType<eng::MeshRenderer>()) models.push_back(mr->transform().LocalToWorld());
    viewProj = cam.ViewProjection();
  }
  void Frame(int vertexCount) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, kW, kH);
    glClearColor(0.2f, 0.3f, 0.5f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glUseProgram(prog);
    glUniformMatrix4fv(glGetUniformLocation(prog, "vp"), 1, GL_FALSE, &viewProj[0][0]);
    glUniform3f(glGetUniformLocation(prog, "L"), 0.3f, -0.8f, 0.5f);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, ibo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(models.size() * 64), models.data(), GL_STREAM_DRAW);
    glDrawArraysInstanced(GL_TRIANGLES, 0, vertexCount, GLsizei(models.size()));
  }
};

}  // namespace

int main() {
  std::string err;
  auto renderer = eng::Renderer::CreateOffscreen(kW, kH, &err, 0);
  if (!renderer) {
    std::fprintf(stderr, "bench_render: %s\n", err.c_str());
    return 1;
  }
  eng::Scene scene;
  BuildScene(scene);
  auto mesh = eng::Mesh::Box();
  RawLoop raw;
  raw.Init(*mesh, *eng::Camera::Main(scene), scene);
  int vertexCount = int(mesh->Vertices().size());

  for (int i = 0; i < 5; ++i) {  // warm-up: uploads, shader compiles, driver caches
    renderer->RenderFrame(scene);
    raw.Frame(vertexCount);
  }
  glFinish();

  // Repetitions of frames interleaved one by one, so both see the same machine load; each
  // repetition's ratio is of its median frames, the figure the median of those ratios.
  std::vector<double> ours, theirs, submit, theirSubmit;
  auto frameRatio = [&] {
    std::vector<double> o, t;
    for (int i = 0; i < kFramesPerRepetition; ++i) {
      auto t0 = Clock::now();
      renderer->RenderFrame(scene);
      auto t1 = Clock::now();
      glFinish();
      auto t2 = Clock::now();
      raw.Frame(vertexCount);
      auto t3 = Clock::now();
      glFinish();
      auto t4 = Clock::now();
      submit.push_back(Ms(t1 - t0));
      o.push_back(Ms(t2 - t0));
      theirSubmit.push_back(Ms(t3 - t2));
      t.push_back(Ms(t4 - t2));
    }
    ours.insert(ours.end(), o.begin(), o.end());
    theirs.insert(theirs.end(), t.begin(), t.end());
    return Median(o) / Median(t);
  };
  std::vector<double> ratios;
  for (int rep = 0; rep < kRepetitions; ++rep) ratios.push_back(frameRatio());
  RatioRuns r;
  r.ratio = MedianOf(ratios);
  r.spread = *std::max_element(ratios.begin(), ratios.end()) / *std::min_element(ratios.begin(), ratios.end());
  double oursMs = Median(ours), theirsMs = Median(theirs);
  std::printf("RESULT render2000_draw_calls %d calls\n", renderer->DrawCalls());
  std::printf("RESULT render2000_instances %d instances\n", renderer->Stats().instances);
  std::printf("RESULT render2000_cpu_ms %.3f ms\n", Median(submit));
  std::printf("RESULT render2000_raw_cpu_ms %.3f ms\n", Median(theirSubmit));
  std::printf("RESULT render2000_frame_ms %.3f ms\n", oursMs);
  std::printf("RESULT render2000_raw_frame_ms %.3f ms\n", theirsMs);
  PrintRatio("render2000_vs_raw_gl", r);

  // With the sun's shadows on (a second pass the raw loop does not have).
  for (auto* l : scene.FindObjectsOfType<eng::Light>()) l->shadows = true;
  renderer->RenderFrame(scene);
  glFinish();
  std::vector<double> shadowed;
  for (int i = 0; i < kFrames / 2; ++i) {
    auto t0 = Clock::now();
    renderer->RenderFrame(scene);
    glFinish();
    shadowed.push_back(Ms(Clock::now() - t0));
  }
  std::printf("RESULT render2000_shadowed_frame_ms %.3f ms\n", Median(shadowed));
  std::printf("RESULT render2000_shadowed_draw_calls %d calls\n", renderer->DrawCalls());
  return 0;
}

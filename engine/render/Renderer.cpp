/*
 * Passes drawing calls on to a backend, either the GL one or the null one defined here, and
 * decides which cameras are drawn and in what order. RenderFrame resets the statistics, begins the
 * frame, publishes the screen size and draws the scene's cameras; DrawUi and Present are separate
 * calls for the caller to make afterwards. RenderCamera draws a single camera outside that loop,
 * and Capture builds on it to produce a picture. The factories return null when the GL backend
 * cannot be made.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Png.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Screen.h"

namespace eng {
namespace {

// The renderer built last, or the one that last called MakeActive. It is not owned, and the
// destructor clears it only if it still points to that renderer.
Renderer* g_active = nullptr;

// The colour a camera shows where nothing is drawn (what the null backend reports).
Color BackgroundOf(Camera& cam) {
  // A scene without RenderSettings falls through to the Cloud preset's horizon.
  if (cam.clearFlags == CameraClear::Sky)
    if (auto* rs = cam.GetScene()->FindSystem<RenderSettings>()) return rs->sky.horizon;
  if (cam.clearFlags == CameraClear::Sky) return SkyGradient::Preset(SkyType::Cloud).horizon;
  return cam.backgroundColor;
}

// Draws nothing but remembers the last clear colour, so reading back gives a picture of the right
// size in one flat colour.
class NullBackend : public RenderBackend {
 public:
  NullBackend(int w, int h) : w_(std::max(1, w)), h_(std::max(1, h)) {}
  bool IsNull() const override { return true; }
  int Width() const override { return w_; }
  int Height() const override { return h_; }
  void Resize(int w, int h) override {
    w_ = std::max(1, w);
    h_ = std::max(1, h);
  }
  void BeginFrame() override {}
  void DrawCamera(Camera& cam, RenderTexture* target, const RenderOptions&, RenderStats&) override {
    // Other clear modes leave the remembered colour as it was. One colour serves all render
    // textures, so a target should be read right after it is drawn.
    if (cam.clearFlags == CameraClear::Sky || cam.clearFlags == CameraClear::SolidColor) {
      Color c = BackgroundOf(cam);
      (target ? targetColor_ : frameColor_) = {c.r, c.g, c.b, 1};
    }
  }
  void DrawUi(const ui::DrawList&, RenderStats&) override {}
  void Present() override {}
  bool ReadFrame(Image& out) override {
    out = Image(w_, h_, frameColor_);
    return true;
  }
  bool ReadTarget(RenderTexture& t, Image& out) override {
    out = Image(t.Width(), t.Height(), targetColor_);
    return true;
  }

 private:
  int w_, h_;
  Color frameColor_ = Color::Black(), targetColor_ = Color::Black();
};

}  // namespace

std::unique_ptr<RenderBackend> MakeNullBackend(int w, int h) { return std::make_unique<NullBackend>(w, h); }

Renderer::Renderer(std::unique_ptr<RenderBackend> backend) : backend_(std::move(backend)) { g_active = this; }

Renderer::~Renderer() {
  if (g_active == this) g_active = nullptr;
}

std::unique_ptr<Renderer> Renderer::CreateNull(int width, int height) {
  // Set at once, so code that asks for the screen size before the first frame gets this one.
  Screen::SetSize(width, height);
  return std::unique_ptr<Renderer>(new Renderer(MakeNullBackend(width, height)));
}

std::unique_ptr<Renderer> Renderer::CreateForWindow(Window& window, std::string* error) {
  auto backend = MakeGlBackend(&window, 0, 0, 0, error);
  if (!backend) return nullptr;
  return std::unique_ptr<Renderer>(new Renderer(std::move(backend)));
}

std::unique_ptr<Renderer> Renderer::CreateOffscreen(int width, int height, std::string* error, int samples) {
  auto backend = MakeGlBackend(nullptr, width, height, samples, error);
  if (!backend) return nullptr;
  return std::unique_ptr<Renderer>(new Renderer(std::move(backend)));
}

Renderer* Renderer::Active() { return g_active; }
void Renderer::MakeActive() { g_active = this; }
bool Renderer::IsNull() const { return backend_->IsNull(); }
int Renderer::Width() const { return backend_->Width(); }
int Renderer::Height() const { return backend_->Height(); }
void Renderer::Resize(int width, int height) { backend_->Resize(width, height); }

void Renderer::RenderFrame(Scene& scene) {
  stats_ = {};
  backend_->BeginFrame();
  // Read after BeginFrame, which may have resized the frame target.
  Screen::SetSize(backend_->Width(), backend_->Height());
  RenderWorld* world = scene.FindSystem<RenderWorld>();
  if (!world) return;
  // Sorted by depth, then by creation, so the order does not depend on enable order.
  std::vector<Camera*> cams = world->Cameras();
  // Sorts a local copy. The world's own list must keep its order, because each camera's slot_ is
  // an index into it.
  std::stable_sort(cams.begin(), cams.end(), [](const Camera* a, const Camera* b) {
    if (a->depth != b->depth) return a->depth < b->depth;
    return a->InstanceId() < b->InstanceId();
  });
  for (Camera* c : cams) {
    if (!c->IsActiveAndEnabled()) continue;
    backend_->DrawCamera(*c, c->targetTexture.get(), options_, stats_);
    ++stats_.cameras;
  }
}

// Without a target it draws into the camera's own texture, or into the frame if there is none. The
// statistics are added to, not reset.
void Renderer::RenderCamera(Camera& camera, RenderTexture* target) {
  backend_->BeginFrame();
  if (!target) target = camera.targetTexture.get();
  // The camera's aspect follows its target while it draws.
  RenderTexturePtr saved = camera.targetTexture;
  std::shared_ptr<RenderTexture> alias;
  if (target && target != saved.get()) {
    // The target belongs to the caller and may live on the stack, as in Capture, so this pointer's
    // deleter does nothing.
    alias = std::shared_ptr<RenderTexture>(target, [](RenderTexture*) {});
    camera.targetTexture = alias;
  }
  backend_->DrawCamera(camera, target, options_, stats_);
  // Put back before returning, so the camera does not keep a pointer to a target that may soon be
  // gone.
  camera.targetTexture = saved;
  ++stats_.cameras;
}

void Renderer::DrawUi(const ui::DrawList& list) { backend_->DrawUi(list, stats_); }
void Renderer::Present() { backend_->Present(); }
bool Renderer::ReadPixels(Image& out) { return backend_->ReadFrame(out); }
bool Renderer::ReadPixels(RenderTexture& target, Image& out) { return backend_->ReadTarget(target, out); }

bool Renderer::Capture(Camera& camera, int width, int height, Image& out) {
  // The texture clamps its sides to 1..8192, so a request for 10000 pixels gives a picture 8192
  // wide.
  RenderTexture target(width, height, 24);
  RenderCamera(camera, &target);
  bool ok = ReadPixels(target, out);
  target.Release();
  return ok;
}

bool Renderer::SavePng(const std::string& path, std::string* error) {
  Image img;
  if (!ReadPixels(img)) {
    if (error) *error = "could not read the frame back";
    return false;
  }
  // The eng:: prefix is needed, because a plain SavePng here would find this member function
  // instead.
  return eng::SavePng(img, path, error);
}

}  // namespace eng

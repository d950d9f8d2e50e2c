#pragma once
// The OpenGL 3.3 core / GLES 3 drawing implementation (internal to engine/render). Setup,
// resources, targets, UI and read-back are in GlBackend.cpp; the scene passes (shadow, sky,
// instanced meshes, sprites, lines, particles) in GlScenePass.cpp.
#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform/OffscreenContext.h"
#include "engine/platform/Window.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSettings.h"

namespace eng::gl {

/// A linked shader program with its uniform locations looked up once.
struct Program {
  GLuint id = 0;
  std::unordered_map<std::string, GLint> locs;
  GLint Loc(const char* name);
};

struct GpuVertex {
  float pos[3];
  float normal[3];
  float uv[2];
  uint8_t color[4];
};

/// Per-instance data of the mesh shader (attribute locations 4..11).
struct InstanceData {
  Mat4 model;
  Vec4 color;
  Vec4 emission;
  Vec4 tiling;  ///< xy tiling, zw offset
  Vec4 params;  ///< x lit, y receives shadows
};

struct SpriteVertex {
  Vec3 pos;
  Vec2 uv;
  uint32_t color;
};

struct GpuMesh {
  std::weak_ptr<const Mesh> source;
  uint64_t version = 0;
  GLuint vao = 0, vbo = 0, ebo = 0;
  uint32_t indexCount = 0;
  std::vector<Mesh::Submesh> submeshes;
  int64_t lastUsed = 0;
};

struct GpuTexture {
  uint64_t version = 0;
  int w = 0, h = 0;
  GLuint tex = 0;
  int64_t lastUsed = 0;
  bool mipmapped = false;
};

/// A framebuffer with colour and depth (frame targets and render textures).
struct Target {
  GLuint fbo = 0, color = 0, depth = 0;
  int w = 0, h = 0;
};

class GlBackend : public RenderBackend {
 public:
  GlBackend() = default;
  ~GlBackend() override;
  bool Init(Window* window, int w, int h, int samples, std::string* error);

  bool IsNull() const override { return false; }
  int Width() const override { return w_; }
  int Height() const override { return h_; }
  void Resize(int w, int h) override;
  void BeginFrame() override;
  void DrawCamera(Camera& cam, RenderTexture* target, const RenderOptions& opt, RenderStats& stats) override;
  void DrawUi(const ui::DrawList& list, RenderStats& stats) override;
  void Present() override;
  bool ReadFrame(Image& out) override;
  bool ReadTarget(RenderTexture& target, Image& out) override;

 private:
  // --- resources (GlBackend.cpp) ---
  bool BuildPrograms(std::string* error);
  bool MakeProgram(Program& p, const char* vs, const char* fs, std::string* error);
  void MakeFrameTarget();
  void FreeFrameTarget();
  Target* TargetOf(RenderTexture& rt);
  GpuMesh* MeshOf(const std::shared_ptr<Mesh>& mesh);
  /// The GL texture of a picture, uploaded again when its version changed; white when null.
  GLuint TextureOf(const Image* img, bool forUi);
  void EnsureShadowMap(int size);
  void EvictUnused();
  void SetInstanceAttribs(size_t byteOffset);

  // --- scene passes (GlScenePass.cpp) ---
  struct Batch {
    GpuMesh* mesh = nullptr;
    uint32_t indexOffset = 0, indexCount = 0;
    GLuint tex = 0;
    std::vector<InstanceData> inst;
  };
  struct BatchKey {
    const void* mesh;
    uint32_t offset;
    GLuint tex;
    bool operator==(const BatchKey&) const = default;
  };
  struct BatchKeyHash {
    size_t operator()(const BatchKey& k) const {
      return std::hash<const void*>()(k.mesh) ^ (size_t(k.offset) * 0x9E3779B97F4A7C15ull) ^ (size_t(k.tex) << 20);
    }
  };
  struct Transparent {
    float dist;
    Batch batch;
  };
  struct SpriteGroup {
    GLuint tex = 0;
    int mode = 0;  // 0 texture, 1 soft dot
    bool additive = false;
    bool depthWrite = false;
    float alphaCut = 0.004f;
    std::vector<SpriteVertex> verts;
  };
  Batch& BatchFor(std::vector<Batch>& list, std::unordered_map<BatchKey, size_t, BatchKeyHash>& index,
                  size_t& used, const BatchKey& key);
  SpriteGroup& GroupFor(GLuint tex, int mode, bool additive, bool depthWrite, float alphaCut);
  void CollectMeshes(Camera& cam, const Mat4& viewProj, bool shadows, Vec3 shadowCenter, float shadowRadius);
  void DrawShadowPass(const Mat4& lightViewProj, int size, RenderStats& stats);
  void DrawSky(const Camera& cam, const SkyGradient& sky, Vec3 sunDir, RenderStats& stats);
  void DrawBatches(const std::vector<Batch>& list, size_t count, RenderStats& stats);
  void CollectSprites(Camera& cam);
  void DrawSprites(const Mat4& viewProj, RenderStats& stats);

  Window* window_ = nullptr;
  std::unique_ptr<OffscreenContext> ctx_;
  bool gles_ = false;
  int w_ = 0, h_ = 0, samples_ = 0;
  Target frame_;             // drawn into (multisampled when samples_ > 1); fbo 0 for a window
  Target resolve_;           // single-sampled copy for read-back
  Program mesh_, shadow_, sky_, sprite_, ui_;
  GLuint emptyVao_ = 0;
  GLuint instanceVbo_ = 0;
  size_t instanceCap_ = 0;
  GLuint spriteVao_ = 0, spriteVbo_ = 0;
  size_t spriteCap_ = 0;
  GLuint uiVao_ = 0, uiVbo_ = 0, uiEbo_ = 0;
  GLuint whiteTex_ = 0;
  GLuint shadowFbo_ = 0, shadowTex_ = 0;
  int shadowSize_ = 0;
  std::unordered_map<const Mesh*, GpuMesh> meshes_;
  std::unordered_map<const Image*, GpuTexture> textures_;
  int64_t frameNo_ = 0;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // render textures free GL only while set

  // Per-frame scratch, kept between frames so drawing allocates nothing in steady state.
  std::vector<Batch> batches_, shadowBatches_;
  std::unordered_map<BatchKey, size_t, BatchKeyHash> batchIndex_, shadowIndex_;
  size_t batchesUsed_ = 0, shadowUsed_ = 0;
  std::vector<Transparent> transparent_;
  std::vector<SpriteGroup> groups_;
  size_t groupsUsed_ = 0;
  std::vector<InstanceData> upload_;
  std::vector<SpriteVertex> spriteUpload_;
};

}  // namespace eng::gl

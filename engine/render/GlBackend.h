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

/// Per-instance data of the mesh and shadow shaders (attribute locations 4..7): the three rows
/// of the affine model matrix (the fourth is always 0, 0, 0, 1) and the material colour. Kept
/// small because a software rasteriser fetches it for every vertex it shades.
struct InstanceData {
  Vec4 rows[3];
  uint32_t color;  ///< RGBA8, red in the lowest byte
};

/// Builds the instance data of a model matrix (affine) and a colour (clamped to 0..1).
InstanceData MakeInstance(const Mat4& model, const Color& color);

/// What every instance of a batch shares, set as uniforms once per draw call.
struct BatchLook {
  Vec3 emission{0};
  Vec4 tiling{1, 1, 0, 0};  ///< xy tiling, zw offset (only read for textured batches)
  bool lit = true;
  bool receiveShadows = true;
  bool additive = false;  ///< transparent batches only: light added over what is behind
  bool operator==(const BatchLook&) const = default;
};

/// The mesh program's compile-time switches, combined into a variant index.
enum MeshVariantBits : int { kMeshTextured = 1, kMeshShadows = 2, kMeshFog = 4, kMeshVariantCount = 8 };

/// One variant of the mesh program with its uniform locations.
struct MeshProgram {
  Program prog;
  bool tried = false;       ///< compile attempted (variants are built when first needed)
  uint64_t sceneStamp = 0; ///< the camera draw whose scene uniforms it holds
  GLint viewProj = -1, lightViewProj = -1, lightDir = -1, lightColor = -1, ambient = -1, camPos = -1;
  GLint fogColor = -1, fog = -1, shadowTexel = -1, shadowStrength = -1, tex = -1, shadowMap = -1;
  GLint emission = -1, tiling = -1, lit = -1;
};

/// The uniforms every mesh variant takes from the camera and the scene.
struct MeshSceneUniforms {
  Mat4 viewProj{1}, lightViewProj{1};
  Vec3 lightDir{0, -1, 0}, lightColor{0}, ambient{0}, camPos{0}, fogColor{0};
  Vec2 fog{0, 1};  ///< start, end
  Vec2 shadowTexel{0};
  float shadowStrength = 0;
  bool shadowDrawn = false;
  bool fogOn = false;
};

struct SpriteVertex {
  Vec3 pos;
  Vec2 uv;
  uint32_t color;
};

struct GpuMesh {
  std::weak_ptr<const Mesh> source;
  uint64_t version = 0;
  GLuint vao = 0, vbo = 0;  ///< vertices in index order: index i of the mesh is vertex i here
  uint32_t indexCount = 0;
  std::vector<Mesh::Submesh> submeshes;
  int64_t lastUsed = 0;
  uint64_t contentHash = 0;
  uint64_t uploadId = 0;  ///< changes with every upload, so a stale share is noticed
  /// Set when an identical mesh was already uploaded: this one draws that upload (so both fall
  /// into one instanced batch) and holds no buffers of its own.
  const Mesh* sharedKey = nullptr;
  uint64_t sharedUpload = 0;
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
  /// Compiles one mesh variant and looks up its uniforms; false (and no program) on failure.
  bool BuildMeshVariant(int variant, std::string* error);
  bool MakeProgram(Program& p, const char* vs, const char* fs, std::string* error, const char* defines = "");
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
    BatchLook look;
    std::vector<InstanceData> inst;
  };
  struct BatchKey {
    const void* mesh;
    uint32_t offset;
    GLuint tex;
    BatchLook look;
    bool operator==(const BatchKey&) const = default;
  };
  struct BatchKeyHash {
    size_t operator()(const BatchKey& k) const;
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
  /// Draws count batches: with the shadow program already in use when shadowPass, else each
  /// with the mesh variant it needs (scene uniforms from sceneU_).
  void DrawBatches(const Batch* list, size_t count, RenderStats& stats, bool shadowPass);
  /// Makes a mesh variant current (built on first use) with this camera's scene uniforms;
  /// null if it does not compile.
  MeshProgram* UseMeshVariant(int variant);
  void CollectSprites(Camera& cam);
  void DrawSprites(const Mat4& viewProj, RenderStats& stats);

  Window* window_ = nullptr;
  std::unique_ptr<OffscreenContext> ctx_;
  bool gles_ = false;
  int w_ = 0, h_ = 0, samples_ = 0;
  Target frame_;             // drawn into (multisampled when samples_ > 1); fbo 0 for a window
  Target resolve_;           // single-sampled copy for read-back
  Program shadow_, sky_, sprite_, ui_;
  MeshProgram meshVariants_[kMeshVariantCount];
  MeshSceneUniforms sceneU_;
  uint64_t sceneStamp_ = 0;  // counts camera draws, so variants pick up new scene uniforms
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
  /// Content hash → the mesh whose upload holds that content.
  std::unordered_map<uint64_t, const Mesh*> meshByContent_;
  uint64_t uploads_ = 0;
  GpuMesh* SharedUpload(const GpuMesh& g);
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

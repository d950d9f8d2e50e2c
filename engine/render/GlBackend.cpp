/*
 * Runs the renderer's OpenGL work, in a window or off screen: it builds shader programs, keeps GPU
 * copies of meshes, images and render textures, draws the UI and reads pictures back. Init must
 * succeed before the other calls, since it chooses the output and creates the shared buffers.
 * BeginFrame makes the context current and advances frameNo_. MeshOf and TextureOf upload on first
 * use or after a version change and stamp entries with that number, which EvictUnused later
 * compares to free idle ones.
 */
#include "engine/render/GlBackend.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/GlShaders.h"

namespace eng {

std::unique_ptr<RenderBackend> MakeGlBackend(Window* window, int w, int h, int samples, std::string* error) {
  auto b = std::make_unique<gl::GlBackend>();
  if (!b->Init(window, w, h, samples, error)) return nullptr;
  return b;
}

namespace gl {
namespace {

// Returns 0 on failure, with the compiler's log in *error when given; otherwise the caller owns
// the shader.
GLuint CompileShader(GLenum type, const char* body, bool gles, const char* defines, std::string* error) {
  const char* header = gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                            : "#version 330 core\n";
  // GLSL wants #version before anything else, so the header leads. The defines come between it and
  // the body, which lets one body yield several variants.
  const char* srcs[3] = {header, defines, body};
  GLuint s = glCreateShader(type);
  glShaderSource(s, 3, srcs, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    if (error) *error = std::string("shader compile failed: ") + log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

// A name the program lacks is cached as -1 too. GL ignores uniform calls on location -1, so
// callers need not check.
GLint Program::Loc(const char* name) {
  auto it = locs.find(name);
  if (it != locs.end()) return it->second;
  GLint l = glGetUniformLocation(id, name);
  locs.emplace(name, l);
  return l;
}

bool GlBackend::MakeProgram(Program& p, const char* vs, const char* fs, std::string* error, const char* defines) {
  GLuint v = CompileShader(GL_VERTEX_SHADER, vs, gles_, defines, error);
  if (!v) return false;
  GLuint f = CompileShader(GL_FRAGMENT_SHADER, fs, gles_, defines, error);
  if (!f) {
    glDeleteShader(v);
    return false;
  }
  p.id = glCreateProgram();
  glAttachShader(p.id, v);
  glAttachShader(p.id, f);
  glLinkProgram(p.id);
  // GL keeps a deleted shader alive while it is attached, so these two go away together with the
  // program.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
  // On a link failure p.id stays set, so the program remains to be deleted: BuildMeshVariant does
  // so at once, and the destructor does for the others.
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(p.id, sizeof log, nullptr, log);
    if (error) *error = std::string("shader link failed: ") + log;
    return false;
  }
  return true;
}

// The chain stops at the first program that fails, so *error describes that one.
bool GlBackend::BuildPrograms(std::string* error) {
  // The fullest mesh variant is built now, so a shader fault shows at start-up; the others
  // (subsets of the same source) when first drawn with.
  return BuildMeshVariant(kMeshTextured | kMeshShadows | kMeshFog, error) &&
         MakeProgram(shadow_, kShadowVs, kShadowFs, error) && MakeProgram(sky_, kSkyVs, kSkyFs, error) &&
         MakeProgram(sprite_, kSpriteVs, kSpriteFs, error) && MakeProgram(ui_, kUiVs, kUiFs, error);
}

// `variant` is a combination of the kMesh bits and also the index into meshVariants_.
bool GlBackend::BuildMeshVariant(int variant, std::string* error) {
  MeshProgram& m = meshVariants_[variant];
  // Set before building, so a variant that fails is not compiled again at each draw.
  m.tried = true;
  std::string defines;
  if (variant & kMeshTextured) defines += "#define TEXTURED\n";
  if (variant & kMeshShadows) defines += "#define SHADOWS\n";
  if (variant & kMeshFog) defines += "#define FOG\n";
  if (!MakeProgram(m.prog, kMeshVs, kMeshFs, error, defines.c_str())) {
    if (m.prog.id) glDeleteProgram(m.prog.id);
    // An id of 0 marks the variant as unusable for UseMeshVariant.
    m.prog.id = 0;
    return false;
  }
  Program& p = m.prog;
  // Looked up once here, so drawing needs no search by name. Uniforms that a variant compiles out
  // get -1, which GL ignores.
  m.viewProj = p.Loc("uViewProj");
  m.lightViewProj = p.Loc("uLightViewProj");
  m.lightDir = p.Loc("uLightDir");
  m.lightColor = p.Loc("uLightColor");
  m.ambient = p.Loc("uAmbient");
  m.camPos = p.Loc("uCamPos");
  m.fogColor = p.Loc("uFogColor");
  m.fog = p.Loc("uFog");
  m.shadowTexel = p.Loc("uShadowTexel");
  m.shadowStrength = p.Loc("uShadowStrength");
  m.tex = p.Loc("uTex");
  m.shadowMap = p.Loc("uShadowMap");
  m.emission = p.Loc("uEmission");
  m.tiling = p.Loc("uTiling");
  m.lit = p.Loc("uLit");
  return true;
}

// Makes the variant current, building it on first use, and returns null if it could not be built.
MeshProgram* GlBackend::UseMeshVariant(int variant) {
  MeshProgram& m = meshVariants_[variant];
  if (!m.tried) {
    std::string err;
    if (!BuildMeshVariant(variant, &err)) Log::Error("renderer: mesh shader variant " + std::to_string(variant) + ": " + err);
  }
  if (!m.prog.id) return nullptr;
  glUseProgram(m.prog.id);
  // Uniform values are stored per program, so each variant needs its own copy of the scene values.
  // The stamp limits that to one upload per variant until sceneStamp_ changes.
  if (m.sceneStamp != sceneStamp_) {
    const MeshSceneUniforms& u = sceneU_;
    glUniformMatrix4fv(m.viewProj, 1, GL_FALSE, &u.viewProj[0][0]);
    glUniformMatrix4fv(m.lightViewProj, 1, GL_FALSE, &u.lightViewProj[0][0]);
    glUniform3fv(m.lightDir, 1, &u.lightDir[0]);
    glUniform3fv(m.lightColor, 1, &u.lightColor[0]);
    glUniform3fv(m.ambient, 1, &u.ambient[0]);
    glUniform3fv(m.camPos, 1, &u.camPos[0]);
    glUniform3fv(m.fogColor, 1, &u.fogColor[0]);
    glUniform2fv(m.fog, 1, &u.fog[0]);
    glUniform2fv(m.shadowTexel, 1, &u.shadowTexel[0]);
    glUniform1f(m.shadowStrength, u.shadowStrength);
    // Samplers take texture unit numbers: the surface texture is on unit 0 and the shadow map on
    // unit 1.
    glUniform1i(m.tex, 0);
    glUniform1i(m.shadowMap, 1);
    m.sceneStamp = sceneStamp_;
  }
  return &m;
}

InstanceData MakeInstance(const Mat4& model, const Color& color) {
  InstanceData d;
  // glm stores columns, so model[c][r] gathers row r. The last row of an affine matrix is (0, 0,
  // 0, 1) and is left out; a move by (5, 6, 7) ends up as the fourth components of the three rows.
  for (int r = 0; r < 3; ++r) d.rows[r] = Vec4(model[0][r], model[1][r], model[2][r], model[3][r]);
  d.color = ui::PackColor(color);
  return d;
}

bool GlBackend::Init(Window* window, int w, int h, int samples, std::string* error) {
  window_ = window;
  if (window_) {
    // GL calls act on the current context, so this comes before the first of them, in
    // BuildPrograms.
    window_->MakeCurrent();
    gles_ = window_->IsGles();
    w_ = std::max(1, window_->DrawableWidth());
    h_ = std::max(1, window_->DrawableHeight());
  } else {
    ctx_ = OffscreenContext::Create(error);
    if (!ctx_) return false;
    gles_ = ctx_->IsGles();
    w_ = std::clamp(w, 1, 8192);
    h_ = std::clamp(h, 1, 8192);
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // With a limit of 8, a request for 16 gives 8 and one for 4 stays 4; a request of 1 or less
    // gives 0, meaning no multisampling.
    samples_ = samples > 1 ? std::min(samples, int(maxSamples)) : 0;
  }
  std::string err;
  if (!BuildPrograms(&err)) {
    if (error) *error = err;
    Log::Error("renderer: " + err);
    return false;
  }
  glGenVertexArrays(1, &emptyVao_);
  glGenBuffers(1, &instanceVbo_);

  glGenVertexArrays(1, &spriteVao_);
  glGenBuffers(1, &spriteVbo_);
  // A vertex array records the buffer bound at each glVertexAttribPointer call, so the buffer must
  // be bound before the attributes are described.
  glBindVertexArray(spriteVao_);
  glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), (void*)offsetof(SpriteVertex, pos));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), (void*)offsetof(SpriteVertex, uv));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(SpriteVertex), (void*)offsetof(SpriteVertex, color));

  glGenVertexArrays(1, &uiVao_);
  glGenBuffers(1, &uiVbo_);
  glGenBuffers(1, &uiEbo_);
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  // The index buffer binding is part of the vertex array's state, so it is made while uiVao_ is
  // bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiEbo_);
  using V = ui::DrawVertex;
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(V), (void*)offsetof(V, pos));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(V), (void*)offsetof(V, uv));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(V), (void*)offsetof(V, color));
  // Unbound so that later index buffer bindings cannot change the UI's vertex array.
  glBindVertexArray(0);

  // One white pixel that TextureOf returns for a null or empty image, so there is a valid texture
  // to bind in that case too.
  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &whiteTex_);
  glBindTexture(GL_TEXTURE_2D, whiteTex_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // The default minifying filter expects mipmaps, and without them the texture would be
  // incomplete; GL_NEAREST needs none.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  if (!window_) MakeFrameTarget();
  GLenum e = glGetError();
  if (e != GL_NO_ERROR) Log::Warning("renderer: GL error during set-up: " + std::to_string(e));
  Log::Info(std::string("renderer: ") + (const char*)glGetString(GL_RENDERER) + ", " +
            (const char*)glGetString(GL_VERSION) + (window_ ? " (window)" : " (off-screen)"));
  return true;
}

// Handles are freed in the context that made them, so that context is made current first.
GlBackend::~GlBackend() {
  if (window_) window_->MakeCurrent();
  else if (ctx_) ctx_->MakeCurrent();
  *alive_ = 0;
  alive_.reset();  // render textures left alive no longer touch GL
  for (auto& [k, m] : meshes_) {
    if (!m.vao) continue;  // drew another mesh's upload
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
  }
  for (auto& [k, t] : textures_) glDeleteTextures(1, &t.tex);
  FreeFrameTarget();
  for (Program* p : {&shadow_, &sky_, &sprite_, &ui_})
    if (p->id) glDeleteProgram(p->id);
  for (MeshProgram& m : meshVariants_)
    if (m.prog.id) glDeleteProgram(m.prog.id);
  GLuint vaos[] = {emptyVao_, spriteVao_, uiVao_};
  glDeleteVertexArrays(3, vaos);
  GLuint bufs[] = {instanceVbo_, spriteVbo_, uiVbo_, uiEbo_};
  glDeleteBuffers(4, bufs);
  glDeleteTextures(1, &whiteTex_);
  if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
  if (shadowTex_) glDeleteTextures(1, &shadowTex_);
}

// Builds the off-screen picture at w_ by h_, replacing an earlier one. A sample count of 0 gives
// ordinary storage, so one lambda serves both targets.
void GlBackend::MakeFrameTarget() {
  FreeFrameTarget();
  auto makeTarget = [&](Target& t, int samples) {
    t.w = w_;
    t.h = h_;
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glGenRenderbuffers(1, &t.color);
    glBindRenderbuffer(GL_RENDERBUFFER, t.color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w_, h_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.color);
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w_, h_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      Log::Error("renderer: off-screen framebuffer incomplete");
  };
  makeTarget(frame_, samples_);
  // glReadPixels cannot read a multisampled framebuffer, so ReadFrame needs a plain one to resolve
  // into.
  if (samples_ > 1) makeTarget(resolve_, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, frame_.fbo);
  // New storage has undefined contents; clearing makes a read before the first draw return black.
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Each target is reset to zero handles, so calling this again, or before anything was made,
// deletes nothing.
void GlBackend::FreeFrameTarget() {
  for (Target* t : {&frame_, &resolve_}) {
    if (t->fbo) glDeleteFramebuffers(1, &t->fbo);
    if (t->color) glDeleteRenderbuffers(1, &t->color);
    if (t->depth) glDeleteRenderbuffers(1, &t->depth);
    *t = {};
  }
}

void GlBackend::Resize(int w, int h) {
  if (window_) return;  // follows the drawable size
  w = std::clamp(w, 1, 8192);
  h = std::clamp(h, 1, 8192);
  // Compared after clamping, so repeating an oversized request does not rebuild the target and
  // lose its picture.
  if (w == w_ && h == h_) return;
  w_ = w;
  h_ = h;
  if (ctx_) ctx_->MakeCurrent();
  MakeFrameTarget();
}

void GlBackend::BeginFrame() {
  if (window_) {
    window_->MakeCurrent();
    // The drawable size is read again each frame, which is how a window resize reaches the
    // renderer. At least 1 keeps later divisions and viewports valid when the window reports 0.
    w_ = std::max(1, window_->DrawableWidth());
    h_ = std::max(1, window_->DrawableHeight());
  } else if (ctx_) {
    ctx_->MakeCurrent();
  }
  ++frameNo_;
  if (frameNo_ % 300 == 0) EvictUnused();
}

// Returns the framebuffer behind a render texture, creating it on first use and storing it in the
// texture's own handle. Creation leaves the new framebuffer bound, so callers bind what they draw
// to afterwards.
Target* GlBackend::TargetOf(RenderTexture& rt) {
  auto& handle = rt.GpuHandle();
  if (handle) return static_cast<Target*>(handle.get());
  auto* t = new Target();
  t->w = rt.Width();
  t->h = rt.Height();
  glGenFramebuffers(1, &t->fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, t->fbo);
  glGenTextures(1, &t->color);
  glBindTexture(GL_TEXTURE_2D, t->color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->w, t->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // No mipmaps are made for this texture, so the filter must be one that does not ask for them.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t->color, 0);
  glGenRenderbuffers(1, &t->depth);
  glBindRenderbuffer(GL_RENDERBUFFER, t->depth);
  // A request for 24 bits gets a 24-bit buffer; 16 or fewer gets 16.
  glRenderbufferStorage(GL_RENDERBUFFER, rt.DepthBits() > 16 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16, t->w, t->h);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t->depth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    Log::Error("renderer: render texture framebuffer incomplete");
  // Held weakly: the render texture may outlive this backend, whose destructor drops alive_, and
  // the deleter below then skips the GL calls. Capturing `this` instead would leave a dangling
  // pointer.
  std::weak_ptr<int> alive = alive_;
  handle = std::shared_ptr<void>(t, [alive](void* p) {
    auto* tt = static_cast<Target*>(p);
    if (!alive.expired()) {  // the context is gone with its renderer: nothing to free then
      glDeleteFramebuffers(1, &tt->fbo);
      glDeleteTextures(1, &tt->color);
      glDeleteRenderbuffers(1, &tt->depth);
    }
    delete tt;
  });
  return t;
}

namespace {
// FNV-1a over the mesh's indices, vertices and submesh ranges.
uint64_t ContentHash(const Mesh& m) {
  uint64_t h = 1469598103934665603ull;
  // The multiplication wraps around at 64 bits, which is well defined for unsigned values and part
  // of the hash.
  auto mix = [&h](const void* data, size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * 1099511628211ull;
  };
  mix(m.Indices().data(), m.Indices().size() * sizeof(uint32_t));
  mix(m.Vertices().data(), m.Vertices().size() * sizeof(MeshVertex));
  mix(m.Submeshes().data(), m.Submeshes().size() * sizeof(Mesh::Submesh));
  return h;
}

// Different meshes can share a hash, so MeshOf confirms a match here before sharing buffers. Bytes
// are compared, so 0.0 and -0.0 count as different, which costs just an extra upload.
bool SameContent(const Mesh& a, const Mesh& b) {
  auto bytesEqual = [](const auto& x, const auto& y) {
    // The length is checked first, and empty lists skip memcmp, whose pointers must not be null.
    return x.size() == y.size() && (x.empty() || std::memcmp(x.data(), y.data(), x.size() * sizeof(x[0])) == 0);
  };
  return bytesEqual(a.Indices(), b.Indices()) && bytesEqual(a.Vertices(), b.Vertices()) &&
         bytesEqual(a.Submeshes(), b.Submeshes());
}
}  // namespace

// Finds the entry whose buffers `g` borrows. It returns null if that entry was evicted, has
// uploaded something else since, or has itself become a borrower, and the caller must then upload
// afresh.
GpuMesh* GlBackend::SharedUpload(const GpuMesh& g) {
  auto it = meshes_.find(g.sharedKey);
  if (it == meshes_.end() || it->second.uploadId != g.sharedUpload || it->second.sharedKey) return nullptr;
  // Counts as use of the lender, so it is not evicted while other meshes draw from its buffers.
  it->second.lastUsed = frameNo_;
  return &it->second;
}

// Returns the GPU entry to draw for a mesh, in three steps: reuse the entry if it is current, else
// borrow an identical mesh's upload, else upload. The result may belong to another mesh, so
// compare the returned pointers to find draws that can be batched.
GpuMesh* GlBackend::MeshOf(const std::shared_ptr<Mesh>& mesh) {
  GpuMesh& g = meshes_[mesh.get()];
  g.lastUsed = frameNo_;
  // A different mesh at a recycled address, or an edited one, is uploaded again.
  bool same = !g.source.owner_before(mesh) && !mesh.owner_before(g.source) && !g.source.expired();
  if (same && g.version == mesh->Version()) {
    if (!g.sharedKey) return &g;
    if (GpuMesh* shared = SharedUpload(g)) return shared;
    // The upload it shared is gone: upload this one again.
  }
  g.source = mesh;
  g.version = mesh->Version();
  g.contentHash = ContentHash(*mesh);
  // Characters, props and pieces build the same part meshes over and over: an identical mesh
  // already on the GPU is drawn instead, so all of them batch into one instanced draw.
  if (auto it = meshByContent_.find(g.contentHash); it != meshByContent_.end() && it->second != mesh.get()) {
    auto c = meshes_.find(it->second);
    // Borrowing from a borrower is refused, so a chain is at most one step long and the lender
    // owns real buffers.
    if (c != meshes_.end() && !c->second.sharedKey && c->second.contentHash == g.contentHash) {
      auto src = c->second.source.lock();
      // The lender's mesh must still exist and be unedited, because its CPU data is compared here
      // in place of what was uploaded.
      if (src && src->Version() == c->second.version && SameContent(*src, *mesh)) {
        // Buffers from this mesh's earlier contents are no longer needed. Meshes borrowing them
        // notice, since SharedUpload rejects an entry that has a sharedKey.
        if (g.vao) {
          glDeleteVertexArrays(1, &g.vao);
          glDeleteBuffers(1, &g.vbo);
          g.vao = g.vbo = 0;
        }
        g.sharedKey = it->second;
        g.sharedUpload = c->second.uploadId;
        c->second.lastUsed = frameNo_;
        return &c->second;
      }
    }
  }
  g.sharedKey = nullptr;
  // A new number for each upload tells borrowers that the contents changed: one that noted upload
  // 7 no longer matches after this entry uploads as 12.
  g.uploadId = ++uploads_;
  meshByContent_[g.contentHash] = mesh.get();
  // An edited mesh keeps its vertex array and buffer and just refills them.
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
  }
  // Stored in index order, one vertex per index, so submeshes draw as plain vertex ranges: flat
  // triangles share no vertices anyway, and llvmpipe's non-indexed path is the cheaper one.
  const std::vector<MeshVertex>& src = mesh->Vertices();
  const std::vector<uint32_t>& indices = mesh->Indices();
  // Indices 0 1 2 2 1 3 over four vertices become six GPU vertices, with 1 and 2 stored twice.
  std::vector<GpuVertex> verts(indices.size());
  for (size_t i = 0; i < verts.size(); ++i) {
    // An index past the vertex list yields a default vertex instead of a read out of bounds.
    const MeshVertex& v = indices[i] < src.size() ? src[indices[i]] : MeshVertex{};
    GpuVertex& o = verts[i];
    std::memcpy(o.pos, &v.position, sizeof o.pos);
    std::memcpy(o.normal, &v.normal, sizeof o.normal);
    std::memcpy(o.uv, &v.uv, sizeof o.uv);
    uint32_t c = ui::PackColor(v.color);
    std::memcpy(o.color, &c, 4);
  }
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(GpuVertex)), verts.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), (void*)offsetof(GpuVertex, pos));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), (void*)offsetof(GpuVertex, normal));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), (void*)offsetof(GpuVertex, uv));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GpuVertex), (void*)offsetof(GpuVertex, color));
  // Attributes 4 to 7 come from the shared instance buffer, so it is bound before
  // SetInstanceAttribs describes them.
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  for (GLuint a = 4; a <= 7; ++a) {
    glEnableVertexAttribArray(a);
    // A divisor of 1 moves to the next value once per instance instead of once per vertex.
    glVertexAttribDivisor(a, 1);
  }
  SetInstanceAttribs(0);
  glBindVertexArray(0);
  g.indexCount = uint32_t(mesh->Indices().size());
  g.submeshes = mesh->Submeshes();
  // A mesh without submeshes is treated as one range over all its indices.
  if (g.submeshes.empty()) g.submeshes.push_back({0, g.indexCount});
  return &g;
}

// `base` is a byte offset into the instance buffer. GL 3.3 and ES 3.0 have no draw call with a
// first instance, so the pointers are moved to reach a later batch. The mesh's vertex array and
// instanceVbo_ must both be bound.
void GlBackend::SetInstanceAttribs(size_t base) {
  const GLsizei stride = sizeof(InstanceData);
  for (GLuint r = 0; r < 3; ++r)
    glVertexAttribPointer(4 + r, 4, GL_FLOAT, GL_FALSE, stride, (void*)(base + sizeof(Vec4) * r));
  // Normalised, so bytes 0 to 255 reach the shader as 0 to 1.
  glVertexAttribPointer(7, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, (void*)(base + offsetof(InstanceData, color)));
}

// Returns the texture for an image, uploading it when it is new, edited or resized. The white
// fallback is returned without being bound, so callers bind the result themselves.
GLuint GlBackend::TextureOf(const Image* img, bool forUi) {
  if (!img || img->Empty()) return whiteTex_;
  GpuTexture& t = textures_[img];
  t.lastUsed = frameNo_;
  if (!t.tex || t.version != img->Version() || t.w != img->Width() || t.h != img->Height()) {
    if (!t.tex) glGenTextures(1, &t.tex);
    glBindTexture(GL_TEXTURE_2D, t.tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img->Width(), img->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 img->Pixels().data());
    // Made for UI images as well, because the same texture may be drawn in the world later.
    glGenerateMipmap(GL_TEXTURE_2D);
    t.version = img->Version();
    t.w = img->Width();
    t.h = img->Height();
  }
  glBindTexture(GL_TEXTURE_2D, t.tex);
  // UI pictures are drawn at their pixel size and clamped; world textures repeat and use mipmaps.
  GLint wrap = forUi ? GL_CLAMP_TO_EDGE : GL_REPEAT;
  // Set at each call rather than at upload, since one image can serve both the UI and the world
  // and these settings belong to the texture.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, forUi ? GL_LINEAR : GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  return t.tex;
}

// Runs every 300 frames, so idle entries live somewhat longer than the limit: one last used in
// frame 10 survives the sweep at 300 (290 frames) and goes at 600.
void GlBackend::EvictUnused() {
  // Textures and meshes unused for 300 frames are freed; they are uploaded again if needed.
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (frameNo_ - it->second.lastUsed > 300) {
      glDeleteTextures(1, &it->second.tex);
      // erase returns the next entry; the erased iterator must not be advanced.
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    // Entries whose mesh is gone are freed without waiting for the limit.
    if (it->second.source.expired() || frameNo_ - it->second.lastUsed > 300) {
      if (it->second.vao) {
        glDeleteVertexArrays(1, &it->second.vao);
        glDeleteBuffers(1, &it->second.vbo);
      }
      // Another mesh may have taken over this hash since, so the index entry is removed only if it
      // still names this mesh.
      if (auto c = meshByContent_.find(it->second.contentHash); c != meshByContent_.end() && c->second == it->first)
        meshByContent_.erase(c);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

void GlBackend::EnsureShadowMap(int size) {
  size = std::clamp(size, 256, 8192);
  // Compared after clamping, so a repeated request for 100 matches the 256 already made and
  // nothing is reallocated.
  if (shadowTex_ && shadowSize_ == size) return;
  if (!shadowTex_) glGenTextures(1, &shadowTex_);
  if (!shadowFbo_) glGenFramebuffers(1, &shadowFbo_);
  shadowSize_ = size;
  glBindTexture(GL_TEXTURE_2D, shadowTex_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
  // The framebuffer has depth but no colour, and desktop GL treats it as incomplete unless the
  // draw and read buffers are set to none.
  GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
}

// Draws the UI over the finished frame in list order, without depth testing, so later commands
// cover earlier ones. Blending, scissor and vertex array are reset at the end for the next pass.
void GlBackend::DrawUi(const ui::DrawList& list, RenderStats& stats) {
  if (list.commands.empty() || list.vertices.empty()) return;
  glBindFramebuffer(GL_FRAMEBUFFER, window_ ? 0 : frame_.fbo);
  glViewport(0, 0, w_, h_);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that the target's alpha accumulates: 0.5 drawn over 1 gives 0.5 +
  // 1 * 0.5 = 1, and an opaque frame stays opaque.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(ui_.id);
  glUniform2f(ui_.Loc("uScreen"), float(w_), float(h_));
  glUniform1i(ui_.Loc("uTex"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list.vertices.size() * sizeof(ui::DrawVertex)), list.vertices.data(),
               GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiEbo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(list.indices.size() * 4), list.indices.data(), GL_STREAM_DRAW);
  for (const ui::DrawCmd& cmd : list.commands) {
    // Commands that reach past the index list are skipped rather than read out of bounds.
    if (cmd.indexCount == 0 || uint64_t(cmd.indexOffset) + cmd.indexCount > list.indices.size()) continue;
    // A clip with no width or height means no clipping, not an empty area.
    if (cmd.clip.w > 0 && cmd.clip.h > 0) {
      glEnable(GL_SCISSOR_TEST);
      // UI coordinates start at the top and GL's scissor at the bottom: in a 720 pixel high frame,
      // a clip at y = 100 with height 50 starts at 720 - 150 = 570.
      int x = int(cmd.clip.x), y = h_ - int(cmd.clip.y + cmd.clip.h);
      glScissor(x, y, std::max(0, int(cmd.clip.w)), std::max(0, int(cmd.clip.h)));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    GLuint tex = TextureOf(cmd.texture, true);
    glBindTexture(GL_TEXTURE_2D, tex);
    // The offset is passed in bytes, four per index, so index 30 starts at byte 120.
    glDrawElements(GL_TRIANGLES, GLsizei(cmd.indexCount), GL_UNSIGNED_INT, (void*)(size_t(cmd.indexOffset) * 4));
    ++stats.drawCalls;
    stats.triangles += int(cmd.indexCount / 3);
  }
  // Left on, the scissor would also limit later clears.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

// Off screen there is nothing to show; the picture stays in the frame target for ReadFrame.
void GlBackend::Present() {
  if (window_) window_->SwapBuffers();
}

namespace {
bool ReadInto(GLuint fbo, int w, int h, Image& out) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
  out = Image(w, h);
  std::vector<uint8_t>& px = out.MutablePixels();
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  // GL rows start at the bottom; pictures start at the top.
  size_t row = size_t(w) * 4;
  std::vector<uint8_t> tmp(row);
  // Swaps rows from the outside in: with 5 rows, 0 and 4 then 1 and 3 change places, and the
  // middle one stays.
  for (int y = 0; y < h / 2; ++y) {
    uint8_t* a = px.data() + row * y;
    uint8_t* b = px.data() + row * (h - 1 - y);
    std::memcpy(tmp.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, tmp.data(), row);
  }
  return glGetError() == GL_NO_ERROR;
}
}  // namespace

// In a window this reads the back buffer, whose contents are undefined after a swap, so call it
// before Present.
bool GlBackend::ReadFrame(Image& out) {
  if (window_) return ReadInto(0, w_, h_, out);
  if (ctx_) ctx_->MakeCurrent();
  GLuint src = frame_.fbo;
  if (samples_ > 1) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frame_.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolve_.fbo);
    // Blitting merges the samples into the plain target. Source and destination rectangles must be
    // the same size for a multisampled source.
    glBlitFramebuffer(0, 0, w_, h_, 0, 0, w_, h_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    src = resolve_.fbo;
  }
  return ReadInto(src, w_, h_, out);
}

// Uses the size stored when the target was created. A texture not drawn to yet gets its
// framebuffer here, with undefined contents.
bool GlBackend::ReadTarget(RenderTexture& target, Image& out) {
  Target* t = TargetOf(target);
  return ReadInto(t->fbo, t->w, t->h, out);
}

}  // namespace gl
}  // namespace eng

// The scene passes of the GL backend: shadow map, sky, instanced opaque meshes, billboards,
// transparent meshes, lines and particles, for one camera.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/ParticleWorld.h"
#include "engine/render/Billboard.h"
#include "engine/render/GlBackend.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"

namespace eng::gl {
namespace {

// Frustum planes (a, b, c, d with a·x + d >= 0 inside) from a view-projection matrix.
struct Frustum {
  // The order is left, right, bottom, top, near, far, with normals pointing inwards.
  Vec4 planes[6];
  explicit Frustum(const Mat4& m) {
    // glm stores columns, so after the transpose t[i] is row i of the matrix. Clip x is row 0
    // times the point and clip w is row 3 times it, so -w <= x becomes row 3 + row 0 >= 0.
    Mat4 t = glm::transpose(m);
    planes[0] = t[3] + t[0];
    planes[1] = t[3] - t[0];
    planes[2] = t[3] + t[1];
    planes[3] = t[3] - t[1];
    planes[4] = t[3] + t[2];
    planes[5] = t[3] - t[2];
    // With unit normals the plane equation gives a distance in world units, which SphereVisible
    // needs to compare it with a radius.
    for (Vec4& p : planes) p /= glm::length(Vec3(p));
  }
  // Rejects only a sphere wholly behind one plane: at distance -2 a radius of 3 stays and a radius
  // of 1 goes. A sphere near a frustum corner may pass although it is outside, which costs a draw
  // but loses nothing visible.
  bool SphereVisible(const Vec3& c, float r) const {
    for (const Vec4& p : planes)
      if (glm::dot(Vec3(p), c) + p.w < -r) return false;
    return true;
  }
};

Vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

// One shared instance built on first use, so callers may keep its address.
const Material& DefaultMaterial() {
  static const Material m(Color(0.8f, 0.8f, 0.8f));
  return m;
}

// Mixes one more value into a hash (the boost recipe, widened to 64 bits).
void HashMix(size_t& h, size_t v) { h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); }

// Bits of a float for hashing; +0.f turns -0 into 0 so equal keys hash alike.
size_t FloatBits(float f) {
  f += 0.f;
  uint32_t u;
  // Copying the bytes avoids reading a float through an integer pointer, which the aliasing rules
  // forbid.
  std::memcpy(&u, &f, 4);
  return u;
}

// The shared part of a submesh's look; untextured batches ignore tiling, so it does not split them.
BatchLook LookOf(const Material& m, bool textured, bool receiveShadows) {
  BatchLook l;
  l.emission = Rgb(m.emission);
  if (textured) l.tiling = Vec4(m.tiling, m.offset);
  l.lit = m.lit;
  l.receiveShadows = receiveShadows;
  l.additive = m.blend == BlendMode::Additive;
  return l;
}

}  // namespace

// Must cover only fields that BatchKey's equality compares, or equal keys would land in different
// buckets and split a batch.
size_t GlBackend::BatchKeyHash::operator()(const BatchKey& k) const {
  size_t h = std::hash<const void*>()(k.mesh);
  HashMix(h, k.offset);
  HashMix(h, k.tex);
  for (int i = 0; i < 3; ++i) HashMix(h, FloatBits(k.look.emission[i]));
  for (int i = 0; i < 4; ++i) HashMix(h, FloatBits(k.look.tiling[i]));
  // The flags take one bit each: lit and additive without shadows gives 1 | 4 = 5.
  HashMix(h, size_t(k.look.lit) | size_t(k.look.receiveShadows) << 1 | size_t(k.look.additive) << 2);
  return h;
}

// Finds the batch of a key or takes the next slot of the list. Slots from used onwards are
// leftovers of earlier cameras, kept for their memory; only the instances are cleared here, so the
// caller must set mesh, range, texture and look. The reference holds until a later call grows the
// list.
GlBackend::Batch& GlBackend::BatchFor(std::vector<Batch>& list, std::unordered_map<BatchKey, size_t, BatchKeyHash>& index,
                                      size_t& used, const BatchKey& key) {
  auto it = index.find(key);
  if (it != index.end()) return list[it->second];
  if (used == list.size()) list.emplace_back();
  Batch& b = list[used];
  b.inst.clear();
  // The index stores the old value of used: with 3 slots taken, the new key maps to slot 3 and
  // used becomes 4.
  index.emplace(key, used++);
  return b;
}

// Sorts the scene's meshes into opaque batches, shadow batches and a transparent list, which
// DrawCamera reads afterwards. The results stay in members until the next camera's call.
void GlBackend::CollectMeshes(Camera& cam, const Mat4& viewProj, bool shadows, Vec3 shadowCenter, float shadowRadius) {
  // Reset before the early return below, so a scene without a RenderWorld does not draw the
  // previous camera's batches.
  batchIndex_.clear();
  shadowIndex_.clear();
  batchesUsed_ = shadowUsed_ = 0;
  transparent_.clear();
  RenderWorld* world = cam.GetScene()->FindSystem<RenderWorld>();
  if (!world) return;
  Frustum frustum(viewProj);
  Vec3 camPos = cam.transform().Position();
  for (MeshRenderer* mr : world->MeshRenderers()) {
    const MeshPtr& mesh = mr->GetMesh();
    if (!mesh || mesh->Indices().empty()) continue;
    // The mask is tested before shadows are considered, so an object this camera ignores casts no
    // shadow in its picture either.
    if (!(cam.cullingMask & Layers::Bit(mr->gameObject()->Layer()))) continue;
    const Mat4& model = mr->transform().LocalToWorld();
    const Bounds& lb = mesh->LocalBounds();
    Vec3 center = Vec3(model * Vec4(lb.Center(), 1));
    // The longest transformed axis scales the bounding sphere, so uneven scaling still fits:
    // extents (1, 2, 2) have length 3, and a scale of (1, 2, 1) makes the radius 6.
    float scale = std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
    float radius = glm::length(lb.Extents()) * scale;
    bool visible = frustum.SphereVisible(center, radius);
    // The shadow batch draws the whole mesh at once, so the first submesh's material decides for
    // all of them whether it casts. A missing material counts as an opaque caster.
    const Material* first = mr->MaterialForSubmesh(0);
    bool casts = shadows && mr->castShadows && (!first || first->castShadows) && (!first || !first->IsTransparent()) &&
                 glm::length(center - shadowCenter) < shadowRadius + radius;
    // An object out of view is still kept if its sphere reaches the shadow volume, because its
    // shadow may fall on something visible.
    if (!visible && !casts) continue;
    GpuMesh* gm = MeshOf(mesh);
    InstanceData d = MakeInstance(model, Color::White());
    if (casts) {
      // The key has no texture and a default look, so all instances of one GPU mesh share a single
      // shadow batch whatever their materials are.
      Batch& b = BatchFor(shadowBatches_, shadowIndex_, shadowUsed_, {gm, 0, 0, BatchLook{}});
      b.mesh = gm;
      b.indexOffset = 0;
      b.indexCount = gm->indexCount;
      b.tex = 0;
      b.inst.push_back(d);
    }
    // Casters outside the view stop here, with only their shadow batch filled.
    if (!visible) continue;
    for (size_t s = 0; s < gm->submeshes.size(); ++s) {
      const Mesh::Submesh& sub = gm->submeshes[s];
      if (sub.indexCount == 0) continue;
      const Material* m = mr->MaterialForSubmesh(s);
      if (!m) m = &DefaultMaterial();
      GLuint tex = m->texture ? TextureOf(m->texture.get(), false) : whiteTex_;
      // Comparing the texture rather than the material's pointer also treats a picture that
      // resolved to the white texture as untextured.
      BatchLook look = LookOf(*m, tex != whiteTex_, mr->receiveShadows);
      // The matrix rows in d are reused for every submesh; only the colour changes.
      d.color = ui::PackColor(m->color);
      Batch* b;
      if (m->IsTransparent()) {
        // Drawn one by one, far to near, after the opaque pass.
        transparent_.emplace_back();
        Transparent& t = transparent_.back();
        // Measured to the centre of the whole object's sphere, so its submeshes all get the same
        // distance.
        t.dist = glm::length(center - camPos);
        b = &t.batch;
      } else {
        b = &BatchFor(batches_, batchIndex_, batchesUsed_, {gm, sub.indexOffset, tex, look});
      }
      b->mesh = gm;
      b->indexOffset = sub.indexOffset;
      b->indexCount = sub.indexCount;
      b->tex = tex;
      b->look = look;
      b->inst.push_back(d);
    }
  }
}

// Packs the instances of all batches into one buffer, then issues one instanced draw per batch
// that reads its own slice. Depth, culling and blend state are the caller's job.
void GlBackend::DrawBatches(const Batch* list, size_t count, RenderStats& stats, bool shadowPass) {
  upload_.clear();
  for (size_t i = 0; i < count; ++i) upload_.insert(upload_.end(), list[i].inst.begin(), list[i].inst.end());
  if (upload_.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  size_t bytes = upload_.size() * sizeof(InstanceData);
  if (bytes > instanceCap_) {
    // Growing to at least double keeps reallocations rare: a capacity of 1000 bytes goes to 2000
    // when 1200 are needed, but to 5000 when 5000 are.
    instanceCap_ = std::max(bytes, instanceCap_ * 2);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCap_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), upload_.data());
  size_t base = 0;
  // Zero forces the first textured batch to bind, since other passes may have left another texture
  // on this unit.
  GLuint boundTex = 0;
  int variant = -1;
  MeshProgram* prog = nullptr;
  const BatchLook* look = nullptr;  // the look whose uniforms the current variant holds
  for (size_t i = 0; i < count; ++i) {
    const Batch& b = list[i];
    if (b.inst.empty()) continue;
    size_t first = base;
    // Advanced before any later skip, so batches after one whose program failed still read their
    // own instances. Batches of 3 and 2 instances start at 0 and 3.
    base += b.inst.size();
    if (!shadowPass) {
      // Each batch gets the cheapest variant that still draws its look.
      bool textured = b.tex && b.tex != whiteTex_;
      // A lit, textured batch that receives shadows, with fog off and a shadow map drawn, gets 1 |
      // 2 = 3.
      int want = (textured ? kMeshTextured : 0) | (sceneU_.fogOn ? kMeshFog : 0) |
                 (sceneU_.shadowDrawn && b.look.lit && b.look.receiveShadows ? kMeshShadows : 0);
      if (want != variant) {
        variant = want;
        prog = UseMeshVariant(want);
        // Uniform values belong to a program, so the look must be sent again after a switch even
        // if it did not change.
        look = nullptr;
      }
      // A variant that does not compile drops its batches instead of drawing with a wrong program.
      if (!prog) continue;
      if (!look || !(*look == b.look)) {
        glUniform3fv(prog->emission, 1, &b.look.emission[0]);
        glUniform4fv(prog->tiling, 1, &b.look.tiling[0]);
        glUniform1i(prog->lit, b.look.lit ? 1 : 0);
        look = &b.look;
      }
      if (textured && b.tex != boundTex) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, b.tex);
        boundTex = b.tex;
      }
    }
    glBindVertexArray(b.mesh->vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // The attributes are pointed at this batch's slice because GL 3.3 and GLES 3 have no draw call
    // with a base instance.
    SetInstanceAttribs(first * sizeof(InstanceData));
    // Vertices are stored in index order, so an index offset serves directly as the first vertex
    // and no element buffer is needed.
    glDrawArraysInstanced(GL_TRIANGLES, GLint(b.indexOffset), GLsizei(b.indexCount), GLsizei(b.inst.size()));
    ++stats.drawCalls;
    // 36 indices with 10 instances count as 36 / 3 * 10 = 120 triangles.
    stats.triangles += int(b.indexCount / 3 * b.inst.size());
  }
  glBindVertexArray(0);
}

// Fills the shadow map from the batches CollectMeshes gathered. It leaves its framebuffer, its
// viewport and disabled culling behind, so DrawCamera sets all three again.
void GlBackend::DrawShadowPass(const Mat4& lightViewProj, int size, RenderStats& stats) {
  EnsureShadowMap(size);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, shadowSize_, shadowSize_);
  // glClear obeys the depth mask; with writes off the old shadow depths would stay.
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // Both faces cast, so open shapes (planes, quads) shadow too; the offset keeps lit faces clean.
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // The first value grows with the surface's slope towards the light, the second is a constant
  // step; both push the stored depth away from the light.
  glPolygonOffset(1.5f, 3.f);
  glUseProgram(shadow_.id);
  glUniformMatrix4fv(shadow_.Loc("uLightViewProj"), 1, GL_FALSE, &lightViewProj[0][0]);
  DrawBatches(shadowBatches_.data(), shadowUsed_, stats, true);
  glDisable(GL_POLYGON_OFFSET_FILL);
}

// Fills the picture with one triangle before any mesh is drawn. Depth is neither tested nor
// written, so everything later lands in front.
void GlBackend::DrawSky(const Camera& cam, const SkyGradient& sky, Vec3 sunDir, RenderStats& stats) {
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glUseProgram(sky_.id);
  Mat4 inv = glm::inverse(cam.ViewProjection());
  glUniformMatrix4fv(sky_.Loc("uInvViewProj"), 1, GL_FALSE, &inv[0][0]);
  // The temporary colour lives until the end of the statement, by which time GL has copied the
  // values.
  glUniform3fv(sky_.Loc("uZenith"), 1, &Rgb(sky.zenith)[0]);
  glUniform3fv(sky_.Loc("uHorizon"), 1, &Rgb(sky.horizon)[0]);
  glUniform3fv(sky_.Loc("uGround"), 1, &Rgb(sky.ground)[0]);
  glUniform3fv(sky_.Loc("uSunColor"), 1, &Rgb(sky.sunColor)[0]);
  glUniform3fv(sky_.Loc("uSunDir"), 1, &sunDir[0]);
  glUniform4f(sky_.Loc("uCloud"), sky.cloudCover, sky.sunSize, 0, 0);
  glUniform3fv(sky_.Loc("uCloudColor"), 1, &Rgb(sky.cloudColor)[0]);
  // The core profile refuses to draw without a vertex array bound.
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats.drawCalls;
  glBindVertexArray(0);
  // Only the mask is restored; the depth test stays off until the opaque pass enables it.
  glDepthMask(GL_TRUE);
}

// Finds the group with exactly this state among those in use, or recycles a slot. New groups are
// appended, so creation order is kept for DrawSprites. The reference holds until a later call
// grows groups_.
GlBackend::SpriteGroup& GlBackend::GroupFor(GLuint tex, int mode, bool additive, bool depthWrite, float alphaCut) {
  for (size_t i = 0; i < groupsUsed_; ++i) {
    SpriteGroup& g = groups_[i];
    if (g.tex == tex && g.mode == mode && g.additive == additive && g.depthWrite == depthWrite && g.alphaCut == alphaCut)
      return g;
  }
  if (groupsUsed_ == groups_.size()) groups_.emplace_back();
  SpriteGroup& g = groups_[groupsUsed_++];
  g.tex = tex;
  g.mode = mode;
  g.additive = additive;
  g.depthWrite = depthWrite;
  g.alphaCut = alphaCut;
  g.verts.clear();
  return g;
}

namespace {
// Adds the triangles bl, tl, tr and bl, tr, br. The two texture corners may be swapped on an axis
// to flip the picture.
void PushQuad(std::vector<SpriteVertex>& v, Vec3 bl, Vec3 br, Vec3 tr, Vec3 tl, Vec2 uvBl, Vec2 uvTr, uint32_t c) {
  SpriteVertex a{bl, uvBl, c}, b{br, {uvTr.x, uvBl.y}, c}, d{tr, uvTr, c}, e{tl, {uvBl.x, uvTr.y}, c};
  v.insert(v.end(), {a, e, d, a, d, b});
}

Color LerpC(const Color& a, const Color& b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
}  // namespace

// Turns billboards, lines and particles into world-space triangles for this camera, grouped by
// draw state. Must run before DrawSprites, which draws whatever groups are in use.
void GlBackend::CollectSprites(Camera& cam) {
  groupsUsed_ = 0;
  Scene& scene = *cam.GetScene();
  const Transform& ct = cam.transform();
  Vec3 camPos = ct.Position(), camRight = ct.Right(), camUp = ct.Up(), camFwd = ct.Forward();

  if (RenderWorld* world = scene.FindSystem<RenderWorld>()) {
    // Billboards: cut-out pictures that write depth, so faces hide what is behind them.
    for (Billboard* bb : world->Billboards()) {
      if (!(cam.cullingMask & Layers::Bit(bb->gameObject()->Layer()))) continue;
      const Transform& t = bb->transform();
      Vec3 p = t.Position();
      Vec3 right = camRight, up = camUp;
      if (bb->mode == BillboardMode::YawOnly) {
        up = kUp;
        // Turning about the vertical needs a level direction. With the camera straight above the
        // picture none is left, so the camera's own heading is used, and a fixed one if it looks
        // straight down.
        Vec3 f = p - camPos;
        f.y = 0;
        if (glm::dot(f, f) < 1e-8f) f = Vec3(camFwd.x, 0, camFwd.z);
        if (glm::dot(f, f) < 1e-8f) f = kForward;
        // In this left-handed world up × forward gives right: (0, 1, 0) × (0, 0, 1) = (1, 0, 0).
        right = glm::normalize(glm::cross(up, glm::normalize(f)));
      } else if (bb->mode == BillboardMode::Oriented) {
        // Seen from the side its forward points to, as a yaw-only picture facing the viewer.
        up = t.Up();
        // A viewer in front looks along minus the picture's forward, which takes the place of f
        // above.
        right = glm::normalize(glm::cross(up, -t.Forward()));
      }
      Vec3 s = t.LossyScale();
      // Absolute scale, so a mirrored object keeps a positive size and its corners do not swap.
      float w = bb->size.x * std::fabs(s.x), h = bb->size.y * std::fabs(s.y);
      Vec2 pv = bb->sprite.Empty() ? Vec2(0.5f) : bb->sprite.Pivot();
      // The pivot is the fraction of the picture lying before the position: width 2 and pivot 0.25
      // run from -0.5 to 1.5.
      Vec3 x0 = right * (-pv.x * w), x1 = right * ((1 - pv.x) * w);
      Vec3 y0 = up * (-pv.y * h), y1 = up * ((1 - pv.y) * h);
      GLuint tex = bb->sprite.Empty() ? whiteTex_ : TextureOf(bb->sprite.Image().get(), false);
      Vec2 uvMin = bb->sprite.UvMin(), uvMax = bb->sprite.UvMax();
      SpriteGroup& g = GroupFor(tex, 0, false, true, 0.5f);
      // Pictures are stored top row first: the bottom edge samples at uvMax.y.
      PushQuad(g.verts, p + x0 + y0, p + x1 + y0, p + x1 + y1, p + x0 + y1, {uvMin.x, uvMax.y}, {uvMax.x, uvMin.y},
               ui::PackColor(bb->tint));
    }
    // Lines: ribbons turned towards the camera, width and colour blended along their length.
    for (LineRenderer* lr : world->Lines()) {
      if (lr->PositionCount() < 2) continue;
      if (!(cam.cullingMask & Layers::Bit(lr->gameObject()->Layer()))) continue;
      std::vector<Vec3> pts = lr->WorldPoints();
      const Material* m = lr->material.get();
      GLuint tex = (m && m->texture) ? TextureOf(m->texture.get(), false) : whiteTex_;
      bool additive = m && m->blend == BlendMode::Additive;
      float tiling = m ? m->tiling.x : 1.f;
      SpriteGroup& g = GroupFor(tex, 0, additive, false, 0.004f);
      float total = 0;
      // The full length is needed first, because width and colour blend by distance and not by
      // point number: with segments of 1 and 3 the middle point is at 0.25.
      for (size_t i = 1; i < pts.size(); ++i) total += glm::length(pts[i] - pts[i - 1]);
      float along = 0;
      for (size_t i = 0; i + 1 < pts.size(); ++i) {
        Vec3 a = pts[i], b = pts[i + 1];
        float seg = glm::length(b - a);
        // Points that coincide give no direction, and dividing by their distance would fail.
        if (seg < 1e-6f) continue;
        Vec3 dir = (b - a) / seg;
        // Half the ribbon's width at p, square to both the segment and the ray to the camera. When
        // the segment points at the camera that product vanishes, and the camera's up is used
        // instead.
        auto side = [&](Vec3 p, float t) {
          Vec3 s = glm::cross(dir, camPos - p);
          float l = glm::length(s);
          s = l > 1e-6f ? s / l : camUp;
          return s * (0.5f * Lerp(lr->startWidth, lr->endWidth, t));
        };
        float t0 = total > 0 ? along / total : 0, t1 = total > 0 ? (along + seg) / total : 1;
        Vec3 sa = side(a, t0), sb = side(b, t1);
        uint32_t ca = ui::PackColor(LerpC(lr->startColor, lr->endColor, t0));
        uint32_t cb = ui::PackColor(LerpC(lr->startColor, lr->endColor, t1));
        // The texture runs by world length rather than per segment: with a tiling of 2, a 3 unit
        // line ends at u = 6.
        float u0 = along * tiling, u1 = (along + seg) * tiling;
        SpriteVertex v0{a - sa, {u0, 1}, ca}, v1{a + sa, {u0, 0}, ca}, v2{b + sb, {u1, 0}, cb}, v3{b - sb, {u1, 1}, cb};
        g.verts.insert(g.verts.end(), {v0, v1, v2, v0, v2, v3});
        along += seg;
      }
    }
  }
  // Particles: one quad each, in one draw per picture and blend mode.
  if (ParticleWorld* pw = scene.FindSystem<ParticleWorld>()) {
    for (ParticleSystem* ps : pw->Systems()) {
      if (ps->ParticleCount() == 0) continue;
      if (!(cam.cullingMask & Layers::Bit(ps->gameObject()->Layer()))) continue;
      GLuint tex = ps->texture ? TextureOf(ps->texture.get(), false) : whiteTex_;
      // Without a texture the shader's soft dot mode is chosen. Systems with the same picture and
      // blend share a group.
      SpriteGroup& g = GroupFor(tex, ps->texture ? 0 : 1, ps->blend == ParticleBlend::Additive, false, 0.004f);
      for (const Particle& p : ps->Particles()) {
        // Half the size, since the quad reaches this far from the particle's centre on each side.
        float h = 0.5f * ps->SizeOf(p);
        Vec3 r = camRight * h, u = camUp * h;
        PushQuad(g.verts, p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u, {0, 1}, {1, 0},
                 ui::PackColor(ps->ColorOf(p)));
      }
    }
  }
}

// Uploads all groups into one buffer and draws each with its own state. DrawCamera must have set
// the camera and fog uniforms of the sprite program before.
void GlBackend::DrawSprites(const Mat4& viewProj, RenderStats& stats) {
  spriteUpload_.clear();
  for (size_t i = 0; i < groupsUsed_; ++i) spriteUpload_.insert(spriteUpload_.end(), groups_[i].verts.begin(), groups_[i].verts.end());
  if (spriteUpload_.empty()) return;
  glBindVertexArray(spriteVao_);
  glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
  size_t bytes = spriteUpload_.size() * sizeof(SpriteVertex);
  if (bytes > spriteCap_) {
    spriteCap_ = std::max(bytes, spriteCap_ * 2);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(spriteCap_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), spriteUpload_.data());
  glUseProgram(sprite_.id);
  glUniformMatrix4fv(sprite_.Loc("uViewProj"), 1, GL_FALSE, &viewProj[0][0]);
  glUniform1i(sprite_.Loc("uTex"), 0);
  glDisable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  // Cut-out groups (which write depth) first, then the blended ones over them.
  GLint first = 0;
  std::vector<std::pair<GLint, size_t>> starts;
  for (size_t i = 0; i < groupsUsed_; ++i) {
    // Offsets are fixed in upload order before sorting, so the sort changes only the drawing
    // order. Groups of 6, 12 and 6 vertices start at 0, 6 and 18.
    starts.push_back({first, i});
    first += GLint(groups_[i].verts.size());
  }
  // Being stable, the sort leaves groups of the same kind in the order they were created.
  std::stable_sort(starts.begin(), starts.end(),
                   [&](auto& a, auto& b) { return groups_[a.second].depthWrite > groups_[b.second].depthWrite; });
  glActiveTexture(GL_TEXTURE0);
  for (auto& [start, gi] : starts) {
    const SpriteGroup& g = groups_[gi];
    if (g.verts.empty()) continue;
    // Blended groups are still tested against depth but do not write it, so they cannot cut holes
    // in each other.
    glDepthMask(g.depthWrite ? GL_TRUE : GL_FALSE);
    // Additive groups add colour times alpha and leave the target's alpha alone. The others cover
    // it: an alpha of 0.25 gives a quarter new colour and three quarters old.
    if (g.additive)
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUniform1i(sprite_.Loc("uMode"), g.mode);
    glUniform1f(sprite_.Loc("uAlphaCut"), g.alphaCut);
    glBindTexture(GL_TEXTURE_2D, g.tex);
    glDrawArrays(GL_TRIANGLES, start, GLsizei(g.verts.size()));
    ++stats.drawCalls;
    stats.triangles += int(g.verts.size() / 3);
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

// Draws one camera into the window, the offscreen frame or a render texture. Meshes are collected
// first because the shadow pass needs the casters; then come shadows, clear, sky, opaque meshes,
// transparent meshes and sprites. The camera must belong to a scene.
void GlBackend::DrawCamera(Camera& cam, RenderTexture* target, const RenderOptions& opt, RenderStats& stats) {
  Scene& scene = *cam.GetScene();
  GLuint fbo = window_ ? 0 : frame_.fbo;
  int tw = w_, th = h_;
  if (target) {
    Target* t = TargetOf(*target);
    fbo = t->fbo;
    tw = t->w;
    th = t->h;
  }
  static RenderSettings fallbackSettings(scene);
  const RenderSettings& rs = scene.FindSystem<RenderSettings>() ? *scene.FindSystem<RenderSettings>() : fallbackSettings;

  // The sun: the brightest enabled directional light.
  const Light* sun = nullptr;
  if (RenderWorld* world = scene.FindSystem<RenderWorld>())
    for (const Light* l : world->Lights())
      if (!sun || l->intensity > sun->intensity) sun = l;
  // Without a sun the sky still needs a direction, so a fixed one is used, while the black light
  // colour adds no direct light.
  Vec3 lightDir = sun ? glm::normalize(sun->Direction()) : glm::normalize(Vec3(-0.3f, -1.f, 0.4f));
  Vec3 lightColor = sun ? Rgb(sun->color) * sun->intensity : Vec3(0);

  Mat4 view = cam.ViewMatrix(), proj = cam.ProjectionMatrix(), viewProj = proj * view;
  Vec3 camPos = cam.transform().Position();

  // Shadow volume: a sphere ahead of the camera, seen by an orthographic light camera whose
  // origin is snapped to shadow-map texels so shadows do not shimmer as the camera moves.
  bool shadows = opt.shadows && sun && sun->shadows && sun->intensity > 0;
  // Centre and radius together reach the shadow distance: 50 gives a sphere of radius 30 placed 20
  // ahead, from 10 behind the camera to 50 in front. The minimum of 5 keeps the volume from
  // collapsing.
  float radius = std::max(5.f, opt.shadowDistance * 0.6f);
  Vec3 center = camPos + cam.transform().Forward() * (opt.shadowDistance * 0.4f);
  Mat4 lightViewProj(1);
  if (shadows) {
    // An up vector almost parallel to the light would leave the light camera's sideways axis
    // undefined.
    Vec3 up = std::fabs(lightDir.y) > 0.99f ? kForward : kUp;
    // The light camera stands 3 radii back and sees 6 deep, so casters well towards the light are
    // still inside the volume.
    Mat4 lv = glm::lookAtLH(center - lightDir * radius * 3.f, center, up);
    Mat4 lp = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.f, radius * 6.f);
    Mat4 m = lp * lv;
    Vec4 o = m * Vec4(0, 0, 0, 1);
    float half = float(std::clamp(opt.shadowMapSize, 256, 8192)) * 0.5f;
    // Clip space is 2 wide, so half the map size is the number of texels per unit. For a 2048 map
    // an origin at x = 0.5003 is 512.3 texels, rounds to 512 and moves to 0.5.
    Vec2 snapped = glm::round(Vec2(o) * half) / half;
    // An orthographic projection keeps w at 1, so changing its translation shifts the whole map by
    // that fraction of a texel.
    lp[3][0] += snapped.x - o.x;
    lp[3][1] += snapped.y - o.y;
    lightViewProj = lp * lv;
  }

  CollectMeshes(cam, viewProj, shadows, center, radius);
  for (size_t i = 0; i < batchesUsed_; ++i) stats.instances += int(batches_[i].inst.size());
  stats.instances += int(transparent_.size());
  // With no caster the pass is skipped, and DrawBatches then picks variants without shadow
  // lookups.
  bool shadowDrawn = shadows && shadowUsed_ > 0;
  if (shadowDrawn) DrawShadowPass(lightViewProj, opt.shadowMapSize, stats);

  // Bound only now because the shadow pass switches framebuffer and viewport.
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glViewport(0, 0, tw, th);
  glDepthMask(GL_TRUE);
  // The scissor box would also limit glClear, leaving old pixels outside it.
  glDisable(GL_SCISSOR_TEST);
  switch (cam.clearFlags) {
    case CameraClear::Sky:
    case CameraClear::SolidColor: {
      Color c = cam.clearFlags == CameraClear::Sky ? rs.sky.horizon : cam.backgroundColor;
      glClearColor(c.r, c.g, c.b, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    }
    case CameraClear::DepthOnly:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClear::Nothing:
      break;
  }
  if (cam.clearFlags == CameraClear::Sky) DrawSky(cam, rs.sky, lightDir, stats);

  // Opaque meshes.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // faces wind clockwise seen from the front, in this left-handed world
  glDisable(GL_BLEND);
  // Filled completely before the stamp below changes, as mesh variants copy from here when
  // DrawBatches first uses them for this camera.
  MeshSceneUniforms& u = sceneU_;
  u.viewProj = viewProj;
  u.lightViewProj = lightViewProj;
  u.lightDir = lightDir;
  u.lightColor = lightColor;
  u.ambient = Rgb(rs.ambientColor) * rs.ambientIntensity;
  u.camPos = camPos;
  u.fogColor = Rgb(rs.fogColor);
  u.fog = {rs.fogStart, rs.fogEnd};
  u.fogOn = rs.fog;
  u.shadowDrawn = shadowDrawn;
  u.shadowStrength = sun ? std::clamp(sun->shadowStrength, 0.f, 1.f) : 0.f;
  // The size is zero until a shadow map exists, so this avoids dividing by it.
  u.shadowTexel = shadowSize_ > 0 ? Vec2(1.f / float(shadowSize_)) : Vec2(0);
  ++sceneStamp_;
  glActiveTexture(GL_TEXTURE1);
  // Replaces any map left on unit 1 by an earlier camera when none was drawn this time.
  glBindTexture(GL_TEXTURE_2D, shadowDrawn ? shadowTex_ : whiteTex_);
  // DrawBatches and the sprite pass expect their picture on unit 0.
  glActiveTexture(GL_TEXTURE0);
  DrawBatches(batches_.data(), batchesUsed_, stats, false);

  // Billboards, lines and particles (cut-outs first, then blended).
  CollectSprites(cam);
  // These values stay with the sprite program, so they survive the program switches of the
  // transparent meshes until DrawSprites runs.
  glUseProgram(sprite_.id);
  glUniform3fv(sprite_.Loc("uCamPos"), 1, &camPos[0]);
  glUniform3fv(sprite_.Loc("uFogColor"), 1, &Rgb(rs.fogColor)[0]);
  glUniform3f(sprite_.Loc("uFog"), rs.fogStart, rs.fogEnd, rs.fog ? 1.f : 0.f);

  // Transparent meshes, far to near, before the blended sprites.
  if (!transparent_.empty()) {
    // Covering blends depend on order, so the farthest object goes first.
    std::sort(transparent_.begin(), transparent_.end(), [](const Transparent& a, const Transparent& b) { return a.dist > b.dist; });
    glEnable(GL_BLEND);
    // Opaque depth still hides transparent meshes, but they do not hide each other.
    glDepthMask(GL_FALSE);
    for (Transparent& t : transparent_) {
      if (t.batch.look.additive)
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      // One batch per call keeps the sorted order; merging equal looks would break it. Each call
      // rewrites the instance buffer from the start.
      DrawBatches(&t.batch, 1, stats, false);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glDisable(GL_CULL_FACE);
  DrawSprites(viewProj, stats);
}

}  // namespace eng::gl

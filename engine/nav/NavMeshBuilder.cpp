#include "engine/nav/NavMeshBuilder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourAlloc.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

namespace eng {

namespace {

// Polygon references are 32 bits: the salt needs at least 10 of them, leaving 22 for the tile
// and polygon indices together.
constexpr int kRefIndexBits = 22;
constexpr int kMaxPolyBits = 14;
constexpr int kVertsPerPoly = 6;
// Worker threads of one build, at most.
constexpr int kMaxBuildThreads = 8;

int Log2Ceil(unsigned v) {
  int bits = 0;
  while ((1u << bits) < v) ++bits;
  return bits;
}

// Owns one Recast object and frees it with its own allocator.
template <class T, void (*Free)(T*)>
struct RcPtr {
  T* p;
  explicit RcPtr(T* ptr) : p(ptr) {}
  ~RcPtr() { Free(p); }
  RcPtr(const RcPtr&) = delete;
  RcPtr& operator=(const RcPtr&) = delete;
  T& operator*() const { return *p; }
  T* operator->() const { return p; }
  explicit operator bool() const { return p != nullptr; }
};

// Recast's polygon area (63 = plain walkable, volume area a marked as a + 1) to ours.
unsigned char ToNavArea(unsigned char rcArea) {
  if (rcArea == RC_WALKABLE_AREA) return kNavAreaWalkable;
  return (unsigned char)std::clamp(int(rcArea) - 1, 0, kNavAreaCount - 1);
}

struct SharedInput {
  const NavGeometry* geom;
  std::vector<float> verts;           // x, y, z per vertex
  std::vector<unsigned char> walkable;  // Recast area per source triangle (63 or 0)
  std::vector<std::vector<float>> volumeVerts;  // footprint of each volume as x, y, z
};

// Builds one tile's Detour data. Returns false with no data when the tile holds no polygon;
// sets `error` only for real failures.
bool BuildTile(rcContext& ctx, const rcConfig& base, const SharedInput& in, const std::vector<int>& srcTris,
               int tx, int ty, const NavBuildSettings& s, unsigned char** outData, int* outSize,
               std::string& error) {
  *outData = nullptr;
  *outSize = 0;
  if (srcTris.empty()) return false;
  rcConfig cfg = base;
  const float tileWorld = float(cfg.tileSize) * cfg.cs;
  const float border = float(cfg.borderSize) * cfg.cs;
  cfg.bmin[0] = base.bmin[0] + float(tx) * tileWorld - border;
  cfg.bmin[2] = base.bmin[2] + float(ty) * tileWorld - border;
  cfg.bmax[0] = base.bmin[0] + float(tx + 1) * tileWorld + border;
  cfg.bmax[2] = base.bmin[2] + float(ty + 1) * tileWorld + border;

  RcPtr<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    error = "out of memory for a heightfield";
    return false;
  }
  const std::vector<int>& indices = in.geom->Indices();
  std::vector<int> tris;
  std::vector<unsigned char> areas;
  tris.reserve(srcTris.size() * 3);
  areas.reserve(srcTris.size());
  for (int t : srcTris) {
    tris.insert(tris.end(), {indices[size_t(t) * 3], indices[size_t(t) * 3 + 1], indices[size_t(t) * 3 + 2]});
    areas.push_back(in.walkable[size_t(t)]);
  }
  if (!rcRasterizeTriangles(&ctx, in.verts.data(), int(in.verts.size() / 3), tris.data(), areas.data(),
                            int(areas.size()), *solid, cfg.walkableClimb)) {
    error = "rasterisation failed";
    return false;
  }
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  RcPtr<rcCompactHeightfield, rcFreeCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
    error = "compact heightfield failed";
    return false;
  }
  if (chf->spanCount == 0) return false;
  // Volumes are marked before erosion, so agents also keep their radius away from forbidden ones.
  const auto& volumes = in.geom->Volumes();
  for (size_t i = 0; i < volumes.size(); ++i) {
    const NavVolume& v = volumes[i];
    unsigned char area = v.area == kNavAreaNotWalkable ? RC_NULL_AREA
                                                       : (unsigned char)(std::clamp(v.area, 0, kNavAreaCount - 1) + 1);
    rcMarkConvexPolyArea(&ctx, in.volumeVerts[i].data(), int(v.footprint.size()), v.minY, v.maxY, area, *chf);
  }
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
      !rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
    error = "region partition failed";
    return false;
  }
  RcPtr<rcContourSet, rcFreeContourSet> cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) {
    error = "contours failed";
    return false;
  }
  if (cset->nconts == 0) return false;
  RcPtr<rcPolyMesh, rcFreePolyMesh> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) {
    error = "polygon mesh failed";
    return false;
  }
  if (pmesh->npolys == 0) return false;
  RcPtr<rcPolyMeshDetail, rcFreePolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
    error = "detail mesh failed";
    return false;
  }
  if (pmesh->nverts >= 0xffff) {
    error = "too many vertices in one tile; use a smaller tile size";
    return false;
  }
  // Every polygon gets its area and the flag bit of that area, never zero flags.
  for (int i = 0; i < pmesh->npolys; ++i) {
    unsigned char a = ToNavArea(pmesh->areas[i]);
    pmesh->areas[i] = a;
    pmesh->flags[i] = (unsigned short)(1u << a);
  }
  dtNavMeshCreateParams params{};
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.maxClimb;
  params.tileX = tx;
  params.tileY = ty;
  params.tileLayer = 0;
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  const float lower = cfg.ch * 0.5f;  // see the grid origin in Build
  params.bmin[1] -= lower;
  params.bmax[1] -= lower;
  for (int i = 0; i < dmesh->nverts; ++i) dmesh->verts[i * 3 + 1] -= lower;
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  if (!dtCreateNavMeshData(&params, outData, outSize)) {
    error = "tile data could not be made";
    return false;
  }
  return true;
}

const char* CheckSettings(const NavBuildSettings& s) {
  if (!(s.cellSize > 0.01f) || !(s.cellHeight > 0.01f)) return "cell size and height must be above 0.01";
  if (!(s.agentRadius >= 0) || !(s.agentHeight > 0) || !(s.maxClimb >= 0)) return "agent sizes out of range";
  if (!(s.maxSlope >= 0 && s.maxSlope < 90)) return "max slope must be in [0, 90)";
  if (s.tileSize < 16 || s.tileSize > 1024) return "tile size must be 16 to 1024 cells";
  return nullptr;
}

NavBuildResult Fail(std::string why) {
  Log::Warning("Navigation build failed: " + why);
  return {nullptr, std::move(why)};
}

}  // namespace

uint64_t NavMeshBuilder::Key(const NavGeometry& geometry, const NavBuildSettings& s) {
  // Raised whenever the build itself changes what it makes.
  constexpr uint64_t kBuilderVersion = 1;
  uint64_t h = 0xcbf29ce484222325ull;
  auto mix = [&h](const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 0x100000001b3ull;
  };
  mix(&kBuilderVersion, sizeof kBuilderVersion);
  const float settings[] = {s.agentRadius, s.agentHeight, s.maxClimb, s.maxSlope, s.cellSize, s.cellHeight,
                            float(s.tileSize), s.maxEdgeLength, s.maxSimplificationError, float(s.minRegionArea),
                            float(s.mergeRegionArea)};
  mix(settings, sizeof settings);
  const uint64_t counts[] = {geometry.Vertices().size(), geometry.Indices().size(), geometry.Volumes().size()};
  mix(counts, sizeof counts);
  mix(geometry.Vertices().data(), geometry.Vertices().size() * sizeof(Vec3));
  mix(geometry.Indices().data(), geometry.Indices().size() * sizeof(int));
  for (const NavVolume& v : geometry.Volumes()) {
    const float head[] = {v.minY, v.maxY, float(v.area), float(v.footprint.size())};
    mix(head, sizeof head);
    mix(v.footprint.data(), v.footprint.size() * sizeof(Vec2));
  }
  return h;
}

NavBuildResult NavMeshBuilder::Build(const NavGeometry& geometry, const NavBuildSettings& s) {
  if (const char* bad = CheckSettings(s)) return Fail(bad);
  Vec3 bmin, bmax;
  if (geometry.Empty() || !geometry.Bounds(bmin, bmax)) return Fail("no geometry");
  for (const Vec3& v : geometry.Vertices())
    if (!IsFinite(v)) return Fail("geometry has a vertex that is not finite");

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.maxSlope;
  cfg.walkableHeight = int(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = int(std::floor(s.maxClimb / cfg.ch));
  cfg.walkableRadius = int(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = int(s.maxEdgeLength / cfg.cs);
  cfg.maxSimplificationError = s.maxSimplificationError;
  cfg.minRegionArea = std::max(0, s.minRegionArea);
  cfg.mergeRegionArea = std::max(0, s.mergeRegionArea);
  cfg.maxVertsPerPoly = kVertsPerPoly;
  cfg.tileSize = s.tileSize;
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.tileSize + cfg.borderSize * 2;
  cfg.detailSampleDist = 6 * cfg.cs;
  cfg.detailSampleMaxError = cfg.ch;
  // Headroom above the highest surface, so agents standing on it get a span.
  bmax.y += s.agentHeight;
  rcVcopy(cfg.bmin, &bmin.x);
  rcVcopy(cfg.bmax, &bmax.x);
  // Recast puts a surface's top at the next cell boundary above it (up to one cell high).
  // Starting the grid half a cell low and lowering the result by half a cell (BuildTile)
  // puts the lowest floor exactly where it is and any other within half a cell.
  cfg.bmin[1] -= cfg.ch * 0.5f;

  // Recast keeps grid sizes in ints: geometry spread wider than a few million cells is refused
  // before it converts them.
  const double cellsX = (double(cfg.bmax[0]) - cfg.bmin[0]) / cfg.cs, cellsZ = (double(cfg.bmax[2]) - cfg.bmin[2]) / cfg.cs;
  if (!(cellsX < 4e6 && cellsZ < 4e6)) return Fail("map too large for the cell size");
  int gw = 0, gh = 0;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &gw, &gh);
  // At least one tile each way, also for geometry flat along X or Z (a single wall).
  const int tw = std::max(1, (gw + cfg.tileSize - 1) / cfg.tileSize), th = std::max(1, (gh + cfg.tileSize - 1) / cfg.tileSize);
  const int tileBits = Log2Ceil(unsigned(std::max(1, tw * th)));
  if (tileBits > kRefIndexBits - 10) return Fail("map too large for the tile size (" + std::to_string(tw * th) + " tiles)");
  const int polyBits = std::min(kMaxPolyBits, kRefIndexBits - tileBits);

  SharedInput in;
  in.geom = &geometry;
  in.verts.reserve(geometry.Vertices().size() * 3);
  for (const Vec3& v : geometry.Vertices()) in.verts.insert(in.verts.end(), {v.x, v.y, v.z});
  rcContext ctx(false);
  const int ntris = int(geometry.TriangleCount());
  in.walkable.assign(size_t(ntris), RC_NULL_AREA);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, in.verts.data(), int(geometry.Vertices().size()),
                          geometry.Indices().data(), ntris, in.walkable.data());
  for (const NavVolume& v : geometry.Volumes()) {
    std::vector<float> fp;
    for (const Vec2& p : v.footprint) fp.insert(fp.end(), {p.x, 0.f, p.y});
    in.volumeVerts.push_back(std::move(fp));
  }

  // Bin every triangle into the tiles its bounds (grown by the tile border) overlap.
  std::vector<std::vector<int>> bins(size_t(tw) * size_t(th));
  const float tileWorld = float(cfg.tileSize) * cfg.cs, border = float(cfg.borderSize) * cfg.cs;
  const auto& verts = geometry.Vertices();
  const auto& idx = geometry.Indices();
  for (int t = 0; t < ntris; ++t) {
    const Vec3 &a = verts[size_t(idx[size_t(t) * 3])], &b = verts[size_t(idx[size_t(t) * 3 + 1])],
               &c = verts[size_t(idx[size_t(t) * 3 + 2])];
    float minx = std::min({a.x, b.x, c.x}) - border - bmin.x, maxx = std::max({a.x, b.x, c.x}) + border - bmin.x;
    float minz = std::min({a.z, b.z, c.z}) - border - bmin.z, maxz = std::max({a.z, b.z, c.z}) + border - bmin.z;
    int x0 = std::clamp(int(std::floor(minx / tileWorld)), 0, tw - 1), x1 = std::clamp(int(std::floor(maxx / tileWorld)), 0, tw - 1);
    int z0 = std::clamp(int(std::floor(minz / tileWorld)), 0, th - 1), z1 = std::clamp(int(std::floor(maxz / tileWorld)), 0, th - 1);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) bins[size_t(z) * size_t(tw) + size_t(x)].push_back(t);
  }

  std::unique_ptr<dtNavMesh, void (*)(dtNavMesh*)> mesh(dtAllocNavMesh(), dtFreeNavMesh);
  if (!mesh) return Fail("out of memory");
  dtNavMeshParams mp{};
  rcVcopy(mp.orig, cfg.bmin);
  mp.tileWidth = tileWorld;
  mp.tileHeight = tileWorld;
  mp.maxTiles = 1 << tileBits;
  mp.maxPolys = 1 << polyBits;
  if (dtStatusFailed(mesh->init(&mp))) return Fail("navigation mesh could not be set up");

  // Tiles are independent: worker threads build them (each with its own Recast context), then
  // they are added in tile order, so the mesh is the same whatever the thread count.
  struct TileOut {
    unsigned char* data = nullptr;
    int size = 0;
    std::string error;
  };
  const int tileCount = tw * th;
  std::vector<TileOut> out(static_cast<size_t>(tileCount));
  std::atomic<int> next{0};
  auto work = [&] {
    rcContext local(false);
    for (int i = next++; i < tileCount; i = next++) {
      TileOut& o = out[size_t(i)];
      BuildTile(local, cfg, in, bins[size_t(i)], i % tw, i / tw, s, &o.data, &o.size, o.error);
    }
  };
  const int threads = std::clamp(int(std::thread::hardware_concurrency()), 1, std::min(kMaxBuildThreads, tileCount));
  std::vector<std::thread> pool;
  for (int t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();

  int tilesBuilt = 0;
  std::string failure;
  for (int i = 0; i < tileCount; ++i) {
    TileOut& o = out[size_t(i)];
    const std::string where = "tile " + std::to_string(i % tw) + "," + std::to_string(i / tw);
    if (failure.empty() && !o.error.empty()) failure = where + ": " + o.error;
    if (!o.data) continue;
    if (!failure.empty() || dtStatusFailed(mesh->addTile(o.data, o.size, DT_TILE_FREE_DATA, 0, nullptr))) {
      dtFree(o.data);
      if (failure.empty()) failure = where + " could not be added";
      continue;
    }
    ++tilesBuilt;
  }
  if (!failure.empty()) return Fail(failure);
  if (tilesBuilt == 0) return Fail("nothing walkable in the geometry");
  auto data = std::make_shared<NavMeshData>(mesh.release(), s, bmin, bmax - Vec3(0, s.agentHeight, 0));
  if (!data->Valid()) return Fail("navigation query could not be set up");
  if (Log::IsChannelEnabled("nav"))
    Log::Debug("nav", "built " + std::to_string(tilesBuilt) + " tiles, " + std::to_string(data->PolygonCount()) +
                          " polygons from " + std::to_string(ntris) + " triangles");
  return {std::move(data), {}};
}

}  // namespace eng

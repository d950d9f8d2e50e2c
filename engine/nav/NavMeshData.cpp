/*
 * Owns a Detour mesh with its search query, counts what the mesh holds, and turns it into bytes
 * for a cache and back. Serialize writes a header of magic, format, key and checksum, then a body
 * of raw structs and tile blobs. Deserialize reads the same fields in the same order, so the two
 * have to change together. It rebuilds the mesh tile by tile and hands it to the constructor,
 * which sets up a fresh query, since the query itself is not stored.
 */
#include "engine/nav/NavMeshData.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstring>
#include <type_traits>

namespace eng {

namespace {
// Search nodes of the shared query: enough for a path across a 400 x 400 map.
constexpr int kQueryNodes = 8192;

// Cache files: magic, format, key, checksum of the rest, then settings, bounds, mesh
// parameters and every tile's Detour data.
constexpr char kMagic[4] = {'P', 'B', 'N', 'V'};
// The structs go out as raw memory, so a changed field in NavBuildSettings shifts everything
// behind it; a new number here turns older files away by name.
constexpr uint32_t kFormat = 1;
constexpr size_t kHeaderSize = 4 + 4 + 8 + 8;

uint64_t Fnv1a(const char* p, size_t n) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (size_t i = 0; i < n; ++i) h = (h ^ uint8_t(p[i])) * 0x100000001b3ull;
  return h;
}

template <class T>
void Put(std::string& out, const T& v) {
  static_assert(std::is_trivially_copyable_v<T>);
  out.append(reinterpret_cast<const char*>(&v), sizeof(T));
}

// Keeps only a reference, so the bytes must outlive it. Get moves `at` only after a full read,
// which holds `at` <= s.size() and keeps the subtraction below from wrapping.
struct Reader {
  const std::string& s;
  size_t at = 0;
  template <class T>
  bool Get(T& v) {
    static_assert(std::is_trivially_copyable_v<T>);
    if (s.size() - at < sizeof(T)) return false;
    std::memcpy(&v, s.data() + at, sizeof(T));
    at += sizeof(T);
    return true;
  }
};
}  // namespace

NavMeshData::NavMeshData(dtNavMesh* mesh, const NavBuildSettings& settings, const Vec3& boundsMin,
                         const Vec3& boundsMax)
    : mesh_(mesh), settings_(settings), boundsMin_(boundsMin), boundsMax_(boundsMax) {
  if (!mesh_) return;
  query_ = dtAllocNavMeshQuery();
  // A failed query leaves query_ null and so Valid() false, but the mesh stays owned and is still
  // freed by the destructor.
  if (query_ && dtStatusFailed(query_->init(mesh_, kQueryNodes))) {
    dtFreeNavMeshQuery(query_);
    query_ = nullptr;
  }
}

NavMeshData::~NavMeshData() {
  // The query points into the mesh, so it goes first.
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
}

int NavMeshData::TileCount() const {
  if (!mesh_) return 0;
  // Through a const pointer, because Detour's public getTile(int) is the const overload.
  const dtNavMesh* m = mesh_;
  int n = 0;
  for (int i = 0; i < m->getMaxTiles(); ++i) {
    const dtMeshTile* t = m->getTile(i);
    if (t && t->header && t->header->polyCount > 0) ++n;
  }
  return n;
}

int NavMeshData::PolygonCount() const {
  if (!mesh_) return 0;
  const dtNavMesh* m = mesh_;
  int n = 0;
  for (int i = 0; i < m->getMaxTiles(); ++i) {
    const dtMeshTile* t = m->getTile(i);
    if (t && t->header) n += t->header->polyCount;
  }
  return n;
}

}  // namespace eng

namespace eng {

std::string NavMeshData::Serialize(uint64_t key) const {
  std::string body;
  if (!mesh_) return body;
  const dtNavMesh* m = mesh_;
  Put(body, settings_);
  Put(body, boundsMin_);
  Put(body, boundsMax_);
  Put(body, *m->getParams());
  // Counted with the same test as the writing loop below; a difference would make Deserialize read
  // too few or too many tiles.
  uint32_t tiles = 0;
  for (int i = 0; i < m->getMaxTiles(); ++i)
    if (const dtMeshTile* t = m->getTile(i); t && t->header && t->dataSize > 0) ++tiles;
  Put(body, tiles);
  for (int i = 0; i < m->getMaxTiles(); ++i) {
    const dtMeshTile* t = m->getTile(i);
    if (!t || !t->header || t->dataSize <= 0) continue;
    Put(body, uint32_t(t->dataSize));
    body.append(reinterpret_cast<const char*>(t->data), size_t(t->dataSize));
  }
  std::string out(kMagic, 4);
  Put(out, kFormat);
  Put(out, key);
  Put(out, Fnv1a(body.data(), body.size()));
  return out + body;
}

std::shared_ptr<NavMeshData> NavMeshData::Deserialize(const std::string& bytes, uint64_t key, std::string* why) {
  auto fail = [why](const char* reason) -> std::shared_ptr<NavMeshData> {
    if (why) *why = reason;
    return nullptr;
  };
  if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), kMagic, 4) != 0) return fail("not a navigation file");
  Reader r{bytes, 4};
  uint32_t format = 0;
  uint64_t fileKey = 0, sum = 0;
  // These three reads cannot fail: the size check above covers all 24 header bytes.
  r.Get(format);
  r.Get(fileKey);
  r.Get(sum);
  if (format != kFormat) return fail("of another format");
  if (fileKey != key) return fail("built from another layout or with other settings");
  if (Fnv1a(bytes.data() + kHeaderSize, bytes.size() - kHeaderSize) != sum) return fail("damaged");
  NavBuildSettings settings;
  Vec3 lo, hi;
  dtNavMeshParams params;
  uint32_t tiles = 0;
  if (!r.Get(settings) || !r.Get(lo) || !r.Get(hi) || !r.Get(params) || !r.Get(tiles)) return fail("damaged");
  std::unique_ptr<dtNavMesh, void (*)(dtNavMesh*)> mesh(dtAllocNavMesh(), dtFreeNavMesh);
  if (!mesh || dtStatusFailed(mesh->init(&params))) return fail("damaged");
  for (uint32_t i = 0; i < tiles; ++i) {
    uint32_t size = 0;
    if (!r.Get(size) || size == 0 || bytes.size() - r.at < size) return fail("damaged");
    // Comes from dtAlloc because DT_TILE_FREE_DATA lets the mesh release it with Detour's own
    // allocator. Ownership passes only when addTile succeeds, hence the dtFree on failure.
    auto* data = static_cast<unsigned char*>(dtAlloc(int(size), DT_ALLOC_PERM));
    if (!data) return fail("out of memory");
    std::memcpy(data, bytes.data() + r.at, size);
    r.at += size;
    if (dtStatusFailed(mesh->addTile(data, int(size), DT_TILE_FREE_DATA, 0, nullptr))) {
      dtFree(data);
      return fail("damaged");
    }
  }
  if (r.at != bytes.size()) return fail("damaged");
  auto out = std::make_shared<NavMeshData>(mesh.release(), settings, lo, hi);
  if (!out->Valid()) return fail("damaged");
  return out;
}

}  // namespace eng

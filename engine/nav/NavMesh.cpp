/*
 * Keeps a process-wide list of navigation data and answers position and path queries against the
 * last entry. A query builds a Detour filter from the area mask and the shared costs, snaps its
 * points to the mesh with a box search narrowed to a sphere, and then runs Detour on the polygons
 * found. Adding or removing data updates the list first and tells listeners afterwards, so a
 * callback that asks for the active data sees the new state. Area costs and the snap distance
 * belong to the registry, not to one mesh, and so survive a change of data.
 */
#include "engine/nav/NavMesh.h"

#include <algorithm>
#include <array>
#include <cfloat>

#include "engine/core/Log.h"
#include "engine/nav/NavDetail.h"

namespace eng {

namespace {

struct Entry {
  NavMeshDataHandle handle;
  std::shared_ptr<NavMeshData> data;
};

struct Registry {
  std::vector<Entry> entries;  // in order of addition; the last one is in use
  // Starts at 1 because 0 is the id of an empty handle.
  uint32_t nextId = 1;
  float snapDistance = 5.0f;
  std::array<float, kNavAreaCount> costs = [] {
    std::array<float, kNavAreaCount> c{};
    c.fill(1.0f);
    return c;
  }();
  // Not owned: a listener has to be removed before it is destroyed.
  std::vector<NavMeshListener*> listeners;
};

// Built on first use, so code running during static initialisation can already register data or
// listeners.
Registry& R() {
  static Registry r;
  return r;
}

NavMeshData* ActiveRaw() { return R().entries.empty() ? nullptr : R().entries.back().data.get(); }

void NotifyActiveChanged() {
  std::vector<NavMeshListener*> copy = R().listeners;  // a listener may unregister while told
  // Walking the copy keeps the loop valid while the list changes, and looking each pointer up
  // again skips one removed by an earlier callback. A listener added during the round is not told
  // of this change.
  for (NavMeshListener* l : copy)
    if (std::find(R().listeners.begin(), R().listeners.end(), l) != R().listeners.end()) l->OnActiveNavMeshChanged();
}

// These bound the buffers of a path query. A corridor that needs more polygons is cut short and so
// comes out as Partial.
constexpr int kMaxPathPolys = 2048;
constexpr int kMaxCorners = 1024;

// Keeps the nearest point of the polygons a box query reports, within a sphere.
class NearestCollector : public dtPolyQuery {
 public:
  // The best distance starts at the limit, so a point beyond it can never be taken. The pointer to
  // the centre is kept, not its values, so it must outlive the query.
  NearestCollector(const dtNavMeshQuery& q, const float* center, float maxDistSq)
      : q_(q), center_(center), bestSq_(maxDistSq) {}
  void process(const dtMeshTile*, dtPoly**, dtPolyRef* refs, int count) override {
    for (int i = 0; i < count; ++i) {
      float closest[3];
      if (dtStatusFailed(q_.closestPointOnPoly(refs[i], center_, closest, nullptr))) continue;
      float dx = closest[0] - center_[0], dy = closest[1] - center_[1], dz = closest[2] - center_[2];
      float d = dx * dx + dy * dy + dz * dz;
      // Distances are squared to spare the root. With a limit of 5, a point offset by (4, 4, 4)
      // fits the search box but gives 48 > 25 and is rejected; one exactly 5 away is accepted.
      if (d <= bestSq_) {
        bestSq_ = d;
        ref = refs[i];
        dtVcopy(point, closest);
      }
    }
  }
  dtPolyRef ref = 0;
  float point[3] = {0, 0, 0};

 private:
  const dtNavMeshQuery& q_;
  const float* center_;
  float bestSq_;
};

}  // namespace

namespace navdetail {

void FillFilter(dtQueryFilter& filter, uint32_t areaMask) {
  // Polygon flags are 1 << area, so the mask serves directly as include flags: 0b101 admits areas
  // 0 and 2. A mask of 0 admits nothing.
  filter.setIncludeFlags((unsigned short)(areaMask & kNavAllAreas));
  filter.setExcludeFlags(0);
  for (int a = 0; a < kNavAreaCount; ++a) filter.setAreaCost(a, R().costs[size_t(a)]);
}

bool FindNearest(const NavMeshData& data, const Vec3& point, float maxDistance, const dtQueryFilter& filter,
                 dtPolyRef* ref, Vec3* nearest) {
  // The negated comparison also turns away a NaN distance.
  if (!data.Valid() || !(maxDistance >= 0) || !IsFinite(point)) return false;
  // The margin keeps the box from being flat when maxDistance is 0; the collector still applies
  // the exact limit.
  const float ext = maxDistance + 1e-3f;
  const float half[3] = {ext, ext, ext};
  NearestCollector col(*data.Query(), &point.x, maxDistance * maxDistance);
  // A successful query may report no polygon, so the reference is tested as well. The outputs are
  // written only on success.
  if (dtStatusFailed(data.Query()->queryPolygons(&point.x, half, &filter, &col)) || col.ref == 0) return false;
  *ref = col.ref;
  *nearest = Vec3(col.point[0], col.point[1], col.point[2]);
  return true;
}

}  // namespace navdetail

const char* ToString(NavPathStatus status) {
  switch (status) {
    case NavPathStatus::Complete: return "Complete";
    case NavPathStatus::Partial: return "Partial";
    case NavPathStatus::Invalid: return "Invalid";
  }
  // Reached only by a value outside the enum, such as one cast from an integer.
  return "Invalid";
}

float NavMeshPath::Length() const {
  float len = 0;
  for (size_t i = 1; i < corners.size(); ++i) len += glm::distance(corners[i - 1], corners[i]);
  return len;
}

NavMeshDataHandle NavMesh::AddNavMeshData(std::shared_ptr<NavMeshData> data) {
  if (!data || !data->Valid()) {
    Log::Warning("NavMesh: refused to add empty navigation data");
    return {};
  }
  NavMeshDataHandle h{R().nextId++};
  // The entry goes in before the notification, so listeners already find the new data in use.
  // Adding the same data twice makes two entries with separate handles.
  R().entries.push_back({h, std::move(data)});
  if (Log::IsChannelEnabled("nav")) Log::Debug("nav", "navigation data " + std::to_string(h.id) + " added and in use");
  NotifyActiveChanged();
  return h;
}

bool NavMesh::RemoveNavMeshData(NavMeshDataHandle handle) {
  auto& e = R().entries;
  auto it = std::find_if(e.begin(), e.end(), [&](const Entry& x) { return x.handle == handle; });
  if (handle.IsNone() || it == e.end()) return false;
  NavMeshData* before = ActiveRaw();
  // Listeners may still hold pointers into this mesh and need it alive while they let go of it.
  std::shared_ptr<NavMeshData> keep = it->data;  // outlives the notification below
  e.erase(it);
  if (Log::IsChannelEnabled("nav"))
    Log::Debug("nav", "navigation data " + std::to_string(handle.id) + " removed; in use: " +
                          (e.empty() ? std::string("none") : std::to_string(e.back().handle.id)));
  // Removing an entry that was not in use changes nothing for listeners. Nor does removing the
  // last entry when the one before it shares the same data, since the pointers are equal.
  if (ActiveRaw() != before) NotifyActiveChanged();
  return true;
}

void NavMesh::RemoveAllNavMeshData() {
  if (R().entries.empty()) return;
  std::vector<Entry> old;
  // Swapping empties the registry before listeners run while `old` keeps the meshes alive until
  // the function returns. Data added by a callback is therefore kept.
  old.swap(R().entries);
  if (Log::IsChannelEnabled("nav")) Log::Debug("nav", "all navigation data removed");
  NotifyActiveChanged();
}

std::shared_ptr<NavMeshData> NavMesh::ActiveData() { return R().entries.empty() ? nullptr : R().entries.back().data; }
NavMeshDataHandle NavMesh::ActiveHandle() { return R().entries.empty() ? NavMeshDataHandle{} : R().entries.back().handle; }
size_t NavMesh::DataCount() { return R().entries.size(); }

std::optional<NavMeshHit> NavMesh::SamplePosition(const Vec3& point, float maxDistance, uint32_t areaMask) {
  NavMeshData* data = ActiveRaw();
  if (!data) return std::nullopt;
  dtQueryFilter filter;
  navdetail::FillFilter(filter, areaMask);
  dtPolyRef ref = 0;
  Vec3 nearest;
  if (!navdetail::FindNearest(*data, point, maxDistance, filter, &ref, &nearest)) return std::nullopt;
  NavMeshHit hit;
  hit.position = nearest;
  hit.distance = glm::distance(point, nearest);
  unsigned char area = 0;
  // If the lookup fails, the hit keeps its default area, kNavAreaWalkable.
  if (dtStatusSucceed(data->DetourMesh()->getPolyArea(ref, &area))) hit.area = area;
  return hit;
}

NavMeshPath NavMesh::CalculatePath(const Vec3& from, const Vec3& to, uint32_t areaMask) {
  // Starts as Invalid with no corners, and the status is set only at the very end, so every early
  // return reports failure.
  NavMeshPath path;
  NavMeshData* data = ActiveRaw();
  if (!data) return path;
  dtQueryFilter filter;
  navdetail::FillFilter(filter, areaMask);
  dtPolyRef startRef = 0, endRef = 0;
  Vec3 start, end;
  if (!navdetail::FindNearest(*data, from, R().snapDistance, filter, &startRef, &start) ||
      !navdetail::FindNearest(*data, to, R().snapDistance, filter, &endRef, &end))
    return path;
  dtNavMeshQuery& q = *data->Query();
  std::vector<dtPolyRef> polys(kMaxPathPolys);
  int npolys = 0;
  dtStatus st = q.findPath(startRef, endRef, &start.x, &end.x, &filter, polys.data(), &npolys, kMaxPathPolys);
  if (dtStatusFailed(st) || npolys == 0) return path;
  // Detour succeeds even when it cannot reach the goal and returns the corridor to the polygon
  // nearest to it, so only the last polygon tells the two cases apart.
  const bool partial = polys[size_t(npolys - 1)] != endRef;
  if (partial) {
    // The end is out of reach: aim for the nearest point of the last polygon reached.
    float closest[3];
    if (dtStatusFailed(q.closestPointOnPoly(polys[size_t(npolys - 1)], &end.x, closest, nullptr))) return path;
    end = Vec3(closest[0], closest[1], closest[2]);
  }
  std::vector<float> corners(kMaxCorners * 3);
  int ncorners = 0;
  // Pulls the corridor tight into corner points, three floats each: corner 2 sits at floats 6, 7
  // and 8.
  st = q.findStraightPath(&start.x, &end.x, polys.data(), npolys, corners.data(), nullptr, nullptr, &ncorners,
                          kMaxCorners);
  if (dtStatusFailed(st) || ncorners == 0) return path;
  path.corners.reserve(size_t(ncorners));
  for (int i = 0; i < ncorners; ++i) path.corners.emplace_back(corners[size_t(i) * 3], corners[size_t(i) * 3 + 1], corners[size_t(i) * 3 + 2]);
  path.status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
  return path;
}

float NavMesh::SnapDistance() { return R().snapDistance; }
// A negative or NaN distance becomes 0, which leaves only points lying on the mesh able to snap.
void NavMesh::SetSnapDistance(float distance) { R().snapDistance = distance > 0 ? distance : 0; }

void NavMesh::SetAreaCost(int area, float cost) {
  if (area < 0 || area >= kNavAreaCount) return;
  // Detour's search estimates the remaining cost from plain distance, and a multiplier below 1
  // would make that an overestimate. NaN also ends up as 1, because std::max returns its first
  // argument when the comparison fails.
  R().costs[size_t(area)] = std::max(1.0f, cost);
  std::vector<NavMeshListener*> copy = R().listeners;
  for (NavMeshListener* l : copy) l->OnAreaCostsChanged();
}

float NavMesh::AreaCost(int area) {
  return area >= 0 && area < kNavAreaCount ? R().costs[size_t(area)] : 1.0f;
}

void NavMesh::AddListener(NavMeshListener* listener) {
  // Refusing duplicates means one call per change for each listener, and one RemoveListener is
  // enough.
  if (listener && std::find(R().listeners.begin(), R().listeners.end(), listener) == R().listeners.end())
    R().listeners.push_back(listener);
}

void NavMesh::RemoveListener(NavMeshListener* listener) {
  auto& l = R().listeners;
  l.erase(std::remove(l.begin(), l.end(), listener), l.end());
}

}  // namespace eng

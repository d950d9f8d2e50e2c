#pragma once
// Expands the items of a map file (plain primitives, markers, prefab uses and generators) into
// the flat lists of a MapLayout. See MapLayoutLoader.h for the item schema. Deterministic: the
// same items give the same primitives in the same order.
#include <map>
#include <string>

#include "core/level/layout/LayoutJson.h"
#include "core/level/layout/MapLayout.h"

class LayoutExpander {
 public:
  /// Writes into `out`, colours resolved through out.palette; `prefabs` maps names to item arrays.
  LayoutExpander(MapLayout& out, const std::map<std::string, const LayoutJsonValue*>& prefabs);

  /// Expands one array of items found at `path`; throws LayoutError on the first fault.
  void ExpandList(const LayoutJsonValue& items, const std::string& path);

  static constexpr size_t kMaxPrimitives = 6000;

 private:
  void ExpandItem(const LayoutJsonValue& item, const std::string& path, int depth);
  void Primitive(LayoutFields& f);
  void Marker(LayoutFields& f);
  void Use(LayoutFields& f, int depth);
  void Repeat(LayoutFields& f, int depth);
  void Group(LayoutFields& f, int depth);
  void Scatter(LayoutFields& f, int depth);
  void Maze(LayoutFields& f, int depth);
  void Building(LayoutFields& f);
  void Room(LayoutFields& f);
  void Fence(LayoutFields& f);
  void Tree(LayoutFields& f, bool pine);
  void Dune(LayoutFields& f);

  // Moves everything added since (firstPrimitive, firstMarker): scale about the origin, turn by
  // yaw degrees about Y, then translate.
  void Transform(size_t firstPrimitive, size_t firstMarker, const eng::Vec3& scale, float yaw,
                 const eng::Vec3& offset);
  MapPrimitive& Add(const std::string& path, PrimitiveShape shape, eng::Vec3 position, eng::Vec3 size,
                    eng::Color color, MapLayer layer);

  MapLayout& out_;
  const std::map<std::string, const LayoutJsonValue*>& prefabs_;
};

#pragma once
// One piece of a map's static geometry: a shape with a placement, a colour and its physics role.
// The map builder turns each primitive into a collider (when `collider`), a batched mesh (when
// `visible`) and navigation input (when `walkable`).
#include <string>

#include "engine/core/EnumTable.h"
#include "engine/core/Math.h"

// Shapes, all centred on `position` and measured by `size` (full extents along local axes):
//   Box       size.x × size.y × size.z
//   Cylinder  round, diameter size.x (size.z is expected equal), height size.y, axis local Y
//   Cone      base of diameter size.x at local y = -size.y/2, apex at +size.y/2
//   Sphere    diameter size.x (size.y, size.z equal: a round sphere)
//   Capsule   diameter size.x, total height size.y (>= size.x), axis local Y
//   Ramp      a wedge filling the box of `size`: the floor is the bottom face, the slope rises
//             from the bottom edge at local -Z to the top edge at local +Z, the back face is
//             vertical at +Z. A walkable slope of rise size.y over run size.z.
//   Plane     a one-sided floor quad of size.x × size.z lying at local y = 0 (size.y ignored)
#define PB_PRIMITIVE_SHAPES(X) X(Box, 0) X(Cylinder, 1) X(Sphere, 2) X(Cone, 3) X(Capsule, 4) X(Ramp, 5) X(Plane, 6)
PB_ENUM(PrimitiveShape, PB_PRIMITIVE_SHAPES)

// The physics layer a primitive's collider goes on; labels are the engine's layer names.
#define PB_MAP_LAYERS(X) X(Default, 0) X(Ground, 1) X(Wall, 2)
PB_ENUM(MapLayer, PB_MAP_LAYERS)

struct MapPrimitive {
  PrimitiveShape shape = PrimitiveShape::Box;
  eng::Vec3 position{0, 0, 0};  ///< centre of the shape's box, world units
  eng::Vec3 rotation{0, 0, 0};  ///< Euler degrees (see engine/core/Math.h for the order)
  eng::Vec3 size{1, 1, 1};      ///< full extents along the local axes, all > 0 (Plane: y may be 0)
  eng::Color color;             ///< flat colour of the mesh
  MapLayer layer = MapLayer::Wall;
  bool collider = true;   ///< gets a static collider
  bool trigger = false;   ///< the collider is a trigger volume (kill volumes), not solid
  bool walkable = false;  ///< feeds the navigation mesh (floors, ramps, roofs)
  bool visible = true;    ///< gets a mesh (false for invisible colliders and volumes)
  /// Optional role the builder reacts to: "DeadZone" (kill volume), "FootWall" (the backroom wall
  /// that is solid only before the chase), "Ceiling" (kept out of the top-down plan), "Lake"...
  std::string tag;
};

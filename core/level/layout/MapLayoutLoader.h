#pragma once
// Reads a map's content from resources/Maps/<Label>.json into a validated MapLayout.
//
// File format (units are metres, Y up, +Z forward, angles in degrees; [x, y, z] arrays):
//
//   {
//     "name": "Big City",                       display name
//     "sky": "Cloud",                           Cloud | Desert | Winter
//     "fog": {"color": C, "start": 60, "end": 280},
//     "ambient": C,
//     "light": {"on": true, "intensity": 0.8, "direction": [50, -30, 0]},
//     "scale": 1,                               optional, > 0 (the map root's x scale)
//     "destroyOnClose": false,                  optional
//     "bounds": {"min": [x, y, z], "max": [x, y, z]},
//     "palette": {"asphalt": "#303236", ...},   optional; named colours for C fields
//     "spawnPoints": [{"position": P, "yaw": 0}, ...],   index = spawn serial, at least one
//     "markers": [{"name": "WeaponHolder_0", "position": P, "yaw": 0}, ...],   optional
//     "prefabs": {"car": [ITEM, ...], ...},     optional; reusable item lists
//     "primitives": [ITEM, ...]
//   }
//
// A colour C is a palette name, "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] in 0..1.
// An ITEM is one of:
//   primitive  {"shape": "box", "position": P, "size": S, "color": C, "rotation": R,
//               "layer": "Wall", "collider": true, "trigger": false, "walkable": <layer is Ground>,
//               "visible": true, "tag": ""}
//              shapes box | cylinder | sphere | cone | capsule | ramp | plane (see MapPrimitive.h);
//              layer Ground | Wall | Default; only shape, position, size and color are required.
//   marker     {"marker": "NextbotSpawn", "position": P, "yaw": 0}
//   prefab use {"use": "car", "position": P, "yaw": 0, "scale": 1}   the prefab's items, turned,
//              scaled about their origin and moved to P
//   generator  {"generate": KIND, ...} with KIND:
//     repeat   "item": ITEM, "count": n | [nx, ny, nz], "step": [dx, dy, dz]
//              copy i (or ix, iy, iz) is moved by i*step (or ix*dx, iy*dy, iz*dz)
//     group    "items": [ITEM...], "position": P, "yaw": 0
//     scatter  "item": ITEM, "seed": n, "count": n, "area": {"min": [x, z], "max": [x, z]},
//              "y": 0, "spacing": 0, "avoid": [{"min": [x, z], "max": [x, z]}...],
//              "yaw": [0, 360], "tilt": 0, "scale": [1, 1], "stretch": [1, 1, 1]
//              up to count copies at seeded random points at least `spacing` apart, outside
//              every `avoid` rectangle, each turned, tilted and scaled by seeded random amounts
//     maze     "seed": n, "cells": [nx, nz], "cellSize": 6, "origin": P (corner of cell 0,0),
//              "wallHeight": 3, "wallThickness": 0.5, "loops": 0 (share of extra openings),
//              "rooms": [[x0, z0, x1, z1]...] (cell rectangles opened up), "wallColor": C,
//              "floorColor": C (optional floor), "ceilingColor": C (optional), "wallTag": ""
//              (top level only; every cell is reachable from every other)
//     building "position": P (centre of the footprint at ground), "size": S, "floors": n,
//              "yaw": 0, "color": C, "windowColor": C, "roofColor": C (a walkable roof; by default
//              a shade darker than the body)
//     room     "position": P (floor centre), "size": S, "thickness": 0.3, "yaw": 0, "color": C,
//              "doors": [{"side": "north|south|east|west", "at": 0, "width": 1.6, "height": 2.4}],
//              "floorColor": C, "ceilingColor": C (both optional, walkable slabs)
//     fence    "points": [[x, z]...], "closed": false, "gaps": [segment numbers], "y": 0,
//              "height": 1.2, "postSpacing": 3, "color": C
//     tree     "position": P, "height": 6, "trunkColor": C, "leafColor": C
//     pine     "position": P, "height": 9, "trunkColor": C, "leafColor": C, "snowColor": C
//     dune     "position": P, "size": [w, h, d], "step": 0.25, "yaw": 0, "color": C
//              (a walkable mound; its lee side faces local +Z)
// Any object may carry a "comment" string, and an item may be a lone {"comment": ...}.
// Generator colours left out are taken from the palette entries "wall", "building", "window",
// "fence", "trunk", "leaves" and "sand". Unknown fields are refused, so typos show.
#include <optional>
#include <string>

#include "core/level/layout/MapLayout.h"

/// "Maps/<Label>.json" for the map.
std::string MapLayoutResource(MapType type);

/// Reads and expands the map's file. On failure returns nothing and sets *error (when given) to
/// "<file>: <field path>: <what is wrong>", e.g. "Maps/Desert.json: primitives[12].size: expected
/// 3 numbers"; nothing is thrown.
std::optional<MapLayout> LoadMapLayout(MapType type, std::string* error);

/// The same from text already in memory; `source` names it in messages.
std::optional<MapLayout> ParseMapLayout(MapType type, const std::string& text, const std::string& source,
                                        std::string* error);

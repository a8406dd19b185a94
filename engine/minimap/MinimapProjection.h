#pragma once
// The arithmetic of placing icons on the minimap. Icon positions live in the icon area's
// own units, measured from its centre; the camera gives viewport coordinates, 0 to 1 across
// and up the map.

#include "engine/core/Math.h"

namespace engine {

// A viewport point on an icon area of `area` size: (vx * W - W / 2, vy * H - H / 2).
Vec2 ViewportToArea(Vec2 viewport, Vec2 area);

// Holds a position inside the area, `border` units in from its edges.
Vec2 ClampToArea(Vec2 position, Vec2 area, float border);

// Whether a clamped position lies on the clamp's border (exactly, as ClampToArea leaves it).
bool OnAreaBorder(Vec2 position, Vec2 area, float border);

// Where a target in `direction` (in the map's plane, +y up the map) clings to the compass
// rim of a turning map: half the unit direction times the compass size, shifted half a unit
// as the icons' content is authored for. Returns false for no direction at all.
bool CompassRim(Vec2 direction, float compassSize, Vec2& rim);

// Whether a position lies at or past the compass rim. The test is made on the direction's
// main axis, so a target straight ahead or behind clings to the rim as one to the side does.
bool PastCompassRim(Vec2 position, Vec2 direction, Vec2 rim);

// Where a marker for `direction` (in the map's plane, +y up the map) sits on the edge of an
// area, `inset` units in from it: along the direction, out to the first edge it meets.
// The area's centre for no direction at all.
Vec2 OnAreaEdge(Vec2 direction, Vec2 area, float inset);

// Closes the fraction min(1, rate * seconds) of the gap from `current` to `goal`.
Vec2 EaseToward(Vec2 current, Vec2 goal, float rate, float seconds);

}  // namespace engine

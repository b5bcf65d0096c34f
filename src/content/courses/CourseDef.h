#pragma once
// CourseDef: a built-in course as its data file describes it: the solid pieces (boxes, slabs
// between two points, staircases, wedges, cylinders) with their colour, layer and surface, the
// trap spots, the dolly track and the sun. Loaded from assets/courses/ and checked once.
#include "engine/core/MathTypes.h"

#include <string>
#include <vector>

namespace td {

enum class PieceKind { Box, Slab, Stairs, Wedge, Cylinder, Template };

struct CoursePiece {
    PieceKind kind = PieceKind::Box;
    std::string name;
    Vec3 position{0};      ///< box, wedge, cylinder: centre; stairs: top front edge of the first step
    Vec3 rotation{0};      ///< Euler degrees (box, wedge, cylinder)
    Vec3 size{1};          ///< box, wedge: full size; cylinder: (radius, height, unused)
    Vec3 from{0}, to{0};   ///< slab: the centre line of its top face, from one end to the other
    float width = 1;       ///< slab, stairs
    float thickness = 0.5f;  ///< slab
    int steps = 0;         ///< stairs
    float rise = 0, run = 0;  ///< stairs: drop and depth of each step (m)
    Vec3 color{0.8f};      ///< 0..1 RGB
    Vec3 colorAlt{-1};     ///< stairs: every other step (negative: same as color)
    int layer = 14;
    float bounce = 0;
    float friction = 0.6f;
    std::string templateName;  ///< template: the registered piece placed at position and rotation ("Pieces/Glass")
};

struct CourseDef {
    std::string name;       ///< "1.Simple stair"
    int map = -1;
    std::vector<CoursePiece> pieces;
    std::vector<Vec3> trapSpots;
    std::vector<Vec3> dollyTrack;  ///< way points of the dolly camera
    Vec3 dollyTarget{0};           ///< what the dolly camera looks at
    Vec3 sunEuler{50, -30, 0};     ///< the sun's direction as Euler degrees
};

/// Parses a course file's text. False, with `error` naming the field, when it is not valid.
bool ParseCourseDef(const std::string& text, CourseDef& out, std::string& error);
/// Loads assets/courses/map<N>.json. False, logged with the reason, when it cannot.
bool LoadCourseDef(int map, CourseDef& out);

} // namespace td

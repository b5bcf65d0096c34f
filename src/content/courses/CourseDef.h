#pragma once
// CourseDef: a built-in course as its data file describes it: the solid pieces (boxes, slabs
// between two points, staircases, wedges, cylinders, pipes and half-pipes, spike beds, glass
// floors) and the moving machinery (spinners, pendulums on chains, pistons, trap doors) with
// their colour, layer and surface, the start positions, the trap spots, the dolly track and the
// sun. Loaded from assets/courses/ and checked once.
#include "engine/core/MathTypes.h"

#include <string>
#include <vector>

namespace td {

enum class PieceKind { Box, Slab, Stairs, Wedge, Cylinder, Pipe, Spikes, Glass, Spinner, Pendulum, Piston, TrapDoor,
                       Template };

/// The local axis a spinner turns about.
enum class SpinAxis { X, Y, Z };

struct CoursePiece {
    PieceKind kind = PieceKind::Box;
    std::string name;
    /// box, wedge, cylinder, spikes, glass, spinner, piston: centre; stairs: top front edge of
    /// the first step; pendulum: the pivot; trap door: the middle of its hinge on the top face
    Vec3 position{0};
    Vec3 rotation{0};      ///< Euler degrees (all but slab, stairs, pipe and pendulum)
    /// box, wedge, spikes (the base), glass, spinner (one bar), piston, trap door: full size;
    /// cylinder: (radius, height, unused)
    Vec3 size{1};
    /// slab: the centre line of its top face; pipe: the lowest line of its inside
    Vec3 from{0}, to{0};
    float width = 1;       ///< slab, stairs
    float thickness = 0.5f;  ///< slab, pipe wall (m)
    float arc = 180;       ///< pipe: degrees of the ring, centred on its lowest line (360: closed)
    float radius = 2;      ///< pipe: inner radius; pendulum: the ball; spikes: each cone's base (m)
    int segments = 8;      ///< pipe: flat strips around the arc
    float length = 4;      ///< pendulum: pivot to ball centre; spikes: cone height (m)
    int columns = 1, rows = 1;  ///< spikes, glass: cells across (x) and along (z)
    float breakForce = 4000;    ///< glass: the force (N) that tears a pane loose
    float mass = 25;            ///< glass: each pane (kg)
    SpinAxis axis = SpinAxis::Y;  ///< spinner
    /// spinner, pipe (a turning drum; 0, the default for pipes, stands still): degrees per
    /// second about its axis, negative the other way
    float speed = 90;
    bool cross = false;         ///< spinner: a second bar at right angles to the first
    bool spiked = false;        ///< pendulum: spikes on the ball
    int minAngle = 0;           ///< trap door: the closed angle (degrees down from flat)
    int swing = 90;             ///< trap door: degrees it drops open beyond minAngle
    bool stagger = false;       ///< piston: starts after a random delay rather than at once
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
    Vec3 characterStart{0};  ///< where the character stands at the top (m)
    Vec3 vehicleStart{0};    ///< where a vehicle stands at the top (m)
    std::vector<CoursePiece> pieces;
    std::vector<Vec3> trapSpots;
    std::vector<Vec3> dollyTrack;  ///< way points of the dolly camera
    Vec3 dollyTarget{0};           ///< what the dolly camera looks at
    Vec3 sunEuler{50, -30, 0};     ///< the sun's direction as Euler degrees
};

/// Parses a course file's text. False, with `error` naming the field, when it is not valid.
bool ParseCourseDef(const std::string& text, CourseDef& out, std::string& error);
/// Loads a course file. False, logged as "<path>: <reason>", when it cannot.
bool LoadCourseFile(const std::string& path, CourseDef& out);
/// Loads assets/courses/map<N>.json, read and checked once per run of the program. False,
/// logged with the reason (the first time), when it cannot.
bool LoadCourseDef(int map, CourseDef& out);

} // namespace td

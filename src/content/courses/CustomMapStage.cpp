#include "content/courses/CustomMapStage.h"

#include "content/courses/CourseBuilder.h"
#include "content/courses/CourseDef.h"
#include "engine/core/Resources.h"

namespace td {

namespace {

constexpr int kCustomMapNumber = 20;
constexpr float kGroundTop = -40.0f;  // m: well below anything the editor's side view frames
constexpr int kGroundLayer = 14;      // ground that raises dust

CoursePiece Box(const char* name, Vec3 centre, Vec3 size, Vec3 color, int layer = kGroundLayer) {
    CoursePiece p;
    p.kind = PieceKind::Box;
    p.name = name;
    p.position = centre;
    p.size = size;
    p.color = color;
    p.layer = layer;
    p.friction = 0.8f;
    return p;
}

CourseDef StageDef() {
    CourseDef def;
    def.name = "Custom map";
    def.map = kCustomMapNumber;
    def.pieces.push_back(Box("Meadow", {0, kGroundTop - 1, 60}, {160, 2, 400}, {0.42f, 0.66f, 0.33f}));
    // A dirt path along the course line, so the landing spot reads from the side.
    def.pieces.push_back(Box("Path", {0, kGroundTop + 0.01f, 60}, {8, 0.04f, 400}, {0.66f, 0.52f, 0.36f}));
    def.sunEuler = {50, -30, 0};
    return def;
}

} // namespace

void RegisterCustomMapStage() {
    Resources::RegisterPrefab("Maps/" + std::to_string(kCustomMapNumber), [] { return BuildCourse(StageDef()); });
}

} // namespace td

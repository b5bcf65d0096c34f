/*
 * Registers a prefab for each built-in course that loads, then the custom maps' stage.
 */
#include "content/courses/Courses.h"

#include "content/courses/CourseBuilder.h"
#include "content/courses/CourseDef.h"
#include "content/courses/CustomMapStage.h"
#include "engine/core/Resources.h"

#include <string>

namespace td {

void RegisterCourses() {
    for (int map = 0; map < kBuiltCourses; ++map) {
        CourseDef def;
        if (!LoadCourseDef(map, def)) continue;
        // Captures a copy, since `def` ends with this pass of the loop.
        Resources::RegisterPrefab("Maps/" + std::to_string(map), [def] { return BuildCourse(def); });
    }
    RegisterCustomMapStage();
}

} // namespace td

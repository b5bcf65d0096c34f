#pragma once
// CourseBuilder: turns a course's data into objects: coloured, lit meshes with matching
// colliders on the layers the data names, and the sun.
#include "content/courses/CourseDef.h"

namespace td {

class GameObject;

/// Builds the course's root object (named after the course) with one child per solid piece
/// (stairs make one child per step) and the sun.
GameObject* BuildCourse(const CourseDef& def);

} // namespace td

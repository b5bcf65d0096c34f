#pragma once
// The built-in courses: "Maps/<N>" prefabs built from assets/courses/map<N>.json.
namespace td {

/// Number of built-in courses with data (maps 0 to kBuiltCourses - 1).
inline constexpr int kBuiltCourses = 20;

/// Registers the prefabs "Maps/0" .. "Maps/19" and the custom maps' stage "Maps/20". A course
/// whose file is missing or invalid is logged and left unregistered.
void RegisterCourses();

} // namespace td

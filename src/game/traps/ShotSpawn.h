#pragma once
// ShotSpawn: how shooters make their shots: a copy of the shot template under the run's
// gameplay controller, so it goes with the course.
#include "engine/core/MathTypes.h"
#include "engine/core/Resources.h"

namespace td {

class GameObject;

namespace shotspawn {

/// A live copy of `shot` at `at`; null (logged) when the template is missing.
GameObject* Spawn(const Prefab& shot, const Vec3& at);

} // namespace shotspawn
} // namespace td

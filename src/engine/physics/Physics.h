#pragma once
// Physics: the world every Rigidbody and Collider lives in, stepped once per fixed step.
// [X] Install() plugs the step into the frame loop (idempotent); Reset() empties the world
// [X] one Bullet step of exactly the current fixed step length, so slow motion keeps forces,
//     motors and break thresholds right per unit of time
// [X] after the step: body poses written to transforms, then joint-break, collision-enter and
//     trigger enter / stay / exit callbacks
// [X] ray casts (first hit, all hits) and sphere overlaps against layer masks
// [X] a layer collision matrix, ignored collider pairs, global gravity
// [X] contacts slower than kBounceThreshold do not bounce, so resting bodies settle
// [X] the same inputs give the same results within one build
// [ ] main thread only
#include "engine/core/MathTypes.h"
#include "engine/core/Ray.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace td {

class Collider;

class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    /// m/s: two surfaces meeting slower than this do not bounce, whatever their bounciness.
    /// Below it a bounce is only solver noise: a body lying on bouncy ground would tremble
    /// forever instead of coming to rest.
    static constexpr float kBounceThreshold = 2.0f;

    /// Adds the physics step to the frame loop once; calling again does nothing.
    static void Install();
    /// Removes every body, collider and joint from the world and restores the default gravity,
    /// layer matrix and layer names (tests). Components still alive stay detached.
    static void Reset();
    /// One step of `dt` seconds with its callbacks (the frame loop calls this).
    static void Step(float dt);

    /// m/s², (0, -9.81, 0) by default.
    static Vec3 gravity();
    static void SetGravity(const Vec3& g);

    /// Nearest hit along the ray within `maxDistance`, on the layers of `layerMask`.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        uint32_t layerMask = LayerMask::kEverything, bool hitTriggers = true);
    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                        uint32_t layerMask = LayerMask::kEverything, bool hitTriggers = true);
    /// Every hit along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                              uint32_t layerMask = LayerMask::kEverything,
                                              bool hitTriggers = true);
    /// Every collider touching the sphere, each once.
    static std::vector<Collider*> OverlapSphere(const Vec3& center, float radius,
                                                uint32_t layerMask = LayerMask::kEverything,
                                                bool hitTriggers = true);
    /// True when any collider touches the sphere.
    static bool CheckSphere(const Vec3& center, float radius,
                            uint32_t layerMask = LayerMask::kEverything, bool hitTriggers = true);

    /// Stops (or restarts) contacts between two colliders; a touching pair gets its exit.
    static void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider* a, const Collider* b);
    /// Layer collision matrix; every pair collides by default.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
};

} // namespace td

/*
 * Forms the static front of the physics system, forwarding to the single PhysicsWorld. Install
 * hooks Step into the frame loop, which then drives the simulation. The queries share one world
 * ray cast and one sphere overlap, and pick the kind of answer by which output pointer they pass.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace td {

using detail::PhysicsWorld;

namespace {
int gHook = 0;
}

void Physics::Install() {
    // A stored id is not enough: if the engine no longer has that hook, it must be added again.
    if (gHook && Engine::HasHook(gHook)) return;
    gHook = Engine::AddHook(FramePhase::PhysicsStep, [](float dt) { Physics::Step(dt); });
}

void Physics::Reset() {
    PhysicsWorld::Reset();
    LayerMask::Reset();
}

void Physics::Step(float dt) { PhysicsWorld::Get().Step(dt); }

Vec3 Physics::gravity() { return PhysicsWorld::Get().gravity(); }

void Physics::SetGravity(const Vec3& g) { PhysicsWorld::Get().SetGravity(g); }

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask, bool hitTriggers) {
    return PhysicsWorld::Get().Raycast(ray.origin, ray.direction, maxDistance, layerMask, hitTriggers, &hit, nullptr);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                      bool hitTriggers) {
    return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, layerMask, hitTriggers, nullptr, nullptr);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask,
                                            bool hitTriggers) {
    std::vector<RaycastHit> hits;
    // A list in place of the single hit asks for all hits along the ray.
    PhysicsWorld::Get().Raycast(ray.origin, ray.direction, maxDistance, layerMask, hitTriggers, nullptr, &hits);
    return hits;
}

std::vector<Collider*> Physics::OverlapSphere(const Vec3& center, float radius, uint32_t layerMask,
                                              bool hitTriggers) {
    std::vector<Collider*> out;
    PhysicsWorld::Get().OverlapSphere(center, radius, layerMask, hitTriggers, &out, nullptr);
    return out;
}

bool Physics::CheckSphere(const Vec3& center, float radius, uint32_t layerMask, bool hitTriggers) {
    // Starts false because the overlap query reports only through this flag here; no collider list
    // is built.
    bool any = false;
    PhysicsWorld::Get().OverlapSphere(center, radius, layerMask, hitTriggers, nullptr, &any);
    return any;
}

void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) { PhysicsWorld::Get().SetIgnore(a, b, ignore); }

bool Physics::GetIgnoreCollision(const Collider* a, const Collider* b) {
    return PhysicsWorld::Get().IsIgnored(a, b);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // The world stores which layers collide, so the flag is inverted here and again when read
    // back.
    PhysicsWorld::Get().SetLayerCollision(layerA, layerB, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    // A layer outside 0 to 31 reads as not ignored.
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return false;
    return !PhysicsWorld::Get().LayersCollide(layerA, layerB);
}

} // namespace td

/*
 * Enrols the wheel in the physics world, whose steps update the state GetWorldPose reads.
 */
#include "engine/physics/WheelCollider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace td {

using detail::PhysicsWorld;

void WheelCollider::OnEnable() { PhysicsWorld::Get().AddWheel(this); }

void WheelCollider::OnDisable() {
    // Get would create a new world if Reset had deleted it.
    if (PhysicsWorld::Exists()) PhysicsWorld::Get().RemoveWheel(this);
}

void WheelCollider::GetWorldPose(Vec3& position, Quat& rotation) const {
    const Transform& t = transform();
    // With 0.3 m of travel and 0.1 compressed, the centre hangs 0.2 m down.
    float travel = suspensionDistance_ - compression_;
    position = t.position() - t.up() * travel;
    rotation = t.rotation() * AngleAxis(angle_ * kRad2Deg, Vec3(1, 0, 0));
}

} // namespace td

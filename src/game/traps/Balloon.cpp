/*
 * Pushes a ragdoll body that hits it away with a single impulse, then asks the camera and slow
 * motion to react where they exist.
 */
#include "game/traps/Balloon.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/camera/CameraZoom.h"
#include "game/camera/Slowmotion.h"
#include "game/traps/TrapLayers.h"
#include "game/traps/TrapMath.h"

namespace td {

void Balloon::OnCollisionEnter(const Collision& collision) {
    if (collision.layer != traplayers::kRagdoll || !collision.rigidbody) return;
    const Vec3 at = transform().position();
    // Points from the balloon to the part; Start sets force to kForce, so the impulse is 150
    // unless changed later.
    collision.rigidbody->AddForceAtPosition(force * trapmath::UnitFromTo(at, collision.rigidbody->position()), at,
                                            ForceMode::Impulse);
    if (CameraZoom* zoom = CameraZoom::Instance()) zoom->UpdateZoomState(true, kZoomSmooth, kZoomMin);
    if (Slowmotion* slow = Slowmotion::Current()) slow->StartSlowMotionInTime(kSlowScale, kSlowSeconds);
}

} // namespace td

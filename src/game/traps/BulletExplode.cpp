/*
 * Reacts to the shot's trigger contacts: damages a body part, anchors the shot on scenery or a
 * vehicle, and passes the contact to BulletHit. A contact with a vehicle, or with a ragdoll part
 * that has a rigid body, also pulls the camera in and starts Burst. That routine waits, throws the
 * body, plays the effect, and then hides and destroys the shot.
 */
#include "game/traps/BulletExplode.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/audio/AudioManager.h"
#include "game/camera/CameraZoom.h"
#include "game/character/DollPart.h"
#include "game/run/GamePlayController.h"
#include "game/traps/TrapLayers.h"
#include "game/traps/TrapMath.h"

namespace td {

void BulletExplode::Start() {
    arrowCollider = GetComponent<SphereCollider>();
    if (Collider* c = arrowCollider.Get()) c->SetTrigger(true);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShot(soundType::INGAME_ARROWSHOOT1);
}

void BulletExplode::OnTriggerEnter(Collider& other) {
    GameObject* ob = other.gameObject();
    const int layer = ob->layer();
    Rigidbody* hit = other.attachedRigidbody();
    if (hit)
        if (DollPart* part = ob->GetComponent<DollPart>()) part->TakeDamage(kDamagePerSpeed * glm::length(hit->velocity()), true);
    // Scenery anchors the shot only while isTarget is unset, but a vehicle takes it over even
    // after it has stuck elsewhere.
    if ((!isTarget && layer == traplayers::kScenery) || layer == traplayers::kVehicle) {
        isTarget = true;
        transform().SetPosition(other.ClosestPointOnBounds(transform().position()));
        if (Collider* own = arrowCollider.Get()) Physics::IgnoreCollision(own, &other);
        transform().SetParent(&ob->transform());
        isFired = true;
    }
    BulletHit(other);
    if ((hit && layer == traplayers::kRagdoll) || layer == traplayers::kVehicle) {
        if (CameraZoom* zoom = CameraZoom::Instance()) zoom->UpdateZoomState(true, kZoomSmooth, kZoomMin);
        // A vehicle contact may have no rigid body; Burst then skips the throw and the effect but
        // still removes the shot.
        StartRoutine(Burst(kBurstDelay, Ref<Rigidbody>(hit)));
    }
}

Routine BulletExplode::Burst(float delay, Ref<Rigidbody> body) {
    co_await Wait(delay);
    if (Rigidbody* target = body.Get()) {
        const Vec3 at = transform().position();
        target->AddForceAtPosition(force * trapmath::UnitFromTo(at, target->position()), at, ForceMode::Impulse);
        if (ParticleSystem* burst = fx.Get()) {
            if (CameraZoom* zoom = CameraZoom::Instance()) zoom->ShakeCamera(kShakeIntensity, kShakeSeconds);
            // Out of the shot, so the burst outlives it.
            if (GamePlayController* run = GamePlayController::Instance()) burst->transform().SetParent(&run->transform());
            burst->Play();
            if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShot(soundType::Kit_Missle_Explosion);
        }
    }
    // The shot disappears now, but its object lives through one more wait, so it goes about two
    // seconds after the hit.
    for (MeshRenderer* r : GetComponentsInChildren<MeshRenderer>()) r->SetEnabled(false);
    co_await Wait(kGoneSeconds);
    Destroy(gameObject());
}

} // namespace td

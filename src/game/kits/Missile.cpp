/*
 * Runs a launch in two stages: firing enables the collider, sets pelvis and head upright and
 * starts a coroutine; that waits out the burn, blasts, undoes the hold and hides the mesh before
 * the object goes. The collider's enabled state marks the burn, so Start leaves it off.
 */
#include "game/kits/Missile.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/audio/AudioManager.h"
#include "game/camera/CameraZoom.h"
#include "game/run/GamePlayController.h"
#include "game/traps/TrapLayers.h"

namespace td {

void Missile::Start() {
    if (!myCollider) myCollider = GetComponent<Collider>();
    if (Collider* c = myCollider.Get()) {
        c->SetTrigger(true);
        c->SetEnabled(false);
    }
}

void Missile::UseKit() {
    // A Thruster watching this collider pushes from here until Explosion disables it again.
    if (Collider* c = myCollider.Get()) c->SetEnabled(true);
    for (Rigidbody* body : {Hip.Get(), Head.Get()}) {
        if (!body) continue;
        // Identity rotation comes before the lock, because the lock freezes whatever tilt the body
        // has at that moment.
        body->transform().SetRotation(Quat(1, 0, 0, 0));
        LockUpright(body, true);
    }
    StartRoutine(Explosion());
    if (ParticleSystem* fx = Fx.Get()) fx->Play();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShot(soundType::Kit_Missle_Sizzle);
}

void Missile::OnCollisionEnter(const Collision& collision) {
    if (collision.layer != traplayers::kVehicle && collision.layer != traplayers::kRagdoll) return;
    if (CameraZoom* zoom = CameraZoom::Instance()) zoom->UpdateZoomState(true, kZoomSmooth, kZoomMin);
}

Routine Missile::Explosion() {
    co_await Wait(kBurnSeconds);
    if (ParticleSystem* fx = Fx.Get()) fx->Stop();
    if (CameraZoom* zoom = CameraZoom::Instance()) zoom->ShakeCamera(kShakeIntensity, kShakeSeconds);
    AudioManager* audio = AudioManager::Instance();
    if (audio) audio->PlayOneShot(soundType::Kit_Missle_Explosion);
    if (ParticleSystem* boom = BoomFx.Get()) {
        // Out of the missile, so the blast stays where it went off when the missile goes.
        if (GamePlayController* run = GamePlayController::Instance()) boom->transform().SetParent(&run->transform());
        boom->Play();
    }
    if (audio) audio->PlayOneShot(soundType::KIT_C4EXPLOSION);
    Blast(transform().position(), force, radius);
    if (Collider* c = myCollider.Get()) c->SetEnabled(false);
    LockUpright(Head.Get(), false);
    LockUpright(Hip.Get(), false);
    // Has to follow LockUpright on the pelvis: that call clears all constraints and would free x
    // again.
    LockX(Hip.Get());
    ShowMesh(false);
    co_await Wait(kGoneSeconds);
    ShowMesh(true);
    gameObject()->SetActive(false);
}

} // namespace td

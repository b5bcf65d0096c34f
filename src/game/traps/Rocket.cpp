/*
 * Steers the rocket towards Target each physics step until its lifetime runs out or it hits a
 * ragdoll part. Both endings play the blast through BoomAt, set isExplode to stop the steering,
 * and start Remove. Only a collision shakes the camera and throws a body.
 */
#include "game/traps/Rocket.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/audio/AudioManager.h"
#include "game/camera/CameraZoom.h"
#include "game/character/ObjectPool.h"
#include "game/traps/TrapLayers.h"
#include "game/traps/TrapMath.h"

#include <algorithm>

namespace td {

namespace {

void BoomAt(const Vec3& at) {
    if (ObjectPool* pool = ObjectPool::Instance()) pool->SpawnFxFromPool(at, Quat(1, 0, 0, 0), "BoomFx");
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShot(soundType::Ingame_Rocket);
}

} // namespace

// Overwrites speed, force and timeExits with the constants, so values given to them before Start
// are lost. Target is left alone.
void Rocket::Start() {
    isExplode = false;
    rb = GetComponent<Rigidbody>();
    speed = kSpeed;
    force = kForce;
    timeExits = kLifeSeconds;
}

void Rocket::OnEnable() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShot(soundType::Kit_Missle_Sizzle);
}

void Rocket::FixedUpdate() {
    if (isExplode) return;
    timeExits -= Time::fixedDeltaTime();
    if (timeExits < 0) {
        ExplodeInAir();
        return;
    }
    // Velocity uses the heading from before this step's LookAt, so a turn changes the flight path
    // one step later.
    if (Rigidbody* body = rb.Get()) body->SetVelocity(transform().forward() * speed);
    if (Rigidbody* target = Target.Get()) transform().LookAt(target->position());
}

void Rocket::ExplodeInAir() {
    BoomAt(transform().position());
    isExplode = true;
    StartRoutine(Remove());
}

Vec3 Rocket::BlastDirection(const Vec3& from, const Vec3& to) {
    Vec3 d = trapmath::UnitFromTo(from, to);
    // Boosts y or z only when it is strictly the largest component: (0, 0.8, 0.6) becomes (0, 2.4,
    // 0.6). A sideways direction, or a tie between y and z, stays unboosted. The result is no
    // longer a unit vector, which makes the impulse stronger.
    if (d.y > d.x && d.y > d.z) d.y = std::clamp(kAxisBoost * d.y, -kAxisBoost, kAxisBoost);
    else if (d.z > d.x && d.z > d.y) d.z = std::clamp(kAxisBoost * d.z, -kAxisBoost, kAxisBoost);
    return d;
}

void Rocket::OnCollisionEnter(const Collision& collision) {
    if (collision.layer != traplayers::kRagdoll) return;
    // A collision without contact points falls back to the rocket's own position.
    BoomAt(collision.contactCount() > 0 ? collision.GetContact(0).point : transform().position());
    if (CameraZoom* zoom = CameraZoom::Instance()) zoom->ShakeCamera(kShakeIntensity, kShakeSeconds);
    isExplode = true;
    if (Rigidbody* hit = collision.rigidbody) {
        const Vec3 at = transform().position();
        hit->AddForceAtPosition(BlastDirection(at, hit->position()) * force, at, ForceMode::Impulse);
    }
    StartRoutine(Remove());
}

// Hides the mesh at once but keeps the object for another second before destroying it.
Routine Rocket::Remove() {
    if (MeshRenderer* mesh = GetComponentInChildren<MeshRenderer>()) mesh->SetEnabled(false);
    co_await Wait(kGoneSeconds);
    Destroy(gameObject());
}

} // namespace td
